// The spot subsystem: registration, single and multi-selection with their order of events, the visitor's pawn
// put back when the selection ends, the visitor's location, and showing spots by tag.
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvISPWorldSubsystem.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "QuorvaneProTags.h"
#include "QuorvaneProTestFixture.h"
#include "SpotPropertyFlags.h"
#include "SpotTestTypes.h"

namespace
{
	// Plays a level with three recording spots, a possessed pawn at Home and a recorder on both of
	// the subsystem's delegates. Spots and recorder write to the same log, so one array comparison
	// checks which events came and in what order.
	class FISPWorldSubsystemTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			// The log outlives a single test, so lines left by an earlier one have to go before
			// play starts.
			SpotEventLog().Reset();
			HostEngine::FPlaySessionParams Session;
			Session.PlaceActors = [](UWorld& World)
			{
				// The spawn order matters: A, B and C are picked by index from the registered
				// spots further down.
				for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C")})
				{
					FActorSpawnParameters Parameters;
					Parameters.Name = Name;
					ARecordingSpot* Spot = World.SpawnActor<ARecordingSpot>(Parameters);
					Spot->ISPActorProperties = Selectable;
					Spot->bStartVisible = true;
					if (FCString::Strcmp(Name, TEXT("C")) == 0)
					{
						Spot->InstancedPayload = nullptr;   // C plays without a payload
					}
				}
			};
			// A failed assertion here skips the test body but still runs TearDown, which is why
			// TearDown checks Recorder for null.
			ASSERT_NE(StartPlay(Session), nullptr);
			Pawn = GetPlayWorld()->SpawnActor<ACharacter>(Home, FRotator::ZeroRotator);
			GetPlayerController()->Possess(Pawn);
			// Set after Possess, so that possession can't replace it. The yaw of 30 differs from
			// the pawn's own zero rotation, so a restored view can't be mistaken for the pawn's
			// facing.
			GetPlayerController()->SetControlRotation(HomeView);
			Subsystem = UQrvISPWorldSubsystem::Get(GetPlayWorld());
			ASSERT_NE(Subsystem, nullptr);
			A = Subsystem->GetISPActors()[0];
			B = Subsystem->GetISPActors()[1];
			C = Subsystem->GetISPActors()[2];
			Recorder = NewObject<USpotSubsystemRecorder>();
			// A plain C++ fixture pointer does not keep a UObject alive, and dynamic delegates
			// hold their targets weakly. Rooting keeps the recorder until TearDown unroots it.
			Recorder->AddToRoot();
			Subsystem->OnISPSelectionChanged.AddDynamic(Recorder, &USpotSubsystemRecorder::SelectionChanged);
			Subsystem->OnISPPlayerLocationChanged.AddDynamic(Recorder, &USpotSubsystemRecorder::PlayerLocationChanged);
		}

		void TearDown() override
		{
			if (Recorder)
			{
				Recorder->RemoveFromRoot();
			}
			FQuorvaneProFixture::TearDown();
		}

		/** Moves the visitor away, as a focus would. */
		void WalkAway()
		{
			Pawn->SetActorLocation(FVector(900.0, 900.0, 0.0));
			GetPlayerController()->SetControlRotation(FRotator(-10.0, 45.0, 0.0));
		}

		// Hands back the lines logged since the last call and empties the log, so each expectation
		// covers only the steps just before it. The copy has to be made before the reset.
		TArray<FString> TakeLog()
		{
			TArray<FString> Log = SpotEventLog();
			SpotEventLog().Reset();
			return Log;
		}

		const FVector Home = FVector(100.0, 200.0, 90.0);
		const FRotator HomeView = FRotator(0.0, 30.0, 0.0);
		UQrvISPWorldSubsystem* Subsystem = nullptr;
		USpotSubsystemRecorder* Recorder = nullptr;
		ACharacter* Pawn = nullptr;
		AQrvInteractiveSpot* A = nullptr;
		AQrvInteractiveSpot* B = nullptr;
		AQrvInteractiveSpot* C = nullptr;
	};
}

TEST_F(FISPWorldSubsystemTest, RegistersThePlacedSpotsOnlyAndLogsItsLife)
{
	EXPECT_EQ(Subsystem->GetISPActors().Num(), 3);
	// Play is already running here, unlike for the three spots spawned in PlaceActors, so the
	// count has to stay at 3.
	GetPlayWorld()->SpawnActor<ARecordingSpot>();
	EXPECT_EQ(Subsystem->GetISPActors().Num(), 3) << "a spot spawned during play is not registered";
	EXPECT_EQ(UQrvISPWorldSubsystem::Get(nullptr), nullptr);
}

