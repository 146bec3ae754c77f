// The minimap's floors: anchors that capture their floor from above, the level controller that keeps them in order,
// gives the active one the shared render target and follows the pawn, and the sample level's floors as captured.
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "EngineUtils.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "ExtraFeatures/Minimap/MinimapLevelController.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HostEngineDebugDraw.h"
#include "Logging/HostEngineLog.h"
#include "Materials/Material.h"
#include "MinimapTestTypes.h"
#include "QuorvaneProSettings.h"
#include "QuorvaneProTestFixture.h"
#include "UObject/UnrealType.h"

namespace
{
	// Builds small levels of one controller and some anchors. PlayLevel fills Controller, Anchors
	// and Pawn, so tests read those only after it has succeeded; Recorder exists from SetUp on and
	// collects the floor index of each broadcast.
	class FMinimapFloorsTest : public FQuorvaneProFixture
	{
	protected:
		/** Plays a level with a controller and anchors at the heights (in that order), Extra placing more. */
		UWorld* PlayLevel(const TArray<double>& AnchorHeights, TFunction<void(UWorld&)> Extra = nullptr)
		{
			HostEngine::FPlaySessionParams Session;
			// The actors are placed by the session's callback rather than after StartPlay, so the
			// controller already finds its anchors when it begins play.
			Session.PlaceActors = [this, AnchorHeights, Extra](UWorld& World)
			{
				Controller = World.SpawnActor<AMinimapLevelController>();
				for (const double Height : AnchorHeights)
				{
					// Anchors keeps the order of the heights as given, not the floor order: for
					// {600, 0, 300} the lowest floor is Anchors[1].
					Anchors.Add(World.SpawnActor<AMinimapFloorAnchor>(FVector(0.0, 0.0, Height), FRotator::ZeroRotator));
				}
				if (Extra)
				{
					// Runs last, so Extra can already use Controller and change its settings
					// before play begins.
					Extra(World);
				}
			};
			UWorld* World = StartPlay(Session);
			// A failed start is passed on as null, and the callers assert on the result before
			// they touch Controller or Pawn.
			if (World)
			{
				Pawn = World->SpawnActor<APawn>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
				// A bare pawn has no place without a root.
				USceneComponent* Root = NewObject<USceneComponent>(Pawn, TEXT("Root"));
				Pawn->SetRootComponent(Root);
				Root->RegisterComponent();
				// The automatic choice of floor goes by the player's pawn, so this one has to be
				// possessed before its height can matter.
				GetPlayerController()->Possess(Pawn);
				// Bound once play has started, so the floor chosen at begin play is not among the
				// recorded ones.
				Controller->OnMinimapLevelChanged.AddDynamic(Recorder, &UMinimapFloorRecorder::LevelChanged);
			}
			return World;
		}

		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			Recorder = NewObject<UMinimapFloorRecorder>();
			// The fixture is no UObject and its plain pointer does not hold the recorder, so the
			// root set keeps it from the garbage collector until TearDown.
			Recorder->AddToRoot();
		}

		void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FQuorvaneProFixture::TearDown();
		}

		UMinimapFloorRecorder* Recorder = nullptr;
		AMinimapLevelController* Controller = nullptr;
		TArray<AMinimapFloorAnchor*> Anchors;
		APawn* Pawn = nullptr;
	};
}

