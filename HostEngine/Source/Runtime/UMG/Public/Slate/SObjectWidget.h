#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "UObject/GCObject.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

class UUserWidget;

/**
 * The Slate side of a user widget: holds the user widget (so the collector keeps it while it is shown), forwards
 * pointer events and ticks to it, and tells it when it goes.
 */
class UMG_API SObjectWidget : public SCompoundWidget, public FGCObject
{
public:
	SLATE_BEGIN_ARGS(SObjectWidget) {}
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	~SObjectWidget() override;
	void Construct(const FArguments& InArgs, UUserWidget* InWidgetObject);
	void Construct(const FArguments& InArgs) { Construct(InArgs, nullptr); }

	UUserWidget* GetWidgetObject() const { return WidgetObject; }
	/** Forgets the user widget without telling it (it is being destroyed). */
	void ResetWidget() { WidgetObject = nullptr; }

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("SObjectWidget"); }

	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseButtonDoubleClick(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	void OnMouseLeave(const FPointerEvent& MouseEvent) override;
	FReply OnTouchStarted(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent) override;
	FReply OnTouchMoved(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent) override;
	FReply OnTouchEnded(const FGeometry& MyGeometry, const FPointerEvent& InTouchEvent) override;

private:
	UUserWidget* WidgetObject = nullptr;
};
