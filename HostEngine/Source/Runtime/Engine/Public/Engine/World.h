#pragma once

#include "CoreMinimal.h"
#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/SubsystemCollection.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SubclassOf.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "World.generated.h"

class AActor;
class AController;
class AGameModeBase;
class APawn;
class APlayerController;
class UGameInstance;
class ULevel;
class UPackage;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;
class UNavigationSystemBase;
class UPlayer;
struct FHitResult;

enum ENetMode
{
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX
};

/** How SpawnActor makes an actor. */
struct ENGINE_API FActorSpawnParameters
{
	/** The actor's object name; a free one is made up when none is given. */
	FName Name;
	/** Its properties are copied into the new actor; must be of the spawned class. */
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	/** The level to spawn in instead of the world's persistent level. */
	ULevel* OverrideLevel = nullptr;
	/** Undefined keeps what the actor's class says. */
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	/** A taken Name is made unique instead of failing the spawn. */
	bool bNoFail = false;
	/** The spawn stops before construction; the caller finishes it with FinishSpawning. */
	bool bDeferConstruction = false;
	EObjectFlags ObjectFlags = RF_Transactional;
};

/** Notifications about every world. */
class ENGINE_API FWorldDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FWorldPreActorTickEvent, UWorld*, ELevelTick, float);

	/**
	 * In each world's frame after its clocks moved on and before the players' input is processed: the input
	 * stage, where input that arrived for this frame is delivered.
	 */
	static FWorldPreActorTickEvent OnWorldPreActorTick;
};

using FConstPlayerControllerIterator = TArray<TWeakObjectPtr<APlayerController>>::TIndexedIterator<true>;
using FConstControllerIterator = TArray<TWeakObjectPtr<AController>>::TIndexedIterator<true>;

/**
 * A world: its level of actors, its game clock and timers, its world subsystems and, while it is played, its
 * game mode and controllers. Tick runs the world's part of every frame in one fixed order.
 */
