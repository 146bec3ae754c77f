// The unit volume: colour by availability from the project's configuration, selection and visibility with their
// events, the editor's assignment colour, and picking under the cursor.
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "EngineUtils.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumeConfig.h"
#include "Framework/Application/SlateApplication.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"
#include "Logging/HostEngineLog.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "QuorvaneProSettings.h"
#include "QuorvaneProTestFixture.h"
#include "Slate/SceneViewport.h"
#include "UnitVolumeTestTypes.h"

#include <filesystem>

namespace
{
	// Spawns volume actors in a play world and reads their state back through the mesh's
	// materials, its collision settings and the events recorded by a test action and a listener.
	// The main fixture supplies a custom collision profile, starts play and loads the
	// configuration that the expected colours are taken from. The level fixture keeps that profile
	// but plays a saved map, so that values stored in the map are in place when play begins. The
	// last fixture removes the configuration asset and starts play inside its test, since the main
	// fixture would stop at the missing configuration.
	const TCHAR* const UnitVolumeProfiles =
		TEXT("[/Script/Engine.CollisionProfile]\n"
			 "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=False,Name=\"UnitVolume\")\n"
			 "+Profiles=(Name=\"UnitVolume\",CollisionEnabled=QueryOnly,bCanModify=True,ObjectTypeName=\"WorldDynamic\","
			 "CustomResponses=((Channel=\"Visibility\",Response=ECR_Ignore),(Channel=\"UnitVolume\",Response=ECR_Block)),HelpMessage=\"unit volumes\")\n");

	// A slot without a dynamic material gives -1 in all four components, so a missing material
	// shows up as a failed colour comparison and not as a null access. Slot 0 carries the state
	// colour and slot 1 the frame colour.
	FLinearColor VolumeColor(const AUnitVolumeActor& Volume, int32 Slot = 0)
	{
		const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Volume.GetUnitVolumeStaticMesh()->GetMaterial(Slot));
		return Material ? Material->K2_GetVectorParameterValue(TEXT("Color")) : FLinearColor(-1.f, -1.f, -1.f, -1.f);
	}

	// Reads slot 0 only. The -1 for a missing material differs from both values that "Selected"
	// takes, 0 and 1, so neither state can be mistaken for it.
	float VolumeScalar(const AUnitVolumeActor& Volume, const TCHAR* Name)
	{
		const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Volume.GetUnitVolumeStaticMesh()->GetMaterial(0));
		return Material ? Material->K2_GetScalarParameterValue(Name) : -1.f;
	}

	/** Play with the "UnitVolume" profile and trace channel in the project's collision settings. */
	class FUnitVolumeActorTest : public FQuorvaneProFixture
	{
	protected:
		// The cursor test looks the trace channel up by the name "UnitVolume", and the spawn test
		// expects the profile of that name. Both names must therefore stay as written in this
		// text.
		void PrepareProProject() override { WriteConfigFile(TEXT("DefaultEngine.ini"), UnitVolumeProfiles); }

		// A failed ASSERT here makes the test framework skip the test body, which is why the tests
		// use Config without checking it again.
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			ASSERT_NE(StartPlay(), nullptr);
			// The setting is a soft pointer, so the asset is loaded on demand. The result is the
			// very object the volumes refer to, which lets tests compare pointers.
			Config = GetDefault<UQuorvaneProSettings>()->UnitVolumeConfig.LoadSynchronous();
			ASSERT_NE(Config, nullptr);
		}

		// The explicit name is what the listener writes into its events, as in "Volume:1". Within
		// one test each name must be different, because two actors in a level cannot share one.
		AUnitVolumeActor* Spawn(const TCHAR* Name, const FVector& Location = FVector::ZeroVector)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = FName(Name);
			return GetPlayWorld()->SpawnActor<AUnitVolumeActor>(Location, FRotator::ZeroRotator, Parameters);
		}

		// Takes the raw number and casts it, so that a value outside the named states, such as 7,
		// can be passed too. The fixed keycode is what later appears in the action's "Data:u-1"
		// event.
		static FUnitData UnitWithAvailability(uint8 Availability)
		{
			FUnitData Unit;
			Unit.keycode = TEXT("u-1");
			Unit.availability = static_cast<EAvailabilityState>(Availability);
			return Unit;
		}

		const UUnitVolumeConfig* Config = nullptr;
	};
}

