// Tool menus, commands, command lists and the menus built from them.
#include "EditorFixture.h"
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "ToolMenus.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

// LOCTEXT and UI_COMMAND read this macro for their text namespace, so it has to be defined before
// the command class and undefined at the end.
#define LOCTEXT_NAMESPACE "ToolMenusTest"

namespace
{
	class FTestCommands : public TCommands<FTestCommands>
	{
	public:
		// The first name is the binding context the commands are listed under; the last is the
		// style set their icons are looked up in.
		FTestCommands() : TCommands<FTestCommands>(TEXT("TestCommands"), LOCTEXT("Desc", "Test commands"), NAME_None, TEXT("EditorStyle")) {}

		void RegisterCommands() override
		{
			// The macro names the command after the member it fills, and the order of these lines
			// is the order in which the context lists them.
			UI_COMMAND(First, "First", "The first command", EUserInterfaceActionType::Button, FInputChord());
			UI_COMMAND(Second, "Second", "The second command", EUserInterfaceActionType::Button, FInputChord());
		}

		TSharedPtr<FUICommandInfo> First;
		TSharedPtr<FUICommandInfo> Second;
	};

	class FToolMenusTest : public FEditorFixture
	{
	protected:
		// Commands are registered for the whole process, so they are removed after each test, and
		// before the base fixture shuts down. The call must also work when a test has not
		// registered them or has already removed them.
		void TearDown() override
		{
			FTestCommands::Unregister();
			FEditorFixture::TearDown();
		}
	};
}

TEST_F(FToolMenusTest, CommandsAreListedWithTheirContextAndRegisteredOnce)
{
	FTestCommands::Register();
	const TSharedPtr<FUICommandInfo> First = FTestCommands::Get().First;
	// A second registration must keep the existing command objects, as menus and command lists
	// hold pointers to them.
	FTestCommands::Register();
	EXPECT_EQ(FTestCommands::Get().First, First);
	EXPECT_EQ(First->GetLabel().ToString(), FString(TEXT("First")));
	EXPECT_EQ(First->GetLabel().GetKey(), FString(TEXT("First")));
	// The text keys derive from the command's name: the label uses it as it is, the description
	// adds _ToolTip.
	EXPECT_EQ(First->GetDescription().GetKey(), FString(TEXT("First_ToolTip")));
	EXPECT_EQ(First->GetIcon().GetStyleSetName(), FName(TEXT("EditorStyle")));
	// The icon's style name is the context and the command's name joined by a dot.
	EXPECT_EQ(First->GetIcon().GetStyleName(), FName(TEXT("TestCommands.First")));
	TArray<TSharedPtr<FUICommandInfo>> Listed;
	FInputBindingManager::Get().GetCommandInfosFromContext(TEXT("TestCommands"), Listed);
	ASSERT_EQ(Listed.Num(), 2);
	EXPECT_EQ(Listed[1]->GetCommandName(), FName(TEXT("Second")));
	EXPECT_EQ(FInputBindingManager::Get().FindCommandInContext(TEXT("TestCommands"), TEXT("Second")), FTestCommands::Get().Second);
	EXPECT_EQ(FInputBindingManager::Get().FindCommandInContext(TEXT("TestCommands"), TEXT("Third")), nullptr);

	FTestCommands::Unregister();
	// Listed still holds two commands from before, so the call must also clear old results when
	// the context is gone.
	FInputBindingManager::Get().GetCommandInfosFromContext(TEXT("TestCommands"), Listed);
	EXPECT_EQ(Listed.Num(), 0);
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(TEXT("TestCommands")).IsValid());
}

