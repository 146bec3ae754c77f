// The movable area, the movable user widget and the zoomable area on the game viewport of a play session, driven by
// pointer and touch events through the application as a person's input arrives: drags by mouse and finger, the
// wheel's zoom with its clamp and smoothing, and the pan.
#include "QuorvaneProUITestFixture.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/SizeBox.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HostEngineSlate.h"
#include "HostEngineWidgetSnapshot.h"
#include "ImageTestPixels.h"
#include "QrvMediaTestTypes.h"
#include "Widgets/QrvMovableArea.h"

namespace
{
	/** The mouse and the first finger, as the platform reports them to the application. */
	struct FPointer
	{
		// Where the last move ended. Presses, releases and wheel turns happen here, and the next
		// move reports its distance from here.
		FVector2D Position = FVector2D::ZeroVector;
		TSet<FKey> Buttons;

		bool MoveTo(const FVector2D& To)
		{
			// The event takes both the new and the old position, from which Slate works out the
			// cursor's travel. It has to be built before Position is overwritten, or each move
			// would have a length of zero.
			const FPointerEvent Event(0, To, Position, Buttons, EKeys::Invalid, 0.f, FModifierKeysState());
			Position = To;
			return FSlateApplication::Get().ProcessMouseMoveEvent(Event);
		}
		bool Press(const FKey& Button)
		{
			// The set of held buttons already includes the pressed one when its press is reported,
			// and no longer includes it when its release is.
			Buttons.Add(Button);
			return FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(0, Position, Position, Buttons, Button, 0.f, FModifierKeysState()));
		}
		bool Release(const FKey& Button)
		{
			Buttons.Remove(Button);
			return FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(0, Position, Position, Buttons, Button, 0.f, FModifierKeysState()));
		}
		bool Wheel(float Delta)
		{
			return FSlateApplication::Get().ProcessMouseWheelOrGestureEvent(FPointerEvent(0, Position, Position, Buttons, EKeys::Invalid, Delta, FModifierKeysState()), nullptr);
		}
		// Touches do not change Position or Buttons, so mouse state survives a touch. A phase
		// other than Began and Ended is sent as a move, and the finger's force drops to 0 when it
		// lifts.
		static bool Touch(ETouchType::Type Phase, const FVector2D& At, const FVector2D& Last)
		{
			const FPointerEvent Event(0, 0, At, Last, Phase == ETouchType::Ended ? 0.f : 1.f, Phase != ETouchType::Ended);
			FSlateApplication& App = FSlateApplication::Get();
			return Phase == ETouchType::Began ? App.ProcessTouchStartedEvent(Event) : Phase == ETouchType::Ended ? App.ProcessTouchEndedEvent(Event) : App.ProcessTouchMovedEvent(Event);
		}
	};

	// Each test runs in a play session with one canvas on the game viewport. Place adds a widget
	// and lays the viewport out, Pointer sends input through the Slate application, and Frame lets
	// tick-driven movement happen. Pointer keeps its position and buttons between the cases of a
	// test, so a case has to let go of what it pressed.
	class FQrvDraggableWidgetsTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProUIFixture::SetUp();
			World = StartPlay();
			ASSERT_NE(World, nullptr);
			Recorder = Hold(NewObject<UQrvMediaEventRecorder>());
			Canvas = Hold(NewObject<UCanvasPanel>(World));
			Viewport()->AddViewportWidgetContent(Canvas->TakeWidget());
		}

		void TearDown() override
		{
			// Rooted objects survive garbage collection for good, so they are released before the
			// base class takes the session down.
			for (UObject* Object : Held)
			{
				Object->RemoveFromRoot();
			}
			FQuorvaneProUIFixture::TearDown();
		}

		template <typename T>
		T* Hold(T* Object)
		{
			// Held is a plain array that the garbage collector does not see; the root set is what
			// keeps the object alive while the engine ticks.
			Object->AddToRoot();
			Held.Add(Object);
			return Object;
		}

		UGameViewportClient* Viewport() const { return GameInstance->GetGameViewportClient(); }

		/** Puts Widget on the canvas at Position, Size big; the canvas is rebuilt so that its Slate panel holds it. */
		UCanvasPanelSlot* Place(UWidget* Widget, const FVector2D& Position, const FVector2D& Size)
		{
			UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Widget);
			Slot->SetPosition(Position);
			Slot->SetSize(Size);
			// Pointer events are routed by laid-out geometry, so without this pass a press would
			// not find the newly placed widget.
			Viewport()->LayoutViewportWidgets();
			return Slot;
		}

		// A size box without a child, with a fixed desired size, so expected positions follow from
		// the numbers alone.
		static USizeBox* Block(float Width, float Height)
		{
			USizeBox* Box = NewObject<USizeBox>();
			Box->SetWidthOverride(Width);
			Box->SetHeightOverride(Height);
			return Box;
		}

		void Frame() { Engine.Tick(1.f / 60.f); }

		UWorld* World = nullptr;
		UCanvasPanel* Canvas = nullptr;
		UQrvMediaEventRecorder* Recorder = nullptr;
		FPointer Pointer;
		TArray<UObject*> Held;
	};
}

