// The application's clock, focus and the way input events take through the pre-processors to the game viewport.
#include "EngineFixture.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "KeyEvent.h"
#include "Rendering/RenderingCommon.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace
{
	// One log shared by all processors and the viewport, so it also records the order between
	// them. The static outlives a test, which is why SetUp empties it.
	TArray<FString>& ProcessorEvents()
	{
		static TArray<FString> Lines;
		return Lines;
	}

	/** Writes "Name:Event" for every event and handles the kinds it is told to. */
	class FRecordingProcessor : public IInputProcessor
	{
	public:
		// InHandles is searched for the event's name, so "MouseDown" makes the processor handle
		// clicks but not "TouchDown", even though both come in through the same method.
		explicit FRecordingProcessor(const TCHAR* InName, const TCHAR* InHandles = TEXT("")) : Name(InName), Handles(InHandles) {}

		virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override
		{
			// Stores the application's clock rather than DeltaTime, which shows whether the clock
			// moved before or after the processors ticked. Ticks stay out of the shared log so
			// that they cannot disturb the expected event lists.
			TickTimes.Add(SlateApp.GetCurrentTime());
		}
		virtual bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent&) override { return Note(TEXT("KeyDown")); }
		virtual bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent&) override { return Note(TEXT("KeyUp")); }
		virtual bool HandleAnalogInputEvent(FSlateApplication&, const FAnalogInputEvent&) override { return Note(TEXT("Analog")); }
		// The processor interface has no touch methods of its own here. Touches come through the
		// mouse handlers, and IsTouchEvent tells the two apart.
		virtual bool HandleMouseMoveEvent(FSlateApplication&, const FPointerEvent& E) override { return Note(E.IsTouchEvent() ? TEXT("TouchMove") : TEXT("MouseMove")); }
		virtual bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent& E) override { return Note(E.IsTouchEvent() ? TEXT("TouchDown") : TEXT("MouseDown")); }
		virtual bool HandleMouseButtonUpEvent(FSlateApplication&, const FPointerEvent& E) override { return Note(E.IsTouchEvent() ? TEXT("TouchUp") : TEXT("MouseUp")); }
		virtual bool HandleMouseWheelOrGestureEvent(FSlateApplication&, const FPointerEvent&, const FPointerEvent*) override { return Note(TEXT("Wheel")); }
		virtual bool HandleMotionDetectedEvent(FSlateApplication&, const FMotionEvent&) override { return Note(TEXT("Motion")); }

		TArray<double> TickTimes;

	private:
		bool Note(const TCHAR* Event)
		{
			// The event is logged before the answer is given, so a processor that handles an event
			// still appears in the log as the last one to see it.
			ProcessorEvents().Add(FString::Printf(TEXT("%s:%s"), *Name, Event));
			return Handles.Contains(Event);
		}

		FString Name;
		FString Handles;
	};

	// Handles every event it overrides. Key up and motion are not among them, which is why those
	// cases expect an unhandled result and no viewport line.
	class FRecordingViewport : public ISlateViewport
	{
	public:
		virtual FReply OnKeyDown(const FKeyEvent&) override { return Note(TEXT("KeyDown")); }
		virtual FReply OnMouseMove(const FPointerEvent&) override { return Note(TEXT("MouseMove")); }
		virtual FReply OnTouchStarted(const FPointerEvent&) override { return Note(TEXT("TouchStarted")); }
		virtual FReply OnTouchMoved(const FPointerEvent&) override { return Note(TEXT("TouchMoved")); }
		virtual FReply OnTouchEnded(const FPointerEvent&) override { return Note(TEXT("TouchEnded")); }

	private:
		FReply Note(const TCHAR* Event)
		{
			ProcessorEvents().Add(FString::Printf(TEXT("Viewport:%s"), Event));
			return FReply::Handled();
		}
	};

	FPointerEvent MouseAt(const FVector2D& Position) { return FPointerEvent(0, Position, FVector2D::ZeroVector, TSet<FKey>(), EKeys::Invalid, 0.f, FModifierKeysState()); }
	FPointerEvent Finger(uint32 Index, const FVector2D& Position) { return FPointerEvent(0, Index, Position, Position, 1.f, true); }

	class FSlateApplicationTest : public FEngineFixture
	{
	protected:
		void SetUp() override
		{
			// Emptied before the engine starts, so lines from an earlier test cannot be taken for
			// this one's.
			ProcessorEvents().Reset();
			FEngineFixture::SetUp();
		}
	};
}