// Everything is read straight after spawning, before any unit data is given, so slot 0 is expected
// in the colour for an invalid state.
TEST_F(FUnitVolumeActorTest, ASpawnedVolumeTakesTheProjectConfigurationMeshAndProfile)
{
	const AUnitVolumeActor* Volume = Spawn(TEXT("Volume"));
	EXPECT_EQ(Volume->UnitVolumeConfiguration, Config);
	ASSERT_NE(Volume->UnitVolumeMesh, nullptr);
	EXPECT_EQ(Volume->UnitVolumeMesh->GetPathName(), TEXT("/Engine/EditorMeshes/EditorCube.EditorCube"));
	EXPECT_EQ(Volume->GetUnitVolumeStaticMesh()->GetCollisionProfileName(), FName(TEXT("UnitVolume")));
	// This answer comes from the profile's custom response, so it also shows that the profile was
	// really found in the project's settings and not just named on the mesh.
	EXPECT_EQ(Volume->GetUnitVolumeStaticMesh()->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
	EXPECT_EQ(VolumeColor(*Volume), Config->UnvalidColor);
	EXPECT_EQ(VolumeColor(*Volume, 1), Config->FrameColor);
	EXPECT_EQ(VolumeScalar(*Volume, TEXT("Opacity")), Config->Opacity);
	// The material parameter names differ from the configuration's fields: "Time" is fed by
	// TimeSpeed and "EmissionPower" by EmissivePower. A rename on one side has to keep this
	// pairing.
	EXPECT_EQ(VolumeScalar(*Volume, TEXT("Time")), Config->TimeSpeed);
	EXPECT_EQ(VolumeScalar(*Volume, TEXT("EmissionPower")), Config->EmissivePower);
	EXPECT_FALSE(Volume->IsUnitVolumeVisible()) << "volumes start hidden";
	// Hidden volumes have their collision off, and the cursor test relies on this to keep them
	// from being picked.
	EXPECT_FALSE(Volume->GetActorEnableCollision());
}

// One volume is repainted five times in a row, so each case also shows that nothing of the
// previous colour remains. The number of the unit's availability is carried over unchanged: 7
// stays 7 in UnitAvailability and, having no colour of its own, is painted plain red.
TEST_F(FUnitVolumeActorTest, UnitDataPaintsTheColourOfItsAvailability)
{
	AUnitVolumeActor* Volume = Spawn(TEXT("Volume"));
	UTestUnitVolumeAction* Action = NewObject<UTestUnitVolumeAction>(Volume);
	// The action is attached after the spawn, so whatever the volume did while it began play is
	// not among the recorded events.
	Volume->UnitVolumeAction = Action;
	const struct
	{
		uint8 Availability;
		EUnitVolumeAvailability Expected;
		FLinearColor Color;
	} Cases[] = {
		{3, EUnitVolumeAvailability::EHVA_Sold, Config->SoldColor},
		{1, EUnitVolumeAvailability::EHVA_Available, Config->AvailableColor},
		{2, EUnitVolumeAvailability::EHVA_Reserved, Config->ReserveColor},
		{0, EUnitVolumeAvailability::EHVA_UnValid, Config->UnvalidColor},
		{7, static_cast<EUnitVolumeAvailability>(7), FLinearColor(1.f, 0.f, 0.f, 1.f)},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Availability);
		Volume->SetUnitVolumeSceneData(UnitWithAvailability(Case.Availability));
		EXPECT_EQ(Volume->UnitAvailability, Case.Expected);
		EXPECT_EQ(VolumeColor(*Volume), Case.Color);
		EXPECT_EQ(VolumeColor(*Volume, 1), Config->FrameColor) << "the frame keeps its colour";
	}
	EXPECT_EQ(Volume->GetUnitVolumeSceneData().keycode, TEXT("u-1"));
	// One event for each of the five cases, the unknown state 7 included.
	EXPECT_EQ(Action->Events.Num(), 5);
	EXPECT_EQ(Action->Events[0], TEXT("Data:u-1"));
}

