// The spot widget: the spot handed over by the spot itself or by a Blueprint, and the selection asked of it.
#include "QrvScreensTestFixture.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Components/WidgetComponent.h"
#include "Components/TextBlock.h"
#include "Features/InteractSpotPlacement/QrvISPAmenityPoint.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Logging/HostEngineLog.h"
#include "Features/InteractSpotPlacement/QrvISPTypes.h"
#include "Features/InteractSpotPlacement/QrvISPWidgetInterface.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "Spots/QrvISPWidget.h"

namespace
{
	// Play starts with two selectable spots, Pool and Gym, found again by name. Widget is a third
	// party: it has the same Blueprint class as Gym's 3D widget, but SetUp hands it no spot, so
	// each test decides whether and how OnISPConstruct reaches it.
	class FQrvISPWidgetTest : public FQrvScreensFixture
	{
	protected:
		void SetUp() override
		{
			FQrvScreensFixture::SetUp();
			UClass* Class = WidgetClass(TEXT("WBP_SpotWidget"), TEXT("/Script/QuorvaneProUI.QrvISPWidget"), TEXT(R"({ "Class": "TextBlock", "Name": "Title" })"));
			HostEngine::FPlaySessionParams Session;
			// The gym shows the widget Blueprint as its 3D widget; the pool shows none.
			Session.PlaceActors = [Class](UWorld& World) {
				for (const TCHAR* Name : {TEXT("Pool"), TEXT("Gym")})
				{
					FActorSpawnParameters Parameters;
					Parameters.Name = Name;
					AQrvInteractiveSpot* Spot = World.SpawnActor<AQrvInteractiveSpot>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
					Spot->ISPActorProperties = static_cast<int32>(EISPActorProperties::EISPAP_Selectable);
					if (FCString::Strcmp(Name, TEXT("Gym")) == 0)
					{
						// Added with OR, so Gym stays selectable while it also gets a 3D widget.
						Spot->ISPActorProperties |= static_cast<int32>(EISPActorProperties::EISPAP_3DWidget);
						Spot->InstancedPayload = NewObject<UQrvISPPayLoad>(Spot);
						Spot->InstancedPayload->Widget3DClass = FSoftClassPath(Class);
					}
					// Called last, because the flags and the payload's widget class must be in
					// place when the spot sets up its components from them.
					Spot->UpdateUseComponents();
				}
			};
			// A failed assertion here ends SetUp, and GoogleTest then skips the test body, so the
			// tests can use the pointers without checking them.
			ASSERT_NE(StartPlay(Session), nullptr);
			// The callback keeps no pointers, so the spots are looked up in the play world. A spot
			// with a name other than Pool lands in Gym.
			for (TActorIterator<AQrvInteractiveSpot> It(GetPlayWorld()); It; ++It)
			{
				(It->GetName() == TEXT("Pool") ? Pool : Gym) = *It;
			}
			ASSERT_TRUE(Pool && Gym);
			Widget = MakeWidget<UQrvISPWidget>(Class);
			ASSERT_NE(Widget, nullptr);
		}

		AQrvInteractiveSpot* Pool = nullptr;
		AQrvInteractiveSpot* Gym = nullptr;
		UQrvISPWidget* Widget = nullptr;
	};

	// Adds nothing to the base fixture on purpose: the test places its own actor and starts play
	// itself, without Pool and Gym.
	class FQrvAmenityCardTest : public FQrvScreensFixture
	{
	};
}

TEST_F(FQrvISPWidgetTest, WithoutItsSpotTheButtonsDoNothing)
{
	// No OnISPConstruct call came before, so the widget has no spot. Both calls must return
	// without touching a spot in the world.
	Widget->SelectOwnISPSpot();
	Widget->UnSelectOwnISPSpot();
	EXPECT_FALSE(Pool->IsISPSelected());
	EXPECT_FALSE(Gym->IsISPSelected());
}

TEST_F(FQrvISPWidgetTest, TheHandedSpotIsSelectedAndUnselectedAndANoneSpotKeepsIt)
{
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, Pool);
	// The second call passes null after Pool was stored. Pool can be selected below only if null
	// did not overwrite it.
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, nullptr);
	Widget->SelectOwnISPSpot();
	EXPECT_TRUE(Pool->IsISPSelected());
	EXPECT_FALSE(Gym->IsISPSelected());
	Widget->UnSelectOwnISPSpot();
	EXPECT_FALSE(Pool->IsISPSelected());
}

