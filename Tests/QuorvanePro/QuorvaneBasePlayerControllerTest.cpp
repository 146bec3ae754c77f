// The twin's player controller: its input mode, the hover trace that moves the focus between interactive actors,
// and clicks that run the hovered actor's interactions.
#include "Camera/PlayerCameraManager.h"
#include "Engine/LocalPlayer.h"
#include "Engine/GameViewportClient.h"
#include "GameFramework/QuorvaneInteractionInterface.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HostEngineBlueprintEvents.h"
#include "QuorvaneInputTestFixture.h"
#include "Slate/SceneViewport.h"

namespace
{
	const TCHAR* const InteractiveClass = TEXT("/Game/Interaction/BP_Interactive.BP_Interactive_C");

	// Supplies the project content as JSON packages, then places two interactive actors and a
	// fixed camera so that each cursor position below has a known target. The Blueprint implements
	// the interface in its graphs, so calls on it show up as recorded Blueprint events rather than
	// as C++ overrides.
	class FQuorvaneBasePlayerControllerTest : public FQuorvaneInputFixture
	{
	protected:
		void PrepareInputProject() override
		{
			// Declares a trace channel that is ignored by default. The box's BlockAll profile does
			// not name it, so the box blocks visibility but lets a trace on this channel pass
			// through.
			WriteConfigFile(TEXT("DefaultEngine.ini"), TEXT("[/Script/Engine.CollisionProfile]\n"
															"+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=False,Name=\"Hotspot\")\n"));
			// An actor Blueprint with a box that implements the interface in its graphs only.
			WriteContentPackage(TEXT("Interaction/BP_Interactive"), TEXT(R"json({
				"Blueprint": {
					"ParentClass": "/Script/Engine.Actor",
					"Interfaces": [ "/Script/QuorvanePro.QuorvaneInteractionInterface" ],
					"Components": [ { "Class": "/Script/Engine.BoxComponent", "Name": "Box", "Properties": { "BoxExtent": "(X=50,Y=50,Z=50)", "CollisionProfileName": "BlockAll" } } ]
				}
			})json"));
			WriteContentPackage(TEXT("Interaction/BP_Eye"), TEXT(R"json({
				"Blueprint": { "ParentClass": "/Script/Engine.Actor", "Components": [ { "Class": "/Script/Engine.SceneComponent", "Name": "Root" } ] }
			})json"));
			// The flag is off in the class defaults, so it is already false when play begins.
			// Clearing it on a spawned controller would come after its start-up had run.
			WriteContentPackage(TEXT("Interaction/BP_PassiveController"), TEXT(R"json({
				"Blueprint": { "ParentClass": "/Script/QuorvanePro.QuorvaneBasePlayerController", "Defaults": { "bUseInteractionSystem": false } }
			})json"));
			WriteContentPackage(TEXT("Interaction/BP_PassiveGameMode"), TEXT(R"json({
				"Blueprint": {
					"ParentClass": "/Script/Engine.GameModeBase",
					"Defaults": { "PlayerControllerClass": "/Game/Interaction/BP_PassiveController.BP_PassiveController_C" }
				}
			})json"));
		}

		void SetUp() override
		{
			FQuorvaneInputFixture::SetUp();
			// The record outlives a test, so it is emptied here to keep earlier events out of the
			// counts.
			HostEngine::ClearRecordedBlueprintEvents();
		}

