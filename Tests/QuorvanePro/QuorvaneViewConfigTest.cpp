// View configurations: zoom, limits on player 0's camera manager, the delayed activation and the look-down fix.
#include "Camera/PlayerCameraManager.h"
#include "Components/BoxComponent.h"
#include "GameFramework/Character/OrbitalViewConfig.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "QuorvaneProTestFixture.h"

namespace
{
	// Drives view configurations by hand and checks what they do to a spring arm and to the limits
	// of player 0's camera manager. SetUp starts play and keeps the camera manager; MakeConfig
	// builds an actor with an arm and a configuration inside it, and leaves the newest arm in the
	// fixture. A test sets the authored fields, calls BeginPlayViewConfig, and then clamps,
	// activates or changes limits; the setters work on a live copy, so the authored values stay.
	// Time moves only when a test ticks the engine, which makes the zoom and the timers
	// repeatable.
	class FQuorvaneViewConfigTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			World = StartPlay();
			ASSERT_NE(World, nullptr);
			CameraManager = UGameplayStatics::GetPlayerCameraManager(World, 0);
			ASSERT_NE(CameraManager, nullptr);
		}

		/** An actor at Location turned to Rotation with a spring arm, and a configuration of the class that finds it. */
		template <class TConfig = UQuorvaneViewConfig>
		TConfig* MakeConfig(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			AActor* Owner = World->SpawnActor<AActor>();
			USceneComponent* Root = NewObject<USceneComponent>(Owner, TEXT("Root"));
			Owner->SetRootComponent(Root);
			Owner->AddInstanceComponent(Root);
			Root->RegisterComponent();
			Root->SetWorldLocationAndRotation(Location, Rotation);
			Arm = NewObject<USpringArmComponent>(Owner, TEXT("Arm"));
			Arm->SetupAttachment(Root);
			Owner->AddInstanceComponent(Arm);
			Arm->RegisterComponent();
			// The actor is passed as the outer object, and that is how the configuration finds the
			// arm. One made without an owner has none.
			return NewObject<TConfig>(Owner);
		}

		void ExpectLimits(float PitchMin, float PitchMax, float YawMin, float YawMax) const
		{
			EXPECT_FLOAT_EQ(CameraManager->ViewPitchMin, PitchMin);
			EXPECT_FLOAT_EQ(CameraManager->ViewPitchMax, PitchMax);
			EXPECT_FLOAT_EQ(CameraManager->ViewYawMin, YawMin);
			EXPECT_FLOAT_EQ(CameraManager->ViewYawMax, YawMax);
		}

		UWorld* World = nullptr;
		APlayerCameraManager* CameraManager = nullptr;
		USpringArmComponent* Arm = nullptr;
	};
}

