/*
 * Carries a world from creation through play to destruction and runs its frame. SpawnActor adds
 * actors to a level's list; DestroyActor empties their slot, and the next actor tick removes the
 * empty slots. Code run by an actor may spawn or destroy others, so walks that call into actors
 * use weak snapshots, indices or an iterator. An unpaused full tick during play goes through
 * input, actors, cameras, timers and deferred captures, in that order. Destruction ends play
 * first, then cleans up, and marks the objects as garbage after that.
 */
#include "Engine/World.h"

#include "Collision/OverlapIndex.h"
#include "Rendering/ScenePrimitives.h"

#include "Components/SceneCaptureComponent.h"
#include "Materials/MaterialParameterCollectionInstance.h"

#include "AI/NavigationSystemBase.h"
#include "Camera/PlayerCameraManager.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "EngineLog.h"
#include "EngineUtils.h"
#include "Misc/ITransaction.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

namespace
{
	// Worked out anew from all contexts, so that the flag stays set when one play-in-editor world
	// goes away while another remains.
	void UpdatePlayInEditorFlag()
	{
		GIsPlayInEditorWorld = false;
		if (GEngine)
		{
			for (const FWorldContext& Context : GEngine->GetWorldContexts())
			{
				GIsPlayInEditorWorld |= Context.WorldType == EWorldType::PIE && Context.World() != nullptr;
			}
		}
	}

	/** The actors of the world's levels, as weak pointers: ticks and play routing may destroy any of them. */
	TArray<TWeakObjectPtr<AActor>> SnapshotActors(const UWorld& World)
	{
		TArray<TWeakObjectPtr<AActor>> Actors;
		for (const ULevel* Level : World.GetLevels())
		{
			if (Level == nullptr)
			{
				continue;
			}
			for (AActor* Actor : Level->Actors)
			{
				if (Actor)
				{
					Actors.Add(Actor);
				}
			}
		}
		return Actors;
	}
}

UWorld::UWorld() : TimerManager(MakeUnique<FTimerManager>()) {}

UWorld::~UWorld() = default;

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName, UPackage* InWorldPackage)
{
	UPackage* const Outer = InWorldPackage ? InWorldPackage : GetTransientPackage();
	// A given name is used as it is; without one, a name not yet taken in the outer is made.
	const FName Name = WorldName.IsNone() ? MakeUniqueObjectName(Outer, UWorld::StaticClass(), FName(TEXT("World"))) : WorldName;
	UWorld* World = NewObject<UWorld>(Outer, Name);
	if (World == nullptr)
	{
		return nullptr;
	}
	World->WorldType = InWorldType;
	// Held by its context, as the engine's world contexts hold their worlds.
	World->AddToRoot();
	if (bInformEngineOfWorld && GEngine)
	{
		FWorldContext& Context = GEngine->CreateNewWorldContext(InWorldType);
		// The context needs its world before the flag is updated, as a context without a world
		// does not count.
		Context.SetCurrentWorld(World);
		UpdatePlayInEditorFlag();
	}
	// Comes after the type and context are set, so that subsystems starting up can rely on both.
	World->InitWorld();
	return World;
}

void UWorld::InitWorld()
{
	if (bWorldInitialized)
	{
		return;
	}
	// Set before the work, so that a nested call returns at once.
	bWorldInitialized = true;
	PersistentLevel = NewObject<ULevel>(this, FName(TEXT("PersistentLevel")), RF_Transactional);
	PersistentLevel->OwningWorld = this;
	Levels.Add(PersistentLevel);
	// Subsystems start once the persistent level is owned and listed. SpawnActor refuses a level
	// that is not part of this world, so they could not spawn into it earlier.
	SubsystemCollection.Initialize(this);
}

void UWorld::CleanupWorld()
{
	if (!bWorldInitialized)
	{
		return;
	}
	bWorldInitialized = false;
	// Passing null makes the navigation system clean up, while the subsystems are still there.
	SetNavigationSystem(nullptr);
	SubsystemCollection.Deinitialize();
	// Cleared after the other shutdown steps, which also removes timers set during them.
	TimerManager->ClearAllTimers();
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld)
{
	// Comes before any end-of-play code runs; SpawnActor refuses new actors while bIsTearingDown
	// is set.
	BeginTearingDown();
	HostEngine::Private::OverlapIndex::ForgetWorld(*this);
	HostEngine::Private::ScenePrimitives::ForgetWorld(*this);
	// Play ends while the levels and subsystems are still intact, so EndPlay code can use them.
	if (bBegunPlay)
	{
		EndPlay(EEndPlayReason::RemovedFromWorld);
	}
	CleanupWorld();
	// Nothing of a destroyed world is reachable any more, not even through a weak pointer.
	for (ULevel* Level : Levels)
	{
		if (Level == nullptr)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			if (Actor)
			{
				for (UActorComponent* Component : Actor->GetComponents())
				{
					if (Component)
					{
						Component->MarkAsGarbage();
					}
				}
				Actor->MarkAsGarbage();
			}
		}
		Level->MarkAsGarbage();
	}
	if (bInformEngineOfWorld && GEngine)
	{
		GEngine->DestroyWorldContext(this);
		// Updated after the context is gone, so that this world no longer counts.
		UpdatePlayInEditorFlag();
	}
	// The counterpart of AddToRoot in CreateWorld; without it the garbage collector would keep the
	// world.
	RemoveFromRoot();
	MarkAsGarbage();
}

