/*
 * Runs an actor's life from spawn to destruction and passes each stage on to its components.
 * Spawning places the root and registers the components, then finishes at once or waits for
 * FinishSpawning; initialisation and BeginPlay follow when the world is ready for them.
 * OwnedComponents is the list behind the component work, and loops that act on components go over
 * a copy from GetComponents, so the list may change meanwhile. bActorInitialized and
 * ActorHasBegunPlay keep the stages in order. Transform calls are forwarded to the root component.
 */
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"

#include "Camera/CameraComponent.h"
#include "Camera/CameraTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "UObject/UObjectHash.h"
#include "UObject/GCObject.h"

AActor::AActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// A subclass that wants Tick must set this to true, since SetActorTickEnabled does nothing
	// otherwise.
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.Target = this;
}

void AActor::PostInitProperties()
{
	Super::PostInitProperties();
	// Only real instances of non-native classes get copies of the templates; class default objects
	// and archetypes are patterns for other objects and are left as they are.
	if (!HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) && !GetClass()->IsNative())
	{
		UBlueprintGeneratedClass::CreateComponentsFromTemplates(*this);
		UBlueprintGeneratedClass::BindDynamicDelegates(GetClass(), this);
	}
}

void AActor::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	AActor* This = static_cast<AActor*>(InThis);
	// A component marked as garbage behind the actor's back is dropped before the collector deletes it.
	TArray<UActorComponent*> Garbage;
	for (UActorComponent* Component : This->OwnedComponents)
	{
		if (Component == nullptr || Component->IsGarbage())
		{
			Garbage.Add(Component);
		}
	}
	// Removed in a second pass, so that the container does not change while it is being iterated.
	for (UActorComponent* Component : Garbage)
	{
		This->OwnedComponents.Remove(Component);
	}
	Collector.AddReferencedObjects(This->OwnedComponents, This);
}

// Life cycle

void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, bool bDeferConstruction)
{
	// The root is placed before registration, so components register where the actor spawns. With
	// a root offset of (0, 0, 50) and an unrotated, unscaled spawn at (100, 0, 0), the root lands
	// at (100, 0, 50).
	if (RootComponent)
	{
		// A root placed off the origin by its class keeps that offset from the spawn transform.
		RootComponent->SetWorldTransform(RootComponent->GetRelativeTransform() * SpawnTransform);
	}
	RegisterAllComponents();
	SetOwner(InOwner);
	PostActorCreated();
	if (bDeferConstruction)
	{
		// Kept for FinishSpawning, which compares the caller's transform with it and measures the
		// root's offset from it.
		DeferredSpawnTransform = SpawnTransform;
		bDeferredSpawnPending = true;
	}
	else if (IsValid(this))
	{
		// PostActorCreated may have destroyed the actor, hence the validity test. Passing true
		// says that the transform has already been applied above.
		FinishSpawning(SpawnTransform, true);
	}
}

// Completes a spawn, at once or when the deferring caller is ready; a repeated call returns early.
// The root is moved only if the caller's transform differs from the one stored at spawn.
void AActor::FinishSpawning(const FTransform& UserTransform, bool bIsDefaultTransform)
{
	if (bHasFinishedSpawning)
	{
		return;
	}
	bHasFinishedSpawning = true;
	bDeferredSpawnPending = false;
	if (!bIsDefaultTransform && RootComponent && !UserTransform.Equals(DeferredSpawnTransform))
	{
		// Moved from where the spawn put it by the same offset as the caller's transform.
		const FTransform Offset = RootComponent->GetComponentTransform() * DeferredSpawnTransform.Inverse();
		// Without rotation or scale: spawned at (100, 0, 0) with the root at (100, 0, 50), the
		// offset is (0, 0, 50), so a caller's (200, 0, 0) puts the root at (200, 0, 50).
		RootComponent->SetWorldTransform(Offset * UserTransform);
	}
	PostActorConstruction();
}

