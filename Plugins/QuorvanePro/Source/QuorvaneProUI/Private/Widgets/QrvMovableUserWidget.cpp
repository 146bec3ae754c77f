/*
 * Lets the user drag a widget around the canvas panel that holds it. A left press records where
 * inside the widget it was grabbed and raises bWidgetMovingWidget. While that flag is up, the tick
 * reads the pointer, subtracts the grab offset and writes the result to the canvas slot.
 * DragInputKind, written by the mouse and touch handlers, tells the tick which pointer to read.
 */
#include "Widgets/QrvMovableUserWidget.h"

#include "Blueprint/SlateBlueprintLibrary.h"
#include "Blueprint/WidgetLayoutLibrary.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/Engine.h"
#include "EngineGlobals.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// DragInputTouch is the one value the tick tests; with the other two it keeps the mouse
	// position.
	enum EDragInputKind : int32
	{
		DragInputNone = 0,
		DragInputTouch = 1,
		DragInputMouse = 2,
	};

	void AddDebugMessage(float TimeToDisplay, const FColor& Color, const FString& Message)
	{
		if (GEngine)
		{
			// Key -1 adds a new line instead of replacing an earlier one, so messages repeated on
			// each tick or move pass a time of 0 to keep them from piling up.
			GEngine->AddOnScreenDebugMessage(-1, TimeToDisplay, Color, Message, true, FVector2D(1.0, 1.0));
		}
	}

	FString DescribePosition(const FVector2D& Position)
	{
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), Position.X, Position.Y);
	}
}

FVector2D UQrvMovableUserWidget::GetMouseLocalPos(const FGeometry& Geometry) const
{
	return USlateBlueprintLibrary::AbsoluteToLocal(Geometry, UWidgetLayoutLibrary::GetMousePositionOnPlatform());
}

void UQrvMovableUserWidget::NativeConstruct()
{
	Super::NativeConstruct();
	// Can be null, which is why the tick checks it before asking for the touch state.
	PlayerController = UGameplayStatics::GetPlayerController(this, 0);
}

FReply UQrvMovableUserWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	DragInputKind = DragInputMouse;
	if (InMouseEvent.IsMouseButtonDown(EKeys::LeftMouseButton))
	{
		bWidgetMovingWidget = true;
		// Kept in the widget's own space: the tick needs the distance from the widget's origin to
		// the grabbed point, not a screen position.
		DragStartLocalPosition = GetMouseLocalPos(InGeometry);
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

FReply UQrvMovableUserWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	DragInputKind = DragInputNone;
	// Another button let go while the left one is held does not end the drag.
	if (InMouseEvent.IsMouseButtonDown(EKeys::LeftMouseButton))
	{
		return FReply::Unhandled();
	}
	bWidgetMovingWidget = false;
	return FReply::Handled();
}

FReply UQrvMovableUserWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	// The tick moves the widget; the moves are only kept from whatever lies below.
	return bWidgetMovingWidget ? FReply::Handled() : FReply::Unhandled();
}

FReply UQrvMovableUserWidget::NativeOnTouchStarted(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent)
{
	DragInputKind = DragInputTouch;
	AddDebugMessage(5.f, FColor::Red, TEXT("Native Touch Started"));
	return Super::NativeOnTouchStarted(InGeometry, InGestureEvent);
}

FReply UQrvMovableUserWidget::NativeOnTouchMoved(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent)
{
	AddDebugMessage(0.f, FColor::Blue, TEXT("Native Movement"));
	return Super::NativeOnTouchMoved(InGeometry, InGestureEvent);
}

FReply UQrvMovableUserWidget::NativeOnTouchEnded(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent)
{
	AddDebugMessage(0.f, FColor::Green, TEXT("Native Movement"));
	DragInputKind = DragInputNone;
	return Super::NativeOnTouchEnded(InGeometry, InGestureEvent);
}

void UQrvMovableUserWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Slot is null without a parent and of another class in other panels; the cast gives null in
	// both cases and nothing moves.
	UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Slot);
	if (CanvasSlot == nullptr || !bWidgetMovingWidget)
	{
		return;
	}
	FVector2D Pointer = UWidgetLayoutLibrary::GetMousePositionOnViewport(this);
	if (DragInputKind == DragInputTouch && PlayerController)
	{
		float X = 0.f;
		float Y = 0.f;
		bool bIsCurrentlyPressed = false;
		PlayerController->GetInputTouchState(ETouchIndex::Touch1, X, Y, bIsCurrentlyPressed);
		Pointer = FVector2D(X, Y);
	}
	// Grabbed at (20, 10) with the pointer now at (300, 200), the slot goes to (280, 190).
	const FVector2D NewPosition = Pointer - DragStartLocalPosition;
	AddDebugMessage(0.f, FColor::Red, TEXT("InputPositionInViewport: ") + DescribePosition(Pointer));
	AddDebugMessage(0.f, FColor::Green, TEXT("NewPosition: ") + DescribePosition(NewPosition));
	CanvasSlot->SetPosition(NewPosition);
}
