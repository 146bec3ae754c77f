// Actors, components, pawns, controllers and subsystems that write what happens to them into one event list.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Components/InputComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/Interface.h"
#include "GameplayTestTypes.generated.h"

/** "Who:What" lines, in the order things happened. */
inline TArray<FString>& GameplayEvents()
{
	// One list for all source files that include the header. It is not emptied here, so a test
	// that compares it has to start from a known state.
	static TArray<FString> Events;
	return Events;
}

/** Components are named "Owner.Component". */
inline void RecordEvent(const UObject* Who, const TCHAR* What)
{
	// A null object is recorded as "None" instead of being dereferenced.
	FString Name = Who ? Who->GetName() : FString(TEXT("None"));
	// A component called TickComponent on an actor called Door is recorded as
	// "Door.TickComponent:Tick". Without an owner it keeps its bare name.
	if (const UActorComponent* Component = Cast<const UActorComponent>(Who); Component && Component->GetOwner())
	{
		Name = Component->GetOwner()->GetName() + TEXT(".") + Name;
	}
	GameplayEvents().Add(FString::Printf(TEXT("%s:%s"), *Name, What));
}

/** For objects whose names the engine makes up: a fixed label. */
inline void RecordLabel(const TCHAR* Label, const FString& What)
{
	GameplayEvents().Add(FString::Printf(TEXT("%s:%s"), Label, *What));
}

/** The test subsystems exist only in the tests that turn them on. */
inline bool& AreGameplayTestSubsystemsEnabled()
{
	// The world, game instance and local player subsystems below all read this when they are asked
	// whether to exist, so it must be set before their owners are created.
	static bool bEnabled = false;
	return bEnabled;
}

UCLASS()
class UTestTickComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTestTickComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		// Without this the engine would not register a tick for the component, and TickComponent
		// would not be called.
		PrimaryComponentTick.bCanEverTick = true;
	}

	virtual void BeginPlay() override
	{
		Super::BeginPlay();
		RecordEvent(this, TEXT("BeginPlay"));
	}
	virtual void EndPlay(const EEndPlayReason::Type Reason) override
	{
		// Recorded before the base class runs, so the line marks the start of the component's end
		// of play.
		RecordEvent(this, TEXT("EndPlay"));
		Super::EndPlay(Reason);
	}
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
	{
		RecordEvent(this, TEXT("Tick"));
	}
};

/** Records its life; OnTick runs inside its Tick (to destroy things in the middle of a frame). */
UCLASS()
class ATestActor : public AActor
{
	GENERATED_BODY()

public:
	ATestActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		// Lets the actor tick; its component has a tick function of its own, so the two appear as
		// separate events in a frame.
		PrimaryActorTick.bCanEverTick = true;
		RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
		TickComponent = CreateDefaultSubobject<UTestTickComponent>(TEXT("TickComponent"));
	}

	UPROPERTY()
	TObjectPtr<UTestTickComponent> TickComponent;

	/** Set between a deferred spawn and FinishSpawning; BeginPlay records it. */
	UPROPERTY()
	FString Label;

	// Empty by default, in which case Tick only records. Objects captured by the function are not
	// kept alive by it, because it is not a reflected property.
	TFunction<void(ATestActor&)> OnTick;
	/** Delta times of its ticks. */
	TArray<float> TickDeltas;
	// One entry per EndPlay call, so a test can check both the reason and that it ran just once.
	TArray<EEndPlayReason::Type> EndPlayReasons;

	virtual void PostActorCreated() override { RecordEvent(this, TEXT("PostActorCreated")); }
	virtual void PostInitializeComponents() override
	{
		Super::PostInitializeComponents();
		RecordEvent(this, TEXT("PostInitializeComponents"));
	}
	virtual void BeginPlay() override
	{
		// AActor::BeginPlay starts the components, so recording first puts the actor's line ahead
		// of its component's. With the label "red" the line reads "BeginPlay red", and without one
		// just "BeginPlay".
		RecordEvent(this, *(FString(TEXT("BeginPlay")) + (Label.IsEmpty() ? FString() : TEXT(" ") + Label)));
		Super::BeginPlay();
	}
	virtual void EndPlay(const EEndPlayReason::Type Reason) override
	{
		// The base class ends play for the components, so the actor's line again comes before
		// theirs.
		RecordEvent(this, TEXT("EndPlay"));
		EndPlayReasons.Add(Reason);
		Super::EndPlay(Reason);
	}
	virtual void Destroyed() override
	{
		RecordEvent(this, TEXT("Destroyed"));
		Super::Destroyed();
	}
	virtual void Tick(float DeltaSeconds) override
	{
		RecordEvent(this, TEXT("Tick"));
		// Stored before OnTick runs, so a tick in which the actor is destroyed is still counted.
		TickDeltas.Add(DeltaSeconds);
		if (OnTick)
		{
			// Comes last because the callback may destroy this actor; nothing in Tick touches it
			// afterwards.
			OnTick(*this);
		}
	}
};

/** Listens to OnDestroyed. */
UCLASS()
class UTestDestroyListener : public UObject
{
	GENERATED_BODY()

public:
	// Dynamic delegates call their targets by reflected name, so the handler has to be a
	// UFUNCTION. It records the destroyed actor, not the listener.
	UFUNCTION()
	void HandleDestroyed(AActor* DestroyedActor) { RecordEvent(DestroyedActor, TEXT("OnDestroyed")); }
};

UINTERFACE(MinimalAPI)
class UTestMarkerInterface : public UInterface
{
	GENERATED_BODY()
};