TEST_F(FMinimapFloorsTest, AFreshAnchorLooksStraightDownOverItsSquareAndCapturesNothingWithoutATarget)
{
	// Plays without PlayLevel, so this test places no controller that could hand the anchor a
	// render target.
	ASSERT_NE(StartPlay(), nullptr);
	AMinimapFloorAnchor* Anchor = GetPlayWorld()->SpawnActor<AMinimapFloorAnchor>(FVector(100.0, 0.0, 300.0), FRotator::ZeroRotator);
	USceneCaptureComponent2D* Capture = Anchor->GetFloorCaptureComponent();
	ASSERT_NE(Capture, nullptr);
	EXPECT_EQ(Capture->ProjectionType, ECameraProjectionMode::Orthographic);
	EXPECT_FLOAT_EQ(Capture->OrthoWidth, 1000.f);
	// The anchor stands at 300 and the camera at 450, which makes the default height offset 150.
	EXPECT_EQ(Capture->GetComponentLocation(), FVector(100.0, 0.0, 450.0));
	// Compared with a tolerance because the rotation is converted through a quaternion, and
	// straight down is the pole of that conversion.
	EXPECT_NEAR(Capture->GetComponentRotation().Pitch, -90.0, 1e-6);
	EXPECT_FALSE(Capture->bCaptureEveryFrame);
	EXPECT_FALSE(Capture->bCaptureOnMovement);
	EXPECT_EQ(Capture->TextureTarget, nullptr);
	EXPECT_EQ(Anchor->GetFloorIndex(), -1);

	Anchor->CaptureScene();
	EXPECT_FALSE(Capture->HasPendingCapture()) << "no target, no capture";
	Anchor->SetCaptureArea(640.f);
	EXPECT_FLOAT_EQ(Capture->OrthoWidth, 640.f);
	EXPECT_FLOAT_EQ(Anchor->CaptureArea, 640.f);
}

TEST_F(FMinimapFloorsTest, DrawingOneAnchorsZoneTakesEveryOtherOutlineAway)
{
	ASSERT_NE(StartPlay(), nullptr);
	AMinimapFloorAnchor* First = GetPlayWorld()->SpawnActor<AMinimapFloorAnchor>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
	AMinimapFloorAnchor* Second = GetPlayWorld()->SpawnActor<AMinimapFloorAnchor>(FVector(0.0, 0.0, 300.0), FRotator(0.0, 30.0, 0.0));
	First->bDebugBounds = true;
	Second->bDebugBounds = true;
	First->DrawCaptureZone(true);
	// The first anchor's outline is drawn but its records are dropped, so the list below holds
	// only what the second anchor's call does.
	HostEngine::ClearDebugDrawRecords();
	Second->DrawCaptureZone(true);
	const TArray<HostEngine::FDebugDrawRecord>& Records = HostEngine::GetDebugDrawRecords();
	ASSERT_EQ(Records.Num(), 2);
	// The flush has to come before the box: it takes away every persistent line of the world, and
	// in the other order it would erase the new outline too.
	EXPECT_EQ(Records[0].Shape, FString(TEXT("Flush")));
	EXPECT_EQ(Records[1].Shape, FString(TEXT("Box")));
	EXPECT_EQ(Records[1].Start, FVector(0.0, 0.0, 300.0));
	// For a box, Start holds the centre and End the half extents: 500 is half of the default
	// 1000-unit capture area, so the outline matches what the camera covers.
	EXPECT_EQ(Records[1].End, FVector(500.0, 500.0, 20.0));
	EXPECT_NEAR(Records[1].Rotation.Yaw, 30.0, 1e-4);
	EXPECT_EQ(Records[1].Color, FColor::Cyan);
	EXPECT_TRUE(Records[1].bPersistent);
	EXPECT_EQ(Records[1].DepthPriority, 5);
	EXPECT_FLOAT_EQ(Records[1].Thickness, 3.f);

	// Any edit with the outline off leaves only a flush.
	Second->bDebugBounds = false;
	HostEngine::ClearDebugDrawRecords();
	// Assigning the field in code notifies nobody, so the test hands the anchor the event that the
	// editor would send after such an edit.
	FPropertyChangedEvent Edit(AMinimapFloorAnchor::StaticClass()->FindPropertyByName(TEXT("bDebugBounds")));
	Second->PostEditChangeProperty(Edit);
	ASSERT_EQ(HostEngine::GetDebugDrawRecords().Num(), 1);
	EXPECT_EQ(HostEngine::GetDebugDrawRecords()[0].Shape, FString(TEXT("Flush")));

	Second->HeightOffset = 400.f;
	FPropertyChangedEvent HeightEdit(AMinimapFloorAnchor::StaticClass()->FindPropertyByName(TEXT("HeightOffset")));
	Second->PostEditChangeProperty(HeightEdit);
	// The anchor's height of 300 plus the new offset of 400 gives 700, so the edit moves the
	// camera at once.
	EXPECT_EQ(Second->GetFloorCaptureComponent()->GetComponentLocation(), FVector(0.0, 0.0, 700.0));
}