// The frame

FWorldDelegates::FWorldPreActorTickEvent FWorldDelegates::OnWorldPreActorTick;

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	DeltaTimeSeconds = DeltaSeconds;
	RealTimeSeconds += DeltaSeconds;
	AudioTimeSeconds += DeltaSeconds;
	UnpausedTimeSeconds += DeltaSeconds;
	// The clocks above go on during a pause. TimeSeconds, actors, timers and captures stand still:
	// a paused frame of 0.1 adds 0.1 to RealTimeSeconds and nothing to TimeSeconds.
	if (bPaused)
	{
		return;
	}
	TimeSeconds += DeltaSeconds;
	FWorldDelegates::OnWorldPreActorTick.Broadcast(this, TickType, DeltaSeconds);
	// Input, actors and cameras need both play and a full tick; the timers below run without
	// either.
	if (bBegunPlay && TickType == LEVELTICK_All)
	{
		TickPlayerInput(DeltaSeconds);
		TickActors(DeltaSeconds);
		UpdateCameras(DeltaSeconds);
	}
	TimerManager->Tick(DeltaSeconds);
	// The frame is drawn last: captures asked for during it render now, with everything where it ended up.
	USceneCaptureComponent::UpdateDeferredCaptures(this);
}

void UWorld::TickPlayerInput(float DeltaSeconds)
{
	// A copy, because PlayerTick may add or remove controllers. The weak pointers turn null for
	// those destroyed on the way.
	const TArray<TWeakObjectPtr<APlayerController>> Controllers = PlayerControllerList;
	for (const TWeakObjectPtr<APlayerController>& Weak : Controllers)
	{
		APlayerController* Controller = Weak.Get();
		if (Controller && Controller->HasActorBegunPlay() && Controller->IsLocalController())
		{
			Controller->PlayerTick(DeltaSeconds);
		}
	}
}

void UWorld::UpdateCameras(float DeltaSeconds)
{
	// After every actor moved this frame, so that views (and traces from them) see where things are now.
	const TArray<TWeakObjectPtr<APlayerController>> Controllers = PlayerControllerList;
	for (const TWeakObjectPtr<APlayerController>& Weak : Controllers)
	{
		APlayerController* Controller = Weak.Get();
		// Unlike input, this is not limited to local controllers: having a camera manager and
		// having begun play is enough.
		if (Controller && Controller->PlayerCameraManager && Controller->HasActorBegunPlay())
		{
			Controller->PlayerCameraManager->UpdateCamera(DeltaSeconds);
		}
	}
}

void UWorld::TickActors(float DeltaSeconds)
{
	// Takes out the slots that DestroyActor emptied, before this frame's walk begins.
	CompactActorLists();
	for (const TWeakObjectPtr<AActor>& Weak : SnapshotActors(*this))
	{
		AActor* Actor = Weak.Get();
		// An actor destroyed earlier in the walk is skipped here. One spawned during it is not in
		// the snapshot and first ticks in a later frame.
		if (Actor == nullptr || Actor->IsActorBeingDestroyed() || !Actor->HasActorBegunPlay())
		{
			continue;
		}
		float ActorDelta = 0.f;
		// ActorDelta is the time since the actor's last tick, which with a tick interval can span
		// several frames.
		if (Actor->PrimaryActorTick.ConsumeFrame(DeltaSeconds, ActorDelta))
		{
			Actor->TickActor(ActorDelta, LEVELTICK_All, Actor->PrimaryActorTick);
		}
		// TickActor may have destroyed the actor, and its components must not tick then.
		if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
		{
			continue;
		}
		// Components tick after their owner, in the owner's component order.
		// Only components with a registered tick function tick, as only those are in the engine's tick lists: an actor
		// whose components never tick (a unit volume's shapes and mesh) costs no list of its own each frame.
		TArray<TWeakObjectPtr<UActorComponent>> Components;
		for (UActorComponent* Component : Actor->GetComponents())
		{
			if (Component && Component->PrimaryComponentTick.IsTickFunctionRegistered())
			{
				Components.Add(Component);
			}
		}
		for (const TWeakObjectPtr<UActorComponent>& WeakComponent : Components)
		{
			UActorComponent* Component = WeakComponent.Get();
			// Tested right before the tick, because a component ticked earlier may have
			// unregistered or destroyed this one, or the whole actor.
			if (Component == nullptr || Component->IsBeingDestroyed() || !Component->IsRegistered() || !Component->HasBegunPlay()
				|| Actor->IsActorBeingDestroyed())
			{
				continue;
			}
			float ComponentDelta = 0.f;
			// A component keeps its own clock and is fed the frame's time, not ActorDelta. It can
			// therefore tick in frames where its actor does not.
			if (Component->PrimaryComponentTick.ConsumeFrame(DeltaSeconds, ComponentDelta))
			{
				Component->TickComponent(ComponentDelta, LEVELTICK_All, &Component->PrimaryComponentTick);
			}
		}
	}
}

