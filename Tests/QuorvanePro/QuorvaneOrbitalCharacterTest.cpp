// The orbital pawn: pan movement inside its box, the idle orbit and the controller's activity events, the move to a
// control rotation, and the look-down fix under its own configuration only.
#include "CameraCharacterTestFixture.h"
#include "CameraCharacterTestTypes.h"
#include "Components/BoxComponent.h"
#include "GameFramework/Character/OrbitalViewConfig.h"
#include "GameFramework/Character/QuorvaneOrbitalCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "HostEngineDebugDraw.h"
#include "QuorvaneProTags.h"
#include "TestGround.h"
#include "UObject/UnrealType.h"

namespace
{
	// Plays a session with the orbital pawn in it, pushes input, idle calls, camera moves and
	// configuration changes at the pawn, and reads back its location, the control rotation, the
	// spring arm and the recorded Blueprint events. The tests get their pawn from PlayAndPossess,
	// which starts play, spawns the pawn, possesses it and then empties the event record. Table
	// tests share one pawn between their rows, so a row has to put back whatever the row before it
	// changed. Session time moves on only through Engine.RunFor and Engine.Tick; a check straight
	// after a call sees just what that call did at once.
	class FQuorvaneOrbitalCharacterTest : public FCameraCharacterFixture
	{
	protected:
		/** The twin's own controller, and an orbital pawn at (100, 200, 300) possessed by it. */
		AQuorvaneOrbitalCharacter* PlayAndPossess()
		{
			HostEngine::FPlaySessionParams Session;
			Session.GameModeClass = AOrbitalTestGameMode::StaticClass();
			UWorld* World = StartPlay(Session);
			// gtest's ASSERT macros cannot be used in a function that returns a value, so a failed
			// start goes back as null and the tests assert on the pawn themselves.
			if (World == nullptr)
			{
				return nullptr;
			}
			AQuorvaneOrbitalCharacter* Pawn = Spawn<AQuorvaneOrbitalCharacter>(*World, TEXT("Orbital"), FVector(100.0, 200.0, 300.0));
			// The switcher is given a tag, not the pawn, so the pawn is spawned before this call.
			Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital);
			Engine.RunFor(0.6f);
			// Drops what start and possession recorded. Without it, a test that expects exactly
			// one event could also count one from the set-up.
			HostEngine::ClearRecordedBlueprintEvents();
			return Pawn;
		}
	};
}