// Movable area

TEST_F(FQrvDraggableWidgetsTest, AnyButtonPressedInTheStripDragsTheAreaAlongTheCursorsPath)
{
	for (const FKey& Button : {EKeys::LeftMouseButton, EKeys::RightMouseButton, EKeys::MiddleMouseButton})
	{
		SCOPED_TRACE(*Button.ToString());
		UQrvMovableArea* Area = Hold(NewObject<UQrvMovableArea>(World));
		Area->bUseSelectableBorder = true;
		Area->SetContentWidget(Block(200.f, 150.f));
		Area->OnStartCaptureMouse.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnStartCapture);
		Area->OnStopCaptureMouse.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnStopCapture);
		Place(Area, FVector2D(100.0, 100.0), FVector2D(200.0, 150.0));
		// The recorder is shared by the three runs, so its counters go back to zero before each.
		Recorder->Starts = Recorder->Stops = 0;

		// Lands 50 right of and 10 below the area's corner, inside the strip at its top.
		Pointer.MoveTo(FVector2D(150.0, 110.0));
		EXPECT_TRUE(Pointer.Press(Button));
		EXPECT_EQ(Recorder->Starts, 1);
		// Steps add up, and the capture keeps the drag going once the cursor leaves the strip (and the screen).
		Pointer.MoveTo(FVector2D(160.0, 115.0));
		Pointer.MoveTo(FVector2D(190.0, 300.0));
		Pointer.MoveTo(FVector2D(-400.0, -50.0));
		// The translation is the end point minus the press point: -400 - 150 = -550 and -50 - 110
		// = -160.
		EXPECT_EQ(Area->RenderTransform.Translation, FVector2D(-550.0, -160.0)) << "never clamped";
		EXPECT_TRUE(Pointer.Release(Button));
		EXPECT_EQ(Recorder->Stops, 1);

		Pointer.MoveTo(FVector2D(0.0, 0.0));
		EXPECT_EQ(Area->RenderTransform.Translation, FVector2D(-550.0, -160.0)) << "after the release the area stays";
		Area->RestorePosition();
		EXPECT_EQ(Area->RenderTransform.Translation, FVector2D(0.0, 0.0));
		// Takes the area off the canvas, or it would still lie there when the next case places its
		// own at the same spot.
		Area->RemoveFromParent();
	}
}

struct FStripCase
{
	const char* Name;
	// True lays the strip over the top of the content; false puts it above, which pushes the
	// content down by the strip's height.
	bool bOverlapZone;
	/** Where the press lands, from the area's top-left corner. */
	FVector2D PressAt;
	bool bDrags;
};

