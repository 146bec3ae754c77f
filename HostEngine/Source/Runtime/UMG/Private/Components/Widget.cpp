/*
 * Base of the UMG widgets: the properties live in the UObject and are mirrored to a Slate widget
 * held by a weak pointer. TakeWidget returns the living Slate widget, or builds one, pushes the
 * properties to it and calls the rebuilt hook. Setters store first and forward only if a Slate
 * widget lives, so they work before and after a build. The parent is reached through the slot, the
 * world and owning player through the chain of outers.
 */
#include "Components/Widget.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Binding/States/WidgetStateBitfield.h"
#include "Components/PanelWidget.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "UMGLog.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

DEFINE_LOG_CATEGORY(LogUMG);

EVisibility UWidgetVisibility::ToSlate(ESlateVisibility Visibility)
{
	switch (Visibility)
	{
	case ESlateVisibility::Collapsed: return EVisibility::Collapsed;
	case ESlateVisibility::Hidden: return EVisibility::Hidden;
	case ESlateVisibility::HitTestInvisible: return EVisibility::HitTestInvisible;
	case ESlateVisibility::SelfHitTestInvisible: return EVisibility::SelfHitTestInvisible;
	// Values not listed count as Visible, as they do in FromSlate.
	default: return EVisibility::Visible;
	}
}

ESlateVisibility UWidgetVisibility::FromSlate(const EVisibility& Visibility)
{
	if (Visibility == EVisibility::Collapsed) return ESlateVisibility::Collapsed;
	if (Visibility == EVisibility::Hidden) return ESlateVisibility::Hidden;
	if (Visibility == EVisibility::HitTestInvisible) return ESlateVisibility::HitTestInvisible;
	if (Visibility == EVisibility::SelfHitTestInvisible) return ESlateVisibility::SelfHitTestInvisible;
	return ESlateVisibility::Visible;
}

void UVisual::BeginDestroy()
{
	// Releases the children's Slate widgets too, before the base class begins its own teardown.
	ReleaseSlateResources(true);
	Super::BeginDestroy();
}

void UPanelSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	// With false the child keeps its link to its Slate widget; RemoveChildAt passes false for the
	// child it takes out.
	if (bReleaseChildren && Content)
	{
		Content->ReleaseSlateResources(bReleaseChildren);
	}
}

TSharedRef<SWidget> UWidget::TakeWidget()
{
	// The pointer is weak, so somebody must hold the returned reference; once the last holder
	// drops it, the next call builds a new widget.
	if (const TSharedPtr<SWidget> Existing = MyWidget.Pin())
	{
		return Existing.ToSharedRef();
	}
	const TSharedRef<SWidget> Built = RebuildWidget();
	// Set before SynchronizeProperties, which pins this pointer and would return without pushing
	// anything.
	MyWidget = Built;
	SynchronizeProperties();
	OnWidgetRebuilt();
	return Built;
}

TSharedRef<SWidget> UWidget::RebuildWidget()
{
	return MakeShared<SLeafWidget>();
}

void UWidget::SynchronizeProperties()
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	if (!Widget)
	{
		return;
	}
	Widget->SetVisibility(UWidgetVisibility::ToSlate(Visibility));
	Widget->SetEnabled(bIsEnabled);
	Widget->SetRenderOpacity(RenderOpacity);
	Widget->SetRenderTransform(RenderTransform.Translation, RenderTransform.Scale);
	Widget->SetRenderTransformPivot(RenderTransformPivot);
	Widget->SetClipping(Clipping);
}

void UWidget::SetClipping(EWidgetClipping InClipping)
{
	Clipping = InClipping;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetClipping(Clipping);
	}
}

void UWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	// Only the link goes. A Slate widget that others still hold lives on, but setters no longer
	// reach it.
	MyWidget.Reset();
}

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	Visibility = InVisibility;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetVisibility(UWidgetVisibility::ToSlate(Visibility));
	}
}