TEST_F(FQuorvaneOrbitalCharacterTest, PanMovementMovesWithoutGravityAndStaysInTheBox)
{
	AQuorvaneOrbitalCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	// With no rotation, forward is world X and right is world Y, so the offsets in the table can
	// be written as world vectors.
	Pawn->SetActorRotation(FRotator::ZeroRotator);
	const FVector Start = Pawn->GetActorLocation();
	// From a start of (100, 200, 300) the upper corner of the box is (350, 450, 325): wide
	// sideways, but only 25 upwards.
	EXPECT_EQ(Pawn->GetMovementBoundsMax(), Start + FVector(250.0, 250.0, 25.0));

	struct FCase
	{
		const char* Name;
		bool bUsePan;
		bool bUseGravity;
		int32 Inputs;
		FVector2D Move;
		FVector Offset;
		int32 MoveEvents;
	};
	// One input is worth 4.5 units, so two to the left give -9. A hundred would give 450 along an
	// axis, and the box cuts that to 250. In the gravity row the offset stays zero, because the
	// input goes to the movement component and no tick follows to use it.
	const FCase Cases[] = {
		{"one forward input moves 4.5", true, false, 1, FVector2D(1.0, 0.0), FVector(4.5, 0.0, 0.0), 0},
		{"right input", true, false, 2, FVector2D(0.0, -1.0), FVector(0.0, -9.0, 0.0), 0},
		{"a hundred inputs stop at the box", true, false, 100, FVector2D(1.0, 1.0), FVector(250.0, 250.0, 0.0), 0},
		{"no pan movement", false, false, 1, FVector2D(1.0, 0.0), FVector::ZeroVector, 0},
		{"with gravity through the movement component", true, true, 1, FVector2D(1.0, 0.0), FVector::ZeroVector, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Pawn->SetActorLocation(Start);
		// No tick runs inside the loop to use up pending input, so anything a row left behind
		// would still be there for the next row's last check.
		Pawn->ConsumeMovementInputVector();
		Pawn->bUsePanMovement = Case.bUsePan;
		Pawn->bUsePawnGravity = Case.bUseGravity;
		HostEngine::ClearRecordedBlueprintEvents();
		for (int32 Input = 0; Input < Case.Inputs; ++Input)
		{
			Pawn->QuorvaneInputComponent->OnMoveAction.Broadcast(Case.Move);
		}
		EXPECT_TRUE((Pawn->GetActorLocation() - Start).Equals(Case.Offset, 1e-6)) << *(Pawn->GetActorLocation() - Start).ToString();
		EXPECT_EQ(EventsNamed(TEXT("MoveCharacter")).Num(), Case.MoveEvents);
		// Input may be pending only when pan movement and gravity are both on. Without gravity the
		// pawn is moved directly, and without pan movement nothing happens at all.
		EXPECT_EQ(!Pawn->GetPendingMovementInputVector().IsNearlyZero(), Case.bUseGravity && Case.bUsePan);
	}

	// Puts the pawn 100 up, well outside the box. A purely forward input must still bring the
	// height back within the limit, from 400 to 325.
	Pawn->SetActorLocation(Start + FVector(0.0, 0.0, 100.0));
	// The last row left both switches on. Gravity has to go off again, or the input would wait for
	// the movement component instead of moving the pawn at once.
	Pawn->bUsePawnGravity = false;
	Pawn->QuorvaneInputComponent->OnMoveAction.Broadcast(FVector2D(1.0, 0.0));
	EXPECT_NEAR(Pawn->GetActorLocation().Z, Start.Z + 25.0, 1e-6) << "25 above the start at most";
}

TEST_F(FQuorvaneOrbitalCharacterTest, WithGravityEditedOnThePawnFallsOntoTheGroundAndWithoutItHovers)
{
	AQuorvaneOrbitalCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	// Ground whose top lies 100 below the pawn's start at Z 300.
	HostTest::SpawnGround(*GetPlayWorld(), TEXT("Ground"), FVector(5000.0, 5000.0, 100.0), FVector(100.0, 200.0, 200.0));

	struct FCase
	{
		bool bGravity;
		double RestingZ;
	};
	// The capsule's half height is 20: on the ground its centre is at 220.
	const FCase Cases[] = {{true, 220.0}, {false, 300.0}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.bGravity);
		// The first row leaves the pawn on the ground at 220, so it is lifted again; the second
		// row then shows that it stays up.
		Pawn->SetActorLocation(FVector(100.0, 200.0, 300.0));
		Pawn->bUsePawnGravity = Case.bGravity;
		// Assigning the field from C++ raises no edit notification, so the test sends the one the
		// editor would send after a change in the details panel.
		FPropertyChangedEvent Event(AQuorvaneOrbitalCharacter::StaticClass()->FindPropertyByName(TEXT("bUsePawnGravity")));
		Pawn->PostEditChangeProperty(Event);
		// The fall is 80 units, from 300 to 220. At Unreal's default gravity of 980 that takes
		// about 0.4 seconds, so one second leaves time to land.
		Engine.RunFor(1.f);
		EXPECT_NEAR(Pawn->GetActorLocation().Z, Case.RestingZ, 1e-3);
	}
}

