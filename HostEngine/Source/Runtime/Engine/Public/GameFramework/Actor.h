#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "InputCoreTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "Actor.generated.h"

class AActor;
class UActorComponent;
class UInputComponent;
class ULevel;
class FTimerManager;
struct FHitResult;

DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_OneParam(FActorDestroyedSignature, AActor, OnDestroyed, AActor*, DestroyedActor);
DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor, OnActorBeginOverlap, AActor*, OverlappedActor, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor, OnActorEndOverlap, AActor*, OverlappedActor, AActor*, OtherActor);
DECLARE_DYNAMIC_MULTICAST_SPARSE_DELEGATE_TwoParams(FActorOnClickedSignature, AActor, OnClicked, AActor*, TouchedActor, FKey, ButtonPressed);

/**
 * Something placed or spawned in a level. Its life: created (PostActorCreated when spawned), its components
 * registered, initialised with the level's actors (PreInitializeComponents, PostInitializeComponents), BeginPlay
 * once its world plays, Tick while its tick is enabled, and EndPlay when it is destroyed or its world stops
 * playing. Destroying it runs EndPlay, Destroyed and OnDestroyed at once and takes it out of its level; the
 * object itself goes at the next collection. Its components are kept alive by the actor whether or not a
 * property holds them.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Set bCanEverTick in the constructor to tick at all. */
	FActorTickFunction PrimaryActorTick;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	TArray<FName> Tags;

	/** What a spawn of this class does when it would collide; a spawn may override it. */
	UPROPERTY(EditAnywhere, Category = "Actor")
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;

	/** The input bindings of this actor, when it takes input (a possessed pawn, the player controller). */
	UPROPERTY()
	TObjectPtr<UInputComponent> InputComponent;

	/** Fires when the actor is destroyed, after its EndPlay. */
	UPROPERTY(BlueprintAssignable, Category = "Game")
	FActorDestroyedSignature OnDestroyed;

	/** The first of this actor's components began overlapping one of OtherActor's, after NotifyActorBeginOverlap. */
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorBeginOverlapSignature OnActorBeginOverlap;

	/** The last overlap between the two actors' components ended, after NotifyActorEndOverlap. */
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorEndOverlapSignature OnActorEndOverlap;

	/** A click of the player's controller on one of the actor's components, after NotifyActorOnClicked. */
	UPROPERTY(BlueprintAssignable, Category = "Input|Mouse Input")
	FActorOnClickedSignature OnClicked;

	// Life cycle

	/** An actor of a Blueprint class gets the components its Blueprint adds. */
	virtual void PostInitProperties() override;
	/** Right after a spawn created the actor, before its construction is finished. */
	virtual void PostActorCreated() {}
#if WITH_EDITOR
	/** The editor moved the actor; bFinished once the drag is over. */
	virtual void PostEditMove(bool bFinished) {}