void UWorld::CompactActorLists()
{
	for (ULevel* Level : Levels)
	{
		if (Level)
		{
			Level->Actors.RemoveAll([](const TObjectPtr<AActor>& Actor) { return Actor == nullptr; });
		}
	}
}

bool UWorld::IsGameWorld() const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview || WorldType == EWorldType::GameRPC;
}

// A PIE world is both a game world and an editor world, so one answer is not the opposite of the
// other.
bool UWorld::IsEditorWorld() const
{
	return WorldType == EWorldType::Editor || WorldType == EWorldType::EditorPreview || WorldType == EWorldType::PIE;
}

// Actors

AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	// A missing rotation or location is taken as zero.
	const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator, Location ? *Location : FVector::ZeroVector);
	return SpawnActor(Class, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, FTransform const* UserTransformPtr, const FActorSpawnParameters& SpawnParameters)
{
	if (Class == nullptr)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (bIsTearingDown)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because we are in the process of tearing down the world"));
		return nullptr;
	}
	// The template must be of exactly this class; one of a subclass is refused as well.
	if (SpawnParameters.Template && SpawnParameters.Template->GetClass() != Class)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because template class (%s) does not match spawn class (%s)"),
			*SpawnParameters.Template->GetClass()->GetName(), *Class->GetName());
		return nullptr;
	}
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel.Get();
	if (Level == nullptr || Level->GetWorld() != this)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the level to spawn %s in is not part of world %s"), *Class->GetName(), *GetName());
		return nullptr;
	}
	FName Name = SpawnParameters.Name;
	if (!Name.IsNone())
	{
		// A garbage object does not block its name. For a live one the spawn fails, unless bNoFail
		// is set: the actor then gets a new unique name, so callers cannot count on the name they
		// asked for.
		const UObject* Existing = StaticFindObjectFast(nullptr, Level, Name);
		if (Existing && !Existing->IsGarbage())
		{
			if (!SpawnParameters.bNoFail)
			{
				UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because an object named '%s' already exists in %s"), *Name.ToString(), *Level->GetPathName());
				return nullptr;
			}
			Name = MakeUniqueObjectName(Level, Class, Name);
		}
	}
	// Nothing here collides yet: every handling method spawns where asked.
	AActor* Actor = NewObject<AActor>(Level, Class, Name, SpawnParameters.ObjectFlags, SpawnParameters.Template);
	if (Actor == nullptr)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed to create an actor of class %s"), *Class->GetName());
		return nullptr;
	}
	// Undefined keeps the handling method the actor got from its class or template.
	if (SpawnParameters.SpawnCollisionHandlingOverride != ESpawnActorCollisionHandlingMethod::Undefined)
	{
		Actor->SpawnCollisionHandlingMethod = SpawnParameters.SpawnCollisionHandlingOverride;
	}
	// Spawned within a transaction, the actor goes again with its undo.
	if (GUndo && Actor->HasAnyFlags(RF_Transactional))
	{
		// The level is recorded before its actor list changes, so that undo returns to the list
		// without this actor.
		Level->Modify();
		GUndo->SaveCreatedObject(Actor);
	}
	// Listed before it is initialised, so that code run by the initialisation already finds it in
	// the level.
	Level->Actors.Add(Actor);
	Actor->PostSpawnInitialize(UserTransformPtr ? *UserTransformPtr : FTransform::Identity, SpawnParameters.Owner, SpawnParameters.bDeferConstruction);
	// Initialising can run code that destroys the actor. Without bNoFail the caller then gets
	// null.
	if (!IsValid(Actor) && !SpawnParameters.bNoFail)
	{
		return nullptr;
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (Actor == nullptr)
	{
		return false;
	}
	// A second call for the same actor reports success and repeats nothing.
	if (Actor->IsActorBeingDestroyed())
	{
		return true;
	}
	if (Actor->GetWorld() != this)
	{
		UE_LOG(LogSpawn, Warning, TEXT("DestroyActor: %s is not an actor of world %s"), *Actor->GetPathName(), *GetName());
		return false;
	}
	// Set before Destroyed(), so that a call from there back into DestroyActor ends at the check
	// above.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();

	// Components of other actors hanging below this one stay where they are in the world.
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (USceneComponent* SceneComponent = Cast<USceneComponent>(Component))
		{
			// A copy, because detaching a child changes the list being walked.
			const TArray<TObjectPtr<USceneComponent>> Children = SceneComponent->GetAttachChildren();
			for (USceneComponent* Child : Children)
			{
				if (Child && Child->GetOwner() != Actor)
				{
					Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
				}
			}
		}
	}
	// The same in the other direction: an actor attached to another one lets go of its parent,
	// which would otherwise keep a destroyed child.
	if (USceneComponent* Root = Actor->GetRootComponent(); Root && Root->GetAttachParent() && Root->GetAttachParent()->GetOwner() != Actor)
	{
		Root->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	}
	if (Actor->GetOwner())
	{
		Actor->SetOwner(nullptr);
	}
	// Timers bound to the actor go now, and those of its components below, so that none of them
	// fires for a destroyed object.
	TimerManager->ClearAllTimersForObject(Actor);
	Actor->UnregisterAllComponents();
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (Component)
		{
			TimerManager->ClearAllTimersForObject(Component);
			Component->MarkAsGarbage();
		}
	}
	if (ULevel* Level = Actor->GetLevel())
	{
		const int32 Index = Level->Actors.Find(Actor);
		if (Index != INDEX_NONE)
		{
			// The slot stays (empty) until the next frame, so that walks over the list in progress miss nothing.
			Level->Actors[Index] = nullptr;
		}
	}
	// Marked after the other steps, since weak pointers to the actor give null from here on.
	Actor->MarkAsGarbage();
	return true;
}

