/*
 * Shows one content widget that can be zoomed with the wheel and panned by dragging. Mouse input
 * arrives through the SBoxWithWheel built in RebuildWidget, and the handlers write the wanted zoom
 * and pan to TargetTransform. The content's render transform is what is on screen: it either takes
 * the target at once or is eased towards it by a looping timer that stops itself on arrival. The
 * two can therefore differ during an animation, and it matters which of them a method reads.
 */
#include "Widgets/QrvZoomyArea.h"

#include "Blueprint/SlateBlueprintLibrary.h"
#include "Blueprint/WidgetLayoutLibrary.h"
#include "Engine/World.h"
#include "QrvWidgetPalette.h"
#include "TimerManager.h"
#include "Widgets/SBoxWithWheel.h"

namespace
{
	constexpr float SmoothTimerRate = 0.01f;
	// Used for translation and scale alike; easing ends only when both are closer to the target
	// than this.
	constexpr float ReachedDistance = 1e-4f;
}

UQrvZoomyArea::UQrvZoomyArea()
{
	Clipping = EWidgetClipping::ClipToBounds;
}

TSharedRef<SWidget> UQrvZoomyArea::RebuildWidget()
{
	// The box is kept in a member because a press needs it again as the widget that captures the
	// mouse.
	WheelBox = SNew(SBoxWithWheel)
		.OnMouseWheel(FPointerEventHandler::CreateUObject(this, &UQrvZoomyArea::HandleMouseWheel))
		.OnMouseMove(FPointerEventHandler::CreateUObject(this, &UQrvZoomyArea::HandleMouseMove))
		.OnMouseButtonDown(FPointerEventHandler::CreateUObject(this, &UQrvZoomyArea::HandleMouseDown))
		.OnMouseButtonUp(FPointerEventHandler::CreateUObject(this, &UQrvZoomyArea::HandleMouseUp));
	if (UWidget* Content = GetContent())
	{
		WheelBox->SetContent(Content->TakeWidget());
	}
	return WheelBox.ToSharedRef();
}

void UQrvZoomyArea::SynchronizeProperties()
{
	Super::SynchronizeProperties();
}

#if WITH_EDITOR
void UQrvZoomyArea::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
}
#endif

// Returns the zoom being eased to, which can be ahead of the scale on screen.
float UQrvZoomyArea::GetZoomValue() const
{
	return static_cast<float>(TargetTransform.Scale.X);
}

void UQrvZoomyArea::SetZoomValue(float NewZoom)
{
	// Min after max: a minimum above the maximum wins.
	const double Zoom = FMath::Max(FMath::Min(static_cast<double>(NewZoom), ZoomMinMax.Y), ZoomMinMax.X);
	TargetTransform.Scale = FVector2D(Zoom, Zoom);
	if (bEnableSmoothTransition)
	{
		CheckSmoothTimer();
	}
	else
	{
		// Scale only: the target's translation may be out of date, for instance after
		// ResetPosition, and would move the content.
		ApplyTargetNow(false, true);
	}
	// Reports the clamped target, even when it has not changed and before any easing has finished.
	OnZoomValueChanged.Broadcast(static_cast<float>(Zoom));
}

void UQrvZoomyArea::ZoomIn()
{
	if (const UWidget* Content = GetContent())
	{
		// Steps from the scale on screen. At scale 1 with a step of 0.25, two calls before the
		// next smoothing step both ask for 1.25, not 1.5.
		SetZoomValue(static_cast<float>(Content->RenderTransform.Scale.X) + ZoomStep);
	}
}

void UQrvZoomyArea::ZoomOut()
{
	if (const UWidget* Content = GetContent())
	{
		SetZoomValue(static_cast<float>(Content->RenderTransform.Scale.X) - ZoomStep);
	}
}

void UQrvZoomyArea::ResetScale()
{
	SetZoomValue(1.f);
}

void UQrvZoomyArea::ResetPosition()
{
	// The target keeps its translation: a smoothing step after this one eases the content back towards it.
	if (UWidget* Content = GetContent())
	{
		Content->SetRenderTranslation(FVector2D(0.0, 0.0));
	}
}

void UQrvZoomyArea::ResetTransformation()
{
	ResetPosition();
	ResetScale();
}

void UQrvZoomyArea::CheckSmoothTimer()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		// Nothing to ease with outside a world (a widget not shown in one): the change applies at once.
		ApplyTargetNow(true, true);
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	// A running timer is left alone, since it reads the target afresh on each step; setting it
	// again would restart its interval, and frequent mouse moves could keep postponing the step.
	if (!Timers.IsTimerActive(SmoothTimerHandle))
	{
		Timers.SetTimer(SmoothTimerHandle, this, &UQrvZoomyArea::SmoothTransitionTick, SmoothTimerRate, true);
	}
}