TEST_F(FQrvDraggableWidgetsTest, OnlyPressesInTheStripMoveTheArea)
{
	// The last two rows stand one unit to either side of the boundary of the 20-unit strip: 19
	// still drags, 21 already belongs to the content.
	const FStripCase Cases[] = {
		{"in the strip over the content", true, {50.0, 10.0}, true},
		{"on the content below the strip", true, {50.0, 40.0}, false},
		{"in the strip above the content", false, {50.0, 19.0}, true},
		{"on the content's top edge", false, {50.0, 21.0}, false},
	};
	for (const FStripCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQrvMovableArea* Area = Hold(NewObject<UQrvMovableArea>(World));
		Area->bOverlapZone = Case.bOverlapZone;
		Area->SetContentWidget(Block(200.f, 150.f));
		// 170 is the content's 150 plus the strip's 20, so the block keeps its full height when
		// the strip does not overlap it.
		Place(Area, FVector2D(100.0, 100.0), FVector2D(200.0, 170.0));

		Pointer.MoveTo(FVector2D(100.0, 100.0) + Case.PressAt);
		Pointer.Press(EKeys::LeftMouseButton);
		// Moves relative to the press, so a drag gives the translation (30, 20) wherever the press
		// landed.
		Pointer.MoveTo(Pointer.Position + FVector2D(30.0, 20.0));
		Pointer.Release(EKeys::LeftMouseButton);
		EXPECT_EQ(Area->RenderTransform.Translation, Case.bDrags ? FVector2D(30.0, 20.0) : FVector2D(0.0, 0.0));
		Area->RemoveFromParent();
	}
}

// Visibility is measured by counting the elements painted for the whole viewport: an idle count
// first, then one while the button is held, then one after the release.
TEST_F(FQrvDraggableWidgetsTest, TheHighlightShowsWhileHeldOnlyWhenEnabledAndTheStripNeverShows)
{
	for (const bool bUseSelectableBorder : {false, true})
	{
		SCOPED_TRACE(bUseSelectableBorder);
		UQrvMovableArea* Area = Hold(NewObject<UQrvMovableArea>(World));
		Area->bUseSelectableBorder = bUseSelectableBorder;
		// On in both runs, to show that the flag has no effect outside the designer.
		Area->bDebugArea = true;
		Area->SetContentWidget(Block(200.f, 150.f));
		Place(Area, FVector2D(100.0, 100.0), FVector2D(200.0, 150.0));
		EXPECT_TRUE(Area->BorderBrush.OutlineSettings.bUseBrushTransparency) << "at run time the strip's outline is transparent, whatever bDebugArea says";

		const FSlateWindowElementList Idle = HostEngine::PaintWidgetTree(Viewport()->GetViewportOverlay());
		Pointer.MoveTo(FVector2D(150.0, 105.0));
		Pointer.Press(EKeys::LeftMouseButton);
		const FSlateWindowElementList Held = HostEngine::PaintWidgetTree(Viewport()->GetViewportOverlay());
		// Nothing else changes between the two paints, so the difference is the highlight itself:
		// one element when enabled, none otherwise.
		EXPECT_EQ(Held.GetElements().Num() - Idle.GetElements().Num(), bUseSelectableBorder ? 1 : 0) << "the frame is drawn over the area";
		Pointer.Release(EKeys::LeftMouseButton);
		EXPECT_EQ(HostEngine::PaintWidgetTree(Viewport()->GetViewportOverlay()).GetElements().Num(), Idle.GetElements().Num());
		Area->RemoveFromParent();
	}
}

// Movable user widget

struct FMouseDragCase
{
	const char* Name;
	/** Buttons pressed in order on the widget; then those of Released are let go, still on it. */
	TArray<FKey> Pressed;
	TArray<FKey> Released;
	/** Whether the last press stayed with the widget rather than reaching the game. */
	bool bPressConsumed;
	// Whether the drag is still on after the releases; it also decides where the widget must be
	// once the cursor has moved away.
	bool bStillMoving;
};