		/** Plays with A straight ahead of the camera and B to its left, the viewport 800 x 600. */
		AQuorvaneBasePlayerController* PlayWithTwoActors(TSubclassOf<AGameModeBase> GameMode = AInputTestGameMode::StaticClass())
		{
			// A Blueprint that fails to load gives null here, and the tests assert on the result
			// before they use the actors.
			UClass* Interactive = LoadClass<AActor>(nullptr, InteractiveClass);
			UClass* EyeClass = LoadClass<AActor>(nullptr, TEXT("/Game/Interaction/BP_Eye.BP_Eye_C"));
			if (Interactive == nullptr || EyeClass == nullptr)
			{
				return nullptr;
			}
			AQuorvaneBasePlayerController* PC = Play(GameMode, [this, Interactive, EyeClass](UWorld& InWorld) {
				FActorSpawnParameters Spawn;
				Spawn.Name = TEXT("A");
				A = InWorld.SpawnActor<AActor>(Interactive, FVector(0, 1000, 100), FRotator::ZeroRotator, Spawn);
				Spawn.Name = TEXT("B");
				B = InWorld.SpawnActor<AActor>(Interactive, FVector(500, 1000, 100), FRotator::ZeroRotator, Spawn);
				Spawn.Name = TEXT("Eye");
				// Yaw 90 looks along +Y, which puts A, at the same X and Z, exactly in the centre.
				// The camera's right is then -X, so B at X=500 appears on the left.
				Eye = InWorld.SpawnActor<AActor>(EyeClass, FVector(0, 0, 100), FRotator(0, 90, 0), Spawn);
			});
			if (PC == nullptr)
			{
				return nullptr;
			}
			// The cursor positions below are fixed pixels, so they hit their targets only at this
			// viewport size.
			PC->GetLocalPlayer()->ViewportClient->GetGameViewport()->SetViewportSize(800, 600);
			// The new view target reaches the camera's view when the camera next updates, hence
			// the frame run before a test moves the mouse.
			PC->PlayerCameraManager->SetViewTarget(Eye);
			Frame();
			return PC;
		}

		/** Where the cursor is over A, over B (left of the centre, as +X is to the camera's left) and over the sky. */
		static FVector2D OverA() { return FVector2D(400, 300); }
		// With a 90 degree horizontal view, half the width (400 pixels) spans as far sideways as
		// the distance ahead. B is 500 to the side at 1000 ahead, so it lies 200 pixels left of
		// the centre: 400 - 200 = 200.
		static FVector2D OverB() { return FVector2D(200, 300); }
		static FVector2D OverSky() { return FVector2D(400, 20); }

		/** The focus calls the actors received, as "A focus" / "A blur", in order. */
		static TArray<FString> FocusCalls()
		{
			TArray<FString> Calls;
			for (const HostEngine::FRecordedBlueprintEvent& Event : HostEngine::GetRecordedBlueprintEvents())
			{
				if (Event.EventName == FName(TEXT("SetFocusActor")))
				{
					// The object path ends in the actor's name after the last dot, so a path
					// ending in "PersistentLevel.A" gives "A". A path without a dot is kept whole.
					FString Name = Event.ObjectPath;
					int32 Dot = INDEX_NONE;
					if (Name.FindLastChar('.', Dot))
					{
						Name = Name.RightChop(Dot + 1);
					}
					Calls.Add(Name + (Event.GetArgument(TEXT("bFocus")) == TEXT("True") ? TEXT(" focus") : TEXT(" blur")));
				}
			}
			return Calls;
		}

		AActor* A = nullptr;
		AActor* B = nullptr;
		AActor* Eye = nullptr;
	};
}

