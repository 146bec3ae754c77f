// User widgets from widget Blueprints: the designer tree, bound widgets, the life cycle, and the game viewport.
#include "PlaySessionFixture.h"
#include "TestPrinters.h"
#include "WidgetTestTypes.h"

#include "Blueprint/WidgetLayoutLibrary.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/ComboBoxString.h"
#include "Components/PanelWidget.h"
#include "Components/VerticalBox.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HostEngineSlate.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Logging/HostEngineLog.h"

namespace
{
	// The _C suffix names the class generated from the Blueprint, which is what LoadClass needs.
	const TCHAR* const PanelClassPath = TEXT("/Game/UI/WBP_Panel.WBP_Panel_C");

	// Starts a play session in a project with three widget Blueprints, all derived from the native
	// test panel. That panel writes its life cycle calls to a static list, which the tests compare
	// with the expected order.
	class FUserWidgetTest : public FPlaySessionFixture
	{
	protected:
		// Writes the packages into the project's content, from which the tests later load the
		// classes by path.
		void PrepareProject() override
		{
			// The complete case: class defaults, nested panels, slot settings, widget properties
			// and both ways to name a class, short and as a full path. The layout and tree tests
			// depend on these numbers and names.
			WriteContentPackage(TEXT("UI/WBP_Panel"), TEXT(R"({
				"Blueprint": {
					"ParentClass": "/Script/HostEngineTests.WidgetTestPanel",
					"Defaults": { "Rows": 3 },
					"DesignerTree": { "Root": {
						"Class": "CanvasPanel", "Name": "Root",
						"Children": [
							{ "Class": "VerticalBox", "Name": "Column",
							  "Slot": { "LayoutData": { "Offsets": { "Left": 10, "Top": 20, "Right": 200, "Bottom": 100 } } },
							  "Children": [
								{ "Class": "TextBlock", "Name": "Title", "Properties": { "Text": "Units" },
								  "Slot": { "Padding": { "Left": 5, "Top": 5, "Right": 5, "Bottom": 5 } } },
								{ "Class": "/Script/UMG.Border", "Name": "Body",
								  "Slot": { "Size": { "SizeRule": "Fill", "Value": 1 } } }
							  ] },
							{ "Class": "ComboBoxString", "Name": "Towers",
							  "Properties": { "DefaultOptions": [ "Tower A", "Tower B" ], "SelectedOption": "Tower B" } }
						] } }
				}
			})"));
			// The tree contains its own class, so building it without a check would never end.
			WriteContentPackage(TEXT("UI/WBP_Loop"), TEXT(R"({
				"Blueprint": {
					"ParentClass": "/Script/HostEngineTests.WidgetTestPanel",
					"DesignerTree": { "Root": { "Class": "VerticalBox", "Name": "Root", "Children": [
						{ "Class": "TextBlock", "Name": "Title" },
						{ "Class": "/Game/UI/WBP_Loop.WBP_Loop_C", "Name": "Again" } ] } }
				}
			})"));
			// The Title widget exists but is an Image, while the native panel binds a TextBlock of
			// that name.
			WriteContentPackage(TEXT("UI/WBP_Untitled"), TEXT(R"({
				"Blueprint": {
					"ParentClass": "/Script/HostEngineTests.WidgetTestPanel",
					"DesignerTree": { "Root": { "Class": "CanvasPanel", "Name": "Root",
						"Children": [ { "Class": "Image", "Name": "Title" } ] } }
				}
			})"));
		}

		void SetUp() override
		{
			FPlaySessionFixture::SetUp();
			// The list is static and outlives a test, so calls left by an earlier one are dropped
			// before the session starts.
			UWidgetTestPanel::Calls().Empty();
			ASSERT_NE(StartPlay(), nullptr);
		}

		UClass* PanelClass() { return LoadClass<UWidgetTestPanel>(nullptr, PanelClassPath); }
		// The player controller becomes the widget's owner, so a session must be running. The
		// result is null when a required binding fails.
		UWidgetTestPanel* CreatePanel(FName Name = NAME_None) { return CreateWidget<UWidgetTestPanel>(GetPlayerController(), PanelClass(), Name); }
		UGameViewportClient* Viewport() { return GameInstance->GetGameViewportClient(); }
	};
}

