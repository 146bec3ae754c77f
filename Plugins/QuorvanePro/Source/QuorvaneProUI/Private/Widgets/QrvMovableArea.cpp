/*
 * Lets the user drag its content by a strip along the top. RebuildWidget stacks three overlay
 * layers: the content, the clickable strip and a highlight frame. A press on the strip captures
 * the mouse and records the start point, moves shift the render translation, and the release ends
 * the drag. Layout is untouched, so RestorePosition only has to zero the translation.
 */
#include "Widgets/QrvMovableArea.h"

#include "Blueprint/SlateBlueprintLibrary.h"
#include "Blueprint/WidgetLayoutLibrary.h"
#include "QrvWidgetPalette.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"

UQrvMovableArea::UQrvMovableArea()
{
	BrushHighlight.DrawAs = ESlateBrushDrawType::RoundedBox;
	BrushHighlight.TintColor = FSlateColor(FLinearColor::Transparent);
	BrushHighlight.OutlineSettings.Color = FSlateColor(FLinearColor::White);
	BrushHighlight.OutlineSettings.Width = 1.5f;
	BrushHighlight.OutlineSettings.RoundingType = ESlateBrushRoundingType::FixedRadius;

	BorderBrush.DrawAs = ESlateBrushDrawType::RoundedBox;
	BorderBrush.TintColor = FSlateColor(FLinearColor::Transparent);
	BorderBrush.OutlineSettings.CornerRadii = FVector4(10.0, 10.0, 10.0, 10.0);
	BorderBrush.OutlineSettings.Color = FSlateColor(FLinearColor::White);
	BorderBrush.OutlineSettings.Width = 1.f;
	BorderBrush.OutlineSettings.RoundingType = ESlateBrushRoundingType::FixedRadius;
}

TSharedRef<SWidget> UQrvMovableArea::RebuildWidget()
{
	RootOverlay = SNew(SOverlay);

	SOverlay::FOverlaySlot& Content = RootOverlay->AddSlot();
	Content.HAlign(HAlign_Fill).VAlign(VAlign_Fill).Padding(GetMarginOverlap())[Super::RebuildWidget()];
	// Kept as a raw pointer into the overlay to change the padding later; valid only while
	// RootOverlay lives.
	ContentSlot = &Content;

	// Added after the content, so the strip lies over it and gets the mouse first when the two
	// overlap.
	RootOverlay->AddSlot().HAlign(HAlign_Fill).VAlign(VAlign_Top)
	[
		SAssignNew(ClickableZoneBox, SBox).HeightOverride(FOptionalSize(ClickableZoneHeight))
		[
			SAssignNew(ClickableZoneBorder, SBorder)
			.BorderImage(&BorderBrush)
			.Padding(FMargin(0.f))
			.Visibility(EVisibility::Visible)
			.OnMouseButtonDown(FPointerEventHandler::CreateUObject(this, &UQrvMovableArea::HandleMouseDown))
			.OnMouseButtonUp(FPointerEventHandler::CreateUObject(this, &UQrvMovableArea::HandleMouseUp))
			.OnMouseMove(FPointerEventHandler::CreateUObject(this, &UQrvMovableArea::HandleMouseMove))
		]
	];

	// This top layer also covers the strip when the zone overlaps, hence HitTestInvisible, which
	// lets presses through to it.
	SOverlay::FOverlaySlot& Highlight = RootOverlay->AddSlot();
	Highlight.HAlign(HAlign_Fill).VAlign(VAlign_Fill).Padding(GetMarginOverlap())
	[
		SAssignNew(HighlightBorder, SBorder).BorderImage(&BrushHighlight).Visibility(EVisibility::HitTestInvisible)
	];
	HighlightSlot = &Highlight;

	return RootOverlay.ToSharedRef();
}

void UQrvMovableArea::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (ClickableZoneBox)
	{
		ClickableZoneBox->SetHeightOverride(FOptionalSize(ClickableZoneHeight));
	}
	if (ClickableZoneBorder)
	{
		// The strip's outline takes the brush's transparent tint, so it shows only in the designer when asked for.
		const bool bDesigning = IsDesignTime();
		BorderBrush.OutlineSettings.bUseBrushTransparency = bDesigning ? !bDebugArea : true;
		// At run time a synchronisation hides the highlight until the next press; only the
		// designer can preview it.
		SetHighlight(bDesigning ? bPreviewHighlight : false);
		ClickableZoneBorder->SetBorderImage(&BorderBrush);
	}
	if (ContentSlot && bOverlapZone)
	{
		ContentSlot->Padding(FMargin(0.f));
	}
}