class ITestMarkerInterface
{
	GENERATED_BODY()
};

// Adds only the marker and records the same events as ATestActor.
UCLASS()
class ATestMarkedActor : public ATestActor, public ITestMarkerInterface
{
	GENERATED_BODY()
};

/** Records its possession; SetupPlayerInputComponent also records the control rotation it finds. */
UCLASS()
class ATestPawn : public APawn
{
	GENERATED_BODY()

public:
	ATestPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	}

	virtual void BeginPlay() override
	{
		RecordEvent(this, TEXT("BeginPlay"));
		Super::BeginPlay();
	}
	virtual void PossessedBy(AController* NewController) override
	{
		// The base class takes on the controller first, so the line is written once possession is
		// in place.
		Super::PossessedBy(NewController);
		RecordEvent(this, *(FString(TEXT("PossessedBy ")) + (NewController ? NewController->GetName() : FString(TEXT("None")))));
	}
	virtual void UnPossessed() override
	{
		// Recorded before the base class lets go of the controller.
		RecordEvent(this, TEXT("UnPossessed"));
		Super::UnPossessed();
	}
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override
	{
		// The yaw is rounded to whole degrees, so 90.2 is recorded as "yaw 90". This shows whether
		// the control rotation was already set when input was prepared.
		RecordEvent(this, *FString::Printf(TEXT("SetupPlayerInputComponent yaw %.0f"), GetControlRotation().Yaw));
		SetupInputComponents.Add(PlayerInputComponent);
	}

	// Weak references, so the list does not keep an input component alive and a test can see
	// whether it has gone.
	TArray<TWeakObjectPtr<UInputComponent>> SetupInputComponents;
};

UCLASS()
class ATestCharacter : public ACharacter
{
	GENERATED_BODY()
};

/** Records its part of the frame's input step. */
UCLASS()
class ATestPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override
	{
		// Uses a fixed label because the engine numbers controller names, which would make
		// expected events depend on earlier spawns.
		RecordLabel(TEXT("PlayerController"), TEXT("BeginPlay"));
		Super::BeginPlay();
	}
	virtual void EndPlay(const EEndPlayReason::Type Reason) override
	{
		RecordLabel(TEXT("PlayerController"), TEXT("EndPlay"));
		Super::EndPlay(Reason);
	}
	// Does not call the base class, so no key or axis input is processed; the line only marks when
	// the input step happens.
	virtual void TickPlayerInput(const float DeltaSeconds, const bool bGamePaused) override { RecordLabel(TEXT("PlayerController"), TEXT("Input")); }
};

UCLASS()
class ATestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	ATestGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		// Set in the constructor, so it is in place before the game mode spawns a controller for a
		// joining player.
		PlayerControllerClass = ATestPlayerController::StaticClass();
	}
};

/** A game mode that gives each player a test pawn. */
UCLASS()
class ATestPawnGameMode : public ATestGameMode
{
	GENERATED_BODY()

public:
	ATestPawnGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		// Runs after the parent's constructor, so players get the recording controller as well as
		// this pawn.
		DefaultPawnClass = ATestPawn::StaticClass();
	}
};

UCLASS()
class UTestWorldSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override
	{
		// The base class still has its say, since it limits which types of world get the
		// subsystem. The other two subsystems below depend on the switch alone.
		return AreGameplayTestSubsystemsEnabled() && Super::ShouldCreateSubsystem(Outer);
	}
	virtual void Initialize(FSubsystemCollectionBase& Collection) override { RecordLabel(TEXT("WorldSubsystem"), TEXT("Initialize")); }
	virtual void Deinitialize() override { RecordLabel(TEXT("WorldSubsystem"), TEXT("Deinitialize")); }
	virtual void OnWorldBeginPlay(UWorld& InWorld) override { RecordLabel(TEXT("WorldSubsystem"), TEXT("OnWorldBeginPlay")); }
};

UCLASS()
class UTestGameInstanceSubsystem : public UGameInstanceSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return AreGameplayTestSubsystemsEnabled(); }
	virtual void Initialize(FSubsystemCollectionBase& Collection) override
	{
		// Records the world the subsystem can see at this moment, or "no world", which shows
		// whether the world exists before the game instance's subsystems start.
		RecordLabel(TEXT("GameInstanceSubsystem"), FString(TEXT("Initialize in ")) + (GetWorld() ? GetWorld()->GetName() : FString(TEXT("no world"))));
	}
	virtual void Deinitialize() override { RecordLabel(TEXT("GameInstanceSubsystem"), TEXT("Deinitialize")); }
};

UCLASS()
class UTestLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return AreGameplayTestSubsystemsEnabled(); }
	virtual void Initialize(FSubsystemCollectionBase& Collection) override { RecordLabel(TEXT("LocalPlayerSubsystem"), TEXT("Initialize")); }
	virtual void Deinitialize() override { RecordLabel(TEXT("LocalPlayerSubsystem"), TEXT("Deinitialize")); }
	// Called with null when the player has no controller any more, which is recorded as "None".
	virtual void PlayerControllerChanged(APlayerController* NewPlayerController) override
	{
		RecordLabel(TEXT("LocalPlayerSubsystem"),
			FString(TEXT("PlayerControllerChanged ")) + (NewPlayerController ? NewPlayerController->GetName() : FString(TEXT("None"))));
	}
};

/** An input component class the input settings can name. */
UCLASS()
class UTestInputComponent : public UInputComponent
{
	GENERATED_BODY()
};