TEST_F(FMinimapFloorsTest, AtPlayTheAnchorsAreSortedAndTheLowestIsActiveWithTheRenderTarget)
{
	ASSERT_NE(PlayLevel({600.0, 0.0, 300.0}), nullptr);
	UTextureRenderTarget2D* Target = Controller->GetRenderTarget();
	ASSERT_NE(Target, nullptr) << "the plug-in's render target";
	const TArray<AMinimapFloorAnchor*>& Sorted = Controller->GetAllFloorAnchors();
	ASSERT_EQ(Sorted.Num(), 3);
	// The heights 600, 0 and 300 sort to 0, 300 and 600, which are Anchors[1], Anchors[2] and
	// Anchors[0].
	EXPECT_EQ(Sorted[0], Anchors[1]);
	EXPECT_EQ(Sorted[1], Anchors[2]);
	EXPECT_EQ(Sorted[2], Anchors[0]);
	EXPECT_EQ(Controller->GetActiveFloorIndex(), 0);
	EXPECT_EQ(Controller->GetActiveFloorAnchor(), Anchors[1]);
	EXPECT_EQ(Anchors[1]->GetFloorCaptureComponent()->TextureTarget, Target);
	EXPECT_TRUE(Anchors[1]->GetFloorCaptureComponent()->bCaptureOnMovement);
	// The controller has one target for all floors, so an inactive anchor must not hold it, or two
	// cameras would draw over each other.
	EXPECT_EQ(Anchors[0]->GetFloorCaptureComponent()->TextureTarget, nullptr);
	EXPECT_EQ(Anchors[1]->GetFloorIndex(), -1) << "the scan leaves the anchors' own indices alone";

	Engine.Tick(1.f / 60.f);
	const int32 Rendered = Target->GetRenderCount();
	EXPECT_GE(Rendered, 1) << "the first floor is captured with the first frame";
	Engine.RunFor(1.05f);
	// Any further capture satisfies this; the exact number is left open because it is not what the
	// test is about.
	EXPECT_GT(Target->GetRenderCount(), Rendered) << "and again once the level has settled";
}

TEST_F(FMinimapFloorsTest, SettingAFloorMovesTheTargetCapturesAndBroadcastsEvenForTheSameFloor)
{
	ASSERT_NE(PlayLevel({0.0, 300.0}), nullptr);
	Recorder->Floors.Reset();
	UTextureRenderTarget2D* Target = Controller->GetRenderTarget();

	EXPECT_TRUE(Controller->SetActiveFloor(1));
	EXPECT_EQ(Anchors[0]->GetFloorCaptureComponent()->TextureTarget, nullptr);
	EXPECT_FALSE(Anchors[0]->GetFloorCaptureComponent()->bCaptureOnMovement);
	EXPECT_EQ(Anchors[1]->GetFloorCaptureComponent()->TextureTarget, Target);
	EXPECT_TRUE(Anchors[1]->GetFloorCaptureComponent()->bCaptureOnMovement);
	// SetActiveFloor only queues the capture. The image changes with the next frame, so a test has
	// to tick before it reads the target.
	EXPECT_TRUE(Anchors[1]->GetFloorCaptureComponent()->HasPendingCapture());
	EXPECT_FLOAT_EQ(Controller->GetCaptureArea(), 1000.f);

	// Choosing the active floor again still succeeds and broadcasts, while the two indices outside
	// 0 to 1 are refused without a broadcast. Four calls therefore leave two entries, {1, 1}.
	EXPECT_TRUE(Controller->SetActiveFloor(1));
	EXPECT_FALSE(Controller->SetActiveFloor(2));
	EXPECT_FALSE(Controller->SetActiveFloor(-1));
	EXPECT_EQ(Controller->GetActiveFloorIndex(), 1);
	EXPECT_EQ(Recorder->Floors, (TArray<int32>{1, 1}));

	// The active floor captures when it moves; the other one no longer does.
	Engine.Tick(1.f / 60.f);
	// The tick before has used up the queued capture, so the count is a steady baseline for the
	// movement.
	const int32 Rendered = Target->GetRenderCount();
	Anchors[1]->AddActorWorldOffset(FVector(10.0, 0.0, 0.0));
	Anchors[0]->AddActorWorldOffset(FVector(10.0, 0.0, 0.0));
	Engine.Tick(1.f / 60.f);
	// Both anchors moved but the count rises by one. The two ticks take about 0.03 seconds, too
	// short for the half-second choice to send the controller back to the pawn's floor.
	EXPECT_EQ(Target->GetRenderCount(), Rendered + 1);
}