// Catches a newly spawned actor up with its world: it is initialised if the world's actors are,
// and begins play if the world has begun.
void AActor::PostActorConstruction()
{
	UWorld* World = GetWorld();
	if (World == nullptr || !World->AreActorsInitialized())
	{
		// Initialised with the level's placed actors when play starts.
		return;
	}
	PreInitializeComponents();
	InitializeComponents();
	PostInitializeComponents();
	// Holds even if an override of PostInitializeComponents leaves out the base version; with the
	// flag unset, DispatchBeginPlay would return early.
	bActorInitialized = true;
	// Any of the initialisation steps may have destroyed the actor, so its state is tested before
	// play begins.
	if (IsValid(this) && !bActorIsBeingDestroyed && World->HasBegunPlay())
	{
		DispatchBeginPlay();
	}
}

void AActor::PostInitializeComponents()
{
	bActorInitialized = true;
}

void AActor::InitializeComponents()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		// The array is a snapshot, so a component may have been destroyed or unregistered by the
		// callback of one before it.
		if (!IsValid(Component) || !Component->IsRegistered())
		{
			continue;
		}
		// Activation comes before InitializeComponent, so an auto-activated component is switched
		// on first. The two state tests keep a repeated pass from doing either step again.
		if (Component->bAutoActivate && !Component->IsActive())
		{
			Component->Activate(true);
		}
		if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
		{
			Component->InitializeComponent();
		}
	}
}

// Counterpart of InitializeComponents; components that were never initialised are passed over.
void AActor::UninitializeComponents()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && Component->HasBeenInitialized())
		{
			Component->UninitializeComponent();
		}
	}
}

// Moves the state from HasNotBegunPlay through BeginningPlay to HasBegunPlay. Only a valid,
// initialised actor that is in a world gets past the guard, and it cannot enter again until
// EndPlay resets the state.
void AActor::DispatchBeginPlay()
{
	const UWorld* World = GetWorld();
	if (World == nullptr || !bActorInitialized || ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay || bActorIsBeingDestroyed || !IsValid(this))
	{
		return;
	}
	ActorHasBegunPlay = EActorBeginPlayState::BeginningPlay;
	BeginPlay();
	// Destroyed during its own BeginPlay: EndPlay has already reset the state.
	if (ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay)
	{
		ActorHasBegunPlay = EActorBeginPlayState::HasBegunPlay;
		UpdateOverlaps();
	}
}

void AActor::BeginPlay()
{
	// Ticking starts with play rather than at spawn, and EndPlay undoes this registration.
	PrimaryActorTick.RegisterTickFunction();
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		// A component may have been started, unregistered or destroyed during the BeginPlay of one
		// before it, so each is tested just before its turn.
		if (IsValid(Component) && Component->IsRegistered() && !Component->HasBegunPlay() && !Component->IsBeingDestroyed())
		{
			Component->BeginPlayWithOwner();
		}
	}
}

// The two halves are tested apart because an actor can be initialised without having begun play:
// destroyed at that point, it skips EndPlay but still uninitialises its components.
void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay)
	{
		EndPlay(EndPlayReason);
	}
	if (bActorInitialized)
	{
		UninitializeComponents();
	}
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ActorHasBegunPlay == EActorBeginPlayState::HasNotBegunPlay)
	{
		return;
	}
	// Reset before the components are told, so a nested EndPlay returns at once, and a
	// DispatchBeginPlay still in progress can see that play has ended.
	ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	PrimaryActorTick.UnRegisterTickFunction();
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
}

// Play ends before the broadcast, so listeners meet an actor that has already been through
// RouteEndPlay.
void AActor::Destroyed()
{
	RouteEndPlay(EEndPlayReason::Destroyed);
	OnDestroyed.Broadcast(this);
}

// Leaves the work to the world. A call on an actor already being destroyed returns true without
// starting again; an actor in no world is left alone and gets false.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		UE_LOG(LogActor, Warning, TEXT("Destroy: %s is in no world"), *GetPathName());
		return false;
	}
	return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

void AActor::K2_DestroyActor()
{
	Destroy();
}

// Tick

void AActor::Tick(float DeltaSeconds)
{
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	// Last gate before Tick: even if the tick function still fires, an invalid actor or one being
	// destroyed gets no call.
	if (IsValid(this) && !bActorIsBeingDestroyed)
	{
		Tick(DeltaTime);
	}
}