TEST_F(FISPWorldSubsystemTest, SingleSelectionReplacesThePreviousSpotBeforeTheNewOneIsSelected)
{
	Subsystem->SelectISP(A);
	EXPECT_EQ(TakeLog(), TArray<FString>({TEXT("A selected 1"), TEXT("selection [A]")}));
	// Moving between the two selections separates the two possible saved places: if selecting B
	// saved again, the pawn would end at (900, 900, 0) instead of Home.
	WalkAway();
	Subsystem->SelectISP(B);
	// The old spot is released before the new one is selected, and listeners hear once, with the
	// final selection; no empty selection is announced in between.
	EXPECT_EQ(TakeLog(), TArray<FString>({TEXT("A selected 0"), TEXT("B selected 1"), TEXT("selection [B]")}));
	EXPECT_FALSE(A->IsISPSelected());
	EXPECT_TRUE(B->IsISPSelected());

	Subsystem->SelectISP(B);
	// Null is ignored and does not clear the selection: B still reports its unselection below.
	Subsystem->SelectISP(nullptr);
	EXPECT_TRUE(TakeLog().IsEmpty()) << "selecting the selected spot changes nothing";

	// The transform was saved when A was selected, not when B replaced it.
	Subsystem->UnSelectISP(B);
	EXPECT_EQ(Pawn->GetActorLocation(), Home);
	EXPECT_EQ(GetPlayerController()->GetControlRotation(), HomeView);
	EXPECT_EQ(TakeLog(), TArray<FString>({TEXT("B selected 0"), TEXT("selection []")}));
}

TEST_F(FISPWorldSubsystemTest, BackToSingleSelectionOnlyTheFirstOfAMultipleSelectionIsReplaced)
{
	Subsystem->SetMultiSelection(true);
	Subsystem->SelectISP(A);
	Subsystem->SelectISP(B);
	// Selecting A again adds no duplicate and doesn't move it, so the order stays A, B.
	Subsystem->SelectISP(A);
	EXPECT_EQ(Subsystem->GetISPSelectionActors(), TArray<AQrvInteractiveSpot*>({A, B}));
	Subsystem->SetMultiSelection(false);
	EXPECT_EQ(Subsystem->GetISPSelectionActors(), TArray<AQrvInteractiveSpot*>({A, B})) << "switching mode keeps the selection";
	Subsystem->SelectISP(C);
	// C takes over index 0, where A stood, and B keeps its place and stays selected. Single mode
	// therefore does not guarantee a selection of one spot if several were selected before the
	// switch.
	EXPECT_EQ(Subsystem->GetISPSelectionActors(), TArray<AQrvInteractiveSpot*>({C, B}));
	EXPECT_FALSE(A->IsISPSelected());
	EXPECT_TRUE(B->IsISPSelected());
	EXPECT_TRUE(C->IsISPSelected());
}

TEST_F(FISPWorldSubsystemTest, ThePawnGoesBackOnlyWhenTheLastSpotIsUnselected)
{
	Subsystem->SetMultiSelection(true);
	Subsystem->SelectISP(A);
	Subsystem->SelectISP(B);
	WalkAway();
	// B is still selected, so the pawn must stay where it walked to.
	Subsystem->UnSelectISP(A);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(900.0, 900.0, 0.0));
	Subsystem->UnSelectISP(C);   // not selected: ignored
	Subsystem->UnSelectISP(B);
	EXPECT_EQ(Pawn->GetActorLocation(), Home);
	EXPECT_EQ(GetPlayerController()->GetControlRotation(), HomeView);
}

TEST_F(FISPWorldSubsystemTest, ClearingTellsTheListenersEvenWithNothingSelectedAndOnlyThenLeavesThePawn)
{
	WalkAway();
	// With nothing selected no transform has been saved: the listeners get their empty selection,
	// and the pawn is left alone.
	Subsystem->ClearISPSelection();
	EXPECT_EQ(TakeLog(), TArray<FString>({TEXT("selection []")}));
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(900.0, 900.0, 0.0));

	Subsystem->SetMultiSelection(true);
	Subsystem->SelectISP(B);
	Subsystem->SelectISP(A);
	TakeLog();
	// The third position tells the saved place from the current one: the pawn stood at (900, 900,
	// 0) when B, the first spot, was selected.
	Pawn->SetActorLocation(FVector(-5.0, -5.0, 0.0));
	Subsystem->ClearISPSelection();
	// Spots are released in the order of their selection, B before A, and a single broadcast
	// follows once all are out.
	EXPECT_EQ(TakeLog(), TArray<FString>({TEXT("B selected 0"), TEXT("A selected 0"), TEXT("selection []")}));
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(900.0, 900.0, 0.0)) << "back where it stood when B was selected";
}

