// The button widget and the button bar as a Blueprint builds them: a bar of three button widgets (and a text that is
// not one) in its "ButtonsContainer", clicked with the pointer; what the members relay and the bar reports, in order.
#include "QuorvaneProUITestFixture.h"
#include "QuorvaneProUITestTypes.h"
#include "QrvButtonOnScreen.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "HostEngineBlueprintEvents.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QuorvaneButtonGroupSelectionUW.h"
#include "Widgets/QuorvaneButtonUW.h"

namespace
{
	// The names SelectableButton and HoverAnimation have to match the members the tests read on
	// the native class. No unhover animation is listed, which gives the tests an optional one that
	// stays null.
	const TCHAR* const ButtonWidgetPackage = TEXT(R"({ "Blueprint": {
		"ParentClass": "/Script/QuorvaneProUI.QuorvaneButtonUW",
		"DesignerTree": {
			"Root": { "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "SelectableButton" },
			"Animations": [ { "Name": "HoverAnimation", "Length": 0.25 } ]
		} } })");

	FString MemberNode(const TCHAR* Id, const TCHAR* Mode, bool bStartSelected)
	{
		// The Id is used twice: "A" gives the widget name MemberA, which MakeBar looks up, and the
		// ButtonID that the trace prints. The class path has to be that of the package SetUp
		// writes.
		return FString::Printf(TEXT(R"({ "Class": "/Game/UI/WBP_TestButton.WBP_TestButton_C", "Name": "Member%s",
			"Properties": { "ButtonID": "%s", "ButtonSelectionMode": "%s", "bStartSelected": %s } })"),
			Id, Id, Mode, bStartSelected ? TEXT("true") : TEXT("false"));
	}

	/** Members A, B (then a text) and C of the given mode in the container; D, nested deeper, is not a direct child. */
	FString BarPackage(const TCHAR* Mode, bool bCStartsSelected)
	{
		// The placeholders are filled in the order A, B, C, D, so the caption stands between B and
		// C. C therefore has index 2 among the buttons, though it is the container's fourth child.
		return FString::Printf(TEXT(R"({ "Blueprint": {
			"ParentClass": "/Script/QuorvaneProUI.QuorvaneButtonGroupSelectionUW",
			"DesignerTree": { "Root": { "Class": "VerticalBox", "Name": "Column", "Children": [
				{ "Class": "HorizontalBox", "Name": "ButtonsContainer", "Children": [ %s, %s,
					{ "Class": "/Script/QuorvaneProUI.QrvText", "Name": "Caption" }, %s,
					{ "Class": "HorizontalBox", "Name": "Nested", "Children": [ %s ] } ] } ] } } } })"),
			*MemberNode(TEXT("A"), Mode, false), *MemberNode(TEXT("B"), Mode, false), *MemberNode(TEXT("C"), Mode, bCStartsSelected),
			*MemberNode(TEXT("D"), Mode, false));
	}

	class FQuorvaneButtonUWTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			// The base comes first: it starts the engine that the content package, the trace
			// object and the hook below need.
			FQuorvaneProUIFixture::SetUp();
			ASSERT_TRUE(WriteContentPackage(TEXT("UI/WBP_TestButton"), ButtonWidgetPackage));
			Trace = NewObject<UQrvButtonTrace>();
			// The Blueprint's hook, heard in the same trace.
			BlueprintHook = MakeUnique<HostEngine::FScopedBlueprintEventOverride>(TEXT("/Script/QuorvaneProUI.QuorvaneButtonUW"),
				FName(TEXT("OnSelectionButtonChanged")), [this](HostEngine::FBlueprintEventCall& Call) {
					// Writes "hook A 1" when A becomes selected and "hook A 0" when it is let go.
					// The callback captures the fixture, so the override must not outlive it.
					Trace->Events.Add(FString::Printf(TEXT("hook %s %d"), *CastChecked<UQuorvaneButtonUW>(Call.GetObject())->GetButtonID().ToString(),
						Call.Param<bool>(TEXT("Selected")) ? 1 : 0));
				});
		}

		void TearDown() override
		{
			// The override is released while the engine it hooks into still runs.
			BlueprintHook.Reset();
			FQuorvaneProUIFixture::TearDown();
		}

		/** The bar, initialised (members listened to) and then constructed. */
		UQuorvaneButtonGroupSelectionUW* MakeBar(const TCHAR* Mode, bool bCStartsSelected = false)
		{
			// The counter gives each bar a package and class of its own, such as WBP_TestBar1, so
			// a test that builds one bar per mode does not get the class of an earlier one.
			const FString Package = FString::Printf(TEXT("UI/WBP_TestBar%d"), ++BarCount);
			EXPECT_TRUE(WriteContentPackage(Package, BarPackage(Mode, bCStartsSelected)));
			UClass* Class = LoadClass<UUserWidget>(nullptr, *FString::Printf(TEXT("/Game/%s.WBP_TestBar%d_C"), *Package, BarCount));
			UQuorvaneButtonGroupSelectionUW* Bar = CreateWidget<UQuorvaneButtonGroupSelectionUW>(GetGameWorld(), Class);
			EXPECT_NE(Bar, nullptr);
			if (Bar)
			{
				// Creates the members without constructing the bar, so that they can be found by
				// name and bound before TakeWidget below.
				Bar->Initialize();
				for (const TCHAR* Name : {TEXT("MemberA"), TEXT("MemberB"), TEXT("MemberC")})
				{
					UQuorvaneButtonUW* Member = Cast<UQuorvaneButtonUW>(Bar->GetWidgetFromName(Name));
					Trace->Listen(Member);
					// This binding has to precede TakeWidget: the member hands its click bindings
					// over at construction, and one added afterwards hears nothing.
					Member->OnButtonPressed.AddDynamic(Trace, &UQrvButtonTrace::ReceivedClick);
				}
				Trace->Listen(Bar);
				Bar->TakeWidget();
			}
			return Bar;
		}

		// Index counts ButtonList, not the container's children: 2 is C, with the caption skipped.
		// The click goes to the member's inner button, so the whole chain from button to member to
		// bar runs.
		void Click(UQuorvaneButtonGroupSelectionUW* Bar, int32 Index)
		{
			FButtonOnScreen Screen(Bar->ButtonList[Index]->SelectableButton);
			Screen.Click();
		}

		// One trace hears the hook, the members and the bar, so the order of its lines is the
		// order of calls across all of them.
		UQrvButtonTrace* Trace = nullptr;
		TUniquePtr<HostEngine::FScopedBlueprintEventOverride> BlueprintHook;
		int32 BarCount = 0;
	};
}