TEST_F(FQuorvaneViewConfigTest, ZoomStepsStayWithinTheRangeAndTheMinimumWins)
{
	struct FCase
	{
		const char* Name;
		bool bOrbital;
		float MinZoom;
		float MaxZoom;
		TFunction<void(UQuorvaneViewConfig&)> Act;
		float ExpectedTarget;
	};
	// The first row goes from 100 to 150, so a step is 50 and the initial zoom 100. Three steps
	// would give 250 and stop at 200; five down would give -150 and stop at 0. The orbital class
	// goes the other way, from 1000 to 850. With a minimum of 300 and a maximum of 200, a target
	// of 250 ends at 300.
	const FCase Cases[] = {
		{"one step up", false, 0.f, 200.f, [](UQuorvaneViewConfig& C) { C.ApplyZoomDelta(1.f); }, 150.f},
		{"three steps stop at the maximum", false, 0.f, 200.f, [](UQuorvaneViewConfig& C) { C.ApplyZoomDelta(3.f); }, 200.f},
		{"steps down stop at the minimum", false, 0.f, 200.f, [](UQuorvaneViewConfig& C) { C.ApplyZoomDelta(-5.f); }, 0.f},
		{"inverted (orbital): one step lowers by 150", true, 500.f, 1500.f, [](UQuorvaneViewConfig& C) { C.ApplyZoomDelta(1.f); }, 850.f},
		{"a target below the minimum", false, 50.f, 200.f, [](UQuorvaneViewConfig& C) { C.SetZoomTarget(10.f); }, 50.f},
		{"a minimum above the maximum wins", false, 300.f, 200.f, [](UQuorvaneViewConfig& C) { C.SetZoomTarget(250.f); }, 300.f},
		{"reset to the initial zoom", false, 0.f, 200.f, [](UQuorvaneViewConfig& C) { C.SetZoomTarget(20.f); C.ResetZoomToInitial(); }, 100.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Made without an actor or arm, since the zoom target is plain arithmetic until a tick
		// applies it.
		UQuorvaneViewConfig* Config = Case.bOrbital ? NewObject<UOrbitalViewConfig>() : NewObject<UQuorvaneViewConfig>();
		Config->MinZoom = Case.MinZoom;
		Config->MaxZoom = Case.MaxZoom;
		Case.Act(*Config);
		EXPECT_FLOAT_EQ(Config->GetZoomTarget(), Case.ExpectedTarget);
	}
}

TEST_F(FQuorvaneViewConfigTest, EditingWidensTheRangeToTheInitialZoomAndPosesTheArm)
{
	UQuorvaneViewConfig* Config = MakeConfig();
	ASSERT_EQ(Config->GetSpringArm(), Arm) << "found through its owner";
	Config->InitialZoom = 300.f;
	Config->ClampSettings.StartAngle = 20.f;
	// Raises the maximum to the initial zoom of 300 and leaves the minimum alone. The start angle
	// changes sign on its way to the arm: 20 becomes a pitch of -20, looking down.
	Config->EdSpringValues();
	EXPECT_FLOAT_EQ(Config->MaxZoom, 300.f);
	EXPECT_FLOAT_EQ(Config->MinZoom, 0.f);
	EXPECT_FLOAT_EQ(Arm->TargetArmLength, 300.f);
	EXPECT_NEAR(Arm->GetRelativeRotation().Pitch, -20.0, 1e-4);
	EXPECT_NEAR(Config->ClampSettings.StartViewRot.Pitch, -20.0, 1e-4);
}

TEST_F(FQuorvaneViewConfigTest, TheArmLengthFollowsTheZoomTargetAtTheInterpolationSpeed)
{
	struct FCase
	{
		const char* Name;
		float InterpZoom;
		int32 Properties;
		float ExpectedLength;
	};
	// From 100 towards 200 over one tick of 0.1 s.
	const FCase Cases[] = {
		{"speed 5 closes half the gap", 5.f, 7, 150.f},
		{"speed 0 jumps", 0.f, 7, 200.f},
		{"fast speeds do not overshoot", 50.f, 7, 200.f},
		{"no zoom property, no change", 5.f, 6, 100.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQuorvaneViewConfig* Config = MakeConfig();
		Config->InterpZoom = Case.InterpZoom;
		Config->ViewConfigProperties = Case.Properties;
		Arm->TargetArmLength = 100.f;
		Config->SetZoomTarget(200.f);
		// The engine ticks first, because the update below takes no time argument and works with
		// the length of the latest frame.
		Engine.Tick(0.1f);
		Config->UpdateViewConfigTick();
		EXPECT_NEAR(Arm->TargetArmLength, Case.ExpectedLength, 1e-3);
	}
}

TEST_F(FQuorvaneViewConfigTest, ClampsSetTheCameraManagersLimitsAroundTheReferenceYaw)
{
	struct FCase
	{
		const char* Name;
		float Up, Down, Left, Right;
		double ReferenceYaw;
		bool bClamp;
		float PitchMin, PitchMax, YawMin, YawMax;
	};
	// Yaw limits lie around the reference and wrap into one turn: yaw 10 with left 30 gives -20,
	// stored as 340, and yaw 350 with right 20 gives 370, stored as 10. The up angle becomes the
	// negative pitch limit. A pair left at 0 means no limit of its own, which is -85 to 85 when
	// clamped; but up 40 with down 0 is a real range, -40 to 0.
	const FCase Cases[] = {
		{"no limits, clamped", 0.f, 0.f, 0.f, 0.f, 0.0, true, -85.f, 85.f, 0.f, 359.f},
		{"no limits, released", 0.f, 0.f, 0.f, 0.f, 0.0, false, -90.f, 90.f, 0.f, 359.f},
		{"left 30 right 20 at yaw 10 wraps below zero", 0.f, 0.f, 30.f, 20.f, 10.0, true, -85.f, 85.f, 340.f, 30.f},
		{"right 20 at yaw 350 wraps past 360", 0.f, 0.f, 10.f, 20.f, 350.0, true, -85.f, 85.f, 340.f, 10.f},
		{"up 40 down 0", 40.f, 0.f, 0.f, 0.f, 0.0, true, -40.f, 0.f, 0.f, 359.f},
		{"limits released", 40.f, 10.f, 30.f, 20.f, 10.0, false, -90.f, 90.f, 0.f, 359.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The owner's yaw is the reference, so it is set before BeginPlayViewConfig reads the
		// pose.
		UQuorvaneViewConfig* Config = MakeConfig(FVector::ZeroVector, FRotator(0.0, Case.ReferenceYaw, 0.0));
		Config->ClampSettings.StartAngle = 0.f;
		Config->ClampSettings.UpClampAngle = Case.Up;
		Config->ClampSettings.DownClampAngle = Case.Down;
		Config->ClampSettings.LeftClampAngle = Case.Left;
		Config->ClampSettings.RightClampAngle = Case.Right;
		Config->BeginPlayViewConfig();
		Config->ClampCameraRotation(Case.bClamp);
		ExpectLimits(Case.PitchMin, Case.PitchMax, Case.YawMin, Case.YawMax);
	}
}

TEST_F(FQuorvaneViewConfigTest, LiveLimitsChangeAtOnceWhileTheAuthoredOnesStay)
{
	UQuorvaneViewConfig* Config = MakeConfig();
	Config->ClampSettings.UpClampAngle = 40.f;
	Config->ClampSettings.DownClampAngle = 30.f;
	Config->BeginPlayViewConfig();
	Config->ActivateViewConfig();
	ExpectLimits(-40.f, 30.f, 0.f, 359.f);

	// The setters change the live copy and pass it to the camera manager at once: up 10 and down 5
	// become -10 and 5.
	Config->SetUpClampAngle(10.f);
	Config->SetDownClampAngle(5.f);
	ExpectLimits(-10.f, 5.f, 0.f, 359.f);
	EXPECT_FLOAT_EQ(Config->ClampSettings.UpClampAngle, 40.f);
	EXPECT_FLOAT_EQ(Config->ClampSettings.DownClampAngle, 30.f);

	// Taking the property away does not release the limits by itself. They stay at -10 and 5 until
	// the next activation, which opens them to the full range.
	Config->RemoveViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle);
	EXPECT_FALSE(Config->HasViewConfigProperty(EViewConfigProperties::EVCP_UseClampViewAngle));
	Config->SetUpClampAngle(20.f);
	SCOPED_TRACE("not re-applied with clamping off");
	ExpectLimits(-10.f, 5.f, 0.f, 359.f);
	Config->ActivateViewConfig();
	ExpectLimits(-90.f, 90.f, 0.f, 359.f);
}

TEST_F(FQuorvaneViewConfigTest, DelayedActivationRestoresTheRotationAt50msAndTheLagAt500ms)
{
	UQuorvaneViewConfig* Config = MakeConfig(FVector::ZeroVector, FRotator(0.0, 60.0, 0.0));
	Config->BeginPlayViewConfig();
	EXPECT_FALSE(Arm->IsComponentTickEnabled());
	EXPECT_FALSE(Arm->bUsePawnControlRotation);
	// Lag is switched off here so that finding it on later proves the second timer did it.
	Arm->bEnableCameraLag = false;
	Arm->bEnableCameraRotationLag = false;
	APlayerController* Controller = GetPlayerController();
	Controller->SetControlRotation(FRotator::ZeroRotator);

	Config->ActivateViewConfigWithDelay(Controller);
	// The runs add up to 0.04, 0.06 and 0.51 seconds, one check on either side of the first timer
	// and one after the second.
	Engine.RunFor(0.04f, 0.01f);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 0.0, 1e-6) << "nothing before 0.05 s";
	Engine.RunFor(0.02f, 0.01f);
	// Normalized because a control rotation may hold the same pitch as 325. The -35 comes from the
	// default start angle.
	EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Pitch), -35.0, 1e-3);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 60.0, 1e-3);
	EXPECT_TRUE(Arm->IsComponentTickEnabled());
	EXPECT_TRUE(Arm->bUsePawnControlRotation);
	EXPECT_FALSE(Arm->bEnableCameraLag);
	Engine.RunFor(0.45f, 0.01f);
	EXPECT_TRUE(Arm->bEnableCameraLag);
	EXPECT_TRUE(Arm->bEnableCameraRotationLag);

	Config->ActivateViewConfigWithDelay(nullptr);
	Config->ActivateViewConfigWithDelay(Controller);
	// Destroyed while both timers are still pending; the run below lasts beyond the two of them.
	Controller->Destroy();
	Engine.RunFor(0.6f, 0.05f);
	SUCCEED() << "a controller gone before the timers fire is skipped";
}

