/*
 * Keeps components in an attachment tree, each with a transform relative to its parent and a
 * cached world transform. The relative and world setters, attaching and detaching end in
 * SetRelativeTransformInternal, which stores the relative values, recomputes the world transforms
 * from there down and then updates overlaps. World setters first convert their value through the
 * parent's socket. AttachParent and the parent's AttachChildren are two sides of one link and must
 * change together.
 */
#include "Components/SceneComponent.h"

#include "EngineLog.h"
#include "GameFramework/Actor.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget,
	EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

namespace
{
	// Divides axis by axis and gives 0 where the divisor is nearly 0, instead of an infinite
	// scale: (2, 4, 6) by (2, 0, 3) gives (1, 0, 2).
	FVector DivideScale(const FVector& Scale, const FVector& ByScale)
	{
		const auto Divide = [](double A, double B) { return FMath::Abs(B) <= UE_SMALL_NUMBER ? 0.0 : A / B; };
		return {Divide(Scale.X, ByScale.X), Divide(Scale.Y, ByScale.Y), Divide(Scale.Z, ByScale.Z)};
	}
}

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

// Relative transform

void USceneComponent::SetRelativeTransformInternal(const FVector& Location, const FRotator& Rotation, const FVector& Scale)
{
	RelativeLocation = Location;
	RelativeRotation = Rotation;
	RelativeScale3D = Scale;
	// The whole tree below is moved before any overlap is looked for, so overlap handlers see
	// final positions.
	UpdateComponentToWorld();
	if (IsRegistered())
	{
		UpdateOverlaps();
	}
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeTransformInternal(NewLocation, RelativeRotation, RelativeScale3D);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeTransformInternal(RelativeLocation, NewRotation, RelativeScale3D);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
	ETeleportType Teleport)
{
	SetRelativeTransformInternal(NewLocation, NewRotation, RelativeScale3D);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	SetRelativeTransformInternal(RelativeLocation, RelativeRotation, NewScale3D);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeTransformInternal(NewTransform.GetLocation(), NewTransform.Rotator(), NewTransform.GetScale3D());
}

void USceneComponent::AddRelativeLocation(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocation(RelativeLocation + DeltaLocation);
}

// World transform

FTransform USceneComponent::WorldToRelative(const FTransform& NewWorld) const
{
	// Without a parent, relative and world are the same.
	if (AttachParent == nullptr)
	{
		return NewWorld;
	}
	const FTransform& ParentToWorld = AttachParent->GetSocketTransform(AttachSocketName);
	// Undoes the composition in UpdateComponentToWorld. Under an unrotated parent at X 100 with
	// scale 2, world X 300 becomes relative (300 - 100) / 2 = 100; under a parent with yaw 90,
	// world yaw 120 becomes 30.
	return FTransform(ParentToWorld.GetRotation().Inverse() * NewWorld.GetRotation(), ParentToWorld.InverseTransformPosition(NewWorld.GetLocation()),
		DivideScale(NewWorld.GetScale3D(), ParentToWorld.GetScale3D()));
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Only the location is converted, so the relative rotation and scale keep their exact values.
	const FVector NewRelative = AttachParent ? AttachParent->GetSocketTransform(AttachSocketName).InverseTransformPosition(NewLocation) : NewLocation;
	SetRelativeLocation(NewRelative);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (AttachParent == nullptr)
	{
		// Kept as given: a rotator through a quaternion comes back in another winding.
		SetRelativeRotation(NewRotation);
		return;
	}
	SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	const FQuat NewRelative = AttachParent ? AttachParent->GetSocketTransform(AttachSocketName).GetRotation().Inverse() * NewRotation : NewRotation;
	SetRelativeRotation(NewRelative.Rotator());
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
	ETeleportType Teleport)
{
	if (AttachParent == nullptr)
	{
		SetRelativeLocationAndRotation(NewLocation, NewRotation);
		return;
	}
	SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
	ETeleportType Teleport)
{
	// The current scale only completes the transform; the relative scale that comes out is not
	// used.
	const FTransform Relative = WorldToRelative(FTransform(NewRotation, NewLocation, GetComponentScale()));
	SetRelativeLocationAndRotation(Relative.GetLocation(), Relative.Rotator());
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	SetRelativeScale3D(AttachParent ? DivideScale(NewScale, AttachParent->GetSocketTransform(AttachSocketName).GetScale3D()) : NewScale);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeTransform(WorldToRelative(NewTransform));
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The offset is added in world space, so it follows the world axes even below a rotated
	// parent.
	SetWorldLocation(GetComponentLocation() + DeltaLocation);
}