// The test makes no OnISPConstruct call of its own. Own is the instance that Gym's component
// created, so selecting through it works only if the spot passed itself in.
TEST_F(FQrvISPWidgetTest, TheSpotHandsItselfToItsOwnWidget)
{
	UWidgetComponent* Component = Gym->GetWidgetComponent();
	ASSERT_NE(Component, nullptr);
	UQrvISPWidget* Own = Cast<UQrvISPWidget>(Component->GetUserWidgetObject());
	ASSERT_NE(Own, nullptr);
	Own->SelectOwnISPSpot();
	EXPECT_TRUE(Gym->IsISPSelected());
	EXPECT_FALSE(Pool->IsISPSelected());
}

TEST_F(FQrvISPWidgetTest, ABlueprintOverrideStoresTheSpotOnlyThroughItsParent)
{
	bool bCallParent = false;
	// The flag is captured by reference, so setting it later changes what the installed override
	// does without installing another one.
	Override(TEXT("/Game/UI/WBP_SpotWidget.WBP_SpotWidget_C"), TEXT("OnISPConstruct"), [&bCallParent](HostEngine::FBlueprintEventCall& Call) {
		if (bCallParent)
		{
			Call.CallParent();
		}
	});
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, Gym);
	Widget->SelectOwnISPSpot();
	EXPECT_FALSE(Gym->IsISPSelected()) << "an override that skips its parent stores nothing";
	bCallParent = true;
	// The spot has to be handed over again, because the first call ended in the override and left
	// nothing stored.
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, Gym);
	Widget->SelectOwnISPSpot();
	EXPECT_TRUE(Gym->IsISPSelected());
}

TEST_F(FQrvAmenityCardTest, AnAmenityPointWithItsDefaultsShowsTheShippedAmenityCard)
{
	// Created before play starts, so that the lines logged while the card's class loads are
	// captured.
	FLogCapture Log;
	HostEngine::FPlaySessionParams Session;
	Session.PlaceActors = [](UWorld& World) {
		FActorSpawnParameters Parameters;
		Parameters.Name = TEXT("Pool");
		AQrvISPAmenityPoint* Point = World.SpawnActor<AQrvISPAmenityPoint>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
		// Nothing but the two texts is set. The payload, the flags and the widget class come from
		// the actor's defaults, which is what this test is about.
		Point->InstancedPayload->DisplayName = FText::FromString(TEXT("Rooftop pool"));
		Point->InstancedPayload->Description = FText::FromString(TEXT("Open all year"));
	};
	ASSERT_NE(StartPlay(Session), nullptr);
	AQrvISPAmenityPoint* Point = nullptr;
	for (TActorIterator<AQrvISPAmenityPoint> It(GetPlayWorld()); It; ++It)
	{
		Point = *It;
	}
	ASSERT_NE(Point, nullptr);
	ASSERT_NE(Point->GetWidgetComponent(), nullptr);
	UQrvISPWidget* Card = Cast<UQrvISPWidget>(Point->GetWidgetComponent()->GetUserWidgetObject());
	ASSERT_NE(Card, nullptr);
	// The _C suffix names the class generated from the Blueprint asset, not the asset itself.
	EXPECT_EQ(Card->GetClass()->GetPathName(), FString(TEXT("/QuorvanePro/Features/InteractSpotPlacement/Widget/W_ISP_Amenities.W_ISP_Amenities_C")));
	EXPECT_FALSE(Log.ContainsLine(TEXT("LogQuorvanePro: Warning: Error to load widget class")));
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 0);
	EXPECT_EQ(Cast<UTextBlock>(Card->GetWidgetFromName(TEXT("AmenityName")))->GetText().ToString(), FString(TEXT("Rooftop pool")));
	EXPECT_EQ(Cast<UTextBlock>(Card->GetWidgetFromName(TEXT("AmenityDescription")))->GetText().ToString(), FString(TEXT("Open all year")));
	Card->SelectOwnISPSpot();
	EXPECT_TRUE(Point->IsISPSelected()) << "the card's graph keeps its spot through its parent";
}