TEST_F(FMinimapFloorsTest, TheFloorFollowsThePawnEveryHalfSecondAndTiesKeepTheLowerFloor)
{
	ASSERT_NE(PlayLevel({0.0, 300.0, 600.0}), nullptr);
	struct FCase
	{
		const char* Name;
		double PawnZ;
		int32 Expected;
	};
	// At 420 the distances are 120 to the floor at 300 and 180 to the one at 600, so floor 1 wins.
	// At 450 both are 150 away and the lower index stays. Heights outside the range of the floors
	// go to the nearest end.
	const FCase Cases[] = {
		{"nearer to 300 than to 600", 420.0, 1},
		{"halfway between 300 and 600: a later floor must be strictly nearer", 450.0, 1},
		{"above the top floor", 900.0, 2},
		{"below the lowest floor", -80.0, 0},
		{"at 300", 300.0, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Pawn->SetActorLocation(FVector(0.0, 0.0, Case.PawnZ));
		// Half a second is one full interval, so each case sees exactly one new choice after the
		// pawn has moved.
		Engine.RunFor(0.5f);
		EXPECT_EQ(Controller->GetActiveFloorIndex(), Case.Expected);
	}

	// Half a second between choices, not every frame.
	Engine.RunFor(0.5f);
	Pawn->SetActorLocation(FVector(0.0, 0.0, 600.0));
	Engine.RunFor(0.4f);
	// The pawn is already at 600, but 0.4 seconds after the last choice the next one is still due;
	// the following 0.1 completes the interval.
	EXPECT_EQ(Controller->GetActiveFloorIndex(), 1);
	Engine.RunFor(0.1f);
	EXPECT_EQ(Controller->GetActiveFloorIndex(), 2);

	Recorder->Floors.Reset();
	Controller->StopAutoFloorSelection();
	Pawn->SetActorLocation(FVector(0.0, 0.0, 0.0));
	// Two intervals pass with the pawn at the lowest floor, so a timer still running would have
	// switched to floor 0 and broadcast it.
	Engine.RunFor(1.f);
	EXPECT_EQ(Controller->GetActiveFloorIndex(), 2);
	EXPECT_TRUE(Recorder->Floors.IsEmpty());
}

TEST_F(FMinimapFloorsTest, ALevelWithoutAnchorsHasNoFloorAndTheChoiceDoesNothing)
{
	ASSERT_NE(PlayLevel({}), nullptr);
	EXPECT_EQ(Controller->GetActiveFloorIndex(), -1);
	EXPECT_FALSE(Controller->SetActiveFloor(0));
	// The capture area is that of the active anchor, and with none active it is 0. Code that
	// divides by it has to check first.
	EXPECT_FLOAT_EQ(Controller->GetCaptureArea(), 0.f);
	// Made after the level has started, so the line searched for below has to come from
	// GetFloorDisplayTexture and not from begin play.
	FLogCapture Log(false);
	EXPECT_EQ(Controller->GetFloorDisplayTexture(), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: MinimapLevelController: Failed GetFloorDisplayTexture Floor not selected")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	// Lets the periodic choice come round twice with no anchors to choose from; it must neither
	// pick an index nor broadcast.
	Engine.RunFor(1.f);
	EXPECT_EQ(Controller->GetActiveFloorIndex(), -1);
	EXPECT_TRUE(Recorder->Floors.IsEmpty());
}

TEST_F(FMinimapFloorsTest, WithoutARenderTargetOrAConfigurationTheControllerSaysWhatIsMissing)
{
	// Made before the level starts, because the warning about the render target is written while
	// the controller begins play.
	FLogCapture Log(false);
	// The target is cleared after the controller is spawned but before it begins play, which is
	// when it looks for the target.
	ASSERT_NE(PlayLevel({0.0, 300.0}, [this](UWorld&) { Controller->RenderTarget2D = nullptr; }), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Warning: MinimapLevelController: RenderTarget2D is not valid, minimap functionality may be limited")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	EXPECT_TRUE(Controller->SetActiveFloor(1)) << "the floors still switch";

	// These settings are the class's default object, shared by the whole process, so the value
	// changed here is saved and put back at the end for the tests that follow.
	UQuorvaneProSettings* Settings = GetMutableDefault<UQuorvaneProSettings>();
	const TSoftObjectPtr<UMinimapConfigAsset> Saved = Settings->MinimapDataAsset;
	Settings->MinimapDataAsset.Reset();
	// Both sources have to be empty: the override is used when it is set, and otherwise the
	// project's asset.
	Controller->MinimapConfigurationOverride.Reset();
	Log.Clear();
	EXPECT_EQ(Controller->GetFloorDisplayTexture(), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: MinimapLevelController: Failed MinimapConfigAsset Not Found")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
	// Reached even when a check above fails, since the checks after the change are EXPECTs, which
	// do not leave the test.
	Settings->MinimapDataAsset = Saved;
}

TEST_F(FMinimapFloorsTest, DestroyingAnchorsRescansTheLevelAndTheLastOneTakesTheFloorAway)
{
	ASSERT_NE(PlayLevel({0.0, 300.0, 600.0}), nullptr);
	ASSERT_TRUE(Controller->SetActiveFloor(1));
	// The rescan happens within Destroy; no tick is needed before the list is read.
	Anchors[1]->Destroy();
	ASSERT_EQ(Controller->GetAllFloorAnchors().Num(), 2);
	EXPECT_EQ(Controller->GetAllFloorAnchors()[0], Anchors[0]);
	EXPECT_EQ(Controller->GetAllFloorAnchors()[1], Anchors[2]);
	// The middle floor was active and the choice falls back to the lowest, not to the anchor that
	// moved up to index 1. No time has passed since, so this comes from the rescan and not from
	// the pawn's height.
	EXPECT_EQ(Controller->GetActiveFloorIndex(), 0);
	EXPECT_EQ(Controller->GetActiveFloorAnchor(), Anchors[0]);

	Anchors[2]->Destroy();
	Anchors[0]->Destroy();
	EXPECT_TRUE(Controller->GetAllFloorAnchors().IsEmpty());
	EXPECT_EQ(Controller->GetActiveFloorIndex(), -1);
	EXPECT_EQ(Controller->GetActiveFloorAnchor(), nullptr);
	// Longer than one interval, so the periodic choice also runs once against the emptied list.
	Engine.RunFor(0.6f);
	EXPECT_EQ(Controller->GetActiveFloorIndex(), -1);
}

TEST_F(FMinimapFloorsTest, EachVariantChangeCapturesTheActiveFloorOnceTheHandlerExists)
{
	// The controller begins play before the variant-sets actor has made its handler: it keeps trying.
	ASSERT_NE(PlayLevel({0.0}, [](UWorld& World) { World.SpawnActor<AQuorvaneLevelVariantSetsActor>(); }), nullptr);
	UQuorvaneVariantHandler* Handler = nullptr;
	for (TActorIterator<AQuorvaneLevelVariantSetsActor> It(GetPlayWorld()); It; ++It)
	{
		Handler = It->GetVariantWrapper();
	}
	ASSERT_NE(Handler, nullptr);
	// Gives the controller time to find the handler and bind to it, and lets the first capture
	// finish before the count is taken.
	Engine.RunFor(0.2f);
	UTextureRenderTarget2D* Target = Controller->GetRenderTarget();
	// The counts are compared after one frame each, about 0.23 seconds into play, so the
	// half-second choice of floor cannot add a capture of its own.
	const int32 Rendered = Target->GetRenderCount();
	Handler->OnVariantChangeNotification.Broadcast();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetRenderCount(), Rendered + 1);
	Handler->OnVariantChangeNotification.Broadcast();
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetRenderCount(), Rendered + 2) << "bound once: one capture per change";
}

TEST_F(FMinimapFloorsTest, TheActiveFloorsCaptureShowsItsOwnBoxesAndNotThoseOfTheFloorAbove)
{
	// Created before the level because the placing callback needs it. The strong red makes a hit
	// on the box unmistakable against the empty background.
	UMaterial* Red = NewObject<UMaterial>(GetTransientPackage());
	Red->BaseColor = FLinearColor::Red;
	ASSERT_NE(PlayLevel({0.0, 300.0},
				  [Red](UWorld& World)
				  {
					  // A box standing on the upper floor, 200 units east of the anchors.
					  AStaticMeshActor* Box = World.SpawnActor<AStaticMeshActor>(FVector(0.0, 200.0, 350.0), FRotator::ZeroRotator);
					  Box->GetStaticMeshComponent()->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/EditorMeshes/EditorCube.EditorCube")));
					  Box->GetStaticMeshComponent()->SetMaterial(0, Red);
				  }),
		nullptr);
	UTextureRenderTarget2D* Target = Controller->GetRenderTarget();
	// 1000 units over 512 pixels: the box's centre is 102.4 pixels right of the middle.
	const int32 BoxX = 256 + 102;
	// With the default offset of 150, this floor's camera hangs at 300 + 150 = 450 and looks down
	// on the box, centred at 350. Floor 0's camera hangs at 150, below the box's centre.
	Controller->SetActiveFloor(1);
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetPixel(BoxX, 256), FLinearColor::Red.ToFColor(true));
	// Alpha 0 marks a pixel on which nothing was drawn, so it cannot be mistaken for a black
	// surface.
	EXPECT_EQ(Target->GetPixel(256, 256), FColor(0, 0, 0, 0)) << "no box at the middle";

	Controller->SetActiveFloor(0);
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Target->GetPixel(BoxX, 256), FColor(0, 0, 0, 0)) << "the upper floor's box is above the lower capture";
}

