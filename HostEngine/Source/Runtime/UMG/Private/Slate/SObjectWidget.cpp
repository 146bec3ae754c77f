#include "Slate/SObjectWidget.h"

#include "Blueprint/UserWidget.h"

SObjectWidget::~SObjectWidget()
{
	if (UUserWidget* Widget = WidgetObject)
	{
		WidgetObject = nullptr;
		Widget->HandleSlateWidgetDestroyed();
		// Out of every Slate tree now: the widgets inside let their Slate widgets go at once, so that what they made
		// (a list's entries, each holding its own user widget and through it the list) no longer keeps them alive.
		Widget->ReleaseSlateResources(true);
	}
}

void SObjectWidget::Construct(const FArguments& InArgs, UUserWidget* InWidgetObject)
{
	WidgetObject = InWidgetObject;
	ChildSlot.AttachWidget(InArgs._Content.Widget);
}

void SObjectWidget::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(WidgetObject);
}

void SObjectWidget::Tick(const FGeometry& AllottedGeometry, const double, const float InDeltaTime)
{
	if (WidgetObject)
	{
		WidgetObject->TickFromSlate(AllottedGeometry, InDeltaTime);
	}
}

#define HOSTENGINE_FORWARD_POINTER_EVENT(Handler, NativeHandler) \
	FReply SObjectWidget::Handler(const FGeometry& MyGeometry, const FPointerEvent& Event) \
	{ \
		return WidgetObject ? WidgetObject->NativeHandler(MyGeometry, Event) : FReply::Unhandled(); \
	}
HOSTENGINE_FORWARD_POINTER_EVENT(OnMouseButtonDown, NativeOnMouseButtonDown)
HOSTENGINE_FORWARD_POINTER_EVENT(OnMouseButtonUp, NativeOnMouseButtonUp)
HOSTENGINE_FORWARD_POINTER_EVENT(OnMouseButtonDoubleClick, NativeOnMouseButtonDoubleClick)
HOSTENGINE_FORWARD_POINTER_EVENT(OnMouseMove, NativeOnMouseMove)
HOSTENGINE_FORWARD_POINTER_EVENT(OnMouseWheel, NativeOnMouseWheel)
HOSTENGINE_FORWARD_POINTER_EVENT(OnTouchStarted, NativeOnTouchStarted)
HOSTENGINE_FORWARD_POINTER_EVENT(OnTouchMoved, NativeOnTouchMoved)
HOSTENGINE_FORWARD_POINTER_EVENT(OnTouchEnded, NativeOnTouchEnded)
#undef HOSTENGINE_FORWARD_POINTER_EVENT

void SObjectWidget::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	SCompoundWidget::OnMouseEnter(MyGeometry, MouseEvent);
	if (WidgetObject)
	{
		WidgetObject->NativeOnMouseEnter(MyGeometry, MouseEvent);
	}
}

void SObjectWidget::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	SCompoundWidget::OnMouseLeave(MouseEvent);
	if (WidgetObject)
	{
		WidgetObject->NativeOnMouseLeave(MouseEvent);
	}
}