// The argument decides only whether listeners and the action are told. State, material and outline
// change either way, and a call that would not change the state does nothing at all.
TEST_F(FUnitVolumeActorTest, SelectionChangesOnceAndTellsOnlyWhenAsked)
{
	AUnitVolumeActor* Volume = Spawn(TEXT("Volume"));
	UTestUnitVolumeAction* Action = NewObject<UTestUnitVolumeAction>(Volume);
	Volume->UnitVolumeAction = Action;
	UUnitVolumeTestListener* Listener = NewObject<UUnitVolumeTestListener>(Volume);
	Volume->OnUnitVolumeSelection.AddDynamic(Listener, &UUnitVolumeTestListener::OnVolumeSelection);

	// A silent selection, so the checks below prove that the visual changes do not depend on the
	// notification.
	Volume->SelectUnitVolume(false);
	EXPECT_TRUE(Volume->IsSelectedUnitVolume());
	EXPECT_EQ(VolumeScalar(*Volume, TEXT("Selected")), 1.f);
	EXPECT_TRUE(Volume->GetUnitVolumeStaticMesh()->bRenderCustomDepth) << "the outline reads custom depth";
	Volume->SelectUnitVolume(true);
	EXPECT_TRUE(Listener->Events.IsEmpty()) << "already selected: nothing happens, even with notification";
	// Three notifying calls give two events: the first deselects and reports 0, the second finds
	// nothing to deselect, and the selection reports 1. The listener and the action must receive
	// the same sequence.
	Volume->UnSelectUnitVolume(true);
	Volume->UnSelectUnitVolume(true);
	Volume->SelectUnitVolume(true);
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("Volume:0"), TEXT("Volume:1")}));
	EXPECT_EQ(Action->Events, (TArray<FString>{TEXT("Selection:0"), TEXT("Selection:1")}));
	// Deselecting silently leaves the count at 2, while the material parameter and the custom
	// depth still go back.
	Volume->UnSelectUnitVolume(false);
	EXPECT_EQ(Listener->Events.Num(), 2);
	EXPECT_EQ(VolumeScalar(*Volume, TEXT("Selected")), 0.f);
	EXPECT_FALSE(Volume->GetUnitVolumeStaticMesh()->bRenderCustomDepth);
}

// Visibility, actor collision and the action's event move together. Two calls with true followed
// by one with false give exactly two events, "Visibility:1" and "Visibility:0".
TEST_F(FUnitVolumeActorTest, VisibilityCarriesCollisionAndTellsTheActionOfChangesOnly)
{
	AUnitVolumeActor* Volume = Spawn(TEXT("Volume"));
	UTestUnitVolumeAction* Action = NewObject<UTestUnitVolumeAction>(Volume);
	Volume->UnitVolumeAction = Action;
	Volume->SetUnitVolumeVisibility(false);
	EXPECT_TRUE(Action->Events.IsEmpty()) << "hidden already";
	Volume->SetUnitVolumeVisibility(true);
	Volume->SetUnitVolumeVisibility(true);
	EXPECT_TRUE(Volume->GetActorEnableCollision());
	EXPECT_FALSE(Volume->IsHidden());
	Volume->SetUnitVolumeVisibility(false);
	EXPECT_EQ(Action->Events, (TArray<FString>{TEXT("Visibility:1"), TEXT("Visibility:0")}));
	EXPECT_FALSE(Volume->GetActorEnableCollision());
}

// Imitates edits in the details panel: the property is set directly, then the change event is sent
// by hand, because a plain assignment triggers no repaint.
TEST_F(FUnitVolumeActorTest, TheProjectDefaultReplacesAHandSetConfigurationAndTheEditorShowsMissingKeycodes)
{
	AUnitVolumeActor* Volume = Spawn(TEXT("Volume"));
	UUnitVolumeConfig* Own = NewObject<UUnitVolumeConfig>(Volume);
	Volume->UnitVolumeConfiguration = Own;
	Volume->bUseSharedConfig = true;
	// The event must carry the property that was edited. It is looked up by its name in text, so
	// renaming the member also means changing the string here.
	FPropertyChangedEvent Change(AUnitVolumeActor::StaticClass()->FindPropertyByName(TEXT("UnitVolumeConfiguration")));
	FPropertyChangedChainEvent ChainChange({Change.Property}, Change);
	Volume->PostEditChangeChainProperty(ChainChange);
	EXPECT_EQ(Volume->UnitVolumeConfiguration, Config) << "material initialisation always takes the project's default";
	EXPECT_EQ(VolumeColor(*Volume), Config->UnvalidColor) << "no keycode yet";

	// No unit data is given in this test, so the change from the invalid to the available colour
	// comes from the identifier with its keycode alone.
	Volume->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(12, TEXT("tilos-a-0a"));
	FPropertyChangedEvent IdChange(AUnitVolumeActor::StaticClass()->FindPropertyByName(TEXT("UnitVolumeIdentifier")));
	FPropertyChangedChainEvent IdChainChange({IdChange.Property}, IdChange);
	Volume->PostEditChangeChainProperty(IdChainChange);
	EXPECT_EQ(VolumeColor(*Volume), Config->AvailableColor);
}

