/*
 * Gives a component its collision settings, tests sweeps against its shape and keeps track of what
 * it overlaps. A move or a change of settings leads to UpdateOverlaps, which takes candidates from
 * the overlap index, filters them with CanOverlapWith and compares the result with
 * OverlappingComponents to end and begin overlaps. A pair is recorded in the lists of both
 * components, and both lists change before any event goes out. Event handlers may move or destroy
 * either side, so the code walks copies and checks again after broadcasts.
 */
#include "Components/PrimitiveComponent.h"

#include "CollisionQueryParams.h"
#include "Collision/CollisionGeometry.h"
#include "Collision/OverlapIndex.h"
#include "Engine/CollisionProfile.h"
#include "Engine/HitResult.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "GameFramework/Actor.h"
#include "Math/NumericLimits.h"
#include "Rendering/ScenePrimitives.h"

namespace
{
	/** Overlaps are kept between components of actors that play, in a world that is not going away. */
	bool TakesPartInOverlaps(const UPrimitiveComponent* Component)
	{
		if (Component == nullptr || !Component->IsRegistered())
		{
			return false;
		}
		const AActor* Owner = Component->GetOwner();
		const UWorld* World = Component->GetWorld();
		return Owner && World && !World->IsTearingDown() && Component->IsRegistered() && !Component->IsBeingDestroyed() && IsValid(Component)
			&& Owner->HasActorBegunPlay() && !Owner->IsActorBeingDestroyed() && Owner->GetActorEnableCollision() && Component->GetGenerateOverlapEvents()
			&& Component->IsQueryCollisionEnabled();
	}

	// Relies on ECR_Ignore, ECR_Overlap and ECR_Block having rising values 0, 1 and 2: Block
	// against Overlap gives min(2, 1) = 1, an overlap.
	ECollisionResponse WeakerResponse(ECollisionResponse A, ECollisionResponse B)
	{
		return static_cast<ECollisionResponse>(FMath::Min(static_cast<int32>(A), static_cast<int32>(B)));
	}
}

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ResponseToChannels = FCollisionResponseContainer::GetDefaultResponseContainer();
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	if (CollisionEnabled != NewType)
	{
		CollisionEnabled = NewType;
		UpdateOverlaps();
	}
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
	// An unknown name leaves the current name and settings untouched.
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
	// A name equal to the class default's is not applied again, so responses changed on top of
	// that profile survive loading and duplication. Only a name of the instance's own brings in
	// the profile's settings.
	if (!HasAnyFlags(RF_ClassDefaultObject) && Defaults && CollisionProfileName != Defaults->CollisionProfileName && !CollisionProfileName.IsNone())
	{
		SetCollisionProfileName(CollisionProfileName);
	}
}

bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector Start, const FVector End, const FCollisionQueryParams& Params)
{
	return SweepComponent(OutHit, Start, End, FQuat::Identity, FCollisionShape(), Params.bTraceComplex);
}

// Takes the query into the component's frame, tests it there and turns the contact back into world
// space. OutHit is written on a hit only; a shape that is neither line nor sphere is logged and
// counts as a miss.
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
	// A line is swept as a sphere of radius 0, so one test serves both.
	const double Radius = CollisionShape.IsSphere() ? CollisionShape.GetSphereRadius() : 0.0;
	if (!HostEngine::Private::SweepSphereAgainstShape(GetCollisionShape(), LocalStart, LocalEnd, Radius, Contact))
	{
		return false;
	}
	OutHit = FHitResult(Start, End);
	OutHit.bBlockingHit = true;
	OutHit.bStartPenetrating = Contact.bStartPenetrating;
	OutHit.Time = static_cast<float>(Contact.Time);
	// This is where the swept shape's centre stands at contact, while ImpactPoint is the point
	// touched. From X 0 to X 100 with Time 0.25, Location is X 25 and Distance 25.
	OutHit.Location = Start + (End - Start) * Contact.Time;
	OutHit.Distance = static_cast<float>((OutHit.Location - Start).Size());
	OutHit.ImpactPoint = Frame.TransformPositionNoScale(Contact.ImpactPoint);
	OutHit.Normal = Frame.TransformVectorNoScale(Contact.Normal);
	OutHit.ImpactNormal = OutHit.Normal;
	OutHit.HitActor = GetOwner();
	OutHit.Component = this;
	return true;
}