TEST_F(FQrvDraggableWidgetsTest, TheLeftButtonStartsAndEndsAMouseDragOfTheUserWidget)
{
	// The left button alone governs the drag. A right press passes through to the game and a right
	// release leaves a running drag going, while a left release ends it even with the right button
	// held.
	const FMouseDragCase Cases[] = {
		{"left press", {EKeys::LeftMouseButton}, {}, true, true},
		{"right press", {EKeys::RightMouseButton}, {}, false, false},
		{"left released", {EKeys::LeftMouseButton}, {EKeys::LeftMouseButton}, true, false},
		{"left released while right is held", {EKeys::LeftMouseButton, EKeys::RightMouseButton}, {EKeys::LeftMouseButton}, true, false},
		{"right released while left is held", {EKeys::LeftMouseButton, EKeys::RightMouseButton}, {EKeys::RightMouseButton}, true, true},
		{"right pressed then left", {EKeys::RightMouseButton, EKeys::LeftMouseButton}, {}, true, true},
	};
	for (const FMouseDragCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQrvTestMovableUserWidget* Widget = Hold(CreateWidget<UQrvTestMovableUserWidget>(World));
		UCanvasPanelSlot* Slot = Place(Widget, FVector2D(100.0, 50.0), FVector2D(120.0, 80.0));
		// Grabs the widget at (130 - 100, 70 - 50) = (30, 20) from its corner.
		Pointer.MoveTo(FVector2D(130.0, 70.0));
		for (const FKey& Button : Case.Pressed)
		{
			Pointer.Press(Button);
		}
		// The player input sees a key as pressed only if the widget let the press through, so this
		// tells who consumed it.
		EXPECT_EQ(GetPlayerController()->PlayerInput->IsPressed(Case.Pressed.Last()), !Case.bPressConsumed);
		for (const FKey& Button : Case.Released)
		{
			Pointer.Release(Button);
		}
		EXPECT_EQ(Widget->bWidgetMovingWidget, Case.bStillMoving);

		// No capture: the cursor may leave the widget, and the widget follows it by the grab point.
		Pointer.MoveTo(FVector2D(400.0, 300.0));
		// The widget follows the cursor on its tick and not on the mouse event, so the slot is
		// checked after a frame.
		Frame();
		// The cursor at (400, 300) minus the grab point (30, 20) gives (370, 280).
		EXPECT_EQ(Slot->GetPosition(), Case.bStillMoving ? FVector2D(370.0, 280.0) : FVector2D(100.0, 50.0));
		// The buttons still held go up in the game, so that the next case starts with none.
		Widget->RemoveFromParent();
		Viewport()->LayoutViewportWidgets();
		// Walks a copy, because Release removes from Pointer.Buttons and would change the set
		// during the iteration.
		for (const FKey& Button : TSet<FKey>(Pointer.Buttons))
		{
			Pointer.Release(Button);
		}
	}
}

// The drag ends through the widget's own mouse-up handler, which runs when the release lands on
// the widget. As the widget trails the cursor by a frame, a quick move and release can miss it.
TEST_F(FQrvDraggableWidgetsTest, AReleaseOffTheUserWidgetDoesNotEndItsDrag)
{
	UQrvTestMovableUserWidget* Widget = Hold(CreateWidget<UQrvTestMovableUserWidget>(World));
	UCanvasPanelSlot* Slot = Place(Widget, FVector2D(100.0, 50.0), FVector2D(120.0, 80.0));
	Pointer.MoveTo(FVector2D(110.0, 60.0));
	Pointer.Press(EKeys::LeftMouseButton);
	Pointer.MoveTo(FVector2D(900.0, 700.0));
	// The widget moves only at the next frame, so the release lands beside it.
	Pointer.Release(EKeys::LeftMouseButton);
	EXPECT_TRUE(Widget->bWidgetMovingWidget);
	Frame();
	// The grab point was (10, 10), so the widget stands at (900 - 10, 700 - 10).
	EXPECT_EQ(Slot->GetPosition(), FVector2D(890.0, 690.0));
	Pointer.MoveTo(FVector2D(1000.0, 720.0));
	Frame();
	EXPECT_EQ(Slot->GetPosition(), FVector2D(990.0, 710.0)) << "it keeps following until a left release lands on it";
	// No button is down at this point. The up event still reaches the widget, because the last
	// frame brought it under the cursor.
	Pointer.Release(EKeys::LeftMouseButton);
	EXPECT_FALSE(Widget->bWidgetMovingWidget);
}

struct FTouchDragCase
{
	const char* Name;
	/** A left press at this point of the widget before the touch; none when the drag is started by a Blueprint. */
	TOptional<FVector2D> MouseGrab;
	// Sets the moving flag directly, so no grab point is recorded and the widget's corner goes to
	// the finger.
	bool bBlueprintStartsDrag;
	/** Where the widget ends up after the finger moved to (600, 400). */
	FVector2D Expected;
};

