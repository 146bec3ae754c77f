#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PathFollowingComponent.generated.h"

UENUM(BlueprintType)
namespace EPathFollowingStatus
{
	enum Type
	{
		Idle,
		Waiting,
		Paused,
		Moving,
	};
}

UENUM(BlueprintType)
namespace EPathFollowingResult
{
	enum Type
	{
		Success,
		Blocked,
		OffPath,
		Aborted,
		Skipped_DEPRECATED UMETA(Hidden),
		Invalid,
	};
}

/**
 * Moves its controller's pawn to a goal. Without level geometry to path around, the path is the straight line to the
 * goal in the horizontal plane, walked through the pawn's movement input at its movement component's speed (or moved
 * directly at the default speed when it has none), one step per tick, stopping on the goal.
 */
UCLASS(BlueprintType)
class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPathFollowingComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Starts a move to Goal, replacing the one under way. */
	void RequestMove(const FVector& Goal);
	/** Stops the move under way with the result. */
	void AbortMove(EPathFollowingResult::Type Result = EPathFollowingResult::Aborted);

	EPathFollowingStatus::Type GetStatus() const { return Status; }
	EPathFollowingResult::Type GetLastResult() const { return LastResult; }
	FVector GetCurrentTargetLocation() const { return GoalLocation; }

	/** Units per second for a pawn without a movement component. */
	UPROPERTY(EditAnywhere, Category = "PathFollowing")
	float DefaultSpeed = 600.f;

	/** How close to the goal, in the horizontal plane, counts as arrived. */
	UPROPERTY(EditAnywhere, Category = "PathFollowing")
	float AcceptanceRadius = 1.f;

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	void Finish(EPathFollowingResult::Type Result);

	FVector GoalLocation = FVector::ZeroVector;
	TEnumAsByte<EPathFollowingStatus::Type> Status = EPathFollowingStatus::Idle;
	TEnumAsByte<EPathFollowingResult::Type> LastResult = EPathFollowingResult::Invalid;
};
