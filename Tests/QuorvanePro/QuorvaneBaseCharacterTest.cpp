// The base camera pawn: look, move, zoom and touch maths, the events it fires, possession through the switcher, and
// view configurations that are its own per actor.
#include "CameraCharacterTestFixture.h"
#include "CameraCharacterTestTypes.h"
#include "Engine/Level.h"
#include "GameFramework/Character/OrbitalViewConfig.h"
#include "GameFramework/Character/QuorvaneWalkCharacter.h"
#include "GameFramework/Character/WalkViewConfig.h"
#include "GameFramework/SpringArmComponent.h"
#include "QuorvaneProTags.h"

namespace
{
	// Spawns camera pawns under a switcher tag and possesses them the way the game does. Inputs
	// are then broadcast on the pawn's input component, with no devices involved.
	class FQuorvaneBaseCharacterTest : public FCameraCharacterFixture
	{
	protected:
		/** A test pawn registered under the orbital tag, possessed by player 0 through the switcher. */
		ATestCameraCharacter* PlayAndPossess()
		{
			UWorld* World = Play();
			if (World == nullptr)
			{
				return nullptr;
			}
			ATestCameraCharacter* Pawn = SpawnTagged<ATestCameraCharacter>(*World, TEXT("Camera"), TAG_QuorvanePawnOrbital);
			Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital);
			// Possession finishes late: the view is restored at 0.05 s and the lag flags at 0.5 s.
			// Running 0.6 s puts both behind the test, and the two clears then drop any input and
			// events they caused.
			Engine.RunFor(0.6f);
			ClearRotationInput();
			HostEngine::ClearRecordedBlueprintEvents();
			return Pawn;
		}

		template <class T>
		static T* SpawnTagged(UWorld& World, const TCHAR* Name, const FGameplayTag& Tag, const FVector& Location = FVector::ZeroVector)
		{
			FActorSpawnParameters SpawnParameters;
			SpawnParameters.Name = FName(Name);
			// Deferred, so that the tag is on the pawn before FinishSpawning completes the spawn.
			// With a plain spawn the pawn would begin play without its tag.
			SpawnParameters.bDeferConstruction = true;
			const FTransform Transform(FRotator::ZeroRotator, Location);
			T* Pawn = Cast<T>(World.SpawnActor(T::StaticClass(), &Transform, SpawnParameters));
			Pawn->SwitchPawnTag = Tag;
			Pawn->FinishSpawning(Transform);
			return Pawn;
		}
	};
}