TEST_F(FQrvDraggableWidgetsTest, AFingerMovesTheUserWidgetOnlyOnceADragIsOn)
{
	// The finger moves the widget but neither starts a drag nor sets a grab point: in the last row
	// 600 - 30 = 570 and 400 - 20 = 380, although the finger touched the widget at (10, 10).
	const FTouchDragCase Cases[] = {
		{"no drag on", {}, false, {100.0, 50.0}},
		{"drag set by a Blueprint: the finger minus (0, 0)", {}, true, {600.0, 400.0}},
		{"drag started by a mouse press: the finger minus the grab point", FVector2D(30.0, 20.0), false, {570.0, 380.0}},
	};
	for (const FTouchDragCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQrvTestMovableUserWidget* Widget = Hold(CreateWidget<UQrvTestMovableUserWidget>(World));
		UCanvasPanelSlot* Slot = Place(Widget, FVector2D(100.0, 50.0), FVector2D(120.0, 80.0));
		if (Case.MouseGrab)
		{
			Pointer.MoveTo(FVector2D(100.0, 50.0) + *Case.MouseGrab);
			Pointer.Press(EKeys::LeftMouseButton);
			// Moving away before the release makes it miss the widget, so the drag stays on for
			// the finger. The frame that follows carries the widget to (1470, 980).
			Pointer.MoveTo(FVector2D(1500.0, 1000.0));
			Pointer.Release(EKeys::LeftMouseButton);
			Frame();
		}
		// The or keeps a drag that the mouse part has already started; an assignment would switch
		// it off in the third case.
		Widget->bWidgetMovingWidget |= Case.bBlueprintStartsDrag;
		// Empties the on-screen messages, so that index 0 below is the message of this touch and
		// not one from an earlier case.
		GEngine->ClearOnScreenDebugMessages();

		// Read from the slot and not from the starting numbers, as the mouse part may have moved
		// the widget by now.
		const FVector2D Start = Slot->GetPosition() + FVector2D(10.0, 10.0);
		FPointer::Touch(ETouchType::Began, Start, Start);
		EXPECT_EQ(Widget->GetDragInputKind(), 1);
		ASSERT_FALSE(GEngine->PriorityScreenMessages.IsEmpty());
		EXPECT_EQ(GEngine->PriorityScreenMessages[0].ScreenMessage, TEXT("Native Touch Started"));
		EXPECT_EQ(GEngine->PriorityScreenMessages[0].DisplayColor, FColor::Red);
		EXPECT_FLOAT_EQ(GEngine->PriorityScreenMessages[0].TimeToDisplay, 5.f);
		Frame();
		FPointer::Touch(ETouchType::Moved, FVector2D(600.0, 400.0), Start);
		// Like the mouse drag, the finger's position takes effect on the widget's next tick.
		Frame();
		EXPECT_EQ(Slot->GetPosition(), Case.Expected);
		FPointer::Touch(ETouchType::Ended, FVector2D(600.0, 400.0), FVector2D(600.0, 400.0));
		// The finger's lift is not relied on to end the drag; the flag is cleared by hand before
		// the widget is taken away.
		Widget->bWidgetMovingWidget = false;
		Widget->RemoveFromParent();
	}
}

// Zoomable area

namespace
{
	struct FZoomCase
	{
		const char* Name;
		// X is the lower limit, Y the upper one.
		FVector2D MinMax;
		float Asked;
		float Expected;
	};
}