TEST_F(FToolMenusTest, AMenuEntryOfACommandRunsThroughTheListPushedForIt)
{
	FTestCommands::Register();
	int32 FirstRuns = 0;
	const TSharedRef<FUICommandList> List = MakeShared<FUICommandList>();
	// Second stays unmapped on purpose, so the menu has one entry that can run and one that
	// cannot.
	List->MapAction(FTestCommands::Get().First, FExecuteAction::CreateLambda([&] { ++FirstRuns; }));

	FMenuBuilder Builder(true, nullptr);
	Builder.BeginSection(TEXT("Hook"), LOCTEXT("Heading", "Heading"));
	// The builder was made without a command list, so the entries find their action through the
	// list pushed before they are added.
	Builder.PushCommandList(List);
	Builder.AddMenuEntry(FTestCommands::Get().First);
	Builder.AddMenuEntry(FTestCommands::Get().Second);
	Builder.EndSection();
	Builder.AddWidget(SNew(STextBlock).Text(FText::FromString(TEXT("Row"))), FText::GetEmpty());
	const TSharedRef<SMultiBoxWidget> Menu = StaticCastSharedRef<SMultiBoxWidget>(Builder.MakeWidget());

	// Section headings stand in brackets, entries are indented with label and description, and
	// custom widgets appear between bars.
	EXPECT_EQ(Menu->Describe(), (TArray<FString>{TEXT("[Heading]"), TEXT("  First — The first command"), TEXT("  Second — The second command"),
									TEXT("  | Row |")}));
	EXPECT_TRUE(Menu->ExecuteEntry(TEXT("First")));
	EXPECT_EQ(FirstRuns, 1);
	// A command the list does not map does nothing.
	EXPECT_FALSE(Menu->ExecuteEntry(TEXT("Second")));
	EXPECT_FALSE(Menu->ExecuteEntry(TEXT("Missing")));
}

TEST_F(FToolMenusTest, AnOwnersEntriesGoTogetherAndOthersStay)
{
	// Only the variable's address matters: it serves as the owner's identity.
	int32 Owner = 0;
	UToolMenu* Menu = UToolMenus::Get()->ExtendMenu(TEXT("Test.Toolbar"));
	EXPECT_EQ(UToolMenus::Get()->ExtendMenu(TEXT("Test.Toolbar")), Menu);
	{
		// Entries added while the scope lives are marked with this owner. C is added after it
		// ends, so it belongs to nobody and survives the removal.
		FToolMenuOwnerScoped Scope(&Owner);
		Menu->FindOrAddSection(TEXT("Mine")).AddEntry(FToolMenuEntry::InitToolBarButton(TEXT("A"), FUIAction(), FText(), FText(), FSlateIcon()));
		Menu->FindOrAddSection(TEXT("Shared")).AddEntry(FToolMenuEntry::InitToolBarButton(TEXT("B"), FUIAction(), FText(), FText(), FSlateIcon()));
	}
	Menu->FindOrAddSection(TEXT("Shared")).AddEntry(FToolMenuEntry::InitToolBarButton(TEXT("C"), FUIAction(), FText(), FText(), FSlateIcon()));
	UToolMenus::UnregisterOwner(&Owner);
	// Mine held nothing but the owner's entry and goes with it. Shared loses B but stays because
	// of C.
	ASSERT_EQ(Menu->GetSections().Num(), 1);
	EXPECT_EQ(Menu->GetSections()[0].Name, FName(TEXT("Shared")));
	ASSERT_EQ(Menu->GetSections()[0].Blocks.Num(), 1);
	EXPECT_EQ(Menu->GetSections()[0].Blocks[0].Name, FName(TEXT("C")));
}

TEST_F(FToolMenusTest, AComboButtonBuildsItsDropDownAtEachOpening)
{
	int32 Builds = 0;
	// The content comes from a callback and is not cached, so a menu can show the state at the
	// moment it opens. The counter proves that each opening runs it.
	const FToolMenuEntry Entry = FToolMenuEntry::InitComboButton(TEXT("Combo"), FUIAction(), FOnGetContent::CreateLambda([&]() -> TSharedRef<SWidget> {
		++Builds;
		return SNew(STextBlock).Text(FText::AsNumber(Builds));
	}));
	const TSharedPtr<SWidget> First = Entry.OpenComboContent();
	const TSharedPtr<SWidget> Second = Entry.OpenComboContent();
	EXPECT_EQ(Builds, 2);
	EXPECT_NE(First, Second);
	// A plain toolbar button has no content to open and gives an invalid pointer.
	EXPECT_FALSE(FToolMenuEntry::InitToolBarButton(TEXT("Button"), FUIAction(), FText(), FText(), FSlateIcon()).OpenComboContent().IsValid());
}

#undef LOCTEXT_NAMESPACE
