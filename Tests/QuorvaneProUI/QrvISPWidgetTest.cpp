// The spot widget: the spot handed over by the spot itself or by a Blueprint, and the selection asked of it.
#include "QrvScreensTestFixture.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Components/WidgetComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvISPTypes.h"
#include "Features/InteractSpotPlacement/QrvISPWidgetInterface.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "Spots/QrvISPWidget.h"

namespace
{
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
						Spot->ISPActorProperties |= static_cast<int32>(EISPActorProperties::EISPAP_3DWidget);
						Spot->InstancedPayload = NewObject<UQrvISPPayLoad>(Spot);
						Spot->InstancedPayload->Widget3DClass = FSoftClassPath(Class);
					}
					Spot->UpdateUseComponents();
				}
			};
			ASSERT_NE(StartPlay(Session), nullptr);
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
}

TEST_F(FQrvISPWidgetTest, WithoutItsSpotTheButtonsDoNothing)
{
	Widget->SelectOwnISPSpot();
	Widget->UnSelectOwnISPSpot();
	EXPECT_FALSE(Pool->IsISPSelected());
	EXPECT_FALSE(Gym->IsISPSelected());
}

TEST_F(FQrvISPWidgetTest, TheHandedSpotIsSelectedAndUnselectedAndANoneSpotKeepsIt)
{
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, Pool);
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, nullptr);
	Widget->SelectOwnISPSpot();
	EXPECT_TRUE(Pool->IsISPSelected());
	EXPECT_FALSE(Gym->IsISPSelected());
	Widget->UnSelectOwnISPSpot();
	EXPECT_FALSE(Pool->IsISPSelected());
}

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
	IQrvISPWidgetInterface::Execute_OnISPConstruct(Widget, Gym);
	Widget->SelectOwnISPSpot();
	EXPECT_TRUE(Gym->IsISPSelected());
}
