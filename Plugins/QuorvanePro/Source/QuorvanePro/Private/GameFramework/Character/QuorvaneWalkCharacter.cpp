/*
 * Turns a tap on the screen into a walk order for the possessed character. The tap is deprojected
 * into a ray, the ray is traced to a point in the world, the point is projected onto the
 * navigation mesh, and the controller is sent there. A zero vector is what one step hands the next
 * when it found nothing, and the walk is then dropped. A console variable draws the hit, the
 * search box and the projected point.
 */
#include "GameFramework/Character/QuorvaneWalkCharacter.h"

#include "Blueprint/AIBlueprintHelperLibrary.h"
#include "DrawDebugHelpers.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character/WalkViewConfig.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "Kismet/KismetSystemLibrary.h"
#include "NavigationSystem.h"
#include "QuorvaneProConsoleVariables.h"
#include "QuorvaneProTags.h"

namespace
{
	constexpr double TouchTraceLength = 10000.0;
	// Half sizes, so the search reaches 70 units to each side of the point and 30 above and below
	// it. The debug box is drawn with the same value and shows the searched volume.
	const FVector NavigationQueryExtent(70.0, 70.0, 30.0);
	constexpr float DebugLifeTime = 5.f;
	constexpr float DebugThickness = 0.3f;
}

AQuorvaneWalkCharacter::AQuorvaneWalkCharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	SpringArmObject->bEnableCameraRotationLag = true;
	SpringArmObject->SetRelativeLocation(FVector(0.0, 0.0, 64.0));

	ViewConfig = CreateDefaultSubobject<UWalkViewConfig>(TEXT("WalkViewConfig"));
	CurrentViewConfig = ViewConfig;
	ViewConfig->SetupSpringArm(SpringArmObject);
	ViewConfig->EdSpringValues();

	SwitchPawnTag = TAG_QuorvanePawnWalk;
}

void AQuorvaneWalkCharacter::TouchTab_Implementation(FVector2D TouchPosition)
{
	TabTouchMove(TouchPosition);
	Super::TouchTab_Implementation(TouchPosition);
}

void AQuorvaneWalkCharacter::TabTouchMove(FVector2D TouchPosition)
{
	MoveToProjectedNavigationPoint(RaycastFromTouchPos(TouchPosition));
}

FVector AQuorvaneWalkCharacter::RaycastFromTouchPos(FVector2D TouchPosition) const
{
	const APlayerController* PlayerController = Cast<APlayerController>(GetController());
	FVector Origin;
	FVector Direction;
	if (PlayerController == nullptr
		|| !PlayerController->DeprojectScreenPositionToWorld(static_cast<float>(TouchPosition.X), static_cast<float>(TouchPosition.Y), Origin, Direction))
	{
		return FVector::ZeroVector;
	}
	FHitResult Hit;
	const TArray<AActor*> NoActorsToIgnore;
	// The trace uses simple collision, and the last argument leaves out this character, whose own
	// body could otherwise stop the ray.
	if (!UKismetSystemLibrary::LineTraceSingle(this, Origin, Origin + Direction * TouchTraceLength, TraceTypeQuery1, false, NoActorsToIgnore,
			EDrawDebugTrace::None, Hit, true)
		|| !Hit.bBlockingHit)
	{
		return FVector::ZeroVector;
	}
	if (QuorvaneProConsoleVariables::CVarEnableWalkGoToLine.GetValueOnGameThread())
	{
		DrawDebugSphere(GetWorld(), Hit.ImpactPoint, 5.f, 12, FColor::Green, false, DebugLifeTime, 0, DebugThickness);
	}
	return Hit.ImpactPoint;
}

void AQuorvaneWalkCharacter::MoveToProjectedNavigationPoint(FVector Point) const
{
	// Catches the zero vector of a failed deprojection or trace, which would otherwise send the
	// character towards the world origin.
	if (Point.IsNearlyZero(1e-4))
	{
		return;
	}
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	if (NavSys == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("No available NavigationSystem"));
		return;
	}
	FNavLocation Projected;
	// DontCreate uses navigation data that already exists instead of building some for a tap.
	const bool bProjected = NavSys->ProjectPointToNavigation(Point, Projected, NavigationQueryExtent, NavSys->GetDefaultNavDataInstance(FNavigationSystem::DontCreate));
	if (bProjected && !Projected.Location.IsNearlyZero(1e-4))
	{
		UAIBlueprintHelperLibrary::SimpleMoveToLocation(GetController(), Projected.Location);
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("Quorvane Walk Character: Navigation Point not valid"));
	}
	if (QuorvaneProConsoleVariables::CVarEnableWalkGoToLine.GetValueOnGameThread())
	{
		DrawDebugBox(GetWorld(), Point, NavigationQueryExtent, FQuat::Identity, FColor::Blue, false, DebugLifeTime, 0, DebugThickness);
		DrawDebugSphere(GetWorld(), Projected.Location, 5.f, 12, FColor::Red, false, DebugLifeTime, 0, DebugThickness);
	}
}