TEST_F(FQuorvaneOrbitalCharacterTest, IdleStartsTheOrbitAndActivityStopsItWithTheControllersEvents)
{
	AQuorvaneOrbitalCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	APlayerController* Controller = GetPlayerController();
	Controller->SetControlRotation(FRotator(-30.0, 10.0, 0.0));

	Pawn->OnInputInactive(false);
	EXPECT_TRUE(Pawn->AutoOrbitSettings.bAutoOrbitEnabled);
	EXPECT_EQ(EventsNamed(TEXT("BP_OnInputInactive")).Num(), 1);
	Engine.RunFor(2.f, 0.1f);
	// Starts at yaw 10, and 2 seconds at 3 degrees each give 16.
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 16.0, 1e-3) << "3 degrees a second, driven by the pawn's tick";
	// Calls the orbit step by hand with one second, which adds 3 degrees to the 16 without a tick.
	Pawn->Orbit(1.f);
	EXPECT_NEAR(Pawn->GetOrbitRotation().Yaw, 19.0, 1e-3);

	struct FCase
	{
		const char* Name;
		TFunction<void()> Act;
		const TCHAR* FirstTime;
	};
	// OnInputInactive(true) counts as activity despite its name: it stops the orbit and raises
	// BP_OnInputActive with True, whereas OnInputActive raises the same event with False.
	const FCase Cases[] = {
		{"the first activity after play start", [Pawn]() { Pawn->OnInputInactive(true); }, TEXT("True")},
		{"later ones", [Pawn]() { Pawn->OnInputActive(); }, TEXT("False")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		HostEngine::ClearRecordedBlueprintEvents();
		// The row before switched the orbit off. Switching it on again makes each row prove that
		// its own call stops it.
		Pawn->AutoOrbitSettings.bAutoOrbitEnabled = true;
		Case.Act();
		EXPECT_FALSE(Pawn->AutoOrbitSettings.bAutoOrbitEnabled);
		const TArray<HostEngine::FRecordedBlueprintEvent> Events = EventsNamed(TEXT("BP_OnInputActive"));
		ASSERT_EQ(Events.Num(), 1);
		EXPECT_EQ(Events[0].GetArgument(TEXT("FirstTimeInputActive")), FString(Case.FirstTime));
	}
	// A running orbit would add 3 degrees in the second that follows, far more than the tolerance.
	const double Yaw = Controller->GetControlRotation().Yaw;
	Engine.RunFor(1.f);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, Yaw, 1e-6) << "the orbit stopped";

	Pawn->StartOrbit(true);
	EXPECT_FALSE(Pawn->AutoOrbitSettings.bAutoOrbitEnabled) << "a transition only records its start";
	EXPECT_TRUE(Pawn->AutoOrbitSettings.bGettingToReferenceStartPoint);
	Pawn->StartOrbit(false);
	EXPECT_TRUE(Pawn->AutoOrbitSettings.bAutoOrbitEnabled);
}

TEST_F(FQuorvaneOrbitalCharacterTest, AMoveToAControlRotationBlendsOverItsTimeAndNeverPastIt)
{
	AQuorvaneOrbitalCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	APlayerController* Controller = GetPlayerController();

	struct FCase
	{
		const char* Name;
		float Seconds;
		float AfterSeconds;
		bool bMoving;
		double Yaw;
		float FinalLength;
		float ArmLength;
	};
	// From yaw 0 and an arm of 1000 to yaw 90 and the final length; the zoom range is 500 to 1500.
	const float RecordsOwnLength = FMoveToDesiredControlRotationConfig().FinalArmLenght;
	// Halfway means 1 of 2 seconds: yaw 45, and an arm of 1000 + 0.5 * 400 = 1200. Zero and
	// negative times must end on the target too, although no fraction of them can be worked out.
	// The last row runs 1.5 seconds past the end, so a later pull back into the zoom range would
	// show.
	const FCase Cases[] = {
		{"halfway", 2.f, 1.f, true, 45.0, 1400.f, 1200.f},
		{"past its time it ends on the target", 2.f, 2.5f, false, 90.0, 1400.f, 1400.f},
		{"no time ends at once", 0.f, 0.1f, false, 90.0, 1400.f, 1400.f},
		{"a negative time ends at once", -1.f, 0.1f, false, 90.0, 1400.f, 1400.f},
		{"the record's own length, beyond the zoom range, stays after the end", 2.f, 3.5f, false, 90.0, RecordsOwnLength, RecordsOwnLength},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Controller->SetControlRotation(FRotator::ZeroRotator);
		// Finished rows leave the arm and the zoom target at their final length. Both go back to
		// 1000 so that the next blend starts where the table assumes.
		Pawn->SpringArmObject->TargetArmLength = 1000.f;
		Pawn->SetZoomValue(1000.f);
		FMoveToDesiredControlRotationConfig Move;
		Move.FinalControlRotation = FRotator(0.0, 90.0, 0.0);
		Move.FinalArmLenght = Case.FinalLength;
		Move.SecondsToReachDesiredControlRotation = Case.Seconds;
		// The first row stops halfway, so the second row's call arrives while a move is still
		// running.
		Pawn->MoveToControlRotation(Move);
		Engine.RunFor(Case.AfterSeconds, 0.1f);
		EXPECT_EQ(Pawn->GetMoveToConfig().bMoving, Case.bMoving);
		// Unlimited, 2.5 seconds of a 2 second move would give 1.25 and carry the camera past its
		// target.
		EXPECT_LE(Pawn->GetMoveToConfig().Alpha, 1.f);
		// Brings the yaw into the range -180 to 180 first, so that an equal angle stored a full
		// turn away still matches.
		EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Yaw), Case.Yaw, 1e-3);
		EXPECT_NEAR(Pawn->SpringArmObject->TargetArmLength, Case.ArmLength, 1e-2);
		if (!Case.bMoving)
		{
			EXPECT_FLOAT_EQ(Pawn->GetCurrentViewConfig()->GetZoomTarget(), Case.FinalLength) << "the zoom stays at the new length";
		}
	}
}