// Overlaps

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
	if (bGenerateOverlapEvents != bInGenerateOverlapEvents)
	{
		bGenerateOverlapEvents = bInGenerateOverlapEvents;
		UpdateOverlaps();
	}
}

// The cheap tests come first and the shapes are compared last. Components of the same actor never
// overlap each other, and both sides must take part.
bool UPrimitiveComponent::CanOverlapWith(const UPrimitiveComponent* Other) const
{
	if (Other == nullptr || Other == this || Other->GetOwner() == GetOwner() || !TakesPartInOverlaps(this) || !TakesPartInOverlaps(Other))
	{
		return false;
	}
	// Each side is asked about the other's object type and the weaker answer counts. Block with
	// Overlap is an overlap; Block with Block is not, and one Ignore is enough to rule the pair
	// out.
	const ECollisionResponse Response = WeakerResponse(GetCollisionResponseToChannel(Other->GetCollisionObjectType()),
		Other->GetCollisionResponseToChannel(GetCollisionObjectType()));
	if (Response != ECR_Overlap)
	{
		return false;
	}
	const FTransform& MyWorld = GetComponentTransform();
	const FTransform& OtherWorld = Other->GetComponentTransform();
	return HostEngine::Private::ShapesOverlap(GetCollisionShape(), FTransform(MyWorld.GetRotation(), MyWorld.GetLocation()), Other->GetCollisionShape(),
		FTransform(OtherWorld.GetRotation(), OtherWorld.GetLocation()));
}

void UPrimitiveComponent::UpdateOverlaps()
{
	// This component's own overlaps are settled before those of the components attached below it.
	UpdateOwnOverlaps();
	Super::UpdateOverlaps();
}

// Reached from UpdateComponentToWorld for each component that moves, so the index already knows
// the new places of a whole attached tree when its overlaps are looked for.
void UPrimitiveComponent::UpdateBounds()
{
	HostEngine::Private::OverlapIndex::Update(*this);
}

// Works out the components overlapped now and brings OverlappingComponents in line with them. When
// this component does not take part, the new set stays empty and the overlaps it holds end; that
// is how switching collision off ends them.
void UPrimitiveComponent::UpdateOwnOverlaps()
{
	TArray<UPrimitiveComponent*> Now;
	if (TakesPartInOverlaps(this))
	{
		// Its own place first, so that a shape that changed without a move is looked for where it is now.
		UpdateBounds();
		TArray<UPrimitiveComponent*> Neighbours;
		HostEngine::Private::OverlapIndex::FindNeighbours(*this, Neighbours);
		for (UPrimitiveComponent* Other : Neighbours)
		{
			if (IsValid(Other->GetOwner()) && CanOverlapWith(Other))
			{
				Now.Add(Other);
			}
		}
		// The walk of the levels below is costly, and a single overlap needs no order.
		if (Now.Num() > 1)
		{
			// Overlaps begin in the order of the level's actors and their components, as a walk of the level finds them.
			TMap<const UPrimitiveComponent*, int32> Order;
			for (const ULevel* Level : GetWorld()->GetLevels())
			{
				if (Level == nullptr)
				{
					continue;
				}
				for (const AActor* Actor : Level->Actors)
				{
					if (!IsValid(Actor))
					{
						continue;
					}
					for (const UActorComponent* Component : Actor->GetComponents())
					{
						const UPrimitiveComponent* Primitive = Cast<const UPrimitiveComponent>(Component);
						if (Primitive && Now.Contains(Primitive))
						{
							// The count before the insertion is the rank: the first component
							// found gets 0, the next 1.
							Order.Add(Primitive, Order.Num());
						}
					}
				}
			}
			// TArray hands the pointed-to objects to the predicate, hence references for an array
			// of pointers.
			Now.StableSort([&Order](const UPrimitiveComponent& A, const UPrimitiveComponent& B)
			{
				const int32* OrderA = Order.Find(&A);
				const int32* OrderB = Order.Find(&B);
				// A component the walk did not meet sorts last, and the stable sort keeps such
				// components in the order the index gave.
				return (OrderA ? *OrderA : MAX_int32) < (OrderB ? *OrderB : MAX_int32);
			});
		}
	}
	// Ends before begins, so an actor that moves from one component of another actor to the next stays overlapped.
	const TArray<TWeakObjectPtr<UPrimitiveComponent>> Before = OverlappingComponents;
	// The loop walks a copy because EndComponentOverlap, and the handlers it calls, change
	// OverlappingComponents.
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Before)
	{
		UPrimitiveComponent* Other = Weak.Get();
		// A component that is gone has nobody left to notify, so its entry is just dropped.
		if (Other == nullptr)
		{
			OverlappingComponents.Remove(Weak);
		}
		else if (!Now.Contains(Other))
		{
			EndComponentOverlap(Other, true);
		}
	}
	for (UPrimitiveComponent* Other : Now)
	{
		// Tested again because handlers of the ends and earlier begins may have moved or disabled
		// a component, or begun this very overlap already.
		if (!IsOverlappingComponent(Other) && CanOverlapWith(Other))
		{
			BeginComponentOverlap(Other);
		}
	}
}