TEST_F(FQrvDraggableWidgetsTest, ZoomIsHeldWithinItsLimitsAndAlwaysReported)
{
	// Limits in the wrong order do not fail: with a minimum of 2 and a maximum of 1, a request for
	// 1.5 ends at 2, as the lower limit has the last word.
	const FZoomCase Cases[] = {
		{"above the maximum", {0.3, 5.0}, 10.f, 5.f},
		{"below the minimum", {0.3, 5.0}, 0.f, 0.3f},
		{"within", {0.3, 5.0}, 2.5f, 2.5f},
		{"a minimum above the maximum wins", {2.0, 1.0}, 1.5f, 2.f},
	};
	for (const FZoomCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQrvTestZoomyArea* Area = Hold(NewObject<UQrvTestZoomyArea>(World));
		// With smoothing off the scale is set during the call, so it can be read right after it
		// without running the engine.
		Area->bEnableSmoothTransition = false;
		Area->ZoomMinMax = Case.MinMax;
		Area->SetContent(Block(100.f, 100.f));
		Area->OnZoomValueChanged.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnZoom);
		Recorder->Zooms.Reset();
		Area->SetZoomValue(Case.Asked);
		// The same request again must give a second report, so listeners cannot take a report as
		// proof of a change.
		Area->SetZoomValue(Case.Asked);
		EXPECT_FLOAT_EQ(Area->GetZoomValue(), Case.Expected);
		EXPECT_EQ(Recorder->Zooms, (TArray<float>{Case.Expected, Case.Expected})) << "reported also when it did not change";
		EXPECT_FLOAT_EQ(static_cast<float>(Area->GetContent()->RenderTransform.Scale.X), Case.Expected);
	}
}

// A notch adds or takes a fixed 0.1, and the next one starts from the result. The wheel reaches
// the area through Slate, so the area is placed on screen with the cursor at its centre.
TEST_F(FQrvDraggableWidgetsTest, EachWheelNotchZoomsFromTheCurrentScale)
{
	UQrvTestZoomyArea* Area = Hold(NewObject<UQrvTestZoomyArea>(World));
	Area->bEnableSmoothTransition = false;
	Area->SetContent(Block(300.f, 200.f));
	Place(Area, FVector2D(500.0, 100.0), FVector2D(300.0, 200.0));
	Pointer.MoveTo(FVector2D(650.0, 200.0));

	// Just a delta above zero zooms in. The notch with delta 0 therefore counts as zooming out and
	// takes 1.2 back to 1.1.
	const struct { float Delta; float Expected; } Notches[] = {{1.f, 1.1f}, {1.f, 1.2f}, {0.f, 1.1f}, {-1.f, 1.f}};
	for (const auto& Notch : Notches)
	{
		SCOPED_TRACE(Notch.Delta);
		EXPECT_TRUE(Pointer.Wheel(Notch.Delta));
		EXPECT_FLOAT_EQ(Area->GetZoomValue(), Notch.Expected);
		EXPECT_FLOAT_EQ(static_cast<float>(Area->GetContent()->RenderTransform.Scale.X), Notch.Expected) << "applied at once without smoothing";
	}
}

// Smoothing splits the zoom in two: the target, which GetZoomValue returns at once, and the
// content's scale, which a timer brings closer step by step. The same scheme then carries a pan.
TEST_F(FQrvDraggableWidgetsTest, SmoothingEasesTowardsTheTargetAndStopsItsTimerThere)
{
	UQrvTestZoomyArea* Area = Hold(NewObject<UQrvTestZoomyArea>(World));
	Area->SetContent(Block(300.f, 200.f));
	Place(Area, FVector2D(500.0, 100.0), FVector2D(300.0, 200.0));
	UWidget* Content = Area->GetContent();

	Area->SetZoomValue(2.f);
	EXPECT_FLOAT_EQ(Area->GetZoomValue(), 2.f) << "the target is known at once";
	EXPECT_EQ(Content->RenderTransform.Scale, FVector2D(1.0, 1.0));
	EXPECT_TRUE(Area->IsSmoothing());

	// 5 % of the way per 0.01 s step at the default speed: scales only grow towards the target.
	double Last = 1.0;
	// At that rate ten steps reach about 2 - 0.95^10 = 1.40, still well short of 2, so both strict
	// comparisons have room.
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Engine.Tick(0.01f);
		const double Now = Content->RenderTransform.Scale.X;
		EXPECT_GT(Now, Last);
		EXPECT_LT(Now, 2.0);
		Last = Now;
	}
	Engine.RunFor(3.f);
	// Covering a share of the remaining way would come near 2 without arriving. Exact equality
	// holds because the area sets the target itself at the end.
	EXPECT_EQ(Content->RenderTransform.Scale, FVector2D(2.0, 2.0)) << "the last step lands on the target";
	EXPECT_FALSE(Area->IsSmoothing()) << "the timer stops once the target is reached";

	// A pan eases the translation the same way, with its own timer run.
	Pointer.MoveTo(FVector2D(600.0, 150.0));
	Pointer.Press(EKeys::RightMouseButton);
	Pointer.MoveTo(FVector2D(610.0, 155.0));
	// The target moves with the cursor, by 610 - 600 and 155 - 150, while the content is still on
	// its way.
	EXPECT_EQ(Area->GetTargetTranslation(), FVector2D(10.0, 5.0));
	EXPECT_TRUE(Area->IsSmoothing());
	Pointer.Release(EKeys::RightMouseButton);
	Engine.RunFor(3.f);
	EXPECT_EQ(Content->RenderTransform.Translation, FVector2D(10.0, 5.0));
	EXPECT_FALSE(Area->IsSmoothing());
}