TEST_F(FQuorvaneBaseCharacterTest, LookInputScalesDropsTheDeadBandAndInvertsForTouch)
{
	ATestCameraCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);

	struct FCase
	{
		const char* Name;
		TFunction<void(ATestCameraCharacter&)> Act;
		double Yaw;
		double Pitch;
	};
	// Mouse look is scaled by 0.25 and a value near 1 is dropped per axis: (1, 3) gives yaw 0 and
	// pitch 0.75, while 1.2 passes and gives 0.3. A touch drag is limited to 5 and scaled by 0.2
	// for yaw and 0.1 for pitch, so a drag of 10 gives 5 * 0.2 = 1. DoLook limits before it
	// scales: 5 becomes 2, times 0.5 is 1.
	const FCase Cases[] = {
		{"mouse look at 0.25", [](ATestCameraCharacter& P) { P.QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(2.0, -4.0)); }, 0.5, -1.0},
		{"exactly 1.0 is dropped", [](ATestCameraCharacter& P) { P.QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(1.0, 3.0)); }, 0.0, 0.75},
		{"0.9 and 1.1 are dropped", [](ATestCameraCharacter& P) { P.QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(0.9, 1.1)); }, 0.0, 0.0},
		{"1.2 counts", [](ATestCameraCharacter& P) { P.QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(1.2, 0.0)); }, 0.3, 0.0},
		{"touch inverts mouse look",
			[](ATestCameraCharacter& P)
			{
				// The touch flag flips the sign on both axes: 2 * 0.25 comes out as -0.5.
				P.SetUsingTouch(true);
				P.QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(2.0, 2.0));
			},
			-0.5, -0.5},
		{"DoLook without a limit", [](ATestCameraCharacter& P) { P.DoLookCharacter(FVector2D(5.0, -5.0), FVector2D(0.5, 0.5)); }, 2.5, -2.5},
		{"DoLook limited to 2", [](ATestCameraCharacter& P) { P.DoLookCharacter(FVector2D(5.0, -5.0), FVector2D(0.5, 0.5), FVector2D(2.0, 2.0)); }, 1.0, -1.0},
		{"DoLook inverted for touch",
			[](ATestCameraCharacter& P)
			{
				P.SetUsingTouch(true);
				P.DoLookCharacter(FVector2D(5.0, 0.0), FVector2D(0.5, 0.5));
			},
			-2.5, 0.0},
		{"a touch drag beyond 5 is clamped", [](ATestCameraCharacter& P) { P.QuorvaneInputComponent->OnOneTouchMove.Broadcast(10.f, FVector2D(10.0, 0.0), FVector2D(50.0, 50.0)); }, 1.0, 0.0},
		{"touch drag without inversion",
			[](ATestCameraCharacter& P)
			{
				// Without the inversion the drag keeps its raw direction: 3 gives yaw -0.6 and -3
				// gives pitch 0.3, the opposite signs of the default.
				P.bTouchLookInversion = false;
				P.QuorvaneInputComponent->OnOneTouchMove.Broadcast(3.f, FVector2D(3.0, -3.0), FVector2D::ZeroVector);
			},
			-0.6, 0.3},
		{"touch drag of 1.0 is dropped on that axis", [](ATestCameraCharacter& P) { P.QuorvaneInputComponent->OnOneTouchMove.Broadcast(2.f, FVector2D(1.0, 2.0), FVector2D::ZeroVector); }, 0.0, 0.2},
		{"touch drag inverted again for touch",
			[](ATestCameraCharacter& P)
			{
				// Two flips apply here, the drag's own inversion and the one for touch, so the
				// result has the same sign as with no inversion at all.
				P.SetUsingTouch(true);
				P.QuorvaneInputComponent->OnOneTouchMove.Broadcast(3.f, FVector2D(3.0, 0.0), FVector2D::ZeroVector);
			},
			-0.6, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The rows share one pawn and some change these switches, so both return to their
		// defaults, and the collected rotation is emptied, before each row.
		Pawn->SetUsingTouch(false);
		Pawn->bTouchLookInversion = true;
		ClearRotationInput();
		Case.Act(*Pawn);
		// No frame runs between the broadcast and this read, so the input is still waiting in the
		// controller.
		EXPECT_NEAR(RotationInput().Yaw, Case.Yaw, 1e-5);
		EXPECT_NEAR(RotationInput().Pitch, Case.Pitch, 1e-5);
	}
}

TEST_F(FQuorvaneBaseCharacterTest, MovementAndTouchInputsReachBlueprintsAsEvents)
{
	ATestCameraCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	Pawn->MovementSpeedMultiplier = 2.f;

	UQuorvaneInputComponent* Inputs = Pawn->QuorvaneInputComponent;
	Inputs->OnMoveAction.Broadcast(FVector2D(1.0, -0.5));
	// X goes along the pawn's forward vector and Y along its right vector. The speed multiplier of
	// 2 does not enter the pending input.
	EXPECT_TRUE(Pawn->GetPendingMovementInputVector().Equals(Pawn->GetActorForwardVector() * 1.0 - Pawn->GetActorRightVector() * 0.5, 1e-6))
		<< *Pawn->GetPendingMovementInputVector().ToString();
	Inputs->OnLookAction.Broadcast(FVector2D(2.0, 0.0));
	Inputs->OnTouchTab.Broadcast(FVector2D(10.0, 20.0));
	Inputs->OnOneTouchMove.Broadcast(3.f, FVector2D(3.0, 0.0), FVector2D(10.0, 20.0));
	Inputs->OnTouchPinch.Broadcast(1.f, FVector2D::ZeroVector);

	struct FCase
	{
		const TCHAR* Event;
		int32 Count;
		// Null for the row that expects no event, where there is no argument to read.
		const TCHAR* Argument;
		const TCHAR* Value;
	};
	const FCase Cases[] = {
		{TEXT("MoveCharacter"), 1, TEXT("MoveValue"), TEXT("(X=1.0,Y=-0.5)")},
		{TEXT("LookCharacter"), 1, TEXT("LookValue"), TEXT("(X=2.0,Y=0.0)")},
		{TEXT("TouchTab"), 1, TEXT("TouchPosition"), TEXT("(X=10.0,Y=20.0)")},
		{TEXT("TouchOneMove"), 1, TEXT("DeltaMoveLength"), TEXT("3.0")},
		{TEXT("TouchPinch"), 0, nullptr, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Event);
		const TArray<HostEngine::FRecordedBlueprintEvent> Events = EventsNamed(Case.Event);
		// Has to be fatal: the argument check below reads Events[0].
		ASSERT_EQ(Events.Num(), Case.Count);
		if (Case.Argument)
		{
			EXPECT_EQ(Events[0].GetArgument(Case.Argument), FString(Case.Value));
		}
	}
}