// The steps build on each other: no cursor, a hidden volume, one too far away, the wrong channel,
// and finally a hit. Each failing step differs from the successful one in a single condition.
TEST_F(FUnitVolumeActorTest, TheCursorPicksOnlyAVisibleVolume)
{
	APlayerController* Controller = GetPlayerController();
	ASSERT_NE(Controller, nullptr);
	// With a viewport of 800 by 600, the mouse position (400, 300) used below is its centre, so
	// the ray follows the direction of view.
	Controller->GetLocalPlayer()->ViewportClient->GetGameViewport()->SetViewportSize(800, 600);
	// A yaw of 90 degrees looks along the positive Y axis, and the volume is placed on that line
	// at the same height, 1000 units ahead.
	AActor* Eye = GetPlayWorld()->SpawnActor<AStaticMeshActor>(FVector(0, 0, 100), FRotator(0, 90, 0));
	Controller->PlayerCameraManager->SetViewTarget(Eye);
	// The camera manager takes over the new view target during a tick. Without it the ray would
	// still start from the previous view.
	Engine.Tick(1.f / 60.f);

	// Converting from the channel's name keeps the test independent of the channel's position in
	// the list of trace types.
	const ETraceTypeQuery UnitVolumeTrace = UEngineTypes::ConvertToTraceType(UCollisionProfile::Get()->ReturnChannelFromName(TEXT("UnitVolume")));
	AUnitVolumeActor* Volume = Spawn(TEXT("Ahead"), FVector(0, 1000, 100));
	// A recognisable value for the output parameter: as long as Picked still equals it, a failed
	// check has written nothing. This volume stays hidden and so cannot be hit itself.
	AUnitVolumeActor* Sentinel = Spawn(TEXT("Sentinel"));
	AUnitVolumeActor* Picked = Sentinel;

	EXPECT_FALSE(AUnitVolumeActor::CheckUnitVolumeUnderCursor(GetPlayWorld(), Picked, UnitVolumeTrace)) << "no cursor over the viewport";
	FSlateApplication::Get().ProcessMouseMoveEvent(FPointerEvent(0, FVector2D(400, 300), FVector2D(0, 0), TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()));
	EXPECT_FALSE(AUnitVolumeActor::CheckUnitVolumeUnderCursor(GetPlayWorld(), Picked, UnitVolumeTrace)) << "hidden, so without collision";
	EXPECT_EQ(Picked, Sentinel);

	Volume->SetUnitVolumeVisibility(true);
	// A reach of 500 ends well before the volume at 1000, although the volume is now visible and
	// has collision.
	EXPECT_FALSE(AUnitVolumeActor::CheckUnitVolumeUnderCursor(GetPlayWorld(), Picked, UnitVolumeTrace, 500.f)) << "out of reach";
	EXPECT_FALSE(AUnitVolumeActor::CheckUnitVolumeUnderCursor(GetPlayWorld(), Picked, TraceTypeQuery1)) << "volumes ignore visibility traces";
	EXPECT_EQ(Picked, Sentinel);
	EXPECT_TRUE(AUnitVolumeActor::CheckUnitVolumeUnderCursor(GetPlayWorld(), Picked, UnitVolumeTrace));
	EXPECT_EQ(Picked, Volume);

	// Another actor in front takes the hit: false, and the output keeps what it held.
	AStaticMeshActor* Wall = GetPlayWorld()->SpawnActor<AStaticMeshActor>(FVector(0, 500, 100), FRotator::ZeroRotator);
	// A static mesh actor has no shape to hit until it gets a mesh, so the wall borrows the
	// volume's.
	Wall->GetStaticMeshComponent()->SetStaticMesh(Volume->UnitVolumeMesh);
	// The project's channel is ignored by default, so the wall has to be told to block it.
	// Otherwise the trace would go through to the volume and return true.
	Wall->GetStaticMeshComponent()->SetCollisionResponseToChannel(UEngineTypes::ConvertToCollisionChannel(UnitVolumeTrace), ECR_Block);
	Picked = Sentinel;
	// The trace runs from Y 0 to Y 2000 and meets the wall at 500 before the volume at 1000. Only
	// the first blocking hit counts, and it is not a volume.
	EXPECT_FALSE(AUnitVolumeActor::LineTraceUnitVolume(GetPlayWorld(), FVector(0, 0, 100), FVector(0, 2000, 100), UnitVolumeTrace, Picked,
		EDrawDebugTrace::None, 0.f));
	EXPECT_EQ(Picked, Sentinel);
}