void USceneComponent::AddWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// With the change on the left, the component turns about the world axes; on the right it would
	// turn about its own.
	SetWorldRotation(DeltaRotation.Quaternion() * GetComponentQuat());
}

void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	// The left transform applies first: relative X 10 under a parent at X 100 with scale 2 gives
	// 10 * 2 + 100 = 120.
	ComponentToWorld = AttachParent ? GetRelativeTransform() * AttachParent->GetSocketTransform(AttachSocketName) : GetRelativeTransform();
	// Bounds are refreshed before OnUpdateTransform and before the children, so both find this
	// component's new state.
	UpdateBounds();
	OnUpdateTransform(UpdateTransformFlags, Teleport);
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child)
		{
			// Children read this component's world transform, which is why they follow after it is
			// set. The added flag tells them that the move came from above.
			Child->UpdateComponentToWorld(UpdateTransformFlags | EUpdateTransformFlags::PropagateFromParent, Teleport);
		}
	}
}

void USceneComponent::UpdateOverlaps()
{
	// A copy, because overlap handlers may attach or detach children during the walk.
	const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child && Child->IsRegistered())
		{
			Child->UpdateOverlaps();
		}
	}
}

// Attachment

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	AttachToComponent(InParent, FAttachmentTransformRules::KeepRelativeTransform, InSocketName);
}

// Climbs the chain of parents, so any ancestor counts but the component itself does not.
bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
	for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
	{
		if (Parent == TestComp)
		{
			return true;
		}
	}
	return false;
}

// Moves the component below a new parent and picks its new relative location, rotation and scale,
// each by its own rule. On failure it logs, returns false and leaves the old attachment alone.
bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (Parent == nullptr)
	{
		UE_LOG(LogActorComponent, Warning, TEXT("AttachToComponent: %s cannot be attached to nothing"), *GetPathName());
		return false;
	}
	// A cycle would make the climb in IsAttachedTo and the descent in UpdateComponentToWorld
	// endless.
	if (Parent == this || Parent->IsAttachedTo(this))
	{
		UE_LOG(LogActorComponent, Warning, TEXT("AttachToComponent: attaching %s to %s would make a cycle"), *GetPathName(), *Parent->GetPathName());
		return false;
	}
	if (Parent->IsBeingDestroyed() || Parent->IsGarbage())
	{
		UE_LOG(LogActorComponent, Warning, TEXT("AttachToComponent: %s is being destroyed"), *Parent->GetPathName());
		return false;
	}
	// Already attached there counts as success, and the transform stays as it is whatever the
	// rules say.
	if (Parent == AttachParent && SocketName == AttachSocketName)
	{
		return true;
	}

	// Taken before the link changes, as KeepWorld must restore this placement under the new
	// parent.
	const FTransform OldWorld = ComponentToWorld;
	if (AttachParent)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.Add(this);

	// Measured against the new parent. For a component with relative and world X 50 and a plain
	// parent at X 30, KeepWorld stores 20, KeepRelative keeps 50 and lands at world 80, and
	// snapping stores 0 and lands at 30.
	const FTransform KeptWorld = WorldToRelative(OldWorld);
	const auto Pick = [](EAttachmentRule Rule, const auto& Relative, const auto& World, const auto& Snapped)
	{
		return Rule == EAttachmentRule::KeepRelative ? Relative : (Rule == EAttachmentRule::KeepWorld ? World : Snapped);
	};
	SetRelativeTransformInternal(Pick(AttachmentRules.LocationRule, RelativeLocation, KeptWorld.GetLocation(), FVector::ZeroVector),
		Pick(AttachmentRules.RotationRule, RelativeRotation, KeptWorld.Rotator(), FRotator::ZeroRotator),
		Pick(AttachmentRules.ScaleRule, RelativeScale3D, KeptWorld.GetScale3D(), FVector::OneVector));
	return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (AttachParent == nullptr)
	{
		return;
	}
	const FTransform OldWorld = ComponentToWorld;
	AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
	const auto Pick = [](EDetachmentRule Rule, const auto& Relative, const auto& World) { return Rule == EDetachmentRule::KeepWorld ? World : Relative; };
	// With the parent gone, relative values are world values, so the old world transform can be
	// stored as it is. KeepRelative instead leaves the numbers alone, and the component may jump.
	SetRelativeTransformInternal(Pick(DetachmentRules.LocationRule, RelativeLocation, OldWorld.GetLocation()),
		Pick(DetachmentRules.RotationRule, RelativeRotation, OldWorld.Rotator()), Pick(DetachmentRules.ScaleRule, RelativeScale3D, OldWorld.GetScale3D()));
}