TEST_F(FQuorvaneButtonUWTest, TheBarGathersOnlyItsContainersDirectButtonWidgetsAndEachButtonTakesItsSettings)
{
	UQuorvaneButtonGroupSelectionUW* Bar = MakeBar(TEXT("EBSM_Toggle"));
	// A, B and C count; the caption is no button widget, and D sits one box deeper.
	ASSERT_EQ(Bar->ButtonList.Num(), 3);
	EXPECT_EQ(Bar->ButtonList[2]->GetButtonID(), FName(TEXT("C")));
	EXPECT_EQ(Bar->ButtonList[1]->SelectableButton->SelectionMode, EButtonSelectionMode::EBSM_Toggle);
	EXPECT_FALSE(Bar->HasSelection());
	EXPECT_EQ(Bar->GetSelectedButtonIndex(), -1);
	EXPECT_EQ(Bar->GetSelectedButtonID(), NAME_None);

	UQuorvaneButtonUW* Member = Bar->ButtonList[0];
	ASSERT_NE(Member->HoverAnimation, nullptr);
	EXPECT_EQ(Member->HoverAnimation->GetFName(), FName(TEXT("HoverAnimation")));
	EXPECT_FLOAT_EQ(Member->HoverAnimation->GetEndTime(), 0.25f);
	EXPECT_EQ(Member->UnHoverAnimation, nullptr) << "an optional animation the Blueprint lacks stays empty";
	// Clears earlier plays so that the count below covers only the two calls that follow.
	HostEngine::ResetWidgetAnimationPlays();
	Member->PlayAnimation(Member->HoverAnimation);
	Member->PlayAnimation(Member->UnHoverAnimation);
	ASSERT_EQ(HostEngine::GetWidgetAnimationPlays().Num(), 1) << "playing none records nothing";
	EXPECT_EQ(HostEngine::GetWidgetAnimationPlays()[0].Widget.Get(), Member);
	EXPECT_EQ(HostEngine::GetWidgetAnimationPlays()[0].Animation, FName(TEXT("HoverAnimation")));

	// Dropping the Slate widgets makes the next TakeWidget construct the bar again, which gathers
	// the members a second time.
	Bar->ReleaseSlateResources(true);
	Bar->TakeWidget();
	EXPECT_EQ(Bar->ButtonList.Num(), 3) << "a second construction adds no member twice";
}

