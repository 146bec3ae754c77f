/*
 * Runs a component's life: joining its owner, registration, initialisation, play, and then the
 * same steps undone on destruction. A flag for each stage keeps it from being entered twice, and
 * the base methods set these flags, so overrides must call them. RegisterComponent stops after
 * OnRegister while the owner is not initialised yet; later it also catches up on the stages the
 * owner has already reached.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "EngineLog.h"
#include "GameFramework/Actor.h"

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.Target = this;
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// Owned from creation: the owner's list is what keeps a component nothing else references.
	OwnerPrivate = GetTypedOuter<AActor>();
	// A component created outside an actor has no owner, and GetWorld then falls back to the base
	// class.
	if (OwnerPrivate)
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

UWorld* UActorComponent::GetWorld() const
{
	return OwnerPrivate ? OwnerPrivate->GetWorld() : Super::GetWorld();
}

void UActorComponent::RegisterComponent()
{
	if (bRegistered)
	{
		return;
	}
	if (bIsBeingDestroyed || IsGarbage())
	{
		UE_LOG(LogActorComponent, Warning, TEXT("RegisterComponent: %s is being destroyed"), *GetPathName());
		return;
	}
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (World == nullptr || IsTemplate())
	{
		UE_LOG(LogActorComponent, Warning, TEXT("RegisterComponent: %s has no world to be registered with"), *GetPathName());
		return;
	}
	// Set before OnRegister, so a nested call made from there returns at once.
	bRegistered = true;
	OnRegister();
	if (Owner == nullptr || Owner->IsActorInitialized())
	{
		if (!bHasBeenInitialized && bWantsInitializeComponent)
		{
			InitializeComponent();
		}
		if (Owner && (Owner->HasActorBegunPlay() || Owner->IsActorBeginningPlay()) && !bHasBegunPlay)
		{
			BeginPlayWithOwner();
		}
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	// Called while bRegistered is still set, so overrides take their component down in its
	// registered state.
	OnUnregister();
	bRegistered = false;
	// EndPlay does this too, but unregistering a playing component does not call EndPlay, and its
	// tick must stop all the same.
	PrimaryComponentTick.UnRegisterTickFunction();
}

void UActorComponent::OnRegister()
{
	if (bAutoActivate)
	{
		// An actor that is not initialised yet activates its components when it is.
		const AActor* Owner = GetOwner();
		const UWorld* World = GetWorld();
		// The world is used unchecked because RegisterComponent has already turned away a
		// component without one.
		if (!World->IsGameWorld() || Owner == nullptr || Owner->IsActorInitialized())
		{
			Activate(true);
		}
	}
}

void UActorComponent::OnUnregister()
{
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bIsBeingDestroyed)
	{
		return;
	}
	// Set first, so that a handler run below that calls DestroyComponent again does nothing.
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (bHasBeenInitialized)
	{
		UninitializeComponent();
	}
	UnregisterComponent();
	OnComponentDestroyed(false);
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
	if (OwnerPrivate)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::BeginPlayWithOwner()
{
	PrimaryComponentTick.RegisterTickFunction();
	BeginPlay();
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
	PrimaryComponentTick.UnRegisterTickFunction();
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick && !IsTemplate())
	{
		PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return PrimaryComponentTick.bCanEverTick && PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::SetComponentTickInterval(float TickInterval)
{
	PrimaryComponentTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

void UActorComponent::Activate(bool bReset)
{
	// bReset forces the activation whatever ShouldActivate says, which is how OnRegister uses it.
	if (bReset || ShouldActivate())
	{
		SetComponentTickEnabled(true);
		bIsActive = true;
	}
}

void UActorComponent::Deactivate()
{
	if (!ShouldActivate())
	{
		SetComponentTickEnabled(false);
		bIsActive = false;
	}
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive != IsActive() || bReset)
	{
		if (bNewActive)
		{
			Activate(bReset);
		}
		else
		{
			Deactivate();
		}
	}
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
	// An empty name matches nothing, even if the tag list holds one.
	return !Tag.IsNone() && ComponentTags.Contains(Tag);
}