TEST_F(FUserWidgetTest, AWidgetBlueprintBuildsItsDesignerTreeAndBindsWidgetsByName)
{
	UWidgetTestPanel* Panel = CreatePanel();
	ASSERT_NE(Panel, nullptr);
	EXPECT_EQ(Panel->Rows, 3) << "the class's defaults";
	EXPECT_EQ(Panel->GetOwningPlayer(), GetPlayerController());

	ASSERT_NE(Panel->Title, nullptr);
	// The bound member and the lookup by name must give the same object, not two copies.
	EXPECT_EQ(Panel->Title, Panel->GetWidgetFromName(TEXT("Title")));
	EXPECT_EQ(Panel->Title->GetText().ToString(), FString(TEXT("Units")));
	EXPECT_EQ(Panel->Icon, nullptr) << "an optional binding without its widget stays empty";

	UCanvasPanel* Root = Cast<UCanvasPanel>(Panel->GetRootWidget());
	ASSERT_NE(Root, nullptr);
	TArray<UWidget*> Widgets;
	// Widgets are listed depth first, each parent before its children and siblings in the order of
	// the tree.
	Panel->WidgetTree->GetAllWidgets(Widgets);
	TArray<FString> Names;
	for (UWidget* Widget : Widgets)
	{
		Names.Add(Widget->GetName() + TEXT(":") + Widget->GetClass()->GetName());
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("Root:CanvasPanel"), TEXT("Column:VerticalBox"), TEXT("Title:TextBlock"), TEXT("Body:Border"),
		TEXT("Towers:ComboBoxString")}));
	const UComboBoxString* Towers = Cast<UComboBoxString>(Panel->GetWidgetFromName(TEXT("Towers")));
	ASSERT_NE(Towers, nullptr);
	EXPECT_EQ(Towers->GetOptionCount(), 2) << "a designer widget finishes loading with its properties";
	// The selection names the second option, so it holds only if the default options and the
	// selected one are both applied.
	EXPECT_EQ(Towers->GetSelectedOption(), FString(TEXT("Tower B")));
	const UCanvasPanelSlot* ColumnSlot = Cast<UCanvasPanelSlot>(Panel->GetWidgetFromName(TEXT("Column"))->Slot);
	ASSERT_NE(ColumnSlot, nullptr);
	// The slot has no anchors that stretch it, so Right and Bottom of the offsets are a width and
	// a height, not margins.
	EXPECT_EQ(ColumnSlot->GetSize(), FVector2D(200, 100));
	EXPECT_EQ(Panel->Title->GetParent(), Panel->GetWidgetFromName(TEXT("Column")));
}

TEST_F(FUserWidgetTest, AMissingRequiredBindingFailsTheWidgetWithTheEnginesMessage)
{
	// The capture starts before the class is loaded, so it sees messages from both loading and
	// creating.
	FLogCapture Capture;
	UClass* Untitled = LoadClass<UWidgetTestPanel>(nullptr, TEXT("/Game/UI/WBP_Untitled.WBP_Untitled_C"));
	// The class itself loads; the failure belongs to creating a widget from it.
	ASSERT_NE(Untitled, nullptr);
	EXPECT_EQ(CreateWidget<UWidgetTestPanel>(GetPlayerController(), Untitled), nullptr);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogUMG: Error: /Game/UI/WBP_Untitled.WBP_Untitled_C: The widget \"Title\" is a Image, but the binding requires a TextBlock.")))
		<< "a widget of the name but another class does not bind";
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("CreateWidget: /Game/UI/WBP_Untitled.WBP_Untitled_C failed to initialise")));
	EXPECT_TRUE(UWidgetTestPanel::Calls().IsEmpty()) << "a widget that failed is never initialised";

	// A plain native panel has no designer tree at all: its required binding is missing.
	Capture.Clear();
	EXPECT_EQ(CreateWidget<UWidgetTestPanel>(GetPlayerController(), UWidgetTestPanel::StaticClass()), nullptr);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogUMG: Error: /Script/HostEngineTests.WidgetTestPanel: A required widget binding \"Title\" of type TextBlock was not found.")));
}

TEST_F(FUserWidgetTest, LifeCycleRunsInTheEnginesOrder)
{
	// The explicit name gives the recorded calls a fixed prefix to compare with.
	UWidgetTestPanel* Panel = CreatePanel(TEXT("Panel"));
	ASSERT_NE(Panel, nullptr);
	Panel->AddToViewport();
	EXPECT_TRUE(Panel->IsInViewport());
	// One engine tick while the panel is shown accounts for the single Tick entry. The second
	// showing below has no tick, so its construct is followed directly by its destruct.
	Engine.Tick(0.1f);
	Panel->RemoveFromParent();
	EXPECT_FALSE(Panel->IsInViewport());
	Panel->AddToViewport();
	Panel->RemoveFromParent();

	EXPECT_EQ(UWidgetTestPanel::Calls(), (TArray<FString>{TEXT("Panel:Initialized"), TEXT("Panel:PreConstruct"), TEXT("Panel:Construct"),
		TEXT("Panel:Tick"), TEXT("Panel:Destruct"), TEXT("Panel:PreConstruct"), TEXT("Panel:Construct"), TEXT("Panel:Destruct")}))
		<< "initialised once; constructed and destructed each time it is shown";
}

