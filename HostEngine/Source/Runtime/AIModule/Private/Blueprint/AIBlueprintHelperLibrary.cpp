/*
 * Starts straight-line moves for a controller's pawn and keeps a list of the moves started. A
 * request is checked, given a path following component if the controller lacks one, recorded, then
 * handed to that component, whose ticks do the walking.
 */
#include "Blueprint/AIBlueprintHelperLibrary.h"

#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "HostEngineSimpleMoves.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationSystem.h"

DEFINE_LOG_CATEGORY_STATIC(LogAINavigation, Log, All);

namespace
{
	TArray<HostEngine::FSimpleMoveRecord>& MoveRecords()
	{
		// Built on first use and shared by the whole process, so records pile up until
		// ClearSimpleMoveRecords.
		static TArray<HostEngine::FSimpleMoveRecord> Records;
		return Records;
	}
}

const TArray<HostEngine::FSimpleMoveRecord>& HostEngine::GetSimpleMoveRecords()
{
	return MoveRecords();
}

void HostEngine::ClearSimpleMoveRecords()
{
	MoveRecords().Reset();
}

void UAIBlueprintHelperLibrary::SimpleMoveToLocation(AController* Controller, const FVector& Goal)
{
	UNavigationSystemV1* NavSys = Controller ? UNavigationSystemV1::GetCurrent(Controller->GetWorld()) : nullptr;
	// A null controller leaves NavSys null, so the first test also guards the GetPawn call.
	if (NavSys == nullptr || Controller->GetPawn() == nullptr)
	{
		UE_LOG(LogAINavigation, Warning, TEXT("UAIBlueprintHelperLibrary::SimpleMoveToLocation called for NavSys:%s Controller:%s controlling Pawn:%s (if any of these is None then there's your problem"),
			NavSys ? *NavSys->GetName() : TEXT("None"), Controller ? *Controller->GetName() : TEXT("None"),
			Controller && Controller->GetPawn() ? *Controller->GetPawn()->GetName() : TEXT("None"));
		return;
	}
	UPathFollowingComponent* PathFollowing = Controller->FindComponentByClass<UPathFollowingComponent>();
	if (PathFollowing == nullptr)
	{
		PathFollowing = NewObject<UPathFollowingComponent>(Controller, TEXT("PathFollowingComponent"));
		Controller->AddInstanceComponent(PathFollowing);
		// Registered before RequestMove, which turns its tick on.
		PathFollowing->RegisterComponent();
	}
	// Only requests that passed the checks are recorded.
	MoveRecords().Add(HostEngine::FSimpleMoveRecord{Controller->GetName(), Controller->GetPawn()->GetName(), Goal});
	PathFollowing->RequestMove(Goal);
}
