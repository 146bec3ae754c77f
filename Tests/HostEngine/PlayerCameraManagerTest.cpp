/*
 * Checks how the camera manager's limits bound the view, first by calling ProcessViewRotation with
 * tables of limits and then by sending pawn input through whole engine frames. Both ways need a
 * running session, since the camera manager belongs to the player controller. Results are compared
 * in the range from 0 to 360, so a pitch limit of -40 is met at 320.
 */
#include "Camera/PlayerCameraManager.h"
#include "GameplayTestTypes.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

using FPlayerCameraManagerTest = FPlaySessionFixture;

TEST_F(FPlayerCameraManagerTest, ViewLimitsClampEachAxisOnTheCircle)
{
	ASSERT_NE(StartPlay(), nullptr);
	APlayerCameraManager* Camera = UGameplayStatics::GetPlayerCameraManager(GetPlayWorld(), 0);
	ASSERT_NE(Camera, nullptr);

	struct FCase
	{
		const char* Name;
		float Min;
		float Max;
		double Start;
		double Delta;
		double Expected;
	};
	// The range 340 to 30 is the 50 degree arc through zero, and a view outside it goes to the
	// nearer end. A yaw of 100 is 70 from 30 and 120 from 340, so it becomes 30; a yaw of 200 is
	// 170 from 30 and 140 from 340, so it becomes 340.
	const FCase YawCases[] = {
		{"inside a range across zero", 340.f, 30.f, 350.0, 0.0, 350.0},
		{"inside, past zero", 340.f, 30.f, 350.0, 20.0, 10.0},
		{"beyond the upper end", 340.f, 30.f, 0.0, 100.0, 30.0},
		{"nearer the lower end", 340.f, 30.f, 0.0, 200.0, 340.0},
		{"below the lower end", 340.f, 30.f, 0.0, -30.0, 340.0},
		{"the default range wraps", 0.f, 359.999f, 350.0, 20.0, 10.0},
		{"negative yaw in the default range", 0.f, 359.999f, 0.0, -10.0, 350.0},
	};
	for (const FCase& Case : YawCases)
	{
		SCOPED_TRACE(Case.Name);
		Camera->ViewYawMin = Case.Min;
		Camera->ViewYawMax = Case.Max;
		FRotator View(0.0, Case.Start, 0.0);
		FRotator Delta(0.0, Case.Delta, 0.0);
		// Both rotators are passed to be changed: the delta is added to the view and then cleared,
		// so that it can't be applied a second time.
		Camera->ProcessViewRotation(0.f, View, Delta);
		EXPECT_NEAR(View.Yaw, Case.Expected, 1e-3);
		EXPECT_TRUE(Delta.IsNearlyZero()) << "the delta is used up";
	}

	const FCase PitchCases[] = {
		{"looking up within -40..0", -40.f, 0.f, 0.0, -20.0, 340.0},
		{"looking down past 0", -40.f, 0.f, 0.0, 10.0, 0.0},
		{"looking up past -40", -40.f, 0.f, 0.0, -50.0, 320.0},
		{"the default range", -89.9f, 89.9f, 0.0, 120.0, 89.9},
	};
	// The pitch cases run with the full yaw range, whatever the last yaw case left behind.
	Camera->ViewYawMin = 0.f;
	Camera->ViewYawMax = 359.999f;
	for (const FCase& Case : PitchCases)
	{
		SCOPED_TRACE(Case.Name);
		Camera->ViewPitchMin = Case.Min;
		Camera->ViewPitchMax = Case.Max;
		FRotator View(Case.Start, 0.0, 0.0);
		FRotator Delta(Case.Delta, 0.0, 0.0);
		Camera->ProcessViewRotation(0.f, View, Delta);
		EXPECT_NEAR(View.Pitch, Case.Expected, 1e-3) << "pitch is kept in [0, 360)";
	}
}

TEST_F(FPlayerCameraManagerTest, RotationInputBecomesControlRotationInTheNextFrameWithinTheLimits)
{
	HostEngine::FPlaySessionParams Session;
	Session.GameModeClass = ATestPawnGameMode::StaticClass();
	ASSERT_NE(StartPlay(Session), nullptr);
	APlayerController* Controller = GetPlayerController();
	ASSERT_NE(Controller, nullptr);
	APawn* Pawn = Controller->GetPawn();
	ASSERT_NE(Pawn, nullptr) << "the game mode's default pawn";
	Controller->PlayerCameraManager->ViewYawMin = 0.f;
	// Chosen so that the first input stays inside the range and the second would leave it.
	Controller->PlayerCameraManager->ViewYawMax = 12.f;

	Pawn->AddControllerYawInput(2.f);
	Pawn->AddControllerPitchInput(1.f);
	EXPECT_DOUBLE_EQ(Controller->GetControlRotation().Yaw, 0.0) << "input waits for the frame";
	Engine.Tick(1.f / 60.f);
	// The engine's legacy input scales: yaw 2.5, pitch -2.5.
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 5.0, 1e-6);
	// A pitch input of 1 times -2.5 gives -2.5, which reads as 357.5.
	EXPECT_NEAR(Controller->GetControlRotation().Pitch, 357.5, 1e-6);
	EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 5.0, 1e-6) << "the pawn turns with the control yaw";
	EXPECT_NEAR(Pawn->GetActorRotation().Pitch, 0.0, 1e-6) << "but not with its pitch";

	Pawn->AddControllerYawInput(4.f);
	Engine.Tick(1.f / 60.f);
	// The second input asks for 5 + 4 * 2.5 = 15, and the upper limit holds it at 12.
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 12.0, 1e-6);
	// This frame has no new input, so a leftover delta would show up here.
	Engine.Tick(1.f / 60.f);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 12.0, 1e-6) << "the input is used once";
}