TEST_F(FQuorvaneBaseCharacterTest, ZoomNeedsAZoomingConfigurationButAPinchAlwaysZooms)
{
	UWorld* World = Play();
	ASSERT_NE(World, nullptr);
	ATestCameraCharacter* Zooming = SpawnTagged<ATestCameraCharacter>(*World, TEXT("Zooming"), TAG_QuorvanePawnOrbital);
	// The rows call the pawns' functions directly, so neither pawn has to be possessed through the
	// switcher first.
	AQuorvaneWalkCharacter* Walk = SpawnTagged<AQuorvaneWalkCharacter>(*World, TEXT("Walk"), TAG_QuorvanePawnWalk);

	struct FCase
	{
		const char* Name;
		AQuorvaneBaseCharacter* Pawn;
		TFunction<void(AQuorvaneBaseCharacter&)> Act;
		float ExpectedTarget;
		int32 ZoomingEvents;
	};
	// The rows run in order on shared pawns, and the pinch row raises the walk configuration's
	// MaxZoom to 500 to give the pinch room, so it has to follow the row that expects no zoom. Its
	// pinch of 2 moves the target from 0 to 100 and fires the Zooming event, although the same
	// pawn ignores plain zoom input. SetZoomValue moves the target without that event.
	const FCase Cases[] = {
		{"zoom input: one step out", Zooming, [](AQuorvaneBaseCharacter& P) { P.Zooming_Implementation(1.f); }, 150.f, 1},
		{"walk has no zoom", Walk, [](AQuorvaneBaseCharacter& P) { P.Zooming_Implementation(1.f); }, 0.f, 0},
		{"a pinch zooms without the zoom property", Walk, [](AQuorvaneBaseCharacter& P) { P.GetCurrentViewConfig()->MaxZoom = 500.f; P.TouchPinch_Implementation(2.f, FVector2D::ZeroVector); }, 100.f, 1},
		{"the zoom value goes to the current configuration", Zooming, [](AQuorvaneBaseCharacter& P) { P.SetZoomValue(2000.f); }, 200.f, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		HostEngine::ClearRecordedBlueprintEvents();
		// Puts the target back to the configuration's initial zoom, so a row doesn't build on the
		// zoom of the one before.
		Case.Pawn->GetCurrentViewConfig()->ResetZoomToInitial();
		Case.Act(*Case.Pawn);
		EXPECT_FLOAT_EQ(Case.Pawn->GetCurrentViewConfig()->GetZoomTarget(), Case.ExpectedTarget);
		EXPECT_EQ(EventsNamed(TEXT("Zooming")).Num(), Case.ZoomingEvents);
	}
}

TEST_F(FQuorvaneBaseCharacterTest, PossessionThroughTheSwitcherRestoresTheViewLateAndNeverBindsTwice)
{
	UWorld* World = Play();
	ASSERT_NE(World, nullptr);
	ATestCameraCharacter* A = SpawnTagged<ATestCameraCharacter>(*World, TEXT("A"), TAG_QuorvanePawnOrbital);
	SpawnTagged<AQuorvaneWalkCharacter>(*World, TEXT("B"), TAG_QuorvanePawnWalk);
	A->SetActorRotation(FRotator(0.0, 40.0, 0.0));
	// Run again after the turn, so that the configuration starts from the yaw of 40 and not from
	// the rotation at spawn.
	A->ViewConfig->BeginPlayViewConfig();
	APlayerController* Controller = GetPlayerController();
	// With the controller at zero, the yaw of 40 expected below can only come from the possession.
	Controller->SetControlRotation(FRotator::ZeroRotator);

	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	EXPECT_TRUE(A->IsActorTickEnabled());
	EXPECT_FALSE(A->QuorvaneInputComponent->AreInputsBlocked());
	// Switched off by hand so that its return can be seen; the check at 0.06 s must still find it
	// off.
	A->SpringArmObject->bEnableCameraLag = false;
	// Stops at 0.04 s, just short of the restore at 0.05 s, so this view is the work of possession
	// alone.
	Engine.RunFor(0.04f, 0.01f);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 40.0, 1e-3) << "possession faces the pawn";
	// Disturbs the view on purpose. The next two frames reach 0.06 s, and the restore must bring
	// back both the yaw of 40 and the configuration's pitch.
	Controller->SetControlRotation(FRotator(0.0, 10.0, 0.0));
	Engine.RunFor(0.02f, 0.01f);
	// The controller may hold the pitch as 325, which is the same angle; normalizing makes it
	// comparable with -35.
	EXPECT_NEAR(FRotator::NormalizeAxis(Controller->GetControlRotation().Pitch), -35.0, 1e-3) << "restored at 0.05 s";
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 40.0, 1e-3);
	EXPECT_FALSE(A->SpringArmObject->bEnableCameraLag);
	// Brings the total to 0.56 s, past the point where the lag flags return.
	Engine.RunFor(0.5f, 0.01f);
	EXPECT_TRUE(A->SpringArmObject->bEnableCameraLag) << "lag flags at 0.5 s";

	// The view at the moment of leaving. A's configuration has to store this yaw of 70 and show it
	// again on return, instead of the 40 it started with.
	Controller->SetControlRotation(FRotator(-10.0, 70.0, 0.0));
	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnWalk));
	EXPECT_FALSE(A->IsActorTickEnabled());
	EXPECT_TRUE(A->QuorvaneInputComponent->AreInputsBlocked());
	EXPECT_FALSE(A->SpringArmObject->IsComponentTickEnabled());
	EXPECT_NEAR(A->ViewConfig->GetLastControllerRot().Yaw, 70.0, 1e-3) << "the view to come back to";
	// Lets the walk pawn's own delayed steps finish before control goes back.
	Engine.RunFor(0.6f);

	ASSERT_TRUE(Switcher()->PossesPawnWithTag(TAG_QuorvanePawnOrbital));
	Engine.RunFor(0.1f);
	EXPECT_NEAR(Controller->GetControlRotation().Yaw, 70.0, 1e-3);
	ClearRotationInput();
	A->QuorvaneInputComponent->OnLookAction.Broadcast(FVector2D(2.0, 0.0));
	// One binding turns 2 into 2 * 0.25 = 0.5. A second binding left from the first possession
	// would add the same again and give 1.
	EXPECT_NEAR(RotationInput().Yaw, 0.5, 1e-6) << "the look binding stays single after A, B, A";
}