// A pan adds the cursor's travel to the content's translation at the moment of the press, with no
// limit on the result, and takes the mouse capture for its duration.
TEST_F(FQrvDraggableWidgetsTest, APanMovesTheContentByTheCursorsPathFromWhereItWas)
{
	UQrvTestZoomyArea* Area = Hold(NewObject<UQrvTestZoomyArea>(World));
	Area->bEnableSmoothTransition = false;
	Area->SetContent(Block(300.f, 200.f));
	Area->OnStartCaptureMouse.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnStartCapture);
	Area->OnStopCaptureMouse.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnStopCapture);
	Place(Area, FVector2D(500.0, 100.0), FVector2D(300.0, 200.0));
	UWidget* Content = Area->GetContent();

	// The second row traces the sum: the path (1400 - 700, 900 - 250) = (700, 650) on top of the
	// first pan's (10, 5) gives (710, 655).
	const struct { FVector2D From; FVector2D To; FVector2D Expected; } Pans[] = {
		{{600.0, 150.0}, {610.0, 155.0}, {10.0, 5.0}},
		// The second pan starts where the first left the content, and may take it out of view (it is clipped).
		{{700.0, 250.0}, {1400.0, 900.0}, {710.0, 655.0}},
	};
	for (const auto& Pan : Pans)
	{
		Pointer.MoveTo(Pan.From);
		// The press needs to land on the area; the moves that follow may leave it, since the
		// capture keeps them coming.
		EXPECT_TRUE(Pointer.Press(EKeys::MiddleMouseButton));
		Pointer.MoveTo(Pan.To);
		EXPECT_EQ(Content->RenderTransform.Translation, Pan.Expected);
		Pointer.Release(EKeys::MiddleMouseButton);
	}
	EXPECT_EQ(Recorder->Starts, 2);
	EXPECT_EQ(Recorder->Stops, 2);
	// The area clips to its bounds, so content panned beyond them does not draw over its
	// neighbours.
	EXPECT_EQ(Area->GetClipping(), EWidgetClipping::ClipToBounds);

	// Moving without a press pans nothing; reset puts the content back but leaves the target where the pan put it.
	Pointer.MoveTo(FVector2D(520.0, 120.0));
	EXPECT_EQ(Content->RenderTransform.Translation, FVector2D(710.0, 655.0));
	Area->ResetPosition();
	// The content's actual translation and the target are separate values, so code that reads the
	// target after a reset must not expect zero.
	EXPECT_EQ(Content->RenderTransform.Translation, FVector2D(0.0, 0.0));
	EXPECT_EQ(Area->GetTargetTranslation(), FVector2D(710.0, 655.0));
}