void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent* Other)
{
	AActor* MyActor = GetOwner();
	AActor* OtherActor = Other->GetOwner();
	// Asked before the pair is recorded, since recording it makes the actors overlap. If a second
	// component of an actor touches the same other actor, only the component events go out.
	const bool bActorsNewlyOverlap = !MyActor->IsOverlappingActor(OtherActor);
	// Both lists are filled before the first broadcast, so a handler sees the overlap from either
	// side.
	OverlappingComponents.Add(Other);
	Other->OverlappingComponents.AddUnique(this);

	const TWeakObjectPtr<UPrimitiveComponent> WeakThis(this);
	const TWeakObjectPtr<UPrimitiveComponent> WeakOther(Other);
	OnComponentBeginOverlap.Broadcast(this, OtherActor, Other, INDEX_NONE, false, FHitResult());
	// The first handler may have destroyed either component.
	if (WeakOther.IsValid() && WeakThis.IsValid())
	{
		Other->OnComponentBeginOverlap.Broadcast(Other, MyActor, this, INDEX_NONE, false, FHitResult());
	}
	if (bActorsNewlyOverlap && IsValid(MyActor) && IsValid(OtherActor))
	{
		MyActor->NotifyActorBeginOverlap(OtherActor);
		MyActor->OnActorBeginOverlap.Broadcast(MyActor, OtherActor);
		if (IsValid(OtherActor) && IsValid(MyActor))
		{
			OtherActor->NotifyActorBeginOverlap(MyActor);
			OtherActor->OnActorBeginOverlap.Broadcast(OtherActor, MyActor);
		}
	}
}

// Takes the pair out of both lists, then tells the components and, if this was their last contact,
// the actors. Without bDoNotifies only the lists change.
void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent* Other, bool bDoNotifies)
{
	OverlappingComponents.Remove(Other);
	Other->OverlappingComponents.Remove(this);
	if (!bDoNotifies)
	{
		return;
	}
	AActor* MyActor = GetOwner();
	AActor* OtherActor = Other->GetOwner();
	const TWeakObjectPtr<UPrimitiveComponent> WeakThis(this);
	const TWeakObjectPtr<UPrimitiveComponent> WeakOther(Other);
	OnComponentEndOverlap.Broadcast(this, OtherActor, Other, INDEX_NONE);
	if (WeakOther.IsValid() && WeakThis.IsValid())
	{
		Other->OnComponentEndOverlap.Broadcast(Other, MyActor, this, INDEX_NONE);
	}
	// Asked after the removal: with two touching pairs between two actors, the first to end raises
	// component events only and the second the actor events as well.
	if (MyActor && OtherActor && !MyActor->IsOverlappingActor(OtherActor))
	{
		MyActor->NotifyActorEndOverlap(OtherActor);
		MyActor->OnActorEndOverlap.Broadcast(MyActor, OtherActor);
		OtherActor->NotifyActorEndOverlap(MyActor);
		OtherActor->OnActorEndOverlap.Broadcast(OtherActor, MyActor);
	}
}