#if WITH_EDITOR
void UQrvMovableArea::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	const FName Name = PropertyChangedEvent.GetPropertyName();
	if (Name == FName(TEXT("ClickableZoneHeight")) || Name == FName(TEXT("bOverlapZone")))
	{
		if (ContentSlot)
		{
			ContentSlot->Padding(GetMarginOverlap());
		}
		if (HighlightSlot)
		{
			HighlightSlot->Padding(GetMarginOverlap());
		}
	}
}
#endif

void UQrvMovableArea::RestorePosition()
{
	SetRenderTranslation(FVector2D(0.0, 0.0));
}

void UQrvMovableArea::SetContentWidget(UWidget* InContent)
{
	if (InContent)
	{
		AddChild(InContent);
	}
}

void UQrvMovableArea::SetHighlight(bool Visible)
{
	if (HighlightBorder)
	{
		HighlightBorder->SetVisibility(Visible && bUseSelectableBorder ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
	}
}

FMargin UQrvMovableArea::GetMarginOverlap() const
{
	// The second value is the top: a strip 30 high pushes content and highlight down by 30, and by
	// 0 when they overlap.
	return FMargin(0.f, bOverlapZone ? 0.f : ClickableZoneHeight, 0.f, 0.f);
}

FVector2D UQrvMovableArea::GetMouseLocalPos(const FGeometry& Geometry) const
{
	// The cursor is read from the platform rather than from the event, then brought into the
	// strip's space, which moves along with the area.
	return USlateBlueprintLibrary::AbsoluteToLocal(Geometry, UWidgetLayoutLibrary::GetMousePositionOnPlatform());
}

FReply UQrvMovableArea::HandleMouseDown(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	// The event's button is not checked, so any mouse button starts a drag.
	bIsDragging = true;
	DragStartLocalPosition = GetMouseLocalPos(Geometry);
	SetHighlight(true);
	OnStartCaptureMouse.Broadcast();
	// Captured, so that the moves and the release reach the strip even when the cursor leaves it.
	FReply Reply = FReply::Handled();
	if (ClickableZoneBorder)
	{
		Reply.CaptureMouse(ClickableZoneBorder.ToSharedRef());
	}
	return Reply;
}

FReply UQrvMovableArea::HandleMouseMove(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	if (!bIsDragging)
	{
		// Moves without a press are left for other widgets.
		return FReply::Unhandled();
	}
	// The strip moves with the area, so the cursor is back at the press point after each step: the steps add up to
	// the cursor's path.
	const FVector2D Translation = RenderTransform.Translation;
	const FVector2D Cursor = GetMouseLocalPos(Geometry);
	UE_LOG(LogTemp, Warning, TEXT("Tracking"));
	// Pressed at (10, 5) and moved 4 right, the cursor reads (14, 5) and a translation of (0, 0)
	// becomes (4, 0). The moved strip then has the cursor at (10, 5) again, so 3 more to the right
	// give (7, 0).
	SetRenderTranslation(Translation + (Cursor - DragStartLocalPosition));
	return FReply::Handled();
}

FReply UQrvMovableArea::HandleMouseUp(const FGeometry& Geometry, const FPointerEvent& MouseEvent)
{
	if (HighlightBorder)
	{
		HighlightBorder->SetVisibility(EVisibility::Collapsed);
	}
	OnStopCaptureMouse.Broadcast();
	// The area stays where it was dropped; only the drag state and the capture end.
	bIsDragging = false;
	return FReply::Handled().ReleaseMouseCapture();
}

void UQrvMovableArea::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	RootOverlay.Reset();
	ClickableZoneBox.Reset();
	ClickableZoneBorder.Reset();
	HighlightBorder.Reset();
	// The slots belong to the overlay just released, so these pointers must not outlast it; the
	// padding code tests them for null.
	ContentSlot = nullptr;
	HighlightSlot = nullptr;
}

const FText UQrvMovableArea::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