// Without content there is nothing to scale, so neither the wheel nor ZoomIn reports.
// ResetTransformation does, with the default zoom of 1, which makes one report in all.
TEST_F(FQrvDraggableWidgetsTest, WithoutContentTheAreaOnlyReports)
{
	UQrvTestZoomyArea* Area = Hold(NewObject<UQrvTestZoomyArea>(World));
	Area->OnZoomValueChanged.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnZoom);
	Place(Area, FVector2D(500.0, 100.0), FVector2D(300.0, 200.0));
	Pointer.MoveTo(FVector2D(600.0, 150.0));
	Pointer.Wheel(1.f);
	EXPECT_TRUE(Recorder->Zooms.IsEmpty()) << "the wheel goes on to the game";
	Area->ZoomIn();
	Area->ResetTransformation();
	EXPECT_EQ(Recorder->Zooms, TArray<float>{1.f}) << "the reset's zoom still reports";
	// Gives a timer that the calls may have started the chance to fire with no content; the check
	// is that this passes without a crash.
	Engine.RunFor(0.5f);
}

// In the designer the strip's outline obeys bDebugArea, which it ignores at run time, and a
// changed height has to reach the layout and the area that accepts presses.
TEST_F(FQrvDraggableWidgetsTest, InTheDesignerTheStripOutlineAndItsHeightFollowTheEdits)
{
	for (const bool bDebugArea : {false, true})
	{
		SCOPED_TRACE(bDebugArea);
		UQrvMovableArea* Area = Hold(NewObject<UQrvMovableArea>(World));
		// Set before the widget is first built, so the area is constructed as a designer preview
		// and not in its run-time form.
		Area->SetDesignerFlags(EWidgetDesignFlags::Designing);
		Area->bDebugArea = bDebugArea;
		const FString File = GetProjectDir() / TEXT("Saved/Snapshots/MovableArea.png");
		ASSERT_TRUE(HostEngine::PaintWidgetSnapshot(Area, FIntPoint(200, 100), File));
		int32 Width = 0;
		const TArray64<uint8> Bgra = ImageTest::ReadPngPixels(File, Width);
		// The middle of the strip's top edge, where its white outline runs over the transparent strip.
		const TArray<uint8> Edge = ImageTest::PixelAt(Bgra, Width, 100, 0);
		// Pixels are stored as blue, green, red, alpha, so index 3 is the alpha. The threshold of
		// 64 leaves room for an outline softened by anti-aliasing.
		EXPECT_EQ(Edge[3] > 64, bDebugArea) << "the outline shows only when asked for; alpha " << Edge[3];
	}

	UQrvMovableArea* Area = Hold(NewObject<UQrvMovableArea>(World));
	Area->SetDesignerFlags(EWidgetDesignFlags::Designing);
	Area->bOverlapZone = false;
	USizeBox* Content = Block(200.f, 150.f);
	Area->SetContentWidget(Content);
	Place(Area, FVector2D(100.0, 100.0), FVector2D(200.0, 200.0));
	// The area's top at 100 plus the strip's 20 gives 120.
	EXPECT_EQ(Content->GetCachedGeometry().GetAbsolutePosition().Y, 120.0) << "the content starts below the 20-unit strip";

	Area->ClickableZoneHeight = 45.f;
	FProperty* Property = UQrvMovableArea::StaticClass()->FindPropertyByName(TEXT("ClickableZoneHeight"));
	ASSERT_NE(Property, nullptr);
	// Writing the field tells the widget nothing. The property event is what the editor sends
	// after an edit, and the area takes the new height over in response to it.
	FPropertyChangedEvent Change(Property, EPropertyChangeType::ValueSet);
	Area->PostEditChangeProperty(Change);
	// Cached geometry dates from the last layout pass, so another pass is needed before the new
	// position can be read: 100 + 45 = 145.
	Viewport()->LayoutViewportWidgets();
	EXPECT_EQ(Content->GetCachedGeometry().GetAbsolutePosition().Y, 145.0);
	// 40 below the area's top: outside the former 20-unit strip but inside the new one of 45, so
	// the drag can only work if the strip itself has grown.
	Pointer.MoveTo(FVector2D(150.0, 140.0));
	Pointer.Press(EKeys::LeftMouseButton);
	Pointer.MoveTo(FVector2D(160.0, 140.0));
	Pointer.Release(EKeys::LeftMouseButton);
	EXPECT_EQ(Area->RenderTransform.Translation, FVector2D(10.0, 0.0)) << "the strip grew with the edit";
}
