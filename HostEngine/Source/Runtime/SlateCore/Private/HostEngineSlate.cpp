/*
 * Lays out and paints a widget tree, finds the widgets under a point and feeds pointer input to
 * them. FSlatePointerInput keeps the cursor positions, pressed buttons, hovered widgets and mouse
 * captor between calls. Its input calls end in Route, which refreshes the layout, offers the event
 * to the captor or else along the hit path, and applies the reply. A layout must come before
 * painting or hit testing, since both read cached geometry.
 */
#include "HostEngineSlate.h"

namespace HostEngine
{
	void LayoutWidgetTree(const TSharedRef<SWidget>& Root, const FVector2D& Size, float Scale)
	{
		// Desired sizes have to be known before arranging, because panels divide their space by
		// them.
		Root->SlatePrepass(Scale);
		Root->ArrangeTree(FGeometry::MakeRoot(Size, Scale));
	}

	FSlateWindowElementList PaintWidgetTree(const TSharedRef<SWidget>& Root)
	{
		FSlateWindowElementList Elements;
		Root->Paint(Root->GetCachedGeometry(), Elements, 0, FWidgetStyle());
		return Elements;
	}

	namespace
	{
		void CollectUnderPoint(const TSharedRef<SWidget>& Widget, const FVector2D& Point, TArray<TSharedRef<SWidget>>& OutPath)
		{
			const EVisibility Visibility = Widget->GetVisibility();
			// Failing here cuts off the whole subtree, so a child reaching outside its parent's
			// bounds is not found there.
			if (!Visibility.IsVisible() || !Widget->HasBeenArranged() || !Widget->GetCachedGeometry().IsUnderLocation(Point))
			{
				return;
			}
			if (Visibility.IsHitTestVisible())
			{
				// Adding the parent before descending makes the path run from outermost to
				// innermost. A widget that is not hit-testable itself is left out, yet its
				// children may still be searched.
				OutPath.Add(Widget);
			}
			if (!Visibility.AreChildrenHitTestVisible())
			{
				return;
			}
			FArrangedChildren Arranged;
			// Arranging again only supplies the children and their order; the tests below use each
			// child's cached geometry.
			Widget->ArrangeChildren(Widget->GetCachedGeometry(), Arranged);
			// The last painted child is on top; the first of them that holds the point takes it.
			for (int32 Index = Arranged.Num() - 1; Index >= 0; --Index)
			{
				const TSharedRef<SWidget>& Child = Arranged[Index].Widget;
				const int32 Before = OutPath.Num();
				if (Child->GetVisibility().IsVisible() && Child->HasBeenArranged() && Child->GetCachedGeometry().IsUnderLocation(Point))
				{
					CollectUnderPoint(Child, Point, OutPath);
					// A child can hold the point and still add nothing, for instance when it is
					// hit-test invisible; the search then goes on to the sibling beneath it.
					if (OutPath.Num() > Before)
					{
						return;
					}
				}
			}
		}
	}

	TArray<TSharedRef<SWidget>> FindWidgetsUnderPoint(const TSharedRef<SWidget>& Root, const FVector2D& AbsolutePoint)
	{
		TArray<TSharedRef<SWidget>> Path;
		CollectUnderPoint(Root, AbsolutePoint, Path);
		return Path;
	}

	FPointerEvent FSlatePointerInput::MakeMouseEvent(const FKey& EffectingButton, float WheelDelta) const
	{
		return FPointerEvent(0, CursorPosition, LastCursorPosition, PressedButtons, EffectingButton, WheelDelta, FModifierKeysState());
	}

	FReply FSlatePointerInput::MouseMove(const FVector2D& Position)
	{
		// The old position must be saved before it is overwritten, or the event would show no
		// movement.
		LastCursorPosition = CursorPosition;
		CursorPosition = Position;
		const FPointerEvent Event = MakeMouseEvent(EKeys::Invalid, 0.f);
		UpdateHover(Event);
		return Route(EPointerEventKind::Move, Event);
	}

	FReply FSlatePointerInput::MouseButtonDown(const FKey& Button)
	{
		// The button set changes before the event is built, so a down event already lists its
		// button and an up event no longer does.
		PressedButtons.Add(Button);
		return Route(EPointerEventKind::Down, MakeMouseEvent(Button, 0.f));
	}

	FReply FSlatePointerInput::MouseButtonUp(const FKey& Button)
	{
		PressedButtons.Remove(Button);
		return Route(EPointerEventKind::Up, MakeMouseEvent(Button, 0.f));
	}

	FReply FSlatePointerInput::MouseWheel(float Delta)
	{
		return Route(EPointerEventKind::Wheel, MakeMouseEvent(EKeys::Invalid, Delta));
	}

	FReply FSlatePointerInput::TouchStarted(const FVector2D& Position, uint32 PointerIndex)
	{
		// A new touch has no earlier position, so both are set to the same point and no jump from
		// the previous cursor position is reported.
		LastCursorPosition = Position;
		CursorPosition = Position;
		return Route(EPointerEventKind::TouchStart, FPointerEvent(0, PointerIndex, Position, Position, 1.f, true));
	}

	FReply FSlatePointerInput::TouchMoved(const FVector2D& Position, uint32 PointerIndex)
	{
		LastCursorPosition = CursorPosition;
		CursorPosition = Position;
		return Route(EPointerEventKind::TouchMove, FPointerEvent(0, PointerIndex, Position, LastCursorPosition, 1.f, true));
	}

