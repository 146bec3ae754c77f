#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

// How the headless engine drives a Slate window: layout at a size, painting into an element list, and pointer input
// routed to the widgets under the pointer. The game viewport and the snapshot painter use these.
namespace HostEngine
{
	/** Computes desired sizes and places the whole tree in a window of Size (at Scale). */
	SLATECORE_API void LayoutWidgetTree(const TSharedRef<SWidget>& Root, const FVector2D& Size, float Scale = 1.f);
	/** Paints a tree laid out by LayoutWidgetTree. */
	SLATECORE_API FSlateWindowElementList PaintWidgetTree(const TSharedRef<SWidget>& Root);
	/**
	 * The widgets under a point of the window, outermost first: every arranged, visible widget whose geometry holds the
	 * point, following the topmost child (the last painted) at each level. Widgets that take no hits are left out;
	 * a widget whose children take no hits ends the path.
	 */
	SLATECORE_API TArray<TSharedRef<SWidget>> FindWidgetsUnderPoint(const TSharedRef<SWidget>& Root, const FVector2D& AbsolutePoint);

	/**
	 * Pointer input of one window: each event goes to the widget that captured the mouse, or bubbles from the deepest
	 * widget under the pointer to its parents until one handles it. Moves send enter and leave as the hovered widgets
	 * change.
	 */
	class SLATECORE_API FSlatePointerInput
	{
	public:
		enum class EPointerEventKind : uint8 { Down, Up, Move, Wheel, TouchStart, TouchMove, TouchEnd };

		explicit FSlatePointerInput(const TSharedRef<SWidget>& InRoot) : Root(InRoot) {}

		/**
		 * An event the application passes on as it came (a mouse event, or a finger's): where the pointer is and which
		 * buttons are held are taken from it. Moves update the hovered widgets.
		 */
		FReply RoutePointerEvent(EPointerEventKind Kind, const FPointerEvent& Event);

		FReply MouseMove(const FVector2D& Position);
		FReply MouseButtonDown(const FKey& Button);
		FReply MouseButtonUp(const FKey& Button);
		FReply MouseWheel(float Delta);
		FReply TouchStarted(const FVector2D& Position, uint32 PointerIndex = 0);
		FReply TouchMoved(const FVector2D& Position, uint32 PointerIndex = 0);
		FReply TouchEnded(const FVector2D& Position, uint32 PointerIndex = 0);

		const FVector2D& GetCursorPosition() const { return CursorPosition; }
		TSharedPtr<SWidget> GetMouseCaptor() const { return MouseCaptor.Pin(); }

	private:
		FReply Route(EPointerEventKind Kind, const FPointerEvent& Event);
		void UpdateHover(const FPointerEvent& Event);
		void ApplyReply(const FReply& Reply);
		FPointerEvent MakeMouseEvent(const FKey& EffectingButton, float WheelDelta) const;

		TSharedRef<SWidget> Root;
		FVector2D CursorPosition = FVector2D::ZeroVector;
		FVector2D LastCursorPosition = FVector2D::ZeroVector;
		TSet<FKey> PressedButtons;
		TArray<TWeakPtr<SWidget>> Hovered;
		TWeakPtr<SWidget> MouseCaptor;
	};
}