#endif
	virtual void PreInitializeComponents() {}
	/** After the components were initialised; the actor counts as initialised from here. */
	virtual void PostInitializeComponents();
	/** Activates the registered components that want it and initialises those that ask for it. */
	void InitializeComponents();
	void UninitializeComponents();
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	/** Called when the actor is destroyed: ends its play, then broadcasts OnDestroyed. */
	virtual void Destroyed();

	/** Begins play unless it already did, is being destroyed or its world is gone. */
	void DispatchBeginPlay();
	/** Ends play and uninitialises the components, if the actor began play. */
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	/** The end of a deferred spawn (or of every spawn): initialises the actor and begins its play in a playing world. */
	void FinishSpawning(const FTransform& UserTransform, bool bIsDefaultTransform = false);

	bool HasActorBegunPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::HasBegunPlay; }
	bool IsActorBeginningPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay; }
	bool IsActorInitialized() const { return bActorInitialized; }
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	bool HasActorFinishedSpawning() const { return bHasFinishedSpawning; }

	/** Destroys the actor through its world; true when it is (or already was) being destroyed. */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (DisplayName = "DestroyActor"))
	void K2_DestroyActor();

	// Tick

	virtual void Tick(float DeltaSeconds);
	/** What the actor's tick runs: Tick unless the actor is going away. */
	virtual void TickActor(float DeltaTime, enum ELevelTick TickType, FActorTickFunction& ThisTickFunction);
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	void SetActorTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	bool IsActorTickEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	void SetActorTickInterval(float TickInterval);
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	float GetActorTickInterval() const { return PrimaryActorTick.TickInterval; }

	// Components

	USceneComponent* GetRootComponent() const { return RootComponent; }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation", meta = (DisplayName = "GetRootComponent"))
	USceneComponent* K2_GetRootComponent() const { return RootComponent; }
	/** False when the component belongs to another actor. */
	bool SetRootComponent(USceneComponent* NewRootComponent);

	/** Every component this actor owns, in the order they were added. */
	const TSet<UActorComponent*>& GetComponents() const { return OwnedComponents; }
	template <class T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				OutComponents.Add(Typed);
			}
		}
	}
	/** The components of the class or a subclass; none for a null class. */
	void GetComponents(TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents, bool bIncludeFromChildActors = false) const;
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (DisplayName = "Get Components By Class", DeterminesOutputType = "ComponentClass"))
	TArray<UActorComponent*> K2_GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	/** The first component of the class or a subclass, or null. */
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (DeterminesOutputType = "ComponentClass"))
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const { return GetComponentByClass(ComponentClass); }
	template <class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(GetComponentByClass(T::StaticClass()));
	}

	/** Called by components created inside this actor; the owned list is what keeps them alive. */
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	/** Components added to this instance after construction, as instance components. */
	void AddInstanceComponent(UActorComponent* Component);
	void RemoveInstanceComponent(UActorComponent* Component);
	const TArray<TObjectPtr<UActorComponent>>& GetInstanceComponents() const { return InstanceComponents; }
	void RegisterAllComponents();
	void UnregisterAllComponents();

	// Transform: the root component's; zero without one.

	FVector GetActorLocation() const { return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector; }
	FRotator GetActorRotation() const { return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator; }
	FQuat GetActorQuat() const { return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity; }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetActorScale3D() const { return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector; }
	const FTransform& GetActorTransform() const { return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity; }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetActorForwardVector() const { return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector; }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetActorRightVector() const { return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector; }
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	FVector GetActorUpVector() const { return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector; }

	/** False without a root component. */
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	void SetActorScale3D(FVector NewScale3D);
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Ownership and world

	UFUNCTION(BlueprintCallable, Category = "Actor")
	AActor* GetOwner() const { return Owner; }
	template <class T>
	T* GetOwner() const
	{
		return Cast<T>(Owner);
	}
	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual void SetOwner(AActor* NewOwner);
	/** The level the actor was placed or spawned in. */
	ULevel* GetLevel() const;
	virtual UWorld* GetWorld() const override;
	FTimerManager& GetWorldTimerManager() const;

	/** The view from this actor when it is a camera's view target: its location and rotation by default. */
	virtual void CalcCamera(float DeltaTime, struct FMinimalViewInfo& OutResult);

	/** The actor's view is that of its first active camera component when it has one. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	bool bFindCameraComponentWhenViewTarget = true;

	// Visibility, collision and tags

	UFUNCTION(BlueprintCallable, Category = "Rendering")
	virtual void SetActorHiddenInGame(bool bNewHidden);
	bool IsHidden() const { return bHidden; }
	/** Turns the collision of all the actor's components on or off. */
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetActorEnableCollision(bool bNewActorEnableCollision);
	UFUNCTION(BlueprintPure, Category = "Collision")
	bool GetActorEnableCollision() const { return bActorEnableCollision; }
	UFUNCTION(BlueprintCallable, Category = "Actor")
	bool ActorHasTag(FName Tag) const;

	// Overlaps and clicks

	/** The first overlap between a component of this actor and one of Other's began. */
	virtual void NotifyActorBeginOverlap(AActor* OtherActor) {}
	/** The last overlap between this actor's components and Other's ended. */
	virtual void NotifyActorEndOverlap(AActor* OtherActor) {}
	/** The player's controller clicked one of this actor's components. */
	virtual void NotifyActorOnClicked(FKey ButtonPressed = EKeys::LeftMouseButton) {}
	/** The actors overlapping any of this actor's components, each once, optionally of a class only. */
	UFUNCTION(BlueprintCallable, Category = "Collision", meta = (UnsafeDuringActorConstruction = "true"))
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter = nullptr) const;
	UFUNCTION(BlueprintPure, Category = "Collision")
	bool IsOverlappingActor(const AActor* Other) const;
	/** Brings the overlaps of every component of the actor up to date. */
	void UpdateOverlaps();

	// Names

#if WITH_EDITOR
	/** An undo or redo that deleted the actor takes its components out of the world; one that restored it puts them back. */
	virtual void PostEditUndo() override;

	/** The name the editor shows for the actor. */
	void SetActorLabel(const FString& NewActorLabel, bool bMarkDirty = true);
	/** The editor's label; empty when none was given. */
	const FString& GetActorLabel(bool bCreateIfNone = true) const;
#endif
	/** The editor's label when there is one, else the object's name. */
	UFUNCTION(BlueprintCallable, Category = "Actor")
	FString GetActorNameOrLabel() const;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	UPROPERTY(BlueprintGetter = K2_GetRootComponent, Category = "Utilities|Transformation")
	TObjectPtr<USceneComponent> RootComponent;

private:
	friend class UWorld;

	enum class EActorBeginPlayState : uint8
	{
		HasNotBegunPlay,
		BeginningPlay,
		HasBegunPlay,
	};

	/** The spawn's part after the object exists: transform, components, owner, PostActorCreated, construction. */
	void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, bool bDeferConstruction);
	void PostActorConstruction();

	UPROPERTY()
	TObjectPtr<AActor> Owner;

	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> InstanceComponents;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering", meta = (AllowPrivateAccess = "true", DisplayName = "Actor Hidden In Game"))
	bool bHidden = false;

	UPROPERTY(EditAnywhere, Category = "Collision")
	bool bActorEnableCollision = true;

#if WITH_EDITORONLY_DATA
	UPROPERTY()
	FString ActorLabel;
#endif

	/** Not a reflected property: reported to the collector by AddReferencedObjects. */
	TSet<UActorComponent*> OwnedComponents;

	/** Where a deferred spawn was asked to happen, until it finishes. */
	FTransform DeferredSpawnTransform;

	EActorBeginPlayState ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	bool bActorInitialized = false;
	bool bActorIsBeingDestroyed = false;
	bool bHasFinishedSpawning = false;
	/** Between a deferred spawn and its FinishSpawning: the actor is not ready to be initialised. */
	bool bDeferredSpawnPending = false;
};