TEST_F(FQuorvaneBaseCharacterTest, AnAIControllerLeavesThePawnStillAndItsInputsBlocked)
{
	UWorld* World = Play();
	ASSERT_NE(World, nullptr);
	ATestCameraCharacter* Pawn = Spawn<ATestCameraCharacter>(*World, TEXT("Spawned"));
	// The pawn gets a controller just by being spawned, and it isn't a player's; this is the case
	// under test, so it is checked first.
	ASSERT_NE(Pawn->GetController(), nullptr);
	EXPECT_FALSE(Pawn->GetController()->IsPlayerController());
	// Longer than the 0.5 s of the delayed possession steps, so one that wrongly ran for this
	// controller would show in the checks below.
	Engine.RunFor(0.6f);
	EXPECT_FALSE(Pawn->IsActorTickEnabled());
	EXPECT_TRUE(Pawn->QuorvaneInputComponent->AreInputsBlocked());
	EXPECT_FALSE(Pawn->SpringArmObject->IsComponentTickEnabled());
}

TEST_F(FQuorvaneBaseCharacterTest, AHandedOverConfigurationDrivesTheArmUntilReset)
{
	ATestCameraCharacter* Pawn = PlayAndPossess();
	ASSERT_NE(Pawn, nullptr);
	UQuorvaneViewConfig* Own = Pawn->GetCurrentViewConfig();
	ASSERT_EQ(Own, Pawn->ViewConfig);

	// Null is ignored and does not leave the pawn without a configuration.
	Pawn->SetViewConfig(nullptr);
	EXPECT_EQ(Pawn->GetCurrentViewConfig(), Own);

	// Owned by the world and not by the pawn, like a configuration handed in from elsewhere.
	UOrbitalViewConfig* Spot = NewObject<UOrbitalViewConfig>(GetPlayWorld());
	Pawn->SetViewConfig(Spot);
	EXPECT_EQ(Pawn->GetCurrentViewConfig(), Spot);
	// The handover also gives the new configuration the pawn's spring arm; without it the
	// configuration would have nothing to move.
	EXPECT_EQ(Spot->GetSpringArm(), Pawn->SpringArmObject);
	Pawn->QuorvaneInputComponent->OnZoomAction.Broadcast(1.f);
	EXPECT_FLOAT_EQ(Spot->GetZoomTarget(), 850.f);
	// Zoom input reaches the current configuration only, so the pawn's own one is unchanged when
	// it comes back.
	EXPECT_FLOAT_EQ(Own->GetZoomTarget(), Own->InitialZoom);

	Pawn->ResetViewConfig();
	EXPECT_EQ(Pawn->GetCurrentViewConfig(), Own);
}