TEST_F(FMinimapFloorsTest, TheFloorsImageIsItsConfiguredTextureOrTheLiveCapture)
{
	UMinimapConfigAsset* Config = NewObject<UMinimapConfigAsset>(GetTransientPackage());
	UTexture2D* Plan = UTexture2D::CreateTransient(4, 4);
	// One entry for two floors: index 0 gets a texture and index 1 has no entry, which is the case
	// that falls back to the live capture.
	Config->MinimapFloors.AddDefaulted(1);
	Config->MinimapFloors[0].FloorTexture = Plan;
	ASSERT_NE(PlayLevel({0.0, 300.0}), nullptr);
	// The override can be set while playing, as the getter looks at it on each call.
	Controller->MinimapConfigurationOverride = Config;
	EXPECT_EQ(Controller->GetMinimapConfiguration(), Config);
	EXPECT_EQ(Controller->GetFloorDisplayTexture(), Plan);
	Controller->SetActiveFloor(1);
	EXPECT_EQ(Controller->GetFloorDisplayTexture(), Controller->GetRenderTarget());

	Controller->MinimapConfigurationOverride.Reset();
	EXPECT_NE(Controller->GetMinimapConfiguration(), nullptr) << "the project's configuration";
	EXPECT_NE(Controller->GetMinimapConfiguration(), Config);
}

