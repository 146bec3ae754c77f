// Section cutting: which slot of the shared parameter collection a cut writes, what it writes, and when it takes it back.
#include "Components/BoxComponent.h"
#include "Features/SectionCutting/CuttingSectionComponent.h"
#include "Features/SectionCutting/CuttingSectionScene.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "QuorvaneProTestFixture.h"
#include "UObject/UnrealType.h"

namespace
{
	// What a slot holds when nothing is cut: a position far below the scene and a size of zero. A
	// reset leaves the rotation alone, so Untouched stands for a rotation that no cut has written
	// yet, although its value equals NoSize.
	const FLinearColor FarAway(0.f, 0.f, -1000000.f, 1.f);
	const FLinearColor NoSize(0.f, 0.f, 0.f, 1.f);
	const FLinearColor Untouched(0.f, 0.f, 0.f, 1.f);

	// How one cut is set up before play: the slot it writes, whether it cuts from the start, and
	// whether it follows its actor while ticking.
	struct FCutSpec
	{
		const TCHAR* Name;
		ECuttingSectionID Id;
		bool bStartCut;
		bool bTrack;
	};

	class FCuttingSectionSceneTest : public FQuorvaneProFixture
	{
	protected:
		/** Plays a level with the given cuts placed at (100, 200, 300), yaw 90. */
		UWorld* PlayWith(TArray<FCutSpec> Cuts)
		{
			HostEngine::FPlaySessionParams Session;
			// The settings are put on each cut while the level is being filled, so they are in
			// place when play begins and the cut decides whether to write or reset its slot.
			// Placed keeps the order of the specs, and the tests index it that way.
			Session.PlaceActors = [this, Cuts](UWorld& World)
			{
				for (const FCutSpec& Spec : Cuts)
				{
					FActorSpawnParameters Parameters;
					Parameters.Name = Spec.Name;
					ACuttingSectionScene* Cut = World.SpawnActor<ACuttingSectionScene>(FVector(100.0, 200.0, 300.0), FRotator(0.0, 90.0, 0.0), Parameters);
					Cut->CuttingSectionId = Spec.Id;
					Cut->bStartCut = Spec.bStartCut;
					Cut->bTrackTickPosition = Spec.bTrack;
					Placed.Add(Cut);
				}
			};
			return StartPlay(Session);
		}

		FLinearColor Read(const FString& Name) const
		{
			// All cuts share one collection, so the first placed cut can supply it for every slot.
			// That cut must still exist and still have its collection when a test reads.
			const ACuttingSectionScene* Any = Placed.Num() ? Placed[0] : nullptr;
			return UKismetMaterialLibrary::GetVectorParameterValue(GetPlayWorld(), Any ? Any->CuttingSectionCollection.Get() : nullptr, FName(*Name));
		}

		// The slot number is the suffix of the three parameter names, so slot 4 is
		// CutOffPosition4, CutOffExtend4 and CutOffRot4.
		void ExpectSlot(int32 Slot, const FLinearColor& Position, const FLinearColor& Extend, const FLinearColor& Rotation) const
		{
			SCOPED_TRACE(FString::Printf(TEXT("slot %d"), Slot).ToStdString());
			EXPECT_EQ(Read(FString::Printf(TEXT("CutOffPosition%d"), Slot)), Position);
			EXPECT_EQ(Read(FString::Printf(TEXT("CutOffExtend%d"), Slot)), Extend);
			EXPECT_EQ(Read(FString::Printf(TEXT("CutOffRot%d"), Slot)), Rotation);
		}

		TArray<ACuttingSectionScene*> Placed;
	};
}