TEST_F(FQuorvaneBaseCharacterTest, ViewConfigurationsAreEachActorsOwnWithTheLevelsOverrides)
{
	// The Blueprint changes two values of the configuration. The level written next overrides only
	// InitialZoom on Second, so Second must combine its own 1200 with the Blueprint's MinZoom of
	// 600.
	WriteContentPackage(TEXT("Pawns/BP_CloseOrbit"), TEXT(R"({
		"Blueprint": {
			"ParentClass": "/Script/QuorvanePro.QuorvaneWalkCharacter",
			"Defaults": { "ViewConfig": { "Properties": { "InitialZoom": 700, "MinZoom": 600 } } }
		}
	})"));
	WriteContentPackage(TEXT("Maps/Orbits"), TEXT(R"json({
		"World": { "Actors": [
			{ "Class": "/Game/Pawns/BP_CloseOrbit.BP_CloseOrbit_C", "Name": "First" },
			{ "Class": "/Game/Pawns/BP_CloseOrbit.BP_CloseOrbit_C", "Name": "Second", "Location": "(X=500,Y=0,Z=0)",
			  "Properties": { "ViewConfig": { "Properties": { "InitialZoom": 1200 } } } }
		] }
	})json"));
	HostEngine::FPlaySessionParams Session;
	Session.GameModeClass = ASwitchTestGameMode::StaticClass();
	Session.LevelPackage = TEXT("/Game/Maps/Orbits");
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	AQuorvaneWalkCharacter* First = Cast<AQuorvaneWalkCharacter>(StaticFindObject(nullptr, World->GetCurrentLevel(), TEXT("First")));
	AQuorvaneWalkCharacter* Second = Cast<AQuorvaneWalkCharacter>(StaticFindObject(nullptr, World->GetCurrentLevel(), TEXT("Second")));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	// The configuration on the class default object, from which instances take their values. An
	// actor that shared it would pass its changes on to others of its class.
	const UQuorvaneViewConfig* Template = CastChecked<AQuorvaneWalkCharacter>(First->GetClass()->GetDefaultObject())->ViewConfig;

	struct FCase
	{
		const char* Name;
		AQuorvaneWalkCharacter* Pawn;
		float Zoom;
	};
	const FCase Cases[] = {{"the Blueprint's value", First, 700.f}, {"the placed actor's override", Second, 1200.f}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQuorvaneViewConfig* Config = Case.Pawn->ViewConfig;
		ASSERT_NE(Config, nullptr);
		EXPECT_NE(Config, Template);
		// The configuration must belong to the pawn itself, which a pointer still leading to the
		// template would not.
		EXPECT_TRUE(Config->IsIn(Case.Pawn));
		EXPECT_TRUE(Config->IsA<UWalkViewConfig>());
		EXPECT_FLOAT_EQ(Config->InitialZoom, Case.Zoom);
		EXPECT_FLOAT_EQ(Config->MinZoom, 600.f);
		EXPECT_EQ(Config->GetSpringArm(), Case.Pawn->SpringArmObject);
		// The arm already has the configuration's initial length, so the override was in place
		// before the configuration set up the arm.
		EXPECT_FLOAT_EQ(Case.Pawn->SpringArmObject->TargetArmLength, Case.Zoom);
	}
	// Two actors of one class must not share a configuration, or zooming one would move the
	// other's camera.
	EXPECT_NE(First->ViewConfig, Second->ViewConfig);
}