TEST_F(FMinimapFloorsTest, EditorButtonsCreateLabelSortAndResize)
{
	ASSERT_NE(PlayLevel({300.0}), nullptr);
	// A new anchor is placed at the controller's height, so at 0 it lands below the existing one
	// at 300 and the sort has something to change.
	Controller->SetActorLocation(FVector(0.0, 0.0, 0.0));
	Controller->CreateNewFloorAnchor();
	ASSERT_EQ(Controller->GetAllFloorAnchors().Num(), 2);
	AMinimapFloorAnchor* Created = Controller->GetAllFloorAnchors()[1];
	// The new anchor goes to the end of the list and is numbered by that place, although it is the
	// lower floor; only the sort brings numbers and heights together.
	EXPECT_EQ(Created->GetFloorIndex(), 1);
	EXPECT_EQ(Created->GetActorLabel(), FString(TEXT("Minimap_Floor_1")));
	EXPECT_EQ(Created->GetOwner(), Controller);

	Controller->SortFloorAnchorsByHeight();
	EXPECT_EQ(Controller->GetAllFloorAnchors()[0], Created) << "the new anchor at 0 is the lower floor";
	EXPECT_EQ(Created->GetFloorIndex(), 0);
	EXPECT_EQ(Created->GetActorLabel(), FString(TEXT("Minimap_Floor_0")));
	EXPECT_EQ(Anchors[0]->GetActorLabel(), FString(TEXT("Minimap_Floor_1")));

	Created->Destroy();
	// A name that no renumbering would produce, so an untouched label can be told from one written
	// anew.
	Anchors[0]->SetActorLabel(TEXT("Kept"));
	Controller->SortFloorAnchorsByHeight();
	EXPECT_EQ(Anchors[0]->GetActorLabel(), FString(TEXT("Kept"))) << "one anchor is neither renumbered nor relabelled";

	Controller->TargetResolution = FVector2D(256.9, 128.2);
	FPropertyChangedEvent Edit(AMinimapLevelController::StaticClass()->FindPropertyByName(TEXT("TargetResolution")));
	Controller->PostEditChangeProperty(Edit);
	// The fractions are cut off, not rounded: 256.9 becomes 256 and 128.2 becomes 128.
	EXPECT_EQ(Controller->GetRenderTarget()->SizeX, 256);
	EXPECT_EQ(Controller->GetRenderTarget()->SizeY, 128);
}