bool UWidget::IsVisible() const
{
	// Looks at this widget's own stored value: a visible child of a collapsed panel still answers
	// true.
	return Visibility == ESlateVisibility::Visible || Visibility == ESlateVisibility::HitTestInvisible ||
		Visibility == ESlateVisibility::SelfHitTestInvisible;
}

void UWidget::SetRenderOpacity(float InOpacity)
{
	RenderOpacity = InOpacity;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetRenderOpacity(InOpacity);
	}
}

void UWidget::SetRenderTransform(FWidgetTransform InTransform)
{
	RenderTransform = InTransform;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetRenderTransform(RenderTransform.Translation, RenderTransform.Scale);
	}
}

void UWidget::SetRenderTranslation(FVector2D Translation)
{
	RenderTransform.Translation = Translation;
	SetRenderTransform(RenderTransform);
}

void UWidget::SetRenderTransformAngle(float Angle)
{
	RenderTransform.Angle = Angle;
	SetRenderTransform(RenderTransform);
}

void UWidget::SetRenderScale(FVector2D Scale)
{
	RenderTransform.Scale = Scale;
	SetRenderTransform(RenderTransform);
}

void UWidget::SetRenderTransformPivot(FVector2D Pivot)
{
	RenderTransformPivot = Pivot;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetRenderTransformPivot(Pivot);
	}
}

void UWidget::SetIsEnabled(bool bInIsEnabled)
{
	bIsEnabled = bInIsEnabled;
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SetEnabled(bInIsEnabled);
	}
}

bool UWidget::IsHovered() const
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget && Widget->IsHovered();
}

const FWidgetStateBitfield UWidgetHoveredStateRegistration::Bit(uint64(1) << 0);

void UWidget::BroadcastBinaryPostStateChange(const FWidgetStateBitfield& StateChange, bool bInValue)
{
	BinaryStateChanged.Broadcast(this, StateChange, bInValue);
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Parent = GetParent())
	{
		// RemoveChildAt clears this widget's Slot, so a second call finds no parent and does
		// nothing.
		Parent->RemoveChild(this);
	}
}

UPanelWidget* UWidget::GetParent() const
{
	return Slot ? Slot->Parent.Get() : nullptr;
}

const FGeometry& UWidget::GetCachedGeometry() const
{
	// Static because a reference is returned, which must stay valid when there is no Slate widget.
	static const FGeometry Empty;
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget ? Widget->GetCachedGeometry() : Empty;
}

FVector2D UWidget::GetDesiredSize() const
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	return Widget ? Widget->GetDesiredSize() : FVector2D::ZeroVector;
}

void UWidget::ForceLayoutPrepass()
{
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		// Measures the tree now, so GetDesiredSize can be read before the next regular layout.
		Widget->SlatePrepass();
	}
}

const FText UWidget::GetPaletteCategory()
{
	return FText::FromString(TEXT("Uncategorized"));
}

UWorld* UWidget::GetWorld() const
{
	// Begins at the outer, since asking this object for its world would call this method again
	// without end.
	for (const UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (UWorld* World = Outer->GetWorld())
		{
			return World;
		}
	}
	return nullptr;
}

APlayerController* UWidget::GetOwningPlayer() const
{
	// Begins at this object, which may itself be a user widget. One without a player does not end
	// the search; the next one outward is asked.
	for (const UObject* Outer = this; Outer; Outer = Outer->GetOuter())
	{
		if (const UUserWidget* UserWidget = Cast<UUserWidget>(const_cast<UObject*>(Outer)))
		{
			if (APlayerController* Player = UserWidget->GetOwningPlayer())
			{
				return Player;
			}
		}
	}
	return nullptr;
}

ULocalPlayer* UWidget::GetOwningLocalPlayer() const
{
	APlayerController* Player = GetOwningPlayer();
	return Player ? Player->GetLocalPlayer() : nullptr;
}

#if WITH_EDITOR
void UWidget::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	if (MyWidget.IsValid())
	{
		SynchronizeProperties();
	}
}
#endif