TEST_F(FSlateApplicationTest, PreProcessorsSeeEventsInTheirIndexOrderAndAHandledEventGoesNoFurther)
{
	FSlateApplication& App = FSlateApplication::Get();
	const TSharedPtr<FRecordingProcessor> A = MakeShared<FRecordingProcessor>(TEXT("A"), TEXT("MouseDown"));
	const TSharedPtr<FRecordingProcessor> B = MakeShared<FRecordingProcessor>(TEXT("B"), TEXT("Wheel"));
	const TSharedPtr<FRecordingProcessor> First = MakeShared<FRecordingProcessor>(TEXT("First"));
	const TSharedPtr<FRecordingProcessor> Last = MakeShared<FRecordingProcessor>(TEXT("Last"));
	const TSharedPtr<FRecordingViewport> Viewport = MakeShared<FRecordingViewport>();
	EXPECT_TRUE(App.RegisterInputPreProcessor(A));
	EXPECT_TRUE(App.RegisterInputPreProcessor(B));
	// Without an index a processor goes to the end, so the chain is A, B by now. Index 0 puts
	// First in front, and 99 lies beyond the end and simply places Last there: First, A, B, Last.
	EXPECT_TRUE(App.RegisterInputPreProcessor(First, 0));
	EXPECT_TRUE(App.RegisterInputPreProcessor(Last, 99));
	// A refused registration also leaves the order alone: A stays behind First in all the lists
	// below.
	EXPECT_FALSE(App.RegisterInputPreProcessor(A, 0)) << "a processor is in the chain once";
	EXPECT_FALSE(App.RegisterInputPreProcessor(nullptr));
	App.SetGameViewport(Viewport);

	struct FCase
	{
		const TCHAR* Name;
		// The call is wrapped in a function so that it runs inside the loop, after the log has
		// been emptied, and not while the table is being built.
		TFunction<bool()> Send;
		bool bHandled;
		TArray<FString> Expected;
	};
	// The cases share one application and run in order. The finger with index 1 goes down, moves
	// and lifts across three of them, so they should stay together in this sequence.
	const FCase Cases[] = {
		{TEXT("key down reaches the viewport"), [&] { return App.ProcessKeyDownEvent(KeyEvent(EKeys::A)); }, true,
			{TEXT("First:KeyDown"), TEXT("A:KeyDown"), TEXT("B:KeyDown"), TEXT("Last:KeyDown"), TEXT("Viewport:KeyDown")}},
		{TEXT("A handles the click"), [&] { return App.ProcessMouseButtonDownEvent(MouseAt(FVector2D(1, 1))); }, true,
			{TEXT("First:MouseDown"), TEXT("A:MouseDown")}},
		{TEXT("B handles the wheel"), [&] { return App.ProcessMouseWheelOrGestureEvent(MouseAt(FVector2D(1, 1)), nullptr); }, true,
			{TEXT("First:Wheel"), TEXT("A:Wheel"), TEXT("B:Wheel")}},
		{TEXT("nobody handles a key up"), [&] { return App.ProcessKeyUpEvent(KeyEvent(EKeys::A)); }, false,
			{TEXT("First:KeyUp"), TEXT("A:KeyUp"), TEXT("B:KeyUp"), TEXT("Last:KeyUp")}},
		{TEXT("a finger down is a mouse-down to the processors, then the viewport's touch"), [&] { return App.ProcessTouchStartedEvent(Finger(1, FVector2D(5, 5))); }, true,
			{TEXT("First:TouchDown"), TEXT("A:TouchDown"), TEXT("B:TouchDown"), TEXT("Last:TouchDown"), TEXT("Viewport:TouchStarted")}},
		{TEXT("a finger move goes on to the viewport's touch"), [&] { return App.ProcessTouchMovedEvent(Finger(1, FVector2D(6, 5))); }, true,
			{TEXT("First:TouchMove"), TEXT("A:TouchMove"), TEXT("B:TouchMove"), TEXT("Last:TouchMove"), TEXT("Viewport:TouchMoved")}},
		{TEXT("a finger up"), [&] { return App.ProcessTouchEndedEvent(Finger(1, FVector2D(6, 5))); }, true,
			{TEXT("First:TouchUp"), TEXT("A:TouchUp"), TEXT("B:TouchUp"), TEXT("Last:TouchUp"), TEXT("Viewport:TouchEnded")}},
		{TEXT("motion"), [&] { return App.ProcessMotionDetectedEvent(FMotionEvent(0, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector)); }, false,
			{TEXT("First:Motion"), TEXT("A:Motion"), TEXT("B:Motion"), TEXT("Last:Motion")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ProcessorEvents().Reset();
		EXPECT_EQ(Case.Send(), Case.bHandled);
		EXPECT_EQ(ProcessorEvents(), Case.Expected);
	}

	// Takes one processor from the front and one from the middle. B and Last must keep their
	// order, and the viewport must still come after them.
	App.UnregisterInputPreProcessor(First);
	App.UnregisterInputPreProcessor(A);
	ProcessorEvents().Reset();
	App.ProcessKeyDownEvent(KeyEvent(EKeys::B));
	EXPECT_EQ(ProcessorEvents(), (TArray<FString>{TEXT("B:KeyDown"), TEXT("Last:KeyDown"), TEXT("Viewport:KeyDown")}));
}

TEST_F(FSlateApplicationTest, AProcessorUnregisteredByAnEarlierOneSeesNothingMore)
{
	FSlateApplication& App = FSlateApplication::Get();
	const TSharedPtr<FRecordingProcessor> Second = MakeShared<FRecordingProcessor>(TEXT("Second"));
	// Changes the chain while the application is still walking through it for the same event. The
	// removal has to take effect at once, without spoiling the walk.
	class FRemover : public FRecordingProcessor
	{
	public:
		FRemover(TSharedPtr<IInputProcessor> InVictim) : FRecordingProcessor(TEXT("Remover")), Victim(InVictim) {}
		virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& E) override
		{
			SlateApp.UnregisterInputPreProcessor(Victim);
			// The base method leaves the key unhandled, so the event would go on to Second if it
			// were still registered. Its silence can only come from the removal.
			return FRecordingProcessor::HandleKeyDownEvent(SlateApp, E);
		}
		TSharedPtr<IInputProcessor> Victim;
	};
	App.RegisterInputPreProcessor(MakeShared<FRemover>(Second));
	App.RegisterInputPreProcessor(Second);
	App.ProcessKeyDownEvent(KeyEvent(EKeys::A));
	EXPECT_EQ(ProcessorEvents(), TArray<FString>{TEXT("Remover:KeyDown")});
	EXPECT_EQ(App.GetInputPreProcessors().Num(), 1);
}

TEST_F(FSlateApplicationTest, TheClockStartsAtItsBaseAndMovesWithTheEngineLoop)
{
	FSlateApplication& App = FSlateApplication::Get();
	const TSharedPtr<FRecordingProcessor> Processor = MakeShared<FRecordingProcessor>(TEXT("P"));
	App.RegisterInputPreProcessor(Processor);
	EXPECT_EQ(App.GetCurrentTime(), 0.0);

	App.SetClockBase(100000.0);
	EXPECT_EQ(App.GetCurrentTime(), 100000.0);
	Engine.Tick(0.5f);
	Engine.Tick(0.25f);
	EXPECT_DOUBLE_EQ(App.GetCurrentTime(), 100000.75);
	EXPECT_FLOAT_EQ(App.GetDeltaTime(), 0.25f);
	// Each recorded time already includes its own tick: 100000 + 0.5, then another 0.25. These
	// fractions are exact in binary, so the lists can be compared without a tolerance.
	EXPECT_EQ(Processor->TickTimes, (TArray<double>{100000.5, 100000.75})) << "processors tick after the clock moved on";

	App.SetClockBase(10.0);
	// The clock is the base plus the time ticked, 10 + 0.75. A new base replaces only the first
	// part.
	EXPECT_DOUBLE_EQ(App.GetCurrentTime(), 10.75) << "the time ticked so far is kept";

	EXPECT_EQ(App.GetLastUserInteractionTime(), 0.0);
	App.ProcessMouseMoveEvent(MouseAt(FVector2D(3, 4)));
	EXPECT_DOUBLE_EQ(App.GetLastUserInteractionTime(), 10.75);
	EXPECT_EQ(App.GetCursorPos(), FVector2D(3, 4));
	Engine.Tick(1.f);
	// The event is built just like the earlier move, so the application can tell that nothing
	// moved only from the cursor position it has kept.
	App.ProcessMouseMoveEvent(MouseAt(FVector2D(3, 4)));
	EXPECT_DOUBLE_EQ(App.GetLastUserInteractionTime(), 10.75) << "a move that goes nowhere is no interaction";
	App.ProcessKeyDownEvent(KeyEvent(EKeys::A));
	// The key press counts as interaction at the current time: 10.75 plus the tick of 1 second.
	EXPECT_DOUBLE_EQ(App.GetLastUserInteractionTime(), 11.75);
}

TEST_F(FSlateApplicationTest, TheOperatingSystemsFocusIsTheApplicationsActiveState)
{
	FSlateApplication& App = FSlateApplication::Get();
	EXPECT_TRUE(App.IsActive());
	// The state starts as active, so it has to be switched off first for the second event to show
	// a change.
	App.ProcessApplicationActivationEvent(false);
	EXPECT_FALSE(App.IsActive());
	App.ProcessApplicationActivationEvent(true);
	EXPECT_TRUE(App.IsActive());
}

TEST_F(FSlateApplicationTest, TheApplicationGoesWithTheEngineAndComesBackFresh)
{
	// A registered processor and a moved clock base give the restart something to clear. Get() is
	// called again each time because a reference taken before the restart would belong to the old
	// application.
	FSlateApplication::Get().RegisterInputPreProcessor(MakeShared<FRecordingProcessor>(TEXT("P")));
	FSlateApplication::Get().SetClockBase(50.0);
	ASSERT_TRUE(RestartEngine());
	EXPECT_EQ(FSlateApplication::Get().GetInputPreProcessors().Num(), 0);
	EXPECT_EQ(FSlateApplication::Get().GetCurrentTime(), 0.0);
}
