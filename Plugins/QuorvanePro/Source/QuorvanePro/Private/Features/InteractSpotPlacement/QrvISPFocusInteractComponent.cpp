/*
 * Moves the first player's pawn to this component over a timeline and, if bApplyRotation is set,
 * turns the control rotation with it. SetFocusToComponent_Implementation records start and end
 * values and starts the timeline; TickComponent advances it, OnUpdateProcess applies each step and
 * OnFinishTimeline announces the end. Ticking starts off and is switched on for a transition.
 * PlaceCamera and RemoveCamera manage a separate preview camera.
 */
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"

#include "Camera/CameraComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneProLog.h"

UQrvISPFocusInteractComponent::UQrvISPFocusInteractComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bDoCollisionTest = false;
}

void UQrvISPFocusInteractComponent::BeginPlay()
{
	Super::BeginPlay();
	if (ViewConfig)
	{
		ViewConfig->BeginPlayViewConfig();
	}
}

void UQrvISPFocusInteractComponent::SetFocusToComponent_Implementation()
{
	if (ViewConfig == nullptr)
	{
		UE_LOG(LogQuorvanePro, Warning, TEXT("Current_ViewConfig is null"));
		return;
	}
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0);
	PC = Controller;
	FocusPawn = Pawn;
	if (Pawn == nullptr)
	{
		return;
	}
	SpringArm = Pawn->FindComponentByClass<USpringArmComponent>();

	PositionsTrack.Reset();
	RotationsTrack.Reset();
	// Start and end are read once, so the pawn heads for where this component stood at the call,
	// even if it moves later.
	PositionsTrack.Add(Pawn->GetRootComponent() ? Pawn->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector);
	PositionsTrack.Add(GetComponentLocation());
	if (bApplyRotation)
	{
		const FRotator Target = ViewConfig->GetTargetRotation();
		RotationsTrack.Add(Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator);
		RotationsTrack.Add(Target);
		UE_LOG(LogQuorvanePro, Log, TEXT("Component Rotation: %s"), *Target.ToString());
	}

	FOnTimelineFloat Update;
	// Binding goes by function name, so both handlers have to stay UFUNCTIONs.
	Update.BindUFunction(this, GET_FUNCTION_NAME_CHECKED(UQrvISPFocusInteractComponent, OnUpdateProcess));
	FOnTimelineEvent Finished;
	Finished.BindUFunction(this, GET_FUNCTION_NAME_CHECKED(UQrvISPFocusInteractComponent, OnFinishTimeline));
	// Without an assigned curve, a smooth 0 to 1 curve over one second is built and kept for later
	// calls.
	if (TransitionCurve == nullptr)
	{
		TransitionCurve = NewObject<UCurveFloat>(this);
		for (const FVector2D& Key : {FVector2D(0.0, 0.0), FVector2D(1.0, 1.0)})
		{
			const FKeyHandle Handle = TransitionCurve->FloatCurve.AddKey(static_cast<float>(Key.X), static_cast<float>(Key.Y));
			TransitionCurve->FloatCurve.SetKeyInterpMode(Handle, RCIM_Cubic);
			TransitionCurve->FloatCurve.SetKeyTangentMode(Handle, RCTM_Auto);
		}
	}
	// A focus during a running one starts over with fresh tracks; the earlier curve track is not kept twice.
	FocusTimeline = FTimeline();
	FocusTimeline.AddInterpFloat(TransitionCurve, Update);
	FocusTimeline.SetTimelineFinishedFunc(Finished);
	// The last key sets the duration, so a custom curve ending at 2.5 makes the move take 2.5
	// seconds.
	FocusTimeline.SetTimelineLengthMode(TL_LastKeyFrame);
	FocusTimeline.SetLooping(false);
	FocusTimeline.SetPlayRate(1.f);
	FocusTimeline.PlayFromStart();
	SetComponentTickEnabled(true);

	// The tracks already hold the starting position and rotation, so nothing SetViewConfig changes
	// can alter them.
	if (AQuorvaneBaseCharacter* Character = Cast<AQuorvaneBaseCharacter>(Pawn))
	{
		Character->SetViewConfig(ViewConfig);
	}
}

void UQrvISPFocusInteractComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (FocusTimeline.IsPlaying())
	{
		// FTimeline is a plain struct that does not tick by itself; this call drives both
		// callbacks.
		FocusTimeline.TickTimeline(DeltaTime);
	}
}

void UQrvISPFocusInteractComponent::OnUpdateProcess(float InAlpha)
{
	APawn* Pawn = FocusPawn.Get();
	if (Pawn == nullptr || Pawn->IsActorBeingDestroyed() || PositionsTrack.Num() < 2)
	{
		// The pawn went away under the move: nothing is left to carry.
		FocusTimeline.Stop();
		SetComponentTickEnabled(false);
		return;
	}
	// No sweep is made, so the pawn passes through geometry on its way.
	Pawn->SetActorLocation(FMath::Lerp(PositionsTrack[0], PositionsTrack[1], static_cast<double>(InAlpha)));
	APlayerController* Controller = PC.Get();
	if (bApplyRotation && RotationsTrack.Num() == 2 && Controller)
	{
		// Normalizing picks the short way round: from yaw 170 to -170 the raw difference is -340,
		// which becomes 20, so alpha 0.5 gives 180 instead of turning back through 0.
		const FRotator Delta = (RotationsTrack[1] - RotationsTrack[0]).GetNormalized();
		Controller->SetControlRotation(RotationsTrack[0] + Delta * InAlpha);
	}
}

void UQrvISPFocusInteractComponent::OnFinishTimeline()
{
	// Ticking goes off before the broadcast, so a listener that starts another focus keeps the
	// tick it has just enabled.
	SetComponentTickEnabled(false);
	OnFocusTransitionFinish.Broadcast();
}

void UQrvISPFocusInteractComponent::PlaceCamera()
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// A second preview camera replaces the first, so the owner never holds two of the same name.
	RemoveCamera();
	CameraComponent = NewObject<UCameraComponent>(Owner, TEXT("CameraPreview"));
	Owner->AddOwnedComponent(CameraComponent);
	CameraComponent->RegisterComponent();
	// Location and rotation snap to this component, while the camera keeps its world scale.
	CameraComponent->AttachToComponent(this, FAttachmentTransformRules(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false));
}

void UQrvISPFocusInteractComponent::RemoveCamera()
{
	if (CameraComponent)
	{
		CameraComponent->DestroyComponent(false);
		CameraComponent = nullptr;
	}
}
