#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"
#include "PrimitiveComponent.generated.h"

struct FCollisionQueryParams;
struct FHitResult;

/**
 * A component with a shape in the world, and its collision: whether it takes part in queries, its object type
 * and its response to each channel, set one by one or from a named profile of the collision settings.
 */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(CollisionEnabled); }

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionObjectType(ECollisionChannel Channel) { ObjectType = Channel; }
	ECollisionChannel GetCollisionObjectType() const { return ObjectType; }

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const { return ResponseToChannels.GetResponse(Channel); }
	const FCollisionResponseContainer& GetCollisionResponseToChannels() const { return ResponseToChannels; }

	/** Takes the profile's enabled state, object type and responses; an unknown name changes nothing but the log. */
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
	FName GetCollisionProfileName() const { return CollisionProfileName; }

	/** A component loaded from content, or copied from a template, takes the collision profile that content named. */
	virtual void PostLoad() override;
	virtual void PostDuplicate(bool bDuplicateForPIE) override;

	/** The shape the component collides as, in its own space with its scale applied; a line (nothing) by default. */
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const { return FCollisionShape(); }

	/** A line from Start to End against this component alone, whatever its responses; true on a hit. */
	bool LineTraceComponent(FHitResult& OutHit, const FVector Start, const FVector End, const FCollisionQueryParams& Params);
	/** A sweep of the shape (a sphere, or a line) from Start to End against this component alone; true on a hit. */
	bool SweepComponent(FHitResult& OutHit, const FVector Start, const FVector End, const FQuat& ShapeWorldRotation, const FCollisionShape& CollisionShape,
		bool bTraceComplex = false);

private:
	/** The profile named in place of the class's own is applied; the collision state is not reflected, the name is. */
	void ApplyNamedCollisionProfile();

protected:
	UPROPERTY(EditAnywhere, Category = "Collision")
	FName CollisionProfileName;

	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	TEnumAsByte<ECollisionChannel> ObjectType = ECC_WorldStatic;
	FCollisionResponseContainer ResponseToChannels;
};
