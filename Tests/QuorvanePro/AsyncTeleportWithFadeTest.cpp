// Teleport with fade: the order and timing of fade, move and events, what is moved, and how a run that cannot
// go on still ends.
#include "Camera/PlayerCameraManager.h"
#include "Features/Teleport/AsyncTeleportWithFade.h"
#include "Engine/StaticMeshActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "QuorvaneProTestFixture.h"
#include "SpotTestTypes.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Where each run sends its actor. The tests compare the arrival with exact equality, so the
	// move has to set these values directly and not approach them step by step.
	const FVector TeleportTarget(500.0, -200.0, 90.0);
	const FRotator TargetRotation(0.0, 135.0, 0.0);

	class FAsyncTeleportWithFadeTest : public FQuorvaneProFixture
	{
	protected:
		// Play has to be running before the pawn can be spawned and possessed, and the controller
		// must exist before Possess. A failed ASSERT leaves this method early with Recorder still
		// null, which is why TearDown checks it.
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			ASSERT_NE(StartPlay(), nullptr);
			ACharacter* Visitor = GetPlayWorld()->SpawnActor<ACharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			// Hovering where it is put: there is no ground to stand on.
			Visitor->GetCharacterMovement()->GravityScale = 0.f;
			Pawn = Visitor;
			GetPlayerController()->Possess(Pawn);
			Recorder = NewObject<UTeleportEventRecorder>();
			// Only a raw pointer holds the recorder, so without the root set the tests that call
			// CollectGarbage would lose it. TearDown takes it out again.
			Recorder->AddToRoot();
			Recorder->Clock = GetPlayWorld();
		}

		void TearDown() override
		{
			if (Recorder)
			{
				Recorder->RemoveFromRoot();
			}
			FQuorvaneProFixture::TearDown();
		}

		// Binds the three events before Activate, because a run without fade-in or one that cannot
		// go on fires them inside that call. Bound later, they would be missed.
		UAsyncTeleportWithFade* Start(UObject* Context, AActor* Actor, float FadeIn = 0.2f, float Delay = 0.5f, float FadeOut = 0.2f)
		{
			UAsyncTeleportWithFade* Action =
				UAsyncTeleportWithFade::TeleportWithFade(Context, Actor, TeleportTarget, TargetRotation, FadeIn, Delay, FadeOut, FLinearColor(0.f, 0.f, 0.f, 1.f));
			Action->OnPreTeleported.AddDynamic(Recorder, &UTeleportEventRecorder::PreTeleported);
			Action->OnTeleported.AddDynamic(Recorder, &UTeleportEventRecorder::Teleported);
			Action->OnCompleted.AddDynamic(Recorder, &UTeleportEventRecorder::Completed);
			Action->Activate();
			return Action;
		}

		APlayerCameraManager* Camera() const { return GetPlayerController()->PlayerCameraManager; }

		APawn* Pawn = nullptr;
		UTeleportEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FAsyncTeleportWithFadeTest, TheFactoryStoresWithoutStarting)
{
	UAsyncTeleportWithFade* Action = UAsyncTeleportWithFade::TeleportWithFade(Pawn, Pawn, TeleportTarget, TargetRotation);
	EXPECT_EQ(Action->GetOuter(), GetTransientPackage());
	// A full second of frames shows that the factory alone schedules nothing: no move and no fade
	// until Activate is called.
	Engine.RunFor(1.f, 0.05f);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector::ZeroVector);
	EXPECT_FALSE(Camera()->bEnableFading);
}

TEST_F(FAsyncTeleportWithFadeTest, WithDefaultsThePawnMovesUnderAFullFadeAndTheSceneClearsAfterTheDelay)
{
	Start(Pawn, Pawn);
	EXPECT_TRUE(Camera()->bEnableFading);
	EXPECT_EQ(Camera()->FadeColor, FLinearColor(0.f, 0.f, 0.f, 1.f));
	// 0.1 s of a 0.2 s fade gives an amount of 0.5.
	Engine.RunFor(0.1f, 0.05f);
	EXPECT_NEAR(Camera()->FadeAmount, 0.5f, 1e-4f) << "half way into the fade";
	Engine.RunFor(0.1f, 0.05f);
	EXPECT_NEAR(Camera()->FadeAmount, 1.f, 1e-4f);
	EXPECT_EQ(Pawn->GetActorLocation(), TeleportTarget);
	EXPECT_EQ(Pawn->GetActorRotation(), TargetRotation);
	// For a possessed pawn the controller's rotation is set along with the actor's, so the view
	// faces the new way too.
	EXPECT_EQ(GetPlayerController()->GetControlRotation(), TargetRotation);

	// The delay counts from the move: 0.2 s of fade-in plus 0.5 s gives the completion at 0.70.
	Engine.RunFor(0.5f, 0.05f);
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("pre@0.20"), TEXT("teleported@0.20"), TEXT("completed@0.70")}));
	EXPECT_NEAR(Camera()->FadeAmount, 1.f, 1e-4f) << "the fade back starts with the completion";
	Engine.RunFor(0.2f, 0.05f);
	EXPECT_NEAR(Camera()->FadeAmount, 0.f, 1e-4f) << "clear at 0.9 s";
}

