// The developer panel as the plug-in's content ships it, opened from the toolbar: its own graph activates the
// sub-panels once the developer signs in, and its list entries show their items.
#include "Components/EditableText.h"
#include "Components/ListView.h"
#include "Components/TextBlock.h"
#include "EditorAssetLibrary.h"
#include "EditorPanels/ListDisplayerItemBase.h"
#include "EditorPanels/QrvEWDevInfo.h"
#include "EditorPanels/QrvEWListDisplayer.h"
#include "EditorPanels/QrvEWLoginUser.h"
#include "EditorPanels/QrvEWProjectSelector.h"
#include "EditorPanelsFixture.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Components/ComboBoxString.h"
#include "QuorvaneProEditor.h"
#include "Widgets/QrvButton.h"

#include <gtest/gtest.h>

namespace
{
	// Object path of the widget Blueprint in the plug-in's own content, used below to find the
	// panel instance that the toolbar action opened.
	const TCHAR* const PanelPath = TEXT("/QuorvanePro/EditorHelpers/DeveloperPanel/QuorvaneDeveloperPanel.QuorvaneDeveloperPanel");

	// Reads a text block by its widget name. A missing widget or one of another type gives
	// "(none)", so a failed comparison shows that the lookup was at fault.
	FString TextOf(const UUserWidget* Widget, const TCHAR* Name)
	{
		const UTextBlock* Text = Widget ? Cast<UTextBlock>(Widget->GetWidgetFromName(Name)) : nullptr;
		return Text ? Text->GetText().ToString() : FString(TEXT("(none)"));
	}

	class FDeveloperPanelContentTest : public FEditorPanelsFixture
	{
	};
}

TEST_F(FDeveloperPanelContentTest, OpenedFromTheToolbarItActivatesItsPanelsOnSignInAndItsEntriesShowTheirItems)
{
	// The editor context is made current before the panel opens, the same first step
	// SignInDeveloper takes before it uses the developer user.
	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	FQuorvaneProEditorModule::OpenDeveloperPanel();
	UEditorUtilityWidgetBlueprint* Blueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(PanelPath));
	// Looks up the running instance and does not create one, so a null here means the toolbar
	// action opened no panel.
	UEditorUtilityWidget* Panel = Blueprint ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>()->FindUtilityWidgetFromBlueprint(Blueprint) : nullptr;
	ASSERT_NE(Panel, nullptr);
	UQrvEWLoginUser* Login = Cast<UQrvEWLoginUser>(Panel->GetWidgetFromName(TEXT("LoginForm")));
	UQrvEWDevInfo* Info = Cast<UQrvEWDevInfo>(Panel->GetWidgetFromName(TEXT("DevInfo")));
	UQrvEWProjectSelector* Selector = Cast<UQrvEWProjectSelector>(Panel->GetWidgetFromName(TEXT("ProjectSelector")));
	UQrvEWListDisplayer* Displayer = Cast<UQrvEWListDisplayer>(Panel->GetWidgetFromName(TEXT("ListDisplayer")));
	// The lookups go by widget name and class, so renaming one of these widgets in the Blueprint
	// stops the test here.
	ASSERT_TRUE(Login && Info && Selector && Displayer);
	// The baseline for the same check after sign-in; without it, a name already present in the
	// Blueprint would pass there.
	EXPECT_NE(Info->DevName->GetText().ToString(), FString(TEXT("Dario Okafor"))) << "nothing to show before the sign-in";

	// What the developer does: e-mail, password, the sign-in button.
	Login->UserName->SetText(FText::FromString(TEXT("developer@example.com")));
	Login->UserPassword->SetText(FText::FromString(TEXT("developer-password")));
	// Fires the button's own delegate with its own ID, so the sign-in runs through whatever the
	// form has bound to it.
	Login->SummitButton->OnClickWithID.Broadcast(Login->SummitButton->ButtonID);
	// The replies arrive over later ticks, so the test keeps the engine ticking until both
	// projects are there.
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Selector]() { return Selector->GetUserProjects().Num() == 2; })) << "the selector was activated and asked";
	EXPECT_EQ(Info->DevName->GetText().ToString(), FString(TEXT("Dario Okafor"))) << "the developer's info was activated";
	// Two projects but at least three options, so the box holds something besides the projects.
	// The choice below therefore goes by project name and not by index.
	ASSERT_GE(Selector->ProjectSelection->GetOptionCount(), 3);

	Selector->ProjectSelection->SelectOptionByUser(Selector->GetUserProjects()[0].name);
	// Lets the requests started by the selection finish before the list is checked.
	ASSERT_TRUE(Settle());
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Displayer]() { return Displayer->ItemList->GetNumItems() == 2; })) << "the list was activated and follows the project";
	// The list view makes its entry widgets for the Slate list, so that list has to be built
	// before they are read.
	Displayer->ItemList->TakeWidget();
	const TArray<UUserWidget*> Entries = Displayer->ItemList->GetDisplayedEntryWidgets();
	ASSERT_FALSE(Entries.IsEmpty());
	const UListDisplayerItemBase* Item = Cast<UListDisplayerItemBase>(Displayer->ItemList->GetItemAt(0));
	ASSERT_NE(Item, nullptr);
	// Compares the first entry shown with item 0, which holds while the list is at its top.
	EXPECT_EQ(TextOf(Entries[0], TEXT("ItemKeycode")), Item->Keycode);
	EXPECT_EQ(TextOf(Entries[0], TEXT("ItemName")), Item->DisplayName);
	// Pins the value too, since the two comparisons above would also pass if entry and item were
	// both empty.
	EXPECT_EQ(Item->Keycode, FString(TEXT("ug-tilos-a")));
}