bool UWorld::EditorDestroyActor(AActor* Actor, bool bShouldModifyLevel)
{
	if (Actor == nullptr)
	{
		return false;
	}
	// The actor, its components and, if asked for, the level are recorded before anything is taken
	// apart, so that undo restores them as they were.
	Actor->Modify();
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (Component)
		{
			Component->Modify();
		}
	}
	if (bShouldModifyLevel && Actor->GetLevel())
	{
		Actor->GetLevel()->Modify();
	}
	return DestroyActor(Actor, false, bShouldModifyLevel);
}

// Play

bool UWorld::SetGameMode(TSubclassOf<AGameModeBase> GameModeClass)
{
	// The first game mode stays; a later call changes nothing and returns false.
	if (AuthorityGameMode != nullptr)
	{
		return false;
	}
	UClass* Class = GameModeClass ? GameModeClass.Get() : AGameModeBase::StaticClass();
	FActorSpawnParameters SpawnInfo;
	// Transient, so that the game mode is not saved with the level it is spawned into.
	SpawnInfo.ObjectFlags = (EObjectFlags)(SpawnInfo.ObjectFlags | RF_Transient);
	AuthorityGameMode = SpawnActor<AGameModeBase>(Class, SpawnInfo);
	return AuthorityGameMode != nullptr;
}

void UWorld::InitializeActorsForPlay()
{
	if (bActorsInitialized)
	{
		return;
	}
	// Set before the walk, so that a call made by an initialising actor does not start a second
	// one.
	bActorsInitialized = true;
	// Added ahead of the actors, so that they can find it while they initialise. A navigation
	// system set earlier is kept.
	if (IsGameWorld() && NavigationSystem == nullptr)
	{
		FNavigationSystem::AddNavigationSystemToWorld(*this);
	}
	bStartup = true;
	// By index: actors spawned while the others initialise (AI controllers) join the walk.
	for (ULevel* Level : Levels)
	{
		for (int32 Index = 0; Level && Index < Level->Actors.Num(); ++Index)
		{
			AActor* Actor = Level->Actors[Index];
			// Actors of a loaded level never spawned; only a deferred spawn not finished yet waits.
			if (Actor == nullptr || Actor->IsActorInitialized() || Actor->IsActorBeingDestroyed() || Actor->bDeferredSpawnPending)
			{
				continue;
			}
			// Components are registered before the actor's initialisation hooks run, so the hooks
			// can work with registered components.
			Actor->RegisterAllComponents();
			Actor->PreInitializeComponents();
			Actor->InitializeComponents();
			Actor->PostInitializeComponents();
			// Set after the last hook; a later walk then passes the actor by.
			Actor->bActorInitialized = true;
		}
	}
	bStartup = false;
}