TEST_F(FUserWidgetTest, TheViewportKeepsItsWidgetsThroughCollectionAndARemovedOneIsCollected)
{
	// Weak pointers observe the widgets without keeping them alive, so what survives is due to the
	// viewport.
	TWeakObjectPtr<UWidgetTestPanel> Shown = CreatePanel();
	TWeakObjectPtr<UWidgetTestPanel> NeverShown = CreatePanel();
	TWeakObjectPtr<UTextBlock> ShownTitle = Shown->Title;
	Shown->AddToViewport();

	// Both panels have the same owning player, and the one never shown is still collected: an
	// owner does not keep its widgets.
	CollectGarbage();
	EXPECT_TRUE(Shown.IsValid());
	EXPECT_TRUE(ShownTitle.IsValid()) << "the tree goes with its widget";
	EXPECT_FALSE(NeverShown.IsValid());

	// Leaving the viewport drops the last reference, so the next collection takes the panel and
	// its tree together.
	Shown->RemoveFromParent();
	CollectGarbage();
	EXPECT_FALSE(Shown.IsValid());
	EXPECT_FALSE(ShownTitle.IsValid());
}

TEST_F(FUserWidgetTest, TheViewportLaysOutItsWidgetsAtItsSizeAndRoutesThePointer)
{
	UWidgetTestPanel* Panel = CreatePanel(TEXT("Panel"));
	Panel->AddToViewport();
	// The layout has to follow the size set here, so the cached geometry is read after it.
	Viewport()->SetViewportSize(FIntPoint(800, 600));

	struct FCase
	{
		const TCHAR* Widget;
		FVector2D Position;
		FVector2D Size;
	};
	// The column at (10, 20) is 200 x 100; the title takes its text's height plus padding, the body the rest.
	const double TitleHeight = Panel->Title->GetDesiredSize().Y;
	// With padding of 5 on each side the title starts at (15, 25) and is 200 - 10 = 190 wide. It
	// takes its height plus 10 from the column, and the body, whose slot fills, gets what is left
	// of the 100.
	const FCase Cases[] = {
		{TEXT("Root"), FVector2D(0, 0), FVector2D(800, 600)},
		{TEXT("Column"), FVector2D(10, 20), FVector2D(200, 100)},
		{TEXT("Title"), FVector2D(15, 25), FVector2D(190, TitleHeight)},
		{TEXT("Body"), FVector2D(10, 20 + TitleHeight + 10), FVector2D(200, 100 - TitleHeight - 10)},
	};
	// A text height of zero would let the cases pass without testing how the column is divided.
	ASSERT_GT(TitleHeight, 0.0);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Widget);
		const FGeometry& Geometry = Panel->GetWidgetFromName(Case.Widget)->GetCachedGeometry();
		EXPECT_EQ(Geometry.GetAbsolutePosition(), Case.Position);
		EXPECT_EQ(Geometry.GetLocalSize(), Case.Size);
	}

	FVector2D Size;
	Viewport()->GetViewportSize(Size);
	EXPECT_EQ(UWidgetLayoutLibrary::GetViewportSize(GetPlayWorld()), FVector2D(800, 600));
	HostEngine::FSlatePointerInput& Pointer = Viewport()->GetPointerInput();
	// The position (50, 60) lies inside the column, which spans X 10 to 210 and Y 20 to 120.
	Pointer.MouseMove(FVector2D(50, 60));
	EXPECT_EQ(UWidgetLayoutLibrary::GetMousePositionOnViewport(GetPlayWorld()), FVector2D(50, 60));
	// The press goes up from the widget under the pointer until one handles it, which the last
	// recorded call confirms.
	EXPECT_TRUE(Pointer.MouseButtonDown(EKeys::LeftMouseButton).IsEventHandled()) << "the body has no handler; the panel takes it";
	EXPECT_EQ(UWidgetTestPanel::Calls().Last(), FString(TEXT("Panel:MouseDown")));
}