// Has no effect on a template, or on an actor whose bCanEverTick is false.
void AActor::SetActorTickEnabled(bool bEnabled)
{
	if (PrimaryActorTick.bCanEverTick && !IsTemplate())
	{
		PrimaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

bool AActor::IsActorTickEnabled() const
{
	return PrimaryActorTick.bCanEverTick && PrimaryActorTick.IsTickFunctionEnabled();
}

void AActor::SetActorTickInterval(float TickInterval)
{
	PrimaryActorTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

// Components

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// Null is accepted and clears the root, after which the transform setters have nothing to
	// move. Only the pointer changes here; no component is attached or detached.
	if (NewRootComponent != nullptr && NewRootComponent->GetOwner() != this)
	{
		UE_LOG(LogActor, Warning, TEXT("SetRootComponent: %s belongs to another actor than %s"), *NewRootComponent->GetPathName(), *GetPathName());
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

// Clears OutComponents first, so earlier contents are lost. A null class gives an empty list
// rather than every component.
void AActor::GetComponents(TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents, bool bIncludeFromChildActors) const
{
	OutComponents.Reset();
	UClass* Class = ComponentClass.Get();
	if (Class == nullptr)
	{
		return;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsA(Class))
		{
			OutComponents.Add(Component);
		}
	}
}

TArray<UActorComponent*> AActor::K2_GetComponentsByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	TArray<UActorComponent*> Components;
	GetComponents(ComponentClass, Components);
	return Components;
}

// Returns the first match in OwnedComponents, so among several of one class the container's order
// decides. A null class finds nothing.
UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Class = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Class && Component && Component->IsA(Class))
		{
			return Component;
		}
	}
	return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component)
	{
		OwnedComponents.Add(Component);
	}
}

// Clears both lists, since AddInstanceComponent may have recorded the same component a second time
// in InstanceComponents.
void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	InstanceComponents.Remove(Component);
}

// Accepts only a component whose owner is this actor; AddUnique keeps a repeated call from listing
// it twice.
void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (Component && Component->GetOwner() == this)
	{
		InstanceComponents.AddUnique(Component);
	}
}

void AActor::RemoveInstanceComponent(UActorComponent* Component)
{
	InstanceComponents.Remove(Component);
}

// Skips components that are already registered, so it can run again on a live actor, as
// PostEditUndo does.
void AActor::RegisterAllComponents()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && !Component->IsRegistered() && !Component->IsBeingDestroyed())
		{
			Component->RegisterComponent();
		}
	}
}

void AActor::UnregisterAllComponents()
{
	TArray<UActorComponent*> Components;
	GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		// Only null is ruled out, not garbage, because PostEditUndo calls this for an actor that
		// is itself garbage.
		if (Component)
		{
			Component->UnregisterComponent();
		}
	}
}

// Transform

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The result says only whether there is a root to move. A sweep that stops short still returns
	// true, so a caller who cares must read OutSweepHitResult.
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	// The turn is made without a sweep, so it has no hit to report.
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
	ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent == nullptr)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

// Ownership and world

void AActor::SetOwner(AActor* NewOwner)
{
	// Walks up the owner chain from the new owner; meeting this actor means the change would close
	// a loop, and such a walk would never end. If A owns B, asking for B as A's owner visits B,
	// then A, and is refused with the old owner kept. Null skips the loop and clears the owner.
	for (const AActor* Check = NewOwner; Check; Check = Check->Owner)
	{
		if (Check == this)
		{
			UE_LOG(LogActor, Warning, TEXT("SetOwner: %s cannot be owned by %s, which it owns"), *GetName(), *NewOwner->GetName());
			return;
		}
	}
	Owner = NewOwner;
}

ULevel* AActor::GetLevel() const
{
	return GetTypedOuter<ULevel>();
}

// Found through the level that encloses the actor. The answer is null for the class default object
// and outside a level, so callers have to test it.
UWorld* AActor::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	const ULevel* Level = GetLevel();
	return Level ? Level->GetWorld() : nullptr;
}

