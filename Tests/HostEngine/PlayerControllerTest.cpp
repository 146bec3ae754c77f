/*
 * Applies each input mode to the player's controller and reads the result from the game viewport:
 * how the mouse is locked and captured and whether input is ignored. The controller reaches the
 * viewport through its local player, so one without a local player must leave it as it was. The
 * cursor flag stays on the controller and is changed separately.
 */
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "GameplayTestTypes.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

using FPlayerControllerTest = FPlaySessionFixture;

TEST_F(FPlayerControllerTest, InputModesSetHowThePlayersViewportTakesTheMouse)
{
	ASSERT_NE(StartPlay(), nullptr);
	APlayerController* Controller = GetPlayerController();
	ASSERT_NE(Controller, nullptr);
	EXPECT_FALSE(Controller->bShowMouseCursor);
	EXPECT_FALSE(Controller->bEnableClickEvents);
	EXPECT_TRUE(Controller->bEnableTouchEvents);
	ASSERT_NE(Controller->GetLocalPlayer(), nullptr);
	UGameViewportClient* Viewport = Controller->GetLocalPlayer()->ViewportClient;
	ASSERT_NE(Viewport, nullptr);
	EXPECT_EQ(Viewport, GameInstance->GetGameViewportClient());

	// The table below stores pointers to these objects through their common base, so they have to
	// outlive it.
	const FInputModeGameAndUI GameAndUI;
	const FInputModeUIOnly UIOnly;
	const FInputModeGameOnly GameOnly;
	FInputModeGameOnly GameOnlyPassingTheClick;
	// This mode has the same display name as the plain one. Not consuming the click changes only
	// the capture mode, which then includes the initial mouse down.
	GameOnlyPassingTheClick.SetConsumeCaptureMouseDown(false);
	struct FCase
	{
		const FInputModeDataBase* Mode;
		const TCHAR* Name;
		EMouseLockMode Lock;
		EMouseCaptureMode Capture;
		bool bIgnoreInput;
	};
	const FCase Cases[] = {
		{&GameAndUI, TEXT("GameAndUI"), EMouseLockMode::DoNotLock, EMouseCaptureMode::CaptureDuringMouseDown, false},
		{&UIOnly, TEXT("UIOnly"), EMouseLockMode::LockInFullscreen, EMouseCaptureMode::NoCapture, true},
		{&GameOnly, TEXT("GameOnly"), EMouseLockMode::LockOnCapture, EMouseCaptureMode::CapturePermanently, false},
		{&GameOnlyPassingTheClick, TEXT("GameOnly"), EMouseLockMode::LockOnCapture, EMouseCaptureMode::CapturePermanently_IncludingInitialMouseDown, false},
	};
	// The modes are applied one after another to the same viewport, so each must replace all that
	// the previous one set. GameOnly, for instance, has to turn off the ignoring of input that
	// UIOnly turned on.
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Controller->SetInputMode(*Case.Mode);
		EXPECT_EQ(Case.Mode->GetDebugDisplayName(), FString(Case.Name));
		EXPECT_EQ(Viewport->GetMouseLockMode(), Case.Lock);
		EXPECT_EQ(Viewport->GetMouseCaptureMode(), Case.Capture);
		EXPECT_EQ(Viewport->IgnoreInput(), Case.bIgnoreInput);
	}
	// Also leaves the viewport accepting input, which the check on the playerless controller below
	// depends on.
	Controller->SetInputMode(GameAndUI);
	EXPECT_TRUE(Viewport->HideCursorDuringCapture());
	EXPECT_FALSE(Controller->bShowMouseCursor) << "the cursor flag is the controller's own";
	Controller->SetShowMouseCursor(true);
	EXPECT_TRUE(Controller->ShouldShowMouseCursor());

	// Spawned directly into the world, so no local player is attached to it. Had its UIOnly mode
	// reached the viewport, IgnoreInput would be true.
	APlayerController* Playerless = GetPlayWorld()->SpawnActor<APlayerController>();
	ASSERT_NE(Playerless, nullptr);
	Playerless->SetInputMode(UIOnly);
	EXPECT_FALSE(Viewport->IgnoreInput()) << "a controller without a local player has no viewport to change";
	EXPECT_FALSE(Playerless->IsLocalController());
	EXPECT_EQ(GetPlayerController(), Controller) << "player 0 is still the first controller";
}