TEST_F(FUserWidgetTest, ADesignerTreeThatHoldsItsOwnClassStopsAtTheFirstRepeat)
{
	FLogCapture Capture;
	UClass* Loop = LoadClass<UWidgetTestPanel>(nullptr, TEXT("/Game/UI/WBP_Loop.WBP_Loop_C"));
	ASSERT_NE(Loop, nullptr);
	UWidgetTestPanel* Panel = CreateWidget<UWidgetTestPanel>(GetPlayerController(), Loop);
	ASSERT_NE(Panel, nullptr);
	const UWidgetTestPanel* Again = Cast<UWidgetTestPanel>(Panel->GetWidgetFromName(TEXT("Again")));
	// The repeated widget is still created and found by name, but its own tree is not built. That
	// ends the recursion one level down while the outer panel stays usable.
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->GetRootWidget(), nullptr);
	EXPECT_FALSE(Again->IsInitialized()) << "its required title is missing";
	EXPECT_EQ(Again->GetOwningPlayer(), GetPlayerController()) << "a widget of the tree has the tree's player";
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("holds a widget of its own class")));
}

TEST_F(FUserWidgetTest, AHostileDesignerTreeIsReadOnceForItsClassAndReportedInAFewLines)
{
	FString Children = TEXT(R"({ "Class": "TextBlock", "Name": "Title" })");
	// 100000 children with a class that is no widget make sure that repeated errors are summed up
	// instead of logged one by one.
	for (int32 Index = 0; Index < 100000; ++Index)
	{
		Children += TEXT(R"(, { "Class": "/Script/Engine.Actor" })");
	}
	// Each of these children is malformed in its own way: not an object, wrong types for
	// properties, slot, children and name, children on a leaf, and two children where one is
	// allowed. Except for the first, each still yields a widget.
	Children += TEXT(R"(, "not a widget",
		{ "Class": "TextBlock", "Name": "Wrong", "Properties": 5, "Slot": "padded" },
		{ "Class": "VerticalBox", "Name": "Box", "Children": { "Class": "TextBlock" } },
		{ "Class": "TextBlock", "Name": "Leaf", "Children": [ { "Class": "TextBlock" } ] },
		{ "Class": "Border", "Name": "One", "Children": [ { "Class": "TextBlock" }, { "Class": "TextBlock" } ] },
		{ "Class": "TextBlock", "Name": 7 })");
	ASSERT_TRUE(WriteContentPackage(TEXT("UI/WBP_Hostile"), FString::Printf(TEXT(R"({ "Blueprint": {
		"ParentClass": "/Script/HostEngineTests.WidgetTestPanel",
		"DesignerTree": { "Root": { "Class": "VerticalBox", "Name": "Root", "Children": [ %s ] }, "Animations": [ { "Length": 2 } ] } } })"),
		*Children)));
	UClass* Hostile = LoadClass<UWidgetTestPanel>(nullptr, TEXT("/Game/UI/WBP_Hostile.WBP_Hostile_C"));
	ASSERT_NE(Hostile, nullptr);

	// The capture starts after the class is loaded, so the errors counted below come from creating
	// the first widget.
	FLogCapture Capture;
	UWidgetTestPanel* First = CreateWidget<UWidgetTestPanel>(GetPlayerController(), Hostile);
	ASSERT_NE(First, nullptr);
	const FString File = GetContentPackageFile(TEXT("UI/WBP_Hostile"));
	const FString Actor = TEXT("WBP_Hostile_C/Root: /Script/Engine.Actor is not a widget class; the widget is left out");
	// One entry for each kind of message. The last sums up the repeats: 5 of the 100000 equal
	// errors are written in full and 99995 are counted.
	const FString Lines[] = {
		Actor,
		TEXT("WBP_Hostile_C/Root: a child must be a widget object; it is left out"),
		TEXT("WBP_Hostile_C/Root/Wrong.Properties: must be an object of property values; the widget keeps its defaults"),
		TEXT("WBP_Hostile_C/Root/Wrong.Slot: must be an object of slot values; the slot keeps its defaults"),
		TEXT("WBP_Hostile_C/Root/Box.Children: must be an array of widgets; the widget has no children"),
		TEXT("WBP_Hostile_C/Root/Leaf: a TextBlock takes no children; they are left out"),
		TEXT("WBP_Hostile_C/Root/One: a Border takes one child; the rest are left out"),
		TEXT("WBP_Hostile_C/Root/TextBlock.Name: must be a string; the widget is named after its class"),
		TEXT("an animation of /Game/UI/WBP_Hostile.WBP_Hostile_C names no Name; it is left out"),
		FString::Printf(TEXT("99995 more errors like \"%s\" were left out"), *Actor),
	};
	for (const FString& Line : Lines)
	{
		EXPECT_TRUE(Capture.ContainsLine(TEXT("LogUMG: Error: ") + File + TEXT(": ") + Line)) << *Line;
	}
	// The class error is in the list once but logged five times, hence 4 more than the 10 entries:
	// 14 lines in all.
	EXPECT_EQ(Capture.Num(ELogVerbosity::Error), 4 + UE_ARRAY_COUNT(Lines)) << *FString::Join(Capture.GetFormattedLines(), TEXT("\n"));
	TArray<FString> Names;
	for (const UWidget* Child : CastChecked<UPanelWidget>(First->GetRootWidget())->GetAllChildren())
	{
		Names.Add(Child->GetName());
	}
	// The last child has a name generated from its class, so it is compared with itself. For that
	// child the check proves just that it exists as the sixth.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("Title"), TEXT("Wrong"), TEXT("Box"), TEXT("Leaf"), TEXT("One"), Names.Last()}));
	// The first of the two children is kept, not refused along with the surplus one.
	EXPECT_EQ(CastChecked<UPanelWidget>(First->GetWidgetFromName(TEXT("One")))->GetChildrenCount(), 1);

	// Every other widget of the class builds from what was read, without a line.
	Capture.Clear();
	// A second widget has to match the first in its children, while reading the tree again would
	// repeat the errors.
	UWidgetTestPanel* Second = CreateWidget<UWidgetTestPanel>(GetPlayerController(), Hostile);
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(CastChecked<UPanelWidget>(Second->GetRootWidget())->GetChildrenCount(), 6);
	EXPECT_EQ(Capture.Num(ELogVerbosity::Error), 0) << *FString::Join(Capture.GetFormattedLines(), TEXT("\n"));
}