// Call this only on an actor that is in a world: a reference cannot be null, so there is no way to
// return a failure.
FTimerManager& AActor::GetWorldTimerManager() const
{
	UWorld* World = GetWorld();
	checkf(World, "%s has no world for its timers", *GetName());
	return World->GetTimerManager();
}

// Visibility, collision and tags

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
	bHidden = bNewHidden;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	// Overlaps are recomputed only when the setting really changes, since calling this with the
	// present value changes nothing they depend on.
	if (bActorEnableCollision != bNewActorEnableCollision)
	{
		bActorEnableCollision = bNewActorEnableCollision;
		UpdateOverlaps();
	}
}

// Overlaps and clicks

void AActor::UpdateOverlaps()
{
	TArray<UPrimitiveComponent*> Primitives;
	GetComponents(Primitives);
	for (UPrimitiveComponent* Primitive : Primitives)
	{
		if (IsValid(Primitive) && Primitive->IsRegistered())
		{
			// Each for itself only: the children are among the actor's components too.
			Primitive->UpdateOwnOverlaps();
		}
	}
}

void AActor::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
	OverlappingActors.Reset();
	TArray<UPrimitiveComponent*> Primitives;
	GetComponents(Primitives);
	TArray<AActor*> ForComponent;
	for (const UPrimitiveComponent* Primitive : Primitives)
	{
		Primitive->GetOverlappingActors(ForComponent, ClassFilter);
		for (AActor* Other : ForComponent)
		{
			// Two primitives may overlap the same actor; AddUnique lists it once.
			OverlappingActors.AddUnique(Other);
		}
	}
}

bool AActor::IsOverlappingActor(const AActor* Other) const
{
	TArray<UPrimitiveComponent*> Primitives;
	GetComponents(Primitives);
	for (const UPrimitiveComponent* Primitive : Primitives)
	{
		if (Primitive->IsOverlappingActor(Other))
		{
			return true;
		}
	}
	return false;
}

#if WITH_EDITOR
// An undo may leave the actor dead or bring it back. A dead one has its components unregistered. A
// restored one gets its live components back into OwnedComponents first, because
// RegisterAllComponents sees only what that list holds.
void AActor::PostEditUndo()
{
	Super::PostEditUndo();
	if (IsGarbage())
	{
		UnregisterAllComponents();
		return;
	}
	// Left set, this flag would make Destroy return early and hold back both Tick and BeginPlay.
	bActorIsBeingDestroyed = false;
	// The collector let go of the components while they were deleted with the actor; the undo brought them back.
	ForEachObjectWithOuter(this, [this](UObject* Object) {
		if (UActorComponent* Component = Cast<UActorComponent>(Object); Component && !Component->IsGarbage())
		{
			OwnedComponents.Add(Component);
		}
	}, false);
	RegisterAllComponents();
}

void AActor::SetActorLabel(const FString& NewActorLabel, bool bMarkDirty)
{
	ActorLabel = NewActorLabel;
}

const FString& AActor::GetActorLabel(bool bCreateIfNone) const
{
	return ActorLabel;
}
#endif

// Editor builds prefer the label and fall back on the object name when it is empty; other builds
// know only the name.
FString AActor::GetActorNameOrLabel() const
{
#if WITH_EDITOR
	if (!ActorLabel.IsEmpty())
	{
		return ActorLabel;
	}
#endif
	return GetName();
}

// None never matches, even if Tags contains such an entry.
bool AActor::ActorHasTag(FName Tag) const
{
	return !Tag.IsNone() && Tags.Contains(Tag);
}

// The first active camera supplies the view and ends the search. With no active camera, or with
// the search switched off, only location and rotation are written, so the other fields of
// OutResult, such as the field of view, keep what the caller put there.
void AActor::CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult)
{
	if (bFindCameraComponentWhenViewTarget)
	{
		TArray<UCameraComponent*> Cameras;
		GetComponents(Cameras);
		for (UCameraComponent* Camera : Cameras)
		{
			if (Camera->IsActive())
			{
				Camera->GetCameraView(DeltaTime, OutResult);
				return;
			}
		}
	}
	OutResult.Location = GetActorLocation();
	OutResult.Rotation = GetActorRotation();
}