	FReply FSlatePointerInput::TouchEnded(const FVector2D& Position, uint32 PointerIndex)
	{
		LastCursorPosition = CursorPosition;
		CursorPosition = Position;
		return Route(EPointerEventKind::TouchEnd, FPointerEvent(0, PointerIndex, Position, LastCursorPosition, 0.f, false));
	}

	void FSlatePointerInput::UpdateHover(const FPointerEvent& Event)
	{
		const TArray<TSharedRef<SWidget>> Path = FindWidgetsUnderPoint(Root, CursorPosition);
		TArray<TWeakPtr<SWidget>> Now;
		for (const TSharedRef<SWidget>& Widget : Path)
		{
			Now.Add(TWeakPtr<SWidget>(Widget));
		}
		// Leaves first, innermost first; then enters, outermost first.
		for (int32 Index = Hovered.Num() - 1; Index >= 0; --Index)
		{
			// Hovered holds weak pointers, so a widget destroyed since the last move is skipped.
			const TSharedPtr<SWidget> Widget = Hovered[Index].Pin();
			if (Widget && !Path.ContainsByPredicate([&Widget](const TSharedRef<SWidget>& Other) { return Other == Widget.ToSharedRef(); }))
			{
				Widget->OnMouseLeave(Event);
			}
		}
		for (const TSharedRef<SWidget>& Widget : Path)
		{
			const bool bWasHovered = Hovered.ContainsByPredicate([&Widget](const TWeakPtr<SWidget>& Other) { return Other.Pin() == TSharedPtr<SWidget>(Widget); });
			if (!bWasHovered)
			{
				Widget->OnMouseEnter(Widget->GetCachedGeometry(), Event);
			}
		}
		// Replaced only after both loops, which compare against the previous hover list.
		Hovered = MoveTemp(Now);
	}

	FReply FSlatePointerInput::RoutePointerEvent(EPointerEventKind Kind, const FPointerEvent& Event)
	{
		// Takes over the position of an event built by the caller, so that later calls continue
		// from it. A touch event leaves the pressed mouse buttons as they were, and only a move
		// updates hover.
		LastCursorPosition = CursorPosition;
		CursorPosition = Event.GetScreenSpacePosition();
		if (!Event.IsTouchEvent())
		{
			PressedButtons = Event.GetPressedButtons();
		}
		if (Kind == EPointerEventKind::Move)
		{
			UpdateHover(Event);
		}
		return Route(Kind, Event);
	}

	FReply FSlatePointerInput::Route(EPointerEventKind Kind, const FPointerEvent& Event)
	{
		// Each event meets the widgets where they are now: a handler may have moved one (a render translation) since
		// the last layout.
		if (Root->HasBeenArranged())
		{
			const FGeometry& RootGeometry = Root->GetCachedGeometry();
			LayoutWidgetTree(Root, RootGeometry.GetLocalSize(), RootGeometry.GetAccumulatedScale());
		}

		auto Deliver = [Kind, &Event](SWidget& Widget) -> FReply
		{
			const FGeometry& Geometry = Widget.GetCachedGeometry();
			switch (Kind)
			{
			case EPointerEventKind::Down: return Widget.OnMouseButtonDown(Geometry, Event);
			case EPointerEventKind::Up: return Widget.OnMouseButtonUp(Geometry, Event);
			case EPointerEventKind::Move: return Widget.OnMouseMove(Geometry, Event);
			case EPointerEventKind::Wheel: return Widget.OnMouseWheel(Geometry, Event);
			case EPointerEventKind::TouchStart: return Widget.OnTouchStarted(Geometry, Event);
			case EPointerEventKind::TouchMove: return Widget.OnTouchMoved(Geometry, Event);
			case EPointerEventKind::TouchEnd: return Widget.OnTouchEnded(Geometry, Event);
			}
			return FReply::Unhandled();
		};

		// The captor gets the event wherever the cursor is, and its reply is final: even an
		// unhandled one does not pass to other widgets. If the captor has been destroyed, the pin
		// fails and normal routing applies.
		if (const TSharedPtr<SWidget> Captor = MouseCaptor.Pin())
		{
			const FReply Reply = Deliver(*Captor);
			ApplyReply(Reply);
			return Reply;
		}
		const TArray<TSharedRef<SWidget>> Path = FindWidgetsUnderPoint(Root, CursorPosition);
		// Goes from the innermost widget outward and stops at the first that handles the event;
		// replies of those that do not are dropped unapplied.
		for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
		{
			const FReply Reply = Deliver(*Path[Index]);
			if (Reply.IsEventHandled())
			{
				ApplyReply(Reply);
				return Reply;
			}
		}
		return FReply::Unhandled();
	}

	void FSlatePointerInput::ApplyReply(const FReply& Reply)
	{
		// Release comes before capture, so a reply asking for both ends with the new captor in
		// place.
		if (Reply.ShouldReleaseMouse())
		{
			if (const TSharedPtr<SWidget> Captor = MouseCaptor.Pin())
			{
				// Cleared before the callback, so the old captor no longer holds the capture while
				// its handler runs.
				MouseCaptor.Reset();
				Captor->OnMouseCaptureLost();
			}
		}
		if (const TSharedPtr<SWidget> NewCaptor = Reply.GetMouseCaptor())
		{
			MouseCaptor = NewCaptor;
		}
	}
}
