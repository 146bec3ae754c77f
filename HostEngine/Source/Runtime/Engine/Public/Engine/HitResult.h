#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "HitResult.generated.h"

class AActor;
class UPrimitiveComponent;

/** What a trace or sweep hit: where, at what fraction of the way, the surface's normal, and the actor and component. */
USTRUCT(BlueprintType)
struct ENGINE_API FHitResult
{
	GENERATED_BODY()

	FHitResult() = default;
	FHitResult(const FVector& Start, const FVector& End) : Location(End), TraceStart(Start), TraceEnd(End) {}

	/** The fraction of the way from TraceStart to TraceEnd at the hit; 1 without a hit. */
	UPROPERTY()
	float Time = 1.f;

	/** From TraceStart to Location. */
	UPROPERTY()
	float Distance = 0.f;

	/** Where the traced shape was at the hit (the sphere's centre for a sphere sweep). */
	UPROPERTY()
	FVector Location = FVector::ZeroVector;

	/** The point of contact on the surface hit. */
	UPROPERTY()
	FVector ImpactPoint = FVector::ZeroVector;

	/** Normal of the traced shape at the hit; for a line trace the same as ImpactNormal. */
	UPROPERTY()
	FVector Normal = FVector::ZeroVector;

	/** Normal of the surface hit. */
	UPROPERTY()
	FVector ImpactNormal = FVector::ZeroVector;

	UPROPERTY()
	FVector TraceStart = FVector::ZeroVector;

	UPROPERTY()
	FVector TraceEnd = FVector::ZeroVector;

	UPROPERTY()
	bool bBlockingHit = false;

	/** The trace started inside what it hit. */
	UPROPERTY()
	bool bStartPenetrating = false;

	AActor* GetActor() const;
	UPrimitiveComponent* GetComponent() const;
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }

	TWeakObjectPtr<AActor> HitActor;
	TWeakObjectPtr<UPrimitiveComponent> Component;
};