APlayerController* UWorld::SpawnPlayActor(UPlayer* Player, FString& Error)
{
	if (AuthorityGameMode == nullptr)
	{
		Error = FString::Printf(TEXT("World %s has no game mode to log the player in"), *GetName());
		return nullptr;
	}
	APlayerController* Controller = AuthorityGameMode->Login(Player, Error);
	if (Controller == nullptr)
	{
		return nullptr;
	}
	// The player is attached before PostLogin, so the game mode finds it on the controller there.
	Controller->SetPlayer(Player);
	AuthorityGameMode->PostLogin(Controller);
	return Controller;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	// Subsystems are told before the actors are started below, so they can prepare what BeginPlay
	// code will use.
	for (UWorldSubsystem* Subsystem : SubsystemCollection.GetSubsystemArray<UWorldSubsystem>(UWorldSubsystem::StaticClass()))
	{
		Subsystem->OnWorldBeginPlay(*this);
	}
	// With a game mode, starting play is left to it; without one the actors begin at once.
	// bBegunPlay is not set here but at the end of NotifyActorsBeginPlay.
	if (AuthorityGameMode)
	{
		AuthorityGameMode->StartPlay();
	}
	else
	{
		NotifyActorsBeginPlay();
	}
}

void UWorld::NotifyActorsBeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	// By index: an actor spawned by another's BeginPlay joins the walk and begins play in its turn.
	for (FActorIterator It(this); It; ++It)
	{
		It->DispatchBeginPlay();
	}
	// Set after the walk, so a world tick made while actors are still beginning play leaves the
	// actors out.
	bBegunPlay = true;
}

void UWorld::EndPlay(EEndPlayReason::Type Reason)
{
	if (!bBegunPlay)
	{
		return;
	}
	// Cleared first, so that an actor ending play cannot start a second round.
	bBegunPlay = false;
	for (const TWeakObjectPtr<AActor>& Weak : SnapshotActors(*this))
	{
		if (AActor* Actor = Weak.Get())
		{
			Actor->RouteEndPlay(Reason);
		}
	}
}

// Controllers

void UWorld::AddController(AController* Controller)
{
	if (Controller == nullptr)
	{
		return;
	}
	// Adding a controller twice lists it once. A player controller is in both lists.
	ControllerList.AddUnique(Controller);
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		PlayerControllerList.AddUnique(PlayerController);
	}
}

void UWorld::RemoveController(AController* Controller)
{
	// Entries whose controller no longer exists are swept out as well; passing null does just
	// that.
	ControllerList.RemoveAll([Controller](const TWeakObjectPtr<AController>& Weak) { return !Weak.IsValid() || Weak.Get() == Controller; });
	// Compared as plain objects, so a controller that is not a player controller matches nothing
	// and needs no cast check.
	PlayerControllerList.RemoveAll(
		[Controller](const TWeakObjectPtr<APlayerController>& Weak) { return !Weak.IsValid() || Weak.Get() == static_cast<const UObject*>(Controller); });
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Weak : PlayerControllerList)
	{
		// Entries of destroyed controllers are passed over, so this finds the first one still
		// alive.
		if (APlayerController* Controller = Weak.Get())
		{
			return Controller;
		}
	}
	return nullptr;
}

void UWorld::SetNavigationSystem(UNavigationSystemBase* InNavigationSystem)
{
	// Setting the same system again does not clean it up; setting null cleans up the current one.
	if (NavigationSystem && NavigationSystem != InNavigationSystem)
	{
		NavigationSystem->CleanUp();
	}
	NavigationSystem = InNavigationSystem;
}

UMaterialParameterCollectionInstance* UWorld::GetParameterCollectionInstance(const UMaterialParameterCollection* Collection)
{
	if (!Collection)
	{
		return nullptr;
	}
	for (UMaterialParameterCollectionInstance* Instance : ParameterCollectionInstances)
	{
		if (Instance && Instance->GetCollection() == Collection)
		{
			return Instance;
		}
	}
	// Made at the first request and kept, so later requests for this collection share one instance
	// and the values set on it.
	UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(this);
	Instance->SetCollection(const_cast<UMaterialParameterCollection*>(Collection), this);
	ParameterCollectionInstances.Add(Instance);
	return Instance;
}