TEST_F(FMinimapFloorsTest, AManagingControllerTicksTheTeleportPointsInsteadOfThemselves)
{
	struct FCase
	{
		const char* Name;
		bool bManage;
	};
	const FCase Cases[] = {{"managed by the controller", true}, {"on their own", false}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCountingTeleportPoint* Point = nullptr;
		ATestCountingTeleportPoint* Gone = nullptr;
		// The lambda fills Point and Gone by reference, which works because it runs inside
		// PlayLevel, while both are still in scope.
		ASSERT_NE(PlayLevel({0.0},
					  [this, &Point, &Gone, &Case](UWorld& World)
					  {
						  // Set before play begins, when the controller decides whether it or the
						  // points themselves do the ticking.
						  Controller->bManageISPTeleportPointsWidget = Case.bManage;
						  Point = World.SpawnActor<ATestCountingTeleportPoint>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator);
						  Gone = World.SpawnActor<ATestCountingTeleportPoint>(FVector(-300.0, 0.0, 0.0), FRotator::ZeroRotator);
					  }),
			nullptr);
		EXPECT_EQ(Point->IsActorTickEnabled(), !Case.bManage);
		// Exactly one side ticks: with both on, a point would be updated twice a frame, and with
		// both off not at all.
		EXPECT_EQ(Controller->IsActorTickEnabled(), Case.bManage);
		// A point destroyed during play must not stop the managing controller from ticking the
		// remaining one.
		Gone->Destroy();
		const int32 Before = Point->Ticks;
		Engine.RunFor(3.f / 60.f);
		EXPECT_EQ(Point->Ticks - Before, 3) << "once a frame either way";
		EXPECT_FLOAT_EQ(Point->LastDeltaSeconds, 1.f / 60.f);
		// Ends this case's session by hand so that the next case can start a level of its own
		// within the same test.
		HostEngine::EndPlaySession();
		// The pointers belong to the world that has just ended, and PlayLevel only appends, so old
		// entries would shift the indices.
		Anchors.Reset();
	}
}