TEST_F(FQuorvaneViewConfigTest, TheLookDownFixFollowsTheGroundBehindTheCamera)
{
	// Without an arm there is nothing to measure from, and -1 is returned.
	UQuorvaneViewConfig* Unarmed = NewObject<UQuorvaneViewConfig>();
	EXPECT_FLOAT_EQ(Unarmed->AutoFixDownClampAngle(FAutoFixedAngleOptions()), -1.f);

	struct FCase
	{
		const char* Name;
		bool bGround;
		float AuthoredDown;
		float LiveUp;
		float ExpectedDown;
	};
	// The arm looks up 30 degrees with a 1000 long arm: the point checked lies 2000 behind it, 1000 below.
	// Ground at -500 there is 16.1 degrees below the arm.
	const double Angle = -(FVector(-1732.05, 0.0, -500.0)).Rotation().Pitch;
	// The measured angle of about 16.1 is held between two bounds. An authored limit of 10 caps it
	// at 10, and a live up limit of -20 raises it to 20, because the down limit may not fall below
	// the negated up limit.
	const FCase Cases[] = {
		{"no ground: the authored limit comes back", false, 40.f, 0.f, 40.f},
		{"ground below: the depression angle", true, 40.f, 0.f, static_cast<float>(Angle)},
		{"ground below a smaller authored limit", true, 10.f, 0.f, 10.f},
		{"never below the negative up limit", true, 40.f, -20.f, 20.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AActor* Ground = nullptr;
		if (Case.bGround)
		{
			Ground = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Ground, TEXT("Box"));
			Box->SetBoxExtent(FVector(5000.0, 5000.0, 500.0));
			Ground->SetRootComponent(Box);
			Ground->AddInstanceComponent(Box);
			Box->RegisterComponent();
			Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			Box->SetCollisionResponseToAllChannels(ECR_Block);
			// The box is 500 high on each side of its centre, so its top lies at -500, the ground
			// height used for the angle.
			Box->SetWorldLocation(FVector(0.0, 0.0, -1000.0));
		}
		UQuorvaneViewConfig* Config = MakeConfig();
		Config->ClampSettings.StartAngle = -30.f;
		Config->ClampSettings.DownClampAngle = Case.AuthoredDown;
		Config->InitialZoom = 1000.f;
		Config->MaxZoom = 1000.f;
		// Gives the arm its length of 1000 and its upward pitch from the fields above, so it must
		// come after them.
		Config->EdSpringValues();
		Config->BeginPlayViewConfig();
		Config->SetUpClampAngle(Case.LiveUp);
		// A value that no case expects, so the result must have been written by the fix. It is set
		// after BeginPlayViewConfig, which prepares the live copy.
		Config->SetDownClampAngle(3.f);
		Arm->bEnableCameraLag = false;
		Arm->bEnableCameraRotationLag = false;
		// BeginPlayViewConfig leaves the arm's tick off. It is turned on for one frame, without
		// lag, so that the arm stands in its final pose before it is measured.
		Arm->SetComponentTickEnabled(true);
		Engine.Tick(1.f / 60.f);

		FAutoFixedAngleOptions Options;
		Options.TraceChannel = TraceTypeQuery1;
		const float Result = Config->AutoFixDownClampAngle(Options);
		EXPECT_NEAR(Config->GetCurrentClampSettings().DownClampAngle, Case.ExpectedDown, 0.2);
		// The return value is the angle before bounding: in the third case it is about 16.1 while
		// the live limit is 10. Without ground it is the authored limit.
		EXPECT_NEAR(Result, Case.bGround ? static_cast<float>(Angle) : Case.AuthoredDown, 0.2);
		EXPECT_FLOAT_EQ(Config->ClampSettings.DownClampAngle, Case.AuthoredDown);
		if (Ground)
		{
			// Removed so that the next case does not meet this case's ground.
			Ground->Destroy();
		}
	}
}
