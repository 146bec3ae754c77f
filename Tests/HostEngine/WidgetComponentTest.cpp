// The widget component: the user widget it creates when it begins play and again when its class changes in play,
// and the size it is drawn at.
#include "Components/WidgetComponent.h"
#include "GameFramework/Actor.h"
#include "PlaySessionFixture.h"
#include "WidgetTestTypes.h"

#include <gtest/gtest.h>

using FWidgetComponentTest = FPlaySessionFixture;

TEST_F(FWidgetComponentTest, TheComponentHoldsAWidgetOfItsClassFromBeginPlay)
{
	ASSERT_NE(StartPlay(), nullptr);
	AActor* Actor = GetPlayWorld()->SpawnActor<AActor>();
	// The class is set before registration, so the component has one to create its widget from
	// when it enters play.
	UWidgetComponent* Component = NewObject<UWidgetComponent>(Actor, TEXT("Marker"));
	Component->SetWidgetClass(UWidgetTestEntry::StaticClass());
	EXPECT_EQ(Component->GetUserWidgetObject(), nullptr) << "not in play yet";
	// The owner is already in play, so registering the component also begins play for it, and that
	// creates the widget.
	Component->RegisterComponent();
	UUserWidget* First = Component->GetUserWidgetObject();
	ASSERT_NE(First, nullptr);
	EXPECT_TRUE(First->IsA<UWidgetTestEntry>());

	Component->SetWidgetClass(UWidgetTestEntry::StaticClass());
	EXPECT_EQ(Component->GetUserWidgetObject(), First) << "the same class keeps the widget";
	// Clearing the class drops the widget at once, so setting the same class again has to build
	// another instead of returning First.
	Component->SetWidgetClass(nullptr);
	EXPECT_EQ(Component->GetUserWidgetObject(), nullptr);
	Component->SetWidgetClass(UWidgetTestEntry::StaticClass());
	ASSERT_NE(Component->GetUserWidgetObject(), nullptr);
	EXPECT_NE(Component->GetUserWidgetObject(), First) << "a new widget for the class set in play";

	// Fractions are cut off, not rounded: 185.7 becomes 185, where rounding would give 186.
	Component->SetDrawSize(FVector2D(185.7, 70.2));
	EXPECT_EQ(Component->GetDrawSize(), FVector2D(185.0, 70.0)) << "whole pixels";
	EXPECT_EQ(Component->GetWidgetSpace(), EWidgetSpace::World);
	EXPECT_FALSE(Component->GetDrawAtDesiredSize());
}
