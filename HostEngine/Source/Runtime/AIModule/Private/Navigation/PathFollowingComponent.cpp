/*
 * Walks a controller's pawn towards a goal, one step per tick. RequestMove sets the goal and the
 * Moving state; TickComponent steers until arrival or loss of the pawn, and Finish returns to Idle
 * with the result.
 */
#include "Navigation/PathFollowingComponent.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PawnMovementComponent.h"

UPathFollowingComponent::UPathFollowingComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UPathFollowingComponent::RequestMove(const FVector& Goal)
{
	GoalLocation = Goal;
	Status = EPathFollowingStatus::Moving;
	SetComponentTickEnabled(true);
}

void UPathFollowingComponent::AbortMove(EPathFollowingResult::Type Result)
{
	// An idle component keeps its last result.
	if (Status == EPathFollowingStatus::Moving)
	{
		Finish(Result);
	}
}

void UPathFollowingComponent::Finish(EPathFollowingResult::Type Result)
{
	Status = EPathFollowingStatus::Idle;
	LastResult = Result;
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Status != EPathFollowingStatus::Moving)
	{
		return;
	}
	const AController* Controller = Cast<AController>(GetOwner());
	APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
	if (Pawn == nullptr)
	{
		Finish(EPathFollowingResult::Aborted);
		return;
	}
	FVector ToGoal = GoalLocation - Pawn->GetActorLocation();
	// Height is ignored, so a goal straight above the pawn counts as reached.
	ToGoal.Z = 0.0;
	const double Distance = ToGoal.Size();
	// Tested before the division below; with the default radius of 1, a distance of zero ends
	// here.
	if (Distance <= AcceptanceRadius)
	{
		Finish(EPathFollowingResult::Success);
		return;
	}
	const FVector Direction = ToGoal / Distance;
	if (const UPawnMovementComponent* Movement = Pawn->GetMovementComponent(); Movement && Movement->GetMaxSpeed() > 0.f)
	{
		// Scaled down on the last step so that the pawn stops on the goal instead of passing it.
		const double Step = Movement->GetMaxSpeed() * DeltaTime;
		// At speed 600 and a 0.1 s tick the step is 60; with 15 left the input is scaled to 0.25.
		Pawn->AddMovementInput(Direction, static_cast<float>(Step > Distance ? Distance / Step : 1.0));
	}
	else
	{
		Pawn->AddActorWorldOffset(Direction * FMath::Min(Distance, static_cast<double>(DefaultSpeed * DeltaTime)));
	}
}