// The world argument is null here, so there is no player controller to ask for a cursor. The call
// returns false and leaves the output alone.
TEST_F(FUnitVolumeActorTest, WithoutAPlayerTheCursorCheckTracesNothing)
{
	AUnitVolumeActor* Sentinel = Spawn(TEXT("Sentinel"));
	AUnitVolumeActor* Picked = Sentinel;
	EXPECT_FALSE(AUnitVolumeActor::CheckUnitVolumeUnderCursor(nullptr, Picked, TraceTypeQuery1));
	EXPECT_EQ(Picked, Sentinel);
}

// The settings object is shared by the whole process, so its value is saved first and put back
// right after the one call that should see it empty, before any check can end the test.
TEST_F(FUnitVolumeActorTest, WithoutAConfigurationAnyMoreTheVolumeTurnsRed)
{
	AUnitVolumeActor* Volume = Spawn(TEXT("Volume"));
	UQuorvaneProSettings* Settings = GetMutableDefault<UQuorvaneProSettings>();
	const TSoftObjectPtr<UUnitVolumeConfig> Saved = Settings->UnitVolumeConfig;
	Settings->UnitVolumeConfig.Reset();
	// Runs the initialisation again with the emptied setting. It clears the volume's configuration
	// but keeps the dynamic materials made at spawn, so there is still something to paint.
	Volume->InitializedMaterialReference();
	Settings->UnitVolumeConfig = Saved;
	EXPECT_EQ(Volume->UnitVolumeConfiguration, nullptr);
	// Availability 3 is the sold state, which would give SoldColor if a configuration were
	// present.
	FUnitData Sold = UnitWithAvailability(3);
	Volume->SetUnitVolumeSceneData(Sold);
	EXPECT_EQ(VolumeColor(*Volume), FLinearColor(1.f, 0.f, 0.f, 1.f)) << "the materials stay; their colour is the fallback red";
	Volume->Ed_UpdateAssignationVolumeColor();
	EXPECT_EQ(VolumeColor(*Volume), FLinearColor(1.f, 0.f, 0.f, 1.f));
}

namespace
{
	/** A level whose volumes carry their own action objects, as the editor saves them. */
	class FUnitVolumeLevelTest : public FUnitVolumeActorTest
	{
	protected:
		// The base call must stay, as it writes the collision profile that the volumes of the
		// saved map use as well.
		void PrepareProProject() override
		{
			FUnitVolumeActorTest::PrepareProProject();
			WriteContentPackage(TEXT("Maps/L_Volumes"), TEXT(R"json({ "World": { "Actors": [
				{ "Class": "/Script/QuorvanePro.UnitVolumeActor", "Name": "Assigned", "Scale": "(X=2,Y=2,Z=1)",
				  "Properties": { "UnitVolumeIdentifier": { "UnitVolumeID": 7, "UnitVolumeKeycode": "tilos-a-0a" }, "bStartVisible": true,
				                  "UnitVolumeAction": { "Class": "/Script/QuorvaneProTests.TestUnitVolumeAction" } } },
				{ "Class": "/Script/QuorvanePro.UnitVolumeActor", "Name": "Unassigned",
				  "Properties": { "UnitVolumeAction": { "Class": "/Script/QuorvaneProTests.TestUnitVolumeAction" } } }
			] } })json"));
		}

		// Calls the fixture two levels up on purpose: the direct base would already start play
		// without this map.
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			HostEngine::FPlaySessionParams Session;
			Session.LevelPackage = TEXT("/Game/Maps/L_Volumes");
			ASSERT_NE(StartPlay(Session), nullptr);
			Config = GetDefault<UQuorvaneProSettings>()->UnitVolumeConfig.LoadSynchronous();
			ASSERT_NE(Config, nullptr);
		}

		// Returns null when no volume in the play world has the name, so callers check the result
		// before using it.
		AUnitVolumeActor* Find(const TCHAR* Name) const
		{
			for (TActorIterator<AUnitVolumeActor> It(GetPlayWorld()); It; ++It)
			{
				if (It->GetName() == Name)
				{
					return *It;
				}
			}
			return nullptr;
		}
	};
}