void UPrimitiveComponent::ClearComponentOverlaps(bool bDoNotifies)
{
	const TArray<TWeakObjectPtr<UPrimitiveComponent>> Before = OverlappingComponents;
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : Before)
	{
		if (UPrimitiveComponent* Other = Weak.Get())
		{
			EndComponentOverlap(Other, bDoNotifies);
		}
	}
	// Drops what the loop passed over, the entries whose component no longer exists.
	OverlappingComponents.Reset();
}

void UPrimitiveComponent::OnRegister()
{
	Super::OnRegister();
	HostEngine::Private::ScenePrimitives::MarkChanged();
}

void UPrimitiveComponent::OnUnregister()
{
	const UWorld* World = GetWorld();
	// Leaving a living world sends end events; in a world being torn down the overlaps are dropped
	// silently.
	ClearComponentOverlaps(World && !World->IsTearingDown());
	// The index hands out plain pointers to its neighbours, so a component must not stay in it
	// once unregistered.
	HostEngine::Private::OverlapIndex::Remove(*this);
	HostEngine::Private::ScenePrimitives::MarkChanged();
	Super::OnUnregister();
}

void UPrimitiveComponent::BeginDestroy()
{
	HostEngine::Private::ScenePrimitives::MarkChanged();
	Super::BeginDestroy();
}

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
	OutOverlappingComponents.Reset();
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : OverlappingComponents)
	{
		if (UPrimitiveComponent* Other = Weak.Get())
		{
			OutOverlappingComponents.AddUnique(Other);
		}
	}
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors, TSubclassOf<AActor> ClassFilter) const
{
	OverlappingActors.Reset();
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : OverlappingComponents)
	{
		const UPrimitiveComponent* Other = Weak.Get();
		AActor* OtherActor = Other ? Other->GetOwner() : nullptr;
		if (IsValid(OtherActor) && (ClassFilter == nullptr || OtherActor->IsA(ClassFilter)))
		{
			// An actor touched through several of its components is listed once.
			OverlappingActors.AddUnique(OtherActor);
		}
	}
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
	// The cast only serves to build a weak pointer to compare with; the component is not changed.
	return OtherComp && OverlappingComponents.Contains(TWeakObjectPtr<UPrimitiveComponent>(const_cast<UPrimitiveComponent*>(OtherComp)));
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
	if (Other == nullptr)
	{
		return false;
	}
	for (const TWeakObjectPtr<UPrimitiveComponent>& Weak : OverlappingComponents)
	{
		const UPrimitiveComponent* Component = Weak.Get();
		if (Component && Component->GetOwner() == Other)
		{
			return true;
		}
	}
	return false;
}

// Clicks

void UPrimitiveComponent::DispatchOnClicked(FKey ButtonClicked)
{
	// The owner is told before the component, and its handlers may destroy either, so validity is
	// checked anew before each further broadcast.
	const TWeakObjectPtr<UPrimitiveComponent> WeakThis(this);
	if (AActor* Owner = GetOwner(); IsValid(Owner) && !Owner->IsActorBeingDestroyed())
	{
		Owner->NotifyActorOnClicked(ButtonClicked);
		if (IsValid(Owner) && !Owner->IsActorBeingDestroyed())
		{
			Owner->OnClicked.Broadcast(Owner, ButtonClicked);
		}
	}
	if (WeakThis.IsValid() && !IsBeingDestroyed())
	{
		OnClicked.Broadcast(this, ButtonClicked);
	}
}
