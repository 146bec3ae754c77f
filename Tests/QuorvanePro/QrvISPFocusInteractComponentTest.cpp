// The spot focus: the visitor's pawn carried along the timeline's curve to the component, the view turned with it,
// the finish, and what happens without a view configuration, a pawn, or when the pawn goes away.
#include "Camera/CameraComponent.h"
#include "Curves/CurveFloat.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/Character/QuorvaneWalkCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneProTestFixture.h"
#include "SpotTestTypes.h"

namespace
{
	// On the X axis, with visitors starting at the origin, so a pawn's X divided by 1000 is the
	// share of the way it has covered.
	const FVector FocusTarget(1000.0, 0.0, 0.0);
	/** Ten degrees short of the target yaw 0 the other way round. */
	const FRotator StartView(0.0, 350.0, 0.0);

	// A focus component on a holder at the target, with a view configuration, and a recorder that
	// notes each finished transition in the shared event log.
	class FISPFocusTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			// The log outlives a single test, so entries left by an earlier one are dropped first.
			SpotEventLog().Reset();
			ASSERT_NE(StartPlay(), nullptr);
			Holder = GetPlayWorld()->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Holder, TEXT("Root"));
			Holder->SetRootComponent(Root);
			Root->RegisterComponent();
			Holder->SetActorLocation(FocusTarget);
			Focus = NewObject<UQrvISPFocusInteractComponent>(Holder, TEXT("Focus"));
			Focus->AttachToComponent(Root, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
			Focus->RegisterComponent();
			// Without a view configuration SetFocusToComponent warns and moves nothing, so each
			// test starts with one.
			Focus->ViewConfig = NewObject<UQuorvaneViewConfig>(Focus);
			Recorder = NewObject<USpotSubsystemRecorder>();
			// The delegate refers to its listener only weakly, so the recorder has to be rooted to
			// survive a garbage collection.
			Recorder->AddToRoot();
			Focus->OnFocusTransitionFinish.AddDynamic(Recorder, &USpotSubsystemRecorder::FocusFinished);
		}

		void TearDown() override
		{
			// If play fails to start, SetUp ends before the recorder is made, but TearDown is
			// still run.
			if (Recorder)
			{
				Recorder->RemoveFromRoot();
			}
			FQuorvaneProFixture::TearDown();
		}

		template <class T = ACharacter>
		T* Visitor()
		{
			T* Pawn = GetPlayWorld()->SpawnActor<T>(FVector::ZeroVector, FRotator::ZeroRotator);
			// Hovering where it is put: there is no ground to stand on.
			Pawn->GetCharacterMovement()->GravityScale = 0.f;
			GetPlayerController()->Possess(Pawn);
			// Possessing a pawn turns the control rotation to the pawn's own, so the starting view
			// is set afterwards.
			GetPlayerController()->SetControlRotation(StartView);
			return Pawn;
		}

		AActor* Holder = nullptr;
		UQrvISPFocusInteractComponent* Focus = nullptr;
		USpotSubsystemRecorder* Recorder = nullptr;
	};
}

TEST_F(FISPFocusTest, TheDefaultCurveCarriesThePawnSmoothlyInOneSecondAndTurnsTheViewTheShortWay)
{
	ACharacter* Pawn = Visitor();
	FLogCapture Log;
	Focus->SetFocusToComponent();
	// The test sets no curve, so the component has made its default one by the time the call
	// returns.
	ASSERT_NE(Focus->TransitionCurve, nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Component Rotation: P=0.000000 Y=0.000000 R=0.000000")));

	// The default curve: keys (0, 0) and (1, 1), cubic with flat automatic tangents, so 3t^2 - 2t^3.
	struct FStep
	{
		float Time;
		double Alpha;
	};
	// For a quarter second: 3 * 0.0625 - 2 * 0.015625 = 0.15625, which puts the pawn at X 156.25
	// and the view at yaw 351.5625.
	const FStep Steps[] = {{0.25f, 0.15625}, {0.5f, 0.5}, {0.75f, 0.84375}, {1.f, 1.0}};
	float Now = 0.f;
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Time);
		// Runs only the time since the last step. The times are quarters, which a float holds
		// exactly, so no rounding builds up.
		Engine.RunFor(Step.Time - Now, 0.25f);
		Now = Step.Time;
		EXPECT_NEAR(Pawn->GetActorLocation().X, FocusTarget.X * Step.Alpha, 1e-2);
		// From yaw 350 to 0 the short way: up through 360, not down through 180.
		EXPECT_NEAR(FRotator::NormalizeAxis(GetPlayerController()->GetControlRotation().Yaw), FRotator::NormalizeAxis(350.0 + 10.0 * Step.Alpha), 1e-2);
	}
	EXPECT_EQ(Pawn->GetActorLocation(), FocusTarget);
	EXPECT_TRUE(SpotEventLog().IsEmpty()) << "the timeline finishes on the frame after it reached its end";
	// One more frame lets the timeline notice its end, send the finish event and switch the
	// component's tick off.
	Engine.Tick(0.05f);
	EXPECT_EQ(SpotEventLog(), TArray<FString>({TEXT("focus finished")}));
	EXPECT_FALSE(Focus->IsComponentTickEnabled());
}