TEST_F(FCuttingSectionSceneTest, ANewCutCarriesItsBoxAndTheSettingsCollection)
{
	ASSERT_NE(PlayWith({{TEXT("Cut"), ECuttingSectionID::ESCI_Section1, false, false}}), nullptr);
	ACuttingSectionScene* Cut = Placed[0];
	ASSERT_NE(Cut->CuttingSectionCollection, nullptr);
	EXPECT_EQ(Cut->CuttingSectionCollection->VectorParameters.Num(), 21) << "three vectors for each of seven slots";
	ASSERT_NE(Cut->BoxComponent, nullptr);
	EXPECT_EQ(Cut->BoxComponent->GetName(), FString(TEXT("BoxDisplay")));
	// A box extent is half the size: 250 here becomes 500 on each axis in the slot.
	EXPECT_EQ(Cut->BoxComponent->GetUnscaledBoxExtent(), FVector(250.0, 250.0, 250.0));
	EXPECT_EQ(Cut->BoxComponent->ShapeColor, FColor::Purple);
	EXPECT_TRUE(Cut->BoxComponent->bHiddenInGame);
	EXPECT_EQ(Cut->GetActorTickInterval(), 0.1f);

	// Read from the class default object, so these are the values a newly added component starts
	// with.
	const UCuttingSectionComponent* Component = GetDefault<UCuttingSectionComponent>();
	EXPECT_EQ(Component->CuttingSectionCollection, nullptr) << "the component only carries settings";
	EXPECT_EQ(Component->ExtendCuttingBox, FVector::ZeroVector);
}

TEST_F(FCuttingSectionSceneTest, EachSlotWritesItsOwnParametersWhenItStartsCutting)
{
	const struct
	{
		ECuttingSectionID Id;
		int32 Slot;
	} Cases[] = {{ECuttingSectionID::ESCI_Section1, 1}, {ECuttingSectionID::ESCI_Section4, 4}, {ECuttingSectionID::ESCI_Section7, 7}};
	ASSERT_NE(PlayWith({{TEXT("One"), Cases[0].Id, true, false}, {TEXT("Four"), Cases[1].Id, true, false}, {TEXT("Seven"), Cases[2].Id, true, false}}), nullptr);
	for (const auto& Case : Cases)
	{
		// Full size, and the rotation in turns (yaw 90 is a quarter).
		ExpectSlot(Case.Slot, FLinearColor(100.f, 200.f, 300.f, 1.f), FLinearColor(500.f, 500.f, 500.f, 1.f), FLinearColor(0.f, 0.f, 0.25f, 1.f));
		// The pointer difference is the index of the case, which is also the index in Placed
		// because the cuts were spawned in the order of the cases.
		EXPECT_TRUE(Placed[&Case - Cases]->IsCuttingSectionActive());
	}
	// No cut was given slot 2, so writing the others must not spill into it.
	ExpectSlot(2, FarAway, NoSize, Untouched);
}

TEST_F(FCuttingSectionSceneTest, ACutThatDoesNotStartResetsItsSlotAndDoesNotTick)
{
	// The second cut asks for tracking but does not start cutting. Tracking alone must not switch
	// its tick on.
	ASSERT_NE(PlayWith({{TEXT("Idle"), ECuttingSectionID::ESCI_Section2, false, false}, {TEXT("Tracked"), ECuttingSectionID::ESCI_Section3, false, true}}), nullptr);
	for (ACuttingSectionScene* Cut : Placed)
	{
		SCOPED_TRACE(Cut->GetName().ToStdString());
		EXPECT_FALSE(Cut->IsActorTickEnabled());
		EXPECT_FALSE(Cut->IsCuttingSectionActive());
	}
	ExpectSlot(2, FarAway, NoSize, Untouched);
}

TEST_F(FCuttingSectionSceneTest, ATrackedCutFollowsItsActorAtItsTickInterval)
{
	ASSERT_NE(PlayWith({{TEXT("Tracked"), ECuttingSectionID::ESCI_Section1, true, true}}), nullptr);
	ACuttingSectionScene* Cut = Placed[0];
	EXPECT_TRUE(Cut->IsActorTickEnabled());
	Cut->SetActorLocation(FVector(0.0, 0.0, 50.0));
	// With a tick interval of 0.1 s, 0.25 s leaves room for at least two ticks, so the new
	// position has to have reached the slot.
	Engine.RunFor(0.25f, 0.05f);
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FLinearColor(0.f, 0.f, 50.f, 1.f));

	Cut->StopCuttingTrackPosition();
	// Moves the actor while tracking is paused. The slot stays at 50 until tracking resumes, and
	// then takes the place the actor has by that time, without another move.
	Cut->SetActorLocation(FVector(7.0, 7.0, 7.0));
	Engine.RunFor(0.25f, 0.05f);
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FLinearColor(0.f, 0.f, 50.f, 1.f)) << "no longer tracked";

	Cut->ResumeCuttingTrackPosition();
	Engine.RunFor(0.25f, 0.05f);
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FLinearColor(7.f, 7.f, 7.f, 1.f));
}

