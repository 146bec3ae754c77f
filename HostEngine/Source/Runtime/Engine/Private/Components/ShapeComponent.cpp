#include "Components/ShapeComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/CollisionProfile.h"

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// Outside play the collision settings may not be read yet; the profile's values are the engine's own.
	CollisionProfileName = UCollisionProfile::OverlapAllDynamic_ProfileName;
	CollisionEnabled = ECollisionEnabled::QueryOnly;
	// Collision shapes are for the editor's eyes: play does not draw them unless told to.
	bHiddenInGame = true;
	ObjectType = ECC_WorldDynamic;
	for (int32 Channel = 0; Channel < 8; ++Channel)
	{
		ResponseToChannels.SetResponse(static_cast<ECollisionChannel>(Channel), ECR_Overlap);
	}
}

float USphereComponent::GetScaledSphereRadius() const
{
	const FVector Scale = GetComponentTransform().GetScale3D().GetAbs();
	return SphereRadius * static_cast<float>(FMath::Min(Scale.X, FMath::Min(Scale.Y, Scale.Z)));
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
	const FVector Scale = GetComponentTransform().GetScale3D().GetAbs();
	return CapsuleRadius * static_cast<float>(FMath::Min(Scale.X, Scale.Y));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
	return CapsuleHalfHeight * static_cast<float>(GetComponentTransform().GetScale3D().GetAbs().Z);
}