TEST_F(FISPWorldSubsystemTest, ThePlayerLocationChangesOnlyForTheStoredSpot)
{
	Subsystem->SetISPPlayerLocation(A);
	Subsystem->SetISPPlayerLocation(A);
	Subsystem->SetISPPlayerLocation(B);   // entering B while in A replaces A
	Subsystem->PlayerLeaveLocationISP(A);
	Subsystem->PlayerLeaveLocationISP(B);
	Subsystem->PlayerLeaveLocationISP(B);
	// Six calls give three lines: the second entry into A, the leave of A while B is stored and
	// the second leave of B are all silent.
	EXPECT_EQ(TakeLog(), TArray<FString>({TEXT("location A"), TEXT("location B"), TEXT("location none")}));
}

TEST_F(FISPWorldSubsystemTest, VisibilityByFilterTestsTheChosenTagWithItsParents)
{
	UISPAmenities* Amenity = NewObject<UISPAmenities>(A);
	Amenity->PayloadID = TAG_QuorvaneISPNearby;   // an identifier from another group, to tell the filters apart
	A->SetPayload(Amenity);
	B->SetPayload(NewObject<UISPNearby>(B));
	C->ISPGroup = TAG_QuorvaneISPPOI;
	const FGameplayTagContainer Parent(FGameplayTag::RequestGameplayTag(FName(TEXT("Quorvane.ISP"))));
	const FGameplayTagContainer Nearby(TAG_QuorvaneISPNearby);

	struct FCase
	{
		const TCHAR* Name;
		FGameplayTagContainer Tags;
		EISPFilterType Type;
		bool bHiddenA;
		bool bHiddenB;
		bool bHiddenC;
	};
	// A parent tag matches the tags below it, so the first row hides all three spots. The last two
	// rows use the same tag on different fields: A carries it only as payload identifier, B only
	// as payload group, so they swap places.
	const FCase Cases[] = {
		{TEXT("group by parent"), Parent, EISPFilterType::EFT_ISPGroup, true, true, true},
		{TEXT("payload group by parent"), Parent, EISPFilterType::EFT_PayloadGroup, true, true, false},   // C has no payload
		{TEXT("payload group nearby"), Nearby, EISPFilterType::EFT_PayloadGroup, false, true, false},
		{TEXT("payload id nearby"), Nearby, EISPFilterType::EFT_PayloadTag, true, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Showing everything first undoes the previous row. The filter call with false then hides
		// the matching spots and leaves the others as they are.
		Subsystem->VisibilityAllISPActor(true);
		Subsystem->VisibilityISPByFilter(Case.Tags, false, Case.Type);
		EXPECT_EQ(A->IsHidden(), Case.bHiddenA);
		EXPECT_EQ(B->IsHidden(), Case.bHiddenB);
		EXPECT_EQ(C->IsHidden(), Case.bHiddenC);
	}
	EXPECT_EQ(Subsystem->GetISPActorsByGroup(FGameplayTagContainer(TAG_QuorvaneISPPOI)), TArray<AQrvInteractiveSpot*>({C}));
	EXPECT_EQ(Subsystem->GetISPActorsByGroup(Parent).Num(), 3);
}

TEST_F(FISPWorldSubsystemTest, FocusableSwitchesOnlyTheBit)
{
	Subsystem->SetAllISPFocusable(true);
	EXPECT_EQ(A->ISPActorProperties, Selectable | static_cast<int32>(EISPActorProperties::EISPAP_Focus));
	// Setting the bit creates no component by itself; selecting such a spot must still work.
	EXPECT_EQ(A->GetFocusInteractComponent(), nullptr);
	Subsystem->SelectISP(A);   // selected, but with no component nothing focuses
	EXPECT_TRUE(A->IsISPSelected());
	Subsystem->SetAllISPFocusable(false);
	// Clearing takes out the focus bit alone, so the properties are back at Selectable.
	EXPECT_EQ(C->ISPActorProperties, Selectable);
}