void UQrvZoomyArea::SmoothTransitionTick()
{
	UWidget* Content = GetContent();
	if (Content == nullptr)
	{
		return;
	}
	// A fixed step: the animation's length follows the timer's rate, not the frame time.
	const FWidgetTransform Current = Content->RenderTransform;
	// Each step covers SmoothTimerRate times SmoothTransitionSpeed of the remaining distance: at
	// speed 10 that is a tenth, so 100 units left become 90, then 81. A speed of zero or less
	// jumps straight to the target.
	const FVector2D Translation = FMath::Vector2DInterpTo(Current.Translation, TargetTransform.Translation, SmoothTimerRate, SmoothTransitionSpeed);
	const FVector2D Scale = FMath::Vector2DInterpTo(Current.Scale, TargetTransform.Scale, SmoothTimerRate, SmoothTransitionSpeed);
	// Shear and angle are passed through unchanged, as only translation and scale are animated
	// here.
	Content->SetRenderTransform(FWidgetTransform(Translation, Scale, Current.Shear, Current.Angle));

	if (FVector2D::Distance(TargetTransform.Translation, Translation) < ReachedDistance && FVector2D::Distance(TargetTransform.Scale, Scale) < ReachedDistance)
	{
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().ClearTimer(SmoothTimerHandle);
		}
		SmoothTimerHandle.Invalidate();
	}
}

// Copies just the chosen parts of the target, so a zoom without smoothing leaves the pan alone and
// a pan leaves the zoom alone.
void UQrvZoomyArea::ApplyTargetNow(bool bTranslation, bool bScale)
{
	UWidget* Content = GetContent();
	if (Content == nullptr)
	{
		return;
	}
	FWidgetTransform Transform = Content->RenderTransform;
	if (bTranslation)
	{
		Transform.Translation = TargetTransform.Translation;
	}
	if (bScale)
	{
		Transform.Scale = TargetTransform.Scale;
	}
	Content->SetRenderTransform(Transform);
}

FVector2D UQrvZoomyArea::GetMouseLocalPos(const FGeometry& Geometry) const
{
	return USlateBlueprintLibrary::AbsoluteToLocal(Geometry, UWidgetLayoutLibrary::GetMousePositionOnPlatform());
}

FReply UQrvZoomyArea::HandleMouseWheel(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	const UWidget* Content = GetContent();
	if (Content == nullptr)
	{
		return FReply::Unhandled();
	}
	// From the scale reached so far, not the target: notches during an animation count from where the content is.
	const float Current = static_cast<float>(Content->RenderTransform.Scale.X);
	// Only the sign of the wheel delta counts: a delta of 3 still moves one ZoomStep.
	SetZoomValue(MouseEvent.GetWheelDelta() > 0.f ? Current + ZoomStep : Current - ZoomStep);
	return FReply::Handled();
}

FReply UQrvZoomyArea::HandleMouseDown(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	bIsDragging = true;
	DragStartLocalPosition = GetMouseLocalPos(Geometry);
	if (const UWidget* Content = GetContent())
	{
		// Taken from the content and not from the target, so a drag begun during an animation
		// starts from where the content is seen.
		DragStartContentTranslation = Content->RenderTransform.Translation;
	}
	OnStartCaptureMouse.Broadcast();
	FReply Reply = FReply::Handled();
	if (WheelBox)
	{
		// With the mouse captured, moves and the release keep coming to the box when the pointer
		// leaves it.
		Reply.CaptureMouse(WheelBox.ToSharedRef());
	}
	return Reply;
}

FReply UQrvZoomyArea::HandleMouseMove(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	if (!bIsDragging || GetContent() == nullptr)
	{
		return FReply::Unhandled();
	}
	// Worked out from the start of the drag, so rounding does not add up over many moves. Content
	// at (10, 0), pressed at (100, 50) and now at (130, 60), gets the target (40, 10) while this
	// widget's own translation is zero.
	TargetTransform.Translation = DragStartContentTranslation + (GetMouseLocalPos(Geometry) - DragStartLocalPosition) + RenderTransform.Translation;
	if (bEnableSmoothTransition)
	{
		CheckSmoothTimer();
	}
	else
	{
		ApplyTargetNow(true, false);
	}
	return FReply::Handled();
}

FReply UQrvZoomyArea::HandleMouseUp(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	OnStopCaptureMouse.Broadcast();
	bIsDragging = false;
	return FReply::Handled().ReleaseMouseCapture();
}

void UQrvZoomyArea::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// Our reference would otherwise keep the Slate box alive after the release.
	WheelBox.Reset();
}

const FText UQrvZoomyArea::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