TEST_F(FQuorvaneOrbitalCharacterTest, TheLookDownFixRunsOnlyUnderThePawnsOwnConfiguration)
{
	AQuorvaneOrbitalCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	FActorSpawnParameters GroundParameters;
	GroundParameters.Name = TEXT("Hill");
	AActor* Hill = GetPlayWorld()->SpawnActor<AActor>(GroundParameters);
	UBoxComponent* Box = NewObject<UBoxComponent>(Hill, TEXT("Box"));
	// The extent is half the size. Centred at Z 100, the box has its top at 200, which is 100
	// below the pawn.
	Box->SetBoxExtent(FVector(5000.0, 5000.0, 100.0));
	Hill->SetRootComponent(Box);
	Hill->AddInstanceComponent(Box);
	// A component made with NewObject is not registered by itself, and until it is, it has no
	// collision in the world for a trace to hit.
	Box->RegisterComponent();
	Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Box->SetCollisionResponseToAllChannels(ECR_Block);
	Box->SetWorldLocation(FVector(0.0, 0.0, 100.0));
	Pawn->ViewConfig->AutoFixDownOptions.TraceChannel = TraceTypeQuery1;
	// Serves as a marker: the fix writes to this angle, so a value still at 77 after a tick means
	// the fix did not run.
	Pawn->ViewConfig->SetDownClampAngle(77.f);
	Pawn->bEnableAutoFixedClampAngle = true;

	UOrbitalViewConfig* Spot = NewObject<UOrbitalViewConfig>(GetPlayWorld());
	Pawn->SetViewConfig(Spot);
	Engine.Tick(1.f / 60.f);
	EXPECT_FLOAT_EQ(Pawn->ViewConfig->GetCurrentClampSettings().DownClampAngle, 77.f) << "a handed-over configuration keeps the limits";

	// The same single tick must now change the angle. That also shows that the check before did
	// not pass merely because the scene gave the fix nothing to do.
	Pawn->ResetViewConfig();
	Engine.Tick(1.f / 60.f);
	EXPECT_NE(Pawn->ViewConfig->GetCurrentClampSettings().DownClampAngle, 77.f);
}

TEST_F(FQuorvaneOrbitalCharacterTest, GoingAwayFlushesTheWorldsPersistentDebugLines)
{
	AQuorvaneOrbitalCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	// Cleared just before the pawn goes, so whatever is recorded afterwards was drawn or flushed
	// by its destruction.
	HostEngine::ClearDebugDrawRecords();
	Pawn->Destroy();
	// Last() is not valid on an empty array, so this has to stop the test first.
	ASSERT_FALSE(HostEngine::GetDebugDrawRecords().IsEmpty());
	EXPECT_EQ(HostEngine::GetDebugDrawRecords().Last().Shape, TEXT("Flush"));
}