TEST_F(FISPFocusTest, ACurveOutsideZeroToOneOvershootsInProportion)
{
	ACharacter* Pawn = Visitor();
	UCurveFloat* Curve = NewObject<UCurveFloat>(Focus);
	Curve->FloatCurve.AddKey(0.f, 0.f);
	// The value 1.5 is taken as it is, not clamped to 1: from 0 towards 1000 the pawn stands at
	// 1500 after one second, and the last key brings it back to 1000.
	Curve->FloatCurve.AddKey(1.f, 1.5f);
	Curve->FloatCurve.AddKey(2.f, 1.f);
	Focus->TransitionCurve = Curve;
	Focus->bApplyRotation = false;
	FLogCapture Log;
	Focus->SetFocusToComponent();
	Engine.RunFor(1.f, 0.25f);
	EXPECT_NEAR(Pawn->GetActorLocation().X, 1500.0, 1e-2);
	EXPECT_TRUE(Focus->IsFocusPlaying()) << "the timeline lasts until the last key";
	Engine.RunFor(1.f, 0.25f);
	EXPECT_EQ(Pawn->GetActorLocation(), FocusTarget);
	EXPECT_EQ(GetPlayerController()->GetControlRotation(), StartView) << "no rotation applied";
	// With bApplyRotation off the target rotation is not even logged.
	EXPECT_FALSE(Log.ContainsMessage(TEXT("Component Rotation")));
}

TEST_F(FISPFocusTest, WithoutViewConfigurationOrPawnNothingMoves)
{
	FLogCapture Log;
	// The view configuration is set at this point, so it is the missing pawn alone that keeps the
	// move from starting.
	Focus->SetFocusToComponent();   // no pawn yet
	EXPECT_FALSE(Focus->IsFocusPlaying());
	ACharacter* Pawn = Visitor();
	Focus->ViewConfig = nullptr;
	Focus->SetFocusToComponent();
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Warning: Current_ViewConfig is null")));
	Engine.RunFor(1.f, 0.25f);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector::ZeroVector);
}

TEST_F(FISPFocusTest, ASecondFocusStartsOverFromWhereThePawnStands)
{
	ACharacter* Pawn = Visitor();
	Focus->bApplyRotation = false;
	Focus->SetFocusToComponent();
	Engine.RunFor(0.5f, 0.25f);
	ASSERT_NEAR(Pawn->GetActorLocation().X, 500.0, 1e-2);
	Focus->SetFocusToComponent();
	Engine.RunFor(0.5f, 0.25f);
	// The restart takes 500 as its new origin and begins the curve again: 500 + 500 * 0.5 = 750.
	// Had the first move gone on, the pawn would be at 1000 by now.
	EXPECT_NEAR(Pawn->GetActorLocation().X, 750.0, 1e-2) << "half way from 500 to 1000";
	// This makes 1.25 s since the restart, enough for the full second and the frame on which the
	// finish is sent.
	Engine.RunFor(0.75f, 0.25f);
	EXPECT_EQ(Pawn->GetActorLocation(), FocusTarget);
	EXPECT_EQ(SpotEventLog(), TArray<FString>({TEXT("focus finished")})) << "the first move never finished";
}

TEST_F(FISPFocusTest, ThePawnGoingAwayStopsTheMoveWithoutFinishing)
{
	ACharacter* Pawn = Visitor();
	Focus->SetFocusToComponent();
	Engine.RunFor(0.25f, 0.25f);
	// Destroyed a quarter of the way through, while the timeline still holds a move for it. The
	// component has to stop by itself and must not report an arrival.
	Pawn->Destroy();
	Engine.RunFor(1.f, 0.25f);
	EXPECT_FALSE(Focus->IsFocusPlaying());
	EXPECT_FALSE(Focus->IsComponentTickEnabled());
	EXPECT_TRUE(SpotEventLog().IsEmpty());
}

TEST_F(FISPFocusTest, ACameraPawnTakesTheViewConfigurationAtOnce)
{
	AQuorvaneWalkCharacter* Pawn = Visitor<AQuorvaneWalkCharacter>();
	Focus->SetFocusToComponent();
	// No frame is run before this check: the configuration is handed over within the call, not at
	// the end of the move.
	EXPECT_EQ(Pawn->GetCurrentViewConfig(), Focus->ViewConfig);
}

TEST_F(FISPFocusTest, APreviewCameraIsPlacedOnceAndRemoved)
{
	Focus->PlaceCamera();
	// The second call finds the camera of the first and adds no other.
	Focus->PlaceCamera();
	TArray<UCameraComponent*> Cameras;
	Holder->GetComponents(Cameras);
	ASSERT_EQ(Cameras.Num(), 1);
	EXPECT_EQ(Cameras[0]->GetAttachParent(), Focus);
	EXPECT_EQ(Cameras[0]->GetComponentLocation(), FocusTarget);
	Focus->RemoveCamera();
	Holder->GetComponents(Cameras);
	EXPECT_TRUE(Cameras.IsEmpty());
}