TEST_F(FCuttingSectionSceneTest, RunTimeControlsWriteAndTakeBackTheSlot)
{
	ASSERT_NE(PlayWith({{TEXT("A"), ECuttingSectionID::ESCI_Section1, false, false}, {TEXT("B"), ECuttingSectionID::ESCI_Section2, false, false}}), nullptr);
	ACuttingSectionScene* Cut = Placed[0];

	// The first argument turns the cut on, the second its tracking, which is why the actor ticks
	// from here on.
	Cut->SetActiveCuttingSection(true, true);
	EXPECT_TRUE(Cut->IsActorTickEnabled());
	ExpectSlot(1, FLinearColor(100.f, 200.f, 300.f, 1.f), FLinearColor(500.f, 500.f, 500.f, 1.f), FLinearColor(0.f, 0.f, 0.25f, 1.f));

	// The extent changes the box at once, and the slot only with the editor flag and bUpdateAll.
	Cut->SetCuttingExtends(FVector(10.0, 20.0, 30.0), true);
	EXPECT_EQ(Cut->BoxComponent->GetUnscaledBoxExtent(), FVector(10.0, 20.0, 30.0));
	EXPECT_EQ(Read(TEXT("CutOffExtend1")), FLinearColor(500.f, 500.f, 500.f, 1.f));
	Cut->bEditorUpdateCuttingVolume = true;
	// The same extent is given again, so this write depends on the flag and not on a changed
	// value. Half sizes 10, 20, 30 arrive as full sizes 20, 40, 60.
	Cut->SetCuttingExtends(FVector(10.0, 20.0, 30.0), true);
	EXPECT_EQ(Read(TEXT("CutOffExtend1")), FLinearColor(20.f, 40.f, 60.f, 1.f));
	Cut->bEditorUpdateCuttingVolume = false;

	// Off: position and size go back, the rotation keeps its last value.
	Cut->SetActiveCuttingSection(false, false);
	EXPECT_FALSE(Cut->IsActorTickEnabled());
	ExpectSlot(1, FarAway, NoSize, FLinearColor(0.f, 0.f, 0.25f, 1.f));

	// Works on the cuts of the whole level, so slot 2 is written for the first time although its
	// own cut was never addressed. Switching off resets both slots but leaves their rotations at a
	// quarter turn.
	ACuttingSectionScene::SetLevelCuttingSectionActors(GetPlayWorld(), true);
	ExpectSlot(2, FLinearColor(100.f, 200.f, 300.f, 1.f), FLinearColor(500.f, 500.f, 500.f, 1.f), FLinearColor(0.f, 0.f, 0.25f, 1.f));
	ACuttingSectionScene::SetLevelCuttingSectionActors(GetPlayWorld(), false);
	ExpectSlot(1, FarAway, NoSize, FLinearColor(0.f, 0.f, 0.25f, 1.f));
	ExpectSlot(2, FarAway, NoSize, FLinearColor(0.f, 0.f, 0.25f, 1.f));
}

TEST_F(FCuttingSectionSceneTest, ChangingTheSlotInTheEditorMovesTheCutButAtRunTimeLeavesTheOldSlotWritten)
{
	ASSERT_NE(PlayWith({{TEXT("Editor"), ECuttingSectionID::ESCI_Section1, true, false}, {TEXT("Runtime"), ECuttingSectionID::ESCI_Section3, true, false}}), nullptr);
	const FLinearColor Box(100.f, 200.f, 300.f, 1.f);

	ACuttingSectionScene* Edited = Placed[0];
	Edited->bEditorUpdateCuttingVolume = true;
	FProperty* IdProperty = ACuttingSectionScene::StaticClass()->FindPropertyByName(TEXT("CuttingSectionId"));
	ASSERT_NE(IdProperty, nullptr);
	// Follows the order of an edit in the details panel: the first call comes while the old id is
	// still set, the second once the new one is in place. Slot 1 is then reset and slot 5 takes
	// over the box.
	Edited->PreEditChange(IdProperty);
	Edited->CuttingSectionId = ECuttingSectionID::ESCI_Section5;
	FPropertyChangedEvent Event(IdProperty);
	Edited->PostEditChangeProperty(Event);
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FarAway);
	EXPECT_EQ(Read(TEXT("CutOffPosition5")), Box);

	ACuttingSectionScene* Runtime = Placed[1];
	// The setter alone does not carry the cut over: slot 3 stays written, slot 6 is reset, and the
	// cut no longer counts as active. Code that changes slots during play has to allow for this.
	Runtime->SetCuttingSectionId(ECuttingSectionID::ESCI_Section6);
	EXPECT_EQ(Read(TEXT("CutOffPosition3")), Box) << "the old slot keeps what was written";
	EXPECT_EQ(Read(TEXT("CutOffPosition6")), FarAway) << "an active cut without the editor flag resets the new slot";
	EXPECT_FALSE(Runtime->IsCuttingSectionActive());
}