TEST_F(FAsyncTeleportWithFadeTest, AnActorThatIsNoPawnMovesWithoutTouchingTheController)
{
	AActor* Crate = GetPlayWorld()->SpawnActor<AStaticMeshActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	GetPlayerController()->SetControlRotation(FRotator(0.0, 10.0, 0.0));
	// The pawn serves only as world context here; the crate is what moves. The 0.3 s that follow
	// take the run past the move at 0.2 s.
	Start(Pawn, Crate);
	Engine.RunFor(0.3f, 0.05f);
	EXPECT_EQ(Crate->GetActorLocation(), TeleportTarget);
	EXPECT_EQ(GetPlayerController()->GetControlRotation(), FRotator(0.0, 10.0, 0.0));
	EXPECT_EQ(Pawn->GetActorLocation(), FVector::ZeroVector);
}

TEST_F(FAsyncTeleportWithFadeTest, TheFadeBackLastsTheFadeOutTime)
{
	// Completion comes at 0.2 + 0.5 = 0.7 s, so at 1.0 s the fade back has run 0.3 s of its 0.6 s,
	// and at 1.3 s it is done.
	Start(Pawn, Pawn, 0.2f, 0.5f, 0.6f);
	Engine.RunFor(1.0f, 0.05f);
	EXPECT_NEAR(Camera()->FadeAmount, 0.5f, 1e-4f) << "0.3 s into a 0.6 s fade back";
	Engine.RunFor(0.3f, 0.05f);
	EXPECT_NEAR(Camera()->FadeAmount, 0.f, 1e-4f);
}

TEST_F(FAsyncTeleportWithFadeTest, StepsOfNoTimeRunAtOnceInsteadOfLeavingTheScreenCovered)
{
	const struct
	{
		const TCHAR* Name;
		float FadeIn;
		float Delay;
		// The events already heard when Activate returns, before a single frame has run. A step of
		// zero or negative length is passed at once, so "neither" reaches completion within the
		// call, while "no delay" still waits for its 0.2 s fade-in.
		TArray<FString> AtActivation;
	} Cases[] = {
		{TEXT("no fade-in"), 0.f, 0.5f, {TEXT("pre"), TEXT("teleported")}},
		{TEXT("negative fade-in"), -1.f, 0.5f, {TEXT("pre"), TEXT("teleported")}},
		{TEXT("neither"), 0.f, 0.f, {TEXT("pre"), TEXT("teleported"), TEXT("completed")}},
		{TEXT("no delay"), 0.2f, -0.5f, {}},
	};
	// World time keeps running from case to case, so stamped events would differ between them.
	// Bare names let one expected list serve all cases.
	Recorder->Clock = nullptr;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Recorder->Events.Reset();
		// The case before left the pawn at the target, which would make the location check below
		// pass without a move.
		Pawn->SetActorLocation(FVector::ZeroVector);
		Start(Pawn, Pawn, Case.FadeIn, Case.Delay, 0.2f);
		EXPECT_EQ(Recorder->Events, Case.AtActivation);
		Engine.RunFor(1.f, 0.05f);
		EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("pre"), TEXT("teleported"), TEXT("completed")}));
		EXPECT_EQ(Pawn->GetActorLocation(), TeleportTarget);
		EXPECT_NEAR(Camera()->FadeAmount, 0.f, 1e-4f) << "the scene clears";
	}
}

TEST_F(FAsyncTeleportWithFadeTest, AnActionThatCannotRunOnlyCompletes)
{
	const struct
	{
		const TCHAR* Name;
		bool bContext;
		bool bTarget;
	} Cases[] = {{TEXT("no target"), true, false}, {TEXT("no context"), false, true}, {TEXT("neither"), false, false}};
	Recorder->Clock = nullptr;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Recorder->Events.Reset();
		Start(Case.bContext ? Pawn : nullptr, Case.bTarget ? Pawn : nullptr);
		// Completion comes inside Activate, so a caller waiting for it is released even when
		// nothing could run. The count after another second shows that it comes just once.
		EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("completed")});
		Engine.RunFor(1.f, 0.05f);
		EXPECT_EQ(Recorder->Events.Num(), 1);
		EXPECT_FALSE(Camera()->bEnableFading) << "no fade";
		EXPECT_EQ(Pawn->GetActorLocation(), FVector::ZeroVector);
	}
}

TEST_F(FAsyncTeleportWithFadeTest, ATargetGoneDuringTheFadeIsNotMovedButTheSceneStillClears)
{
	AActor* Crate = GetPlayWorld()->SpawnActor<AStaticMeshActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	Start(Pawn, Crate);
	Engine.RunFor(0.1f, 0.05f);
	// The crate goes at 0.1 s, half way into the fade-in and before the move at 0.2 s.
	GetPlayWorld()->DestroyActor(Crate);
	Engine.RunFor(0.8f, 0.05f);
	// Neither "pre" nor "teleported" is sent for a lost target, yet the timing holds: completion
	// at 0.70 and a clear view at 0.9 s, which is where the two runs of 0.1 s and 0.8 s end.
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("completed@0.70")});
	EXPECT_NEAR(Camera()->FadeAmount, 0.f, 1e-4f);
}

TEST_F(FAsyncTeleportWithFadeTest, NobodyHoldsTheActionYetItLivesThroughCollectionUntilItCompletes)
{
	// A weak pointer watches the action without keeping it alive, so the test itself cannot be the
	// reason that it survives.
	TWeakObjectPtr<UAsyncTeleportWithFade> Action = Start(Pawn, Pawn);
	CollectGarbage(RF_NoFlags);
	ASSERT_TRUE(Action.IsValid());
	// 0.75 s is just past the completion at 0.70, while the camera is still fading back. The
	// action is therefore free to go before the view is clear.
	Engine.RunFor(0.75f, 0.05f);
	EXPECT_EQ(Recorder->Events.Num(), 3);
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(Action.IsValid()) << "let go once complete";
}