TEST_F(FMinimapFloorsTest, EachFloorOfTheSampleLevelIsCapturedOnItsBuildingWithItsSlabAndOuterWalls)
{
	HostEngine::FPlaySessionParams Session;
	Session.LevelPackage = TEXT("/QuorvanePro/Samples/Maps/SampleTwin");
	UWorld* World = StartPlay(Session);
	ASSERT_NE(World, nullptr);
	TActorIterator<AMinimapLevelController> It(World);
	ASSERT_TRUE(It);
	AMinimapLevelController* SampleController = *It;
	// The pawn would otherwise pull the choice back to its own floor while the loop walks through
	// all of them.
	SampleController->StopAutoFloorSelection();
	UTextureRenderTarget2D* Target = SampleController->GetRenderTarget();
	ASSERT_NE(Target, nullptr);
	// Takes the expected colour from the material itself, so repainting the sample does not break
	// the test. Alpha is forced to 255 to match a drawn pixel, and a material that cannot be
	// loaded gives black.
	auto SurfaceOf = [](const TCHAR* MaterialPath)
	{
		const UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, MaterialPath);
		FColor Color = Material ? Material->GetFlatSurfaceColor().ToFColor(true) : FColor::Black;
		Color.A = 255;
		return Color;
	};
	const FColor Slab = SurfaceOf(TEXT("/QuorvanePro/Samples/Materials/M_FloorSlab.M_FloorSlab"));
	const FColor Wall = SurfaceOf(TEXT("/QuorvanePro/Samples/Materials/M_OuterWall.M_OuterWall"));
	const FColor Outside(0, 0, 0, 0);
	// With equal colours a wall could not be told from the slab. This also stops the test when
	// neither material loads, as both would then be black.
	ASSERT_NE(Slab, Wall);

	// The wall points pair up around the building's middle: (-2235 + 2515) / 2 = 140 along X and
	// (-235 + 1235) / 2 = 500 along Y. Half the length, 2390, puts wing B's gable at 2530, so 2515
	// lies 15 units inside it and 2600 lies 70 beyond.
	struct FPointCase
	{
		const TCHAR* Where;
		double X;
		double Y;
		FColor Expected;
	};
	// The building runs 4780 units along X (wing A at -X, wing B at +X) and 1500 along Y, its flats at the back.
	const FPointCase Points[] = {
		{TEXT("the slab in front of wing B's flats"), 1500.0, 0.0, Slab},
		{TEXT("the slab between the wings"), -100.0, 800.0, Slab},
		{TEXT("the front wall"), 140.0, -235.0, Wall},
		{TEXT("the back wall"), 140.0, 1235.0, Wall},
		{TEXT("wing A's gable wall"), -2235.0, 500.0, Wall},
		{TEXT("wing B's gable wall"), 2515.0, 500.0, Wall},
		{TEXT("beyond wing B's gable"), 2600.0, 500.0, Outside},
		{TEXT("in front of the building"), 140.0, -600.0, Outside},
		{TEXT("behind the building"), 140.0, 1600.0, Outside},
	};
	const TArray<AMinimapFloorAnchor*> SampleAnchors = SampleController->GetAllFloorAnchors();
	ASSERT_EQ(SampleAnchors.Num(), 7);
	for (int32 Floor = 0; Floor < SampleAnchors.Num(); ++Floor)
	{
		SampleController->SetActiveFloor(Floor);
		// Renders the capture queued by SetActiveFloor; without this frame the pixels would still
		// show the floor before.
		Engine.Tick(1.f / 60.f);
		const FVector Centre = SampleAnchors[Floor]->GetActorLocation();
		// Taken from each anchor's own area, so floors may be captured at different scales. An
		// area of 1000 on 512 pixels would give 0.512 pixels per unit.
		const double PixelsPerUnit = Target->SizeX / static_cast<double>(SampleAnchors[Floor]->CaptureArea);
		for (const FPointCase& Point : Points)
		{
			SCOPED_TRACE(*FString::Printf(TEXT("floor %d, %s"), Floor, Point.Where));
			// Straight down: world +X runs up the image and +Y to the right.
			const int32 X = FMath::FloorToInt(Target->SizeX / 2.0 + (Point.Y - Centre.Y) * PixelsPerUnit);
			// Rows count downwards while +X runs up, hence the minus. At 0.512 pixels per unit on
			// a 512-pixel image, a point 100 units towards +X lies at 256 - 51.2 = 204.8, which is
			// row 204.
			const int32 Y = FMath::FloorToInt(Target->SizeY / 2.0 - (Point.X - Centre.X) * PixelsPerUnit);
			// Guards the pixel read below: an anchor moved off the building or an area set too
			// small stops here instead of reading outside the image.
			ASSERT_TRUE(X >= 0 && X < Target->SizeX && Y >= 0 && Y < Target->SizeY) << "the frame holds the building and its surroundings";
			EXPECT_EQ(Target->GetPixel(X, Y), Point.Expected);
		}
	}
}