TEST_F(FCuttingSectionSceneTest, EditingTheBoxAndItsVisibility)
{
	ASSERT_NE(PlayWith({{TEXT("Cut"), ECuttingSectionID::ESCI_Section1, false, false}}), nullptr);
	ACuttingSectionScene* Cut = Placed[0];
	UClass* Class = ACuttingSectionScene::StaticClass();

	Cut->bDebugBox = false;
	// The handler acts on the property named in the event, so each edit here sets the value first
	// and then reports that property.
	FPropertyChangedEvent DebugEvent(Class->FindPropertyByName(TEXT("bDebugBox")));
	Cut->PostEditChangeProperty(DebugEvent);
	EXPECT_FALSE(Cut->BoxComponent->IsVisible());

	Cut->ExtendCuttingBox = FVector(1.0, 2.0, 3.0);
	FPropertyChangedEvent ExtendEvent(Class->FindPropertyByName(TEXT("ExtendCuttingBox")));
	Cut->PostEditChangeProperty(ExtendEvent);
	EXPECT_EQ(Cut->BoxComponent->GetUnscaledBoxExtent(), FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FarAway) << "without the editor flag nothing is written";

	// This cut was never started, so the flag alone lets an editor move write the slot. The box
	// edited above goes with it, 1, 2, 3 becoming 2, 4, 6.
	Cut->bEditorUpdateCuttingVolume = true;
	Cut->SetActorLocation(FVector(5.0, 5.0, 5.0));
	Cut->PostEditMove(true);
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FLinearColor(5.f, 5.f, 5.f, 1.f));
	EXPECT_EQ(Read(TEXT("CutOffExtend1")), FLinearColor(2.f, 4.f, 6.f, 1.f));
}

TEST_F(FCuttingSectionSceneTest, DestroyingAnActiveCutResetsItsSlot)
{
	ASSERT_NE(PlayWith({{TEXT("Keep"), ECuttingSectionID::ESCI_Section1, true, false}, {TEXT("Gone"), ECuttingSectionID::ESCI_Section2, true, false}}), nullptr);
	// The second cut is destroyed and not the first, because Read takes the collection from
	// Placed[0]. Slot 1 shows that only the slot of the destroyed cut is reset.
	GetPlayWorld()->DestroyActor(Placed[1]);
	ExpectSlot(2, FarAway, NoSize, FLinearColor(0.f, 0.f, 0.25f, 1.f));
	EXPECT_EQ(Read(TEXT("CutOffPosition1")), FLinearColor(100.f, 200.f, 300.f, 1.f));
}

TEST_F(FCuttingSectionSceneTest, WithoutACollectionNothingIsWrittenAndTheCutStillWorks)
{
	ASSERT_NE(PlayWith({{TEXT("Cut"), ECuttingSectionID::ESCI_Section1, false, false}}), nullptr);
	ACuttingSectionScene* Cut = Placed[0];
	// Fetched while the cut still names its collection; after it is cleared there would be no way
	// to reach the instance through the cut.
	UMaterialParameterCollectionInstance* Instance = GetPlayWorld()->GetParameterCollectionInstance(Cut->CuttingSectionCollection);
	// Play has already written to the collection, so the count is compared with this starting
	// value. Counting also catches a write that repeats the value already there, which reading the
	// slot would miss.
	const int32 Writes = Instance->GetWriteCount();
	Cut->CuttingSectionCollection = nullptr;
	Cut->SetActiveCuttingSection(true, true);
	Cut->ResetParameters();
	Engine.RunFor(0.2f, 0.05f);
	EXPECT_EQ(Instance->GetWriteCount(), Writes);
	// Activation was asked for but had nothing to write to, so the cut does not report itself as
	// active.
	EXPECT_FALSE(Cut->IsCuttingSectionActive());
}