TEST_F(FQuorvaneButtonUWTest, SelectingAnotherMemberRelaysItThenReportsTheBarThenLetsThePreviousGo)
{
	struct FCase
	{
		const TCHAR* Mode;
		// A click on B runs B's hook, its relay and the bar's report before A is let go. A's
		// release then adds a hook and a relay but no "bar clear", because the bar already holds
		// B. The click line comes last.
		TArray<FString> Events;
		int32 SelectedAfter;
	};
	// Clicks: A, B, B again.
	const FCase Cases[] = {
		{TEXT("EBSM_Toggle"),
			{TEXT("hook A 1"), TEXT("relay A"), TEXT("bar 0 A"), TEXT("click A"),
			 TEXT("hook B 1"), TEXT("relay B"), TEXT("bar 1 B"), TEXT("hook A 0"), TEXT("relay A"), TEXT("click B"),
			 TEXT("hook B 0"), TEXT("relay B"), TEXT("bar clear"), TEXT("click B")},
			-1},
		// The current member's click is swallowed.
		{TEXT("EBSM_Blocked"),
			{TEXT("hook A 1"), TEXT("relay A"), TEXT("bar 0 A"), TEXT("click A"),
			 TEXT("hook B 1"), TEXT("relay B"), TEXT("bar 1 B"), TEXT("hook A 0"), TEXT("relay A"), TEXT("click B")},
			1},
		// Plain members never change their selection, so the bar never reacts; the clicks still reach the listeners.
		{TEXT("EBSM_None"), {TEXT("click A"), TEXT("click B"), TEXT("click B")}, -1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Mode);
		UQuorvaneButtonGroupSelectionUW* Bar = MakeBar(Case.Mode);
		// Drops whatever building the bar recorded, so that only the three clicks are compared.
		Trace->Events.Empty();
		Click(Bar, 0);
		Click(Bar, 1);
		Click(Bar, 1);
		EXPECT_EQ(Trace->Clicks(), Case.Events);
		EXPECT_EQ(Bar->GetSelectedButtonIndex(), Case.SelectedAfter);
		// Holds in each mode: choosing B released A, and a plain member was never selected.
		EXPECT_FALSE(Bar->ButtonList[0]->IsSelectedButton());
	}
}

TEST_F(FQuorvaneButtonUWTest, ClickBindingsAreHandedOverAtConstructionAndLaterOnesAreNotForwarded)
{
	UQuorvaneButtonGroupSelectionUW* Bar = MakeBar(TEXT("EBSM_None"));
	UQrvButtonTrace* Late = NewObject<UQrvButtonTrace>();
	// Same delegate as the one MakeBar bound, but added after construction.
	Bar->ButtonList[0]->OnButtonPressed.AddDynamic(Late, &UQrvButtonTrace::ReceivedClick);
	Click(Bar, 0);
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("click A")}));
	EXPECT_TRUE(Late->Events.IsEmpty());
}

TEST_F(FQuorvaneButtonUWTest, AMemberThatStartsSelectedIsNotTheBarsSelectionAndStaysSelectedBesideTheNext)
{
	UQuorvaneButtonGroupSelectionUW* Bar = MakeBar(TEXT("EBSM_Toggle"), true);
	EXPECT_TRUE(Bar->ButtonList[2]->IsSelectedButton());
	EXPECT_FALSE(Bar->HasSelection());
	// The bar releases only the member it had recorded. C's initial selection was not recorded, so
	// choosing A leaves C selected too.
	Click(Bar, 0);
	EXPECT_TRUE(Bar->ButtonList[2]->IsSelectedButton());
	EXPECT_EQ(Bar->GetSelectedButtonID(), FName(TEXT("A")));
}

TEST_F(FQuorvaneButtonUWTest, SelectionsFromCodeRecordTheMemberAndBroadcastEvenForTheCurrentOne)
{
	UQuorvaneButtonGroupSelectionUW* Bar = MakeBar(TEXT("EBSM_Toggle"));
	Trace->Events.Empty();
	// The first two calls name the same member and each broadcasts. Index 7 is past the three
	// members and "Z" is no member's ID, so the last two add no line.
	Bar->SetSelectionByIndex(1);
	Bar->SetSelectionByButton(Bar->ButtonList[1]);
	Bar->SetSelectionByIndex(7);
	Bar->SetSelectionByButtonID(TEXT("Z"));
	EXPECT_EQ(Trace->Clicks(), (TArray<FString>{TEXT("bar 1 B"), TEXT("bar 1 B")}));
	EXPECT_FALSE(Bar->ButtonList[1]->IsSelectedButton()) << "the member's own button is left as it was";

	Bar->ButtonList[2]->SelectableButton->SetButtonID(NAME_None);
	Bar->SetSelectionByButtonID(NAME_None);
	EXPECT_EQ(Bar->GetSelectedButtonIndex(), 2) << "None finds the member whose button has no ID";

	// C, the selected member, is left out of the new list. The index then reads -1 while
	// HasSelection stays true, so the two must not be used interchangeably.
	Bar->RefreshButtonReferences({Bar->ButtonList[0].Get(), Bar->ButtonList[1].Get()});
	EXPECT_EQ(Bar->GetSelectedButtonIndex(), -1);
	EXPECT_TRUE(Bar->HasSelection()) << "the selection outlives its membership";
}