// Each case plays a fresh session and compares the whole list of focus calls, so a repeated,
// missing or misordered call fails it.
TEST_F(FQuorvaneBasePlayerControllerTest, TheFocusMovesFromTheOldActorToTheNewOneInThatOrder)
{
	using FStep = TFunction<void(AQuorvaneBasePlayerController&)>;
	struct FCase
	{
		const TCHAR* Name;
		TArray<FStep> Steps;
		TArray<FString> Expected;
	};
	const FStep ToA = [this](AQuorvaneBasePlayerController&) { MouseMove(OverA()); };
	const FStep ToB = [this](AQuorvaneBasePlayerController&) { MouseMove(OverB()); };
	const FStep ToSky = [this](AQuorvaneBasePlayerController&) { MouseMove(OverSky()); };
	// The setter takes the focus away by itself, without the cursor leaving A. A's box blocks
	// visibility, so the next trace finds it again, which gives focus, blur, focus.
	const FStep SameChannel = [](AQuorvaneBasePlayerController& PC) { PC.SetInteractionChannel(ECC_Visibility); };
	// Both boxes ignore this channel, so after the blur neither A nor, once the cursor moves
	// there, B gains the focus.
	const FStep OtherChannel = [](AQuorvaneBasePlayerController& PC) { PC.SetInteractionChannel(ECC_GameTraceChannel1); };
	const FCase Cases[] = {
		{TEXT("A then B"), {ToA, ToB}, {TEXT("A focus"), TEXT("A blur"), TEXT("B focus")}},
		{TEXT("A then the sky, for many ticks"), {ToA, ToSky}, {TEXT("A focus"), TEXT("A blur")}},
		{TEXT("A for many ticks"), {ToA}, {TEXT("A focus")}},
		{TEXT("a new channel while on A: the focus goes at once and comes back with the next trace"), {ToA, SameChannel}, {TEXT("A focus"), TEXT("A blur"), TEXT("A focus")}},
		{TEXT("a channel that A ignores"), {ToA, OtherChannel, ToB}, {TEXT("A focus"), TEXT("A blur")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AQuorvaneBasePlayerController* PC = PlayWithTwoActors();
		ASSERT_NE(PC, nullptr);
		HostEngine::ClearRecordedBlueprintEvents();
		for (const FStep& Step : Case.Steps)
		{
			Step(*PC);
			// Half a second in steps of 0.05 is about ten ticks. A focus call sent on each tick
			// instead of on a change would appear here as duplicates.
			Engine.RunFor(0.5f, 0.05f);
		}
		EXPECT_EQ(FocusCalls(), Case.Expected);
		HostEngine::EndPlaySession();
		// The mouse position belongs to the fixture and survives the play session, so it is put
		// back for the next case to start from the same place.
		MousePosition = FVector2D::ZeroVector;
	}
}

TEST_F(FQuorvaneBasePlayerControllerTest, ClicksRunTheHoveredActorsInteractions)
{
	int32 Primary = 0;
	int32 Secondary = 0;
	// The override stands in for the Blueprint graph and returns true, which PrimaryInteraction
	// passes back to its caller. It captures the counter by reference, so the counter is declared
	// first and outlives it.
	HostEngine::FScopedBlueprintEventOverride OnPrimary(InteractiveClass, TEXT("DoPrimaryInteraction"), [&Primary](HostEngine::FBlueprintEventCall& Call) {
		++Primary;
		Call.SetReturnValue(true);
	});
	HostEngine::FScopedBlueprintEventOverride OnSecondary(InteractiveClass, TEXT("DoSecondaryInteraction"), [&Secondary](HostEngine::FBlueprintEventCall& Call) {
		++Secondary;
		Call.SetReturnValue(true);
	});
	AQuorvaneBasePlayerController* PC = PlayWithTwoActors();
	ASSERT_NE(PC, nullptr);
	// The direct calls and the click are both tried before the mouse has moved over an actor: the
	// calls report false and the click runs nothing.
	EXPECT_FALSE(PC->PrimaryInteraction()) << "nothing hovered";
	EXPECT_FALSE(PC->SecondaryInteraction());
	Click();
	EXPECT_EQ(Primary, 0);

	MouseMove(OverB());
	Engine.RunFor(0.2f, 0.05f);
	EXPECT_EQ(PC->StoredInteractedActor, B);
	Click();
	Click(EKeys::RightMouseButton);
	EXPECT_EQ(Primary, 1);
	EXPECT_EQ(Secondary, 1);
	// Called directly, the interaction runs once more without a mouse button, raising the count
	// from 1 to 2.
	EXPECT_TRUE(PC->PrimaryInteraction());
	EXPECT_EQ(Primary, 2);

	// The flag is read again at the time of the click, so clearing it during play takes effect at
	// once even though B is still hovered.
	PC->bUseInteractionSystem = false;
	Click();
	EXPECT_EQ(Primary, 2) << "the click is bound but no longer runs the interaction";
}

TEST_F(FQuorvaneBasePlayerControllerTest, WithoutTheInteractionSystemNothingIsTracedOrClicked)
{
	int32 Primary = 0;
	HostEngine::FScopedBlueprintEventOverride OnPrimary(InteractiveClass, TEXT("DoPrimaryInteraction"), [&Primary](HostEngine::FBlueprintEventCall& Call) { ++Primary; });
	UClass* GameMode = LoadClass<AGameModeBase>(nullptr, TEXT("/Game/Interaction/BP_PassiveGameMode.BP_PassiveGameMode_C"));
	ASSERT_NE(GameMode, nullptr);
	AQuorvaneBasePlayerController* PC = PlayWithTwoActors(GameMode);
	ASSERT_NE(PC, nullptr);
	EXPECT_FALSE(PC->bUseInteractionSystem);
	MouseMove(OverA());
	Engine.RunFor(0.5f, 0.05f);
	// Turning the flag on after play began starts neither the trace nor the clicks by itself: the
	// click finds no stored actor and runs nothing.
	PC->bUseInteractionSystem = true;
	Click();
	EXPECT_EQ(PC->StoredInteractedActor, nullptr);
	// The record has not been cleared since SetUp, so this covers the whole session from its
	// start.
	EXPECT_EQ(FocusCalls(), TArray<FString>{});
	EXPECT_EQ(Primary, 0);
}

TEST_F(FQuorvaneBasePlayerControllerTest, TheInputModeSetsTheCursorAndNoneLeavesItAlone)
{
	AQuorvaneBasePlayerController* PC = Play();
	ASSERT_NE(PC, nullptr);
	EXPECT_TRUE(PC->bShowMouseCursor) << "game and UI at play start";
	EXPECT_TRUE(PC->bEnableClickEvents);
	ASSERT_NE(PC->SwitcherComponent, nullptr);
	EXPECT_EQ(PC->SwitcherComponent->GetFName(), FName(TEXT("SwitcherPawn")));
	EXPECT_EQ(PC->QuorvaneInputComponent->GetFName(), FName(TEXT("QuorvaneInputs")));

	struct FCase
	{
		EPlayerControllerInputMode Mode;
		bool bCursorBefore;
		bool bCursorAfter;
	};
	const FCase Cases[] = {
		{EPCIM_GameAndUI, false, true}, {EPCIM_UIOnly, false, true}, {EPCIM_GameOnly, true, false}, {EPCIM_None, true, true}, {EPCIM_None, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Mode));
		// The cursor starts from the opposite of the expected value for the three real modes.
		// EPCIM_None is tried from both values, which shows that it keeps the state rather than
		// setting a fixed one.
		PC->bShowMouseCursor = Case.bCursorBefore;
		PC->SetControllerInputMode(Case.Mode);
		EXPECT_EQ(PC->bShowMouseCursor, Case.bCursorAfter);
	}
}

TEST_F(FQuorvaneBasePlayerControllerTest, AHoveredActorThatIsDestroyedIsNeitherToldNorClicked)
{
	int32 Primary = 0;
	HostEngine::FScopedBlueprintEventOverride OnPrimary(InteractiveClass, TEXT("DoPrimaryInteraction"), [&Primary](HostEngine::FBlueprintEventCall& Call) { ++Primary; });
	AQuorvaneBasePlayerController* PC = PlayWithTwoActors();
	ASSERT_NE(PC, nullptr);
	MouseMove(OverA());
	Engine.RunFor(0.2f, 0.05f);
	ASSERT_EQ(PC->StoredInteractedActor, A);
	// Drops the focus call that hovering A has just caused, so that the last check sees only what
	// follows the destruction.
	HostEngine::ClearRecordedBlueprintEvents();

	A->Destroy();
	// No tick has run since Destroy, so the controller has had no trace to notice the loss. The
	// call itself has to reject the destroyed actor.
	EXPECT_FALSE(PC->PrimaryInteraction());
	EXPECT_EQ(Primary, 0);
	Engine.RunFor(0.2f, 0.05f);
	EXPECT_EQ(PC->StoredInteractedActor, nullptr) << "nothing under the cursor any more";
	EXPECT_EQ(FocusCalls(), TArray<FString>{}) << "the destroyed actor hears nothing";
}