AActor* USceneComponent::GetAttachParentActor() const
{
	return AttachParent ? AttachParent->GetOwner() : nullptr;
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	Children.Reset();
	// A lambda cannot name itself, so it is passed to itself for the recursion. A child is listed
	// ahead of its own descendants.
	const auto Collect = [&Children, bIncludeAllDescendants](const USceneComponent* Component, const auto& Self) -> void
	{
		for (USceneComponent* Child : Component->AttachChildren)
		{
			if (Child)
			{
				Children.Add(Child);
				if (bIncludeAllDescendants)
				{
					Self(Child, Self);
				}
			}
		}
	};
	Collect(this, Collect);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	bHiddenInGame = bNewHidden;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				Child->SetHiddenInGame(bNewHidden, true);
			}
		}
	}
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

// Promotes the children before the base class destroys this component, because
// OnComponentDestroyed detaches those still attached. Without bPromoteChildren they end up with no
// parent, in the same world placement.
void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bPromoteChildren && !IsBeingDestroyed())
	{
		AActor* Owner = GetOwner();
		// Attaching and detaching below alter AttachChildren, so the loops walk a copy.
		const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
		USceneComponent* NewParent = AttachParent;
		if (NewParent == nullptr && Owner && Owner->GetRootComponent() == this)
		{
			// The first child of the same actor takes the root's place; the others hang below it.
			for (USceneComponent* Child : Children)
			{
				if (Child && Child->GetOwner() == Owner)
				{
					// Detached first, so the new root has no parent when the actor takes it.
					Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
					Owner->SetRootComponent(Child);
					NewParent = Child;
					break;
				}
			}
		}
		for (USceneComponent* Child : Children)
		{
			// The child that became the root is passed over, as it cannot be attached to itself.
			if (Child && Child != NewParent)
			{
				if (NewParent)
				{
					Child->AttachToComponent(NewParent, FAttachmentTransformRules::KeepWorldTransform);
				}
				else
				{
					Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
				}
			}
		}
	}
	Super::DestroyComponent(bPromoteChildren);
}

void USceneComponent::OnRegister()
{
	// Restores the parent's side of the link when only AttachParent is set.
	if (AttachParent && !AttachParent->AttachChildren.Contains(this))
	{
		AttachParent->AttachChildren.Add(this);
	}
	// Done before the base class, which may activate the component, so activation finds a current
	// world transform. The component already counts as registered here, so a primitive's
	// UpdateBounds can enter it in the overlap index.
	UpdateComponentToWorld();
	Super::OnRegister();
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	Super::OnComponentDestroyed(bDestroyingHierarchy);
	// The component is unregistered by now, so this move looks for no overlaps.
	DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	const TArray<TObjectPtr<USceneComponent>> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child)
		{
			Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		}
	}
	// Still the root when no child was promoted; the actor must not keep a destroyed component as
	// its root.
	if (AActor* Owner = GetOwner(); Owner && Owner->GetRootComponent() == this)
	{
		Owner->SetRootComponent(nullptr);
	}
}