TEST_F(FUnitVolumeLevelTest, EachPlacedVolumeOwnsItsActionAndStartsAsItsDesignerSaid)
{
	AUnitVolumeActor* Assigned = Find(TEXT("Assigned"));
	AUnitVolumeActor* Unassigned = Find(TEXT("Unassigned"));
	ASSERT_NE(Assigned, nullptr);
	ASSERT_NE(Unassigned, nullptr);
	UTestUnitVolumeAction* Action = Cast<UTestUnitVolumeAction>(Assigned->UnitVolumeAction);
	ASSERT_NE(Action, nullptr);
	// If both volumes shared one action, the events of one would turn up in the list of the other
	// and the checks below would mean nothing.
	EXPECT_NE(Action, Unassigned->UnitVolumeAction) << "one action object per volume";
	EXPECT_EQ(Action->GetOuter(), Assigned);
	// The map stores the keycode in small letters, so this also shows that identifiers compare
	// without regard to letter case.
	EXPECT_EQ(Assigned->UnitVolumeIdentifier, FUnitVolumeUniqueIdentifier(7, TEXT("TILOS-A-0A")));
	EXPECT_TRUE(Assigned->IsUnitVolumeVisible());
	EXPECT_FALSE(Unassigned->IsUnitVolumeVisible());
	EXPECT_TRUE(Action->Events.IsEmpty()) << "actors are placed shown, so starting visible is no change";
	// This volume leaves bStartVisible unset. It is hidden at begin play, which is a real change
	// and is therefore reported once.
	EXPECT_EQ(Cast<UTestUnitVolumeAction>(Unassigned->UnitVolumeAction)->Events, (TArray<FString>{TEXT("Visibility:0")}));
	// The saved keycode would give the available colour in the editor. In play no unit data has
	// arrived yet, so the invalid colour is right.
	EXPECT_EQ(VolumeColor(*Assigned), Config->UnvalidColor) << "begin play paints the state colour over the editor's";
	Assigned->SetUnitVolumeSceneData(UnitWithAvailability(1));
	EXPECT_EQ(Action->Events.Last(), TEXT("Data:u-1"));
}

namespace
{
	/** The plug-in without its unit-volume configuration asset: the settings' default finds nothing. */
	class FUnitVolumeWithoutConfigurationTest : public FQuorvaneProFixture
	{
	protected:
		// The path must match the asset the settings refer to: removing a file that does not exist
		// is no error, and the configuration would then simply stay in place.
		void PrepareProProject() override
		{
			std::filesystem::remove(GetPluginContentFile(TEXT("Features/UnitVolumeConfiguration/UnitVolumeBaseConfig")).ToStdString());
		}
	};
}

TEST_F(FUnitVolumeWithoutConfigurationTest, AVolumeGetsNoMaterialsAndSaysWhy)
{
	ASSERT_NE(StartPlay(), nullptr);
	// Capturing has to begin before the spawn, because the first warning is written while the
	// volume initialises.
	FLogCapture Log;
	AUnitVolumeActor* Volume = GetPlayWorld()->SpawnActor<AUnitVolumeActor>();
	EXPECT_EQ(Volume->UnitVolumeConfiguration, nullptr);
	EXPECT_EQ(Volume->GetUnitVolumeStaticMesh()->GetMaterial(0), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Warning: Unit Volume Scene | Init Mesh Mat || NOT CONFIG")));
	// Cleared so that the next match can only come from the data call below.
	Log.Clear();
	FUnitData Sold;
	Sold.keycode = TEXT("s");
	Sold.availability = EAvailabilityState::EAS_Sold;
	// The state is stored even though painting is given up, so logic that reads UnitAvailability
	// does not depend on materials.
	Volume->SetUnitVolumeSceneData(Sold);
	EXPECT_EQ(Volume->UnitAvailability, EUnitVolumeAvailability::EHVA_Sold);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogTemp: Warning: Unit Volume Scene | Upd Mesh Mat || NOT MAT REF")));
	Volume->SelectUnitVolume(true);
	EXPECT_TRUE(Volume->IsSelectedUnitVolume()) << "selection still works without materials";
}
