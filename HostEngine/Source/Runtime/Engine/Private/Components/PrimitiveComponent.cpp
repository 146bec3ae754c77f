#include "Components/PrimitiveComponent.h"

#include "CollisionQueryParams.h"
#include "Collision/CollisionGeometry.h"
#include "Engine/CollisionProfile.h"
#include "Engine/HitResult.h"
#include "EngineLog.h"
#include "GameFramework/Actor.h"

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ResponseToChannels = FCollisionResponseContainer::GetDefaultResponseContainer();
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	CollisionEnabled = NewType;
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	ResponseToChannels.SetResponse(Channel, NewResponse);
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	ResponseToChannels.SetAllChannels(NewResponse);
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps)
{
	FCollisionResponseTemplate Template;
	if (!UCollisionProfile::Get()->GetProfileTemplate(InCollisionProfileName, Template))
	{
		UE_LOG(LogEngine, Warning, TEXT("%s: no collision profile named %s"), *GetName(), *InCollisionProfileName.ToString());
		return;
	}
	CollisionProfileName = InCollisionProfileName;
	CollisionEnabled = Template.CollisionEnabled;
	ObjectType = Template.ObjectType;
	ResponseToChannels = Template.ResponseToChannels;
}

void UPrimitiveComponent::PostLoad()
{
	Super::PostLoad();
	ApplyNamedCollisionProfile();
}

void UPrimitiveComponent::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	ApplyNamedCollisionProfile();
}

void UPrimitiveComponent::ApplyNamedCollisionProfile()
{
	const UPrimitiveComponent* Defaults = GetClass()->GetDefaultObject<UPrimitiveComponent>();
	if (!HasAnyFlags(RF_ClassDefaultObject) && Defaults && CollisionProfileName != Defaults->CollisionProfileName && !CollisionProfileName.IsNone())
	{
		SetCollisionProfileName(CollisionProfileName);
	}
}

bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector Start, const FVector End, const FCollisionQueryParams& Params)
{
	return SweepComponent(OutHit, Start, End, FQuat::Identity, FCollisionShape(), Params.bTraceComplex);
}

bool UPrimitiveComponent::SweepComponent(
	FHitResult& OutHit, const FVector Start, const FVector End, const FQuat& ShapeWorldRotation, const FCollisionShape& CollisionShape, bool bTraceComplex)
{
	if (!CollisionShape.IsLine() && !CollisionShape.IsSphere())
	{
		UE_LOG(LogEngine, Warning, TEXT("%s: only line traces and sphere sweeps are supported"), *GetName());
		return false;
	}
	// In the component's space without its scale: the shape has the scale applied already.
	const FTransform& ToWorld = GetComponentTransform();
	const FTransform Frame(ToWorld.GetRotation(), ToWorld.GetLocation());
	const FVector LocalStart = Frame.InverseTransformPositionNoScale(Start);
	const FVector LocalEnd = Frame.InverseTransformPositionNoScale(End);
	HostEngine::Private::FSweepContact Contact;
	const double Radius = CollisionShape.IsSphere() ? CollisionShape.GetSphereRadius() : 0.0;
	if (!HostEngine::Private::SweepSphereAgainstShape(GetCollisionShape(), LocalStart, LocalEnd, Radius, Contact))
	{
		return false;
	}
	OutHit = FHitResult(Start, End);
	OutHit.bBlockingHit = true;
	OutHit.bStartPenetrating = Contact.bStartPenetrating;
	OutHit.Time = static_cast<float>(Contact.Time);
	OutHit.Location = Start + (End - Start) * Contact.Time;
	OutHit.Distance = static_cast<float>((OutHit.Location - Start).Size());
	OutHit.ImpactPoint = Frame.TransformPositionNoScale(Contact.ImpactPoint);
	OutHit.Normal = Frame.TransformVectorNoScale(Contact.Normal);
	OutHit.ImpactNormal = OutHit.Normal;
	OutHit.HitActor = GetOwner();
	OutHit.Component = this;
	return true;
}