UCLASS(Transient)
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	virtual ~UWorld();

	/**
	 * A new world of the type with its level and world subsystems; with bInformEngineOfWorld it also gets a world
	 * context in GEngine. It lives in InWorldPackage (a map's own package, which its actors' edits then mark dirty), or
	 * in the transient package.
	 */
	static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None, UPackage* InWorldPackage = nullptr);
	/**
	 * Ends play if it runs, deinitialises the world subsystems, clears the timers and, with bInformEngineOfWorld,
	 * removes the world context; the world and its actors go at the next collection.
	 */
	void DestroyWorld(bool bInformEngineOfWorld);

	/**
	 * The world's part of a frame, always in this order: the clocks; then, unless paused, the input stage
	 * (FWorldDelegates::OnWorldPreActorTick) and, once play has begun, the players' input (which evaluates their
	 * input and turns their rotation input into control rotation), the actor ticks (each actor, then its
	 * components, in level order) and the players' camera views; then the timers; last the frame is drawn: the
	 * scene captures asked for during it, and those that capture every frame, render.
	 */
	void Tick(ELevelTick TickType, float DeltaSeconds);

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	FTimerManager& GetTimerManager() const { return *TimerManager; }
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	template <class T>
	T* GetGameInstance() const
	{
		return Cast<T>(OwningGameInstance);
	}
	void SetGameInstance(UGameInstance* NewGameInstance) { OwningGameInstance = NewGameInstance; }

	/** Game time: stops while paused. */
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	double GetAudioTimeSeconds() const { return AudioTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	/** The engine's default gravity along Z; no world settings override it here. */
	float GetGravityZ() const { return -980.f; }
	double TimeSince(double Time) const { return GetTimeSeconds() - Time; }

	bool IsGameWorld() const;
	bool IsEditorWorld() const;
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }
	bool IsPreviewWorld() const { return WorldType == EWorldType::EditorPreview || WorldType == EWorldType::GamePreview; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }
	ENetMode GetNetMode() const { return NM_Standalone; }
	FString GetMapName() const { return GetName(); }

	// Levels and actors

	const TArray<TObjectPtr<ULevel>>& GetLevels() const { return Levels; }
	ULevel* GetCurrentLevel() const { return PersistentLevel; }

	/** Null (and a log line) for a missing, abstract or non-actor class, a mismatched template, a taken name or a world being torn down. */
	AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, FTransform const* UserTransformPtr, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, FTransform const& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	/** Spawns without finishing construction: set what must be set, then call FinishSpawning on the actor. */
	template <class T>
	T* SpawnActorDeferred(UClass* Class, FTransform const& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined)
	{
		FActorSpawnParameters SpawnParameters;
		SpawnParameters.Owner = Owner;
		SpawnParameters.Instigator = Instigator;
		SpawnParameters.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
		SpawnParameters.bDeferConstruction = true;
		return Class && Class->IsChildOf(T::StaticClass()) ? static_cast<T*>(SpawnActor(Class, &Transform, SpawnParameters)) : nullptr;
	}

	/**
	 * Runs the actor's EndPlay, Destroyed and OnDestroyed, unregisters its components, clears its timers and
	 * takes it out of its level; it and its components go at the next collection. True when the actor is (or
	 * already was) being destroyed.
	 */
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);
	/**
	 * Destroys the actor as the editor deletes one: within a transaction the actor, its components and (with
	 * bShouldModifyLevel) its level keep their state first, so that an undo brings the actor back.
	 */
	bool EditorDestroyActor(AActor* Actor, bool bShouldModifyLevel);

	// Collision

	/**
	 * The first blocking hit of a line from Start to End on the channel: the nearest component that takes part in
	 * queries, belongs to an actor with collision on and blocks the channel. False (OutHit reset) without one.
	 */
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	/** The same for a shape swept from Start to End (a sphere or a line). */
	bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;

	// Material parameter collections

	/** This world's values of the collection, made from its defaults on first use; null without a collection. */
	UMaterialParameterCollectionInstance* GetParameterCollectionInstance(const UMaterialParameterCollection* Collection);

	// Navigation

	/** The world's navigation system; game worlds get one as their actors are initialised for play. */
	UNavigationSystemBase* GetNavigationSystem() const { return NavigationSystem; }
	/** Replaces the navigation system (null leaves the world without one). */
	void SetNavigationSystem(UNavigationSystemBase* InNavigationSystem);

	// Play

	/** Spawns the game mode of the class (the world's authority); false when there is one already. */
	bool SetGameMode(TSubclassOf<AGameModeBase> GameModeClass);
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <class T>
	T* GetAuthGameMode() const
	{
		return Cast<T>(AuthorityGameMode);
	}
	/**
	 * Initialises the actors already in the level, in level order, as placed actors: their components are
	 * initialised and PostInitializeComponents runs. Actors spawned from here on are initialised at once.
	 */
	void InitializeActorsForPlay();
	bool AreActorsInitialized() const { return bActorsInitialized; }
	/** The player's controller, from the game mode's login, given to the player. */
	APlayerController* SpawnPlayActor(UPlayer* Player, FString& Error);
	/** World subsystems first, then the actors in level order (through the game mode when there is one). */
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	/** Every actor that began play ends it, in level order. */
	void EndPlay(EEndPlayReason::Type Reason);
	/** No new actors from here on. */
	void BeginTearingDown() { bIsTearingDown = true; }
	bool IsTearingDown() const { return bIsTearingDown; }

	/** While placed actors are initialised for play. */
	bool bStartup = false;

	// Controllers

	void AddController(AController* Controller);
	void RemoveController(AController* Controller);
	FConstPlayerControllerIterator GetPlayerControllerIterator() const { return PlayerControllerList.CreateConstIterator(); }
	FConstControllerIterator GetControllerIterator() const { return ControllerList.CreateConstIterator(); }
	int32 GetNumPlayerControllers() const { return PlayerControllerList.Num(); }
	APlayerController* GetFirstPlayerController() const;
	template <class T>
	T* GetFirstPlayerController() const
	{
		return Cast<T>(GetFirstPlayerController());
	}

	// Subsystems

	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<TSubsystemClass>(TSubsystemClass::StaticClass());
	}
	UWorldSubsystem* GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const
	{
		return static_cast<UWorldSubsystem*>(SubsystemCollection.GetSubsystemInternal(SubsystemClass));
	}

	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;
	UGameInstance* OwningGameInstance = nullptr;

private:
	friend class AGameModeBase;

	void InitWorld();
	void CleanupWorld();
	void TickPlayerInput(float DeltaSeconds);
	void TickActors(float DeltaSeconds);
	void UpdateCameras(float DeltaSeconds);
	/** Dispatches BeginPlay to every actor of the levels, then counts the world as playing. */
	void NotifyActorsBeginPlay();
	/** Drops the empty slots destroyed actors left in the levels' lists. */
	void CompactActorLists();

	UPROPERTY()
	TObjectPtr<ULevel> PersistentLevel;

	UPROPERTY()
	TArray<TObjectPtr<ULevel>> Levels;

	UPROPERTY()
	TObjectPtr<AGameModeBase> AuthorityGameMode;

	UPROPERTY()
	TObjectPtr<UNavigationSystemBase> NavigationSystem;

	UPROPERTY()
	TArray<TObjectPtr<UMaterialParameterCollectionInstance>> ParameterCollectionInstances;

	TArray<TWeakObjectPtr<AController>> ControllerList;
	TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;
	FSubsystemCollection<UWorldSubsystem> SubsystemCollection;
	TUniquePtr<FTimerManager> TimerManager;
	double TimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	double AudioTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.f;
	bool bPaused = false;
	bool bBegunPlay = false;
	bool bActorsInitialized = false;
	bool bIsTearingDown = false;
	bool bWorldInitialized = false;
};