TEST_F(FUserWidgetTest, TheWidgetsOverTheGameTakeThePointerFirstAndTheGameGetsWhatTheyLeave)
{
	// A strip over the top of the screen that takes presses and keeps the mouse until the release.
	TSharedRef<SBorder> Strip = SNew(SBorder)
		.OnMouseButtonDown(FPointerEventHandler::CreateLambda([](const FGeometry&, const FPointerEvent&) { return FReply::Handled(); }))
		[SNew(SBox).HeightOverride(40.f)];
	// Aligning to the top keeps the strip at its height of 40. Stretched over the screen it would
	// take the press at Y 300 too.
	TSharedRef<SBox> Top = SNew(SBox).VAlign(VAlign_Top)[Strip];
	Viewport()->AddViewportWidgetContent(Top);
	UPlayerInput* Input = GetPlayerController()->PlayerInput;
	FSlateApplication& App = FSlateApplication::Get();
	// Sends a press or release through the Slate application the way a real mouse would: first a
	// move, so that the pointer is over the right widget, then the button event. The set of held
	// buttons is empty for a release. Returns whether a widget handled the button.
	auto Press = [&App](const FVector2D& At, bool bDown) {
		TSet<FKey> Buttons;
		if (bDown)
		{
			Buttons.Add(EKeys::LeftMouseButton);
		}
		App.ProcessMouseMoveEvent(FPointerEvent(0, At, At, Buttons, EKeys::Invalid, 0.f, FModifierKeysState()));
		const FPointerEvent Event(0, At, At, Buttons, EKeys::LeftMouseButton, 0.f, FModifierKeysState());
		return bDown ? App.ProcessMouseButtonDownEvent(Event) : App.ProcessMouseButtonUpEvent(Event);
	};

	// Y 20 is within the strip's 40 units, so the reply is handled and the player input must not
	// see the key.
	EXPECT_TRUE(Press(FVector2D(100, 20), true));
	EXPECT_FALSE(Input->IsPressed(EKeys::LeftMouseButton)) << "the strip kept the press";
	// Each press is paired with a release, so the next one starts with no button held.
	Press(FVector2D(100, 20), false);
	Press(FVector2D(100, 300), true);
	EXPECT_TRUE(Input->IsPressed(EKeys::LeftMouseButton)) << "below the strip the game has it";
	Press(FVector2D(100, 300), false);
	// The game's key state is read after a tick has let the player input process the release.
	Engine.Tick(1.f / 60.f);
	EXPECT_FALSE(Input->IsPressed(EKeys::LeftMouseButton));
	// The strip was added by this test directly, so it takes it out of the viewport itself.
	Viewport()->RemoveViewportWidgetContent(Top);
}
