// Layout of Slate widgets: desired sizes from the prepass, geometry from the layout pass, and pointer routing.
#include "HostEngineSlate.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScaleBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCanvas.h"
#include "Widgets/SOverlay.h"

#include <gtest/gtest.h>

namespace
{
	/** A box of a fixed desired size, the leaf of every layout below. */
	TSharedRef<SBox> Block(double Width, double Height)
	{
		return SNew(SBox).WidthOverride(static_cast<float>(Width)).HeightOverride(static_cast<float>(Height));
	}

	struct FPlaced
	{
		const TCHAR* Label;
		TSharedPtr<SWidget> Widget;
		FVector2D Position;
		FVector2D Size;
	};

	void ExpectPlaced(const TArray<FPlaced>& Cases)
	{
		for (const FPlaced& Case : Cases)
		{
			SCOPED_TRACE(Case.Label);
			ASSERT_TRUE(Case.Widget->HasBeenArranged());
			EXPECT_EQ(Case.Widget->GetCachedGeometry().GetAbsolutePosition(), Case.Position);
			EXPECT_EQ(Case.Widget->GetCachedGeometry().GetLocalSize(), Case.Size);
		}
	}
}

TEST(SlateLayout, BoxesShareTheirLengthBetweenAutoAndFillSlotsLessPadding)
{
	TSharedRef<SBox> Header = Block(50, 20);
	TSharedRef<SBox> Footer = Block(30, 15);
	TSharedRef<SBox> Left = Block(40, 10);
	TSharedRef<SBox> Right = Block(10, 10);
	TSharedRef<SBox> Wide = Block(10, 10);
	TSharedRef<SVerticalBox> Root = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(FMargin(5.f))[Header]
		+ SVerticalBox::Slot().FillHeight(1.f)[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().AutoWidth().VAlign(VAlign_Top)[Left]
			+ SHorizontalBox::Slot().FillWidth(1.f).Padding(FMargin(10.f, 0.f))[Right]
			+ SHorizontalBox::Slot().FillWidth(3.f)[Wide]
		]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Right)[Footer];

	HostEngine::LayoutWidgetTree(Root, FVector2D(200, 100), 1.f);

	// Fill height: 100 - (20 + 10 padding) - 15 = 55. Fill widths: 200 - 40 - 20 padding = 140, shared 1:3.
	ExpectPlaced({
		{TEXT("header inside its padding, filling the width"), Header, FVector2D(5, 5), FVector2D(190, 20)},
		{TEXT("auto width, top aligned"), Left, FVector2D(0, 30), FVector2D(40, 10)},
		{TEXT("a quarter of the fill space, after its padding"), Right, FVector2D(50, 30), FVector2D(35, 55)},
		{TEXT("three quarters"), Wide, FVector2D(95, 30), FVector2D(105, 55)},
		{TEXT("right aligned at its desired width"), Footer, FVector2D(170, 85), FVector2D(30, 15)},
	});
	EXPECT_EQ(Root->GetDesiredSize(), FVector2D(80, 55)) << "the widest row (40 + 10 + 20 padding + 10) by the summed heights";
}

TEST(SlateLayout, CanvasSlotsArePlacedByAnchorsOffsetsAndAlignment)
{
	TSharedRef<SBox> Pinned = Block(10, 10);
	TSharedRef<SBox> Centred = Block(10, 10);
	TSharedRef<SBox> Stretched = Block(10, 10);
	TSharedRef<SBox> AutoSized = Block(30, 12);
	TSharedRef<SConstraintCanvas> Canvas = SNew(SConstraintCanvas)
		+ SConstraintCanvas::Slot().Anchors(FAnchors(0.f)).Offset(FMargin(20.f, 10.f, 100.f, 50.f)).Alignment(FVector2D(0, 0))[Pinned]
		+ SConstraintCanvas::Slot().Anchors(FAnchors(0.5f)).Offset(FMargin(0.f, 0.f, 80.f, 40.f)).Alignment(FVector2D(0.5, 0.5))[Centred]
		+ SConstraintCanvas::Slot().Anchors(FAnchors(0.f, 1.f, 1.f, 1.f)).Offset(FMargin(10.f, -30.f, 10.f, 30.f)).Alignment(FVector2D(0, 0))[Stretched]
		+ SConstraintCanvas::Slot().Anchors(FAnchors(1.f, 0.f)).Offset(FMargin(-5.f, 5.f, 0.f, 0.f)).Alignment(FVector2D(1, 0)).AutoSize(true)[AutoSized];

	HostEngine::LayoutWidgetTree(Canvas, FVector2D(400, 300), 1.f);

	ExpectPlaced({
		{TEXT("top-left anchor: offset is position and size"), Pinned, FVector2D(20, 10), FVector2D(100, 50)},
		{TEXT("centre anchor, centred by alignment"), Centred, FVector2D(160, 130), FVector2D(80, 40)},
		{TEXT("stretched across the bottom: margins from both anchors"), Stretched, FVector2D(10, 270), FVector2D(380, 30)},
		{TEXT("top-right anchor, right aligned, sized by its content"), AutoSized, FVector2D(365, 5), FVector2D(30, 12)},
	});
}

TEST(SlateLayout, SizeBoxOverridesBoundsAndAspectRatio)
{
	struct FCase
	{
		const TCHAR* Label;
		TSharedRef<SBox> Box;
		FVector2D Desired;
	};
	const FCase Cases[] = {
		{TEXT("no override: the content's size"), SNew(SBox)[Block(30, 20)], FVector2D(30, 20)},
		{TEXT("width override only"), SNew(SBox).WidthOverride(120.f)[Block(30, 20)], FVector2D(120, 20)},
		{TEXT("min desired grows, max desired shrinks"), SNew(SBox).MinDesiredWidth(50.f).MaxDesiredHeight(10.f)[Block(30, 20)], FVector2D(50, 10)},
		{TEXT("fixed ratio derives the height"), SNew(SBox).WidthOverride(200.f).MinAspectRatio(2.f).MaxAspectRatio(2.f)[Block(30, 20)], FVector2D(200, 100)},
		{TEXT("padding adds to the content"), SNew(SBox).Padding(FMargin(5.f))[Block(30, 20)], FVector2D(40, 30)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		HostEngine::LayoutWidgetTree(Case.Box, FVector2D(400, 400), 1.f);
		EXPECT_EQ(Case.Box->GetDesiredSize(), Case.Desired);
	}

	// Within a wider area, a ratio of 2 keeps the content twice as wide as high, centred.
	TSharedRef<SBox> Content = Block(10, 10);
	TSharedRef<SBox> Ratio = SNew(SBox).MinAspectRatio(2.f).MaxAspectRatio(2.f)[Content];
	HostEngine::LayoutWidgetTree(Ratio, FVector2D(400, 100), 1.f);
	EXPECT_EQ(Content->GetCachedGeometry().GetLocalSize(), FVector2D(200, 100));
	EXPECT_EQ(Content->GetCachedGeometry().GetAbsolutePosition(), FVector2D(100, 0));
}

TEST(SlateLayout, ChildGeometryIsRelativeToItsParentAndAbsoluteOnTheWindow)
{
	TSharedRef<SBox> Inner = Block(10, 10);
	TSharedRef<SBorder> Border = SNew(SBorder).Padding(FMargin(4.f)).HAlign(HAlign_Left).VAlign(VAlign_Top)[Inner];
	TSharedRef<SOverlay> Overlay = SNew(SOverlay) + SOverlay::Slot().Padding(FMargin(20.f, 30.f, 0.f, 0.f)).HAlign(HAlign_Left).VAlign(VAlign_Top)[Border];
	HostEngine::LayoutWidgetTree(Overlay, FVector2D(300, 200), 2.f);

	const FGeometry& Geometry = Inner->GetCachedGeometry();
	EXPECT_EQ(Geometry.GetLocalPositionInParent(), FVector2D(4, 4));
	EXPECT_EQ(Geometry.GetAbsolutePosition(), FVector2D(48, 68)) << "(20 + 4, 30 + 4) at scale 2";
	EXPECT_EQ(Geometry.GetAbsoluteSize(), FVector2D(20, 20));
	EXPECT_EQ(Geometry.AbsoluteToLocal(FVector2D(58, 78)), FVector2D(5, 5));
}

TEST(SlateLayout, ClicksBubbleToTheButtonAndCollapsedOrHitTestInvisibleWidgetsTakeNone)
{
	int32 Clicks = 0;
	TSharedPtr<SButton> Button;
	TSharedRef<SBox> Label = Block(20, 20);
	TSharedRef<SOverlay> Root = SNew(SOverlay)
		+ SOverlay::Slot()[
			SAssignNew(Button, SButton).OnClicked(FOnClicked::CreateLambda([&Clicks]() { ++Clicks; return FReply::Handled(); }))[Label]
		];
	HostEngine::LayoutWidgetTree(Root, FVector2D(100, 100), 1.f);
	HostEngine::FSlatePointerInput Input(Root);

	Input.MouseMove(FVector2D(50, 50));
	EXPECT_TRUE(Button->IsHovered());
	Input.MouseButtonDown(EKeys::LeftMouseButton);
	EXPECT_TRUE(Button->IsPressed());
	EXPECT_EQ(Input.GetMouseCaptor(), TSharedPtr<SWidget>(Button)) << "a pressed button holds the mouse";
	Input.MouseButtonUp(EKeys::LeftMouseButton);
	EXPECT_EQ(Clicks, 1);
	EXPECT_EQ(Input.GetMouseCaptor(), nullptr);

	// Pressed inside, released outside: no click.
	Input.MouseButtonDown(EKeys::LeftMouseButton);
	Input.MouseMove(FVector2D(150, 150));
	Input.MouseButtonUp(EKeys::LeftMouseButton);
	EXPECT_EQ(Clicks, 1);
	EXPECT_FALSE(Button->IsHovered());

	for (const EVisibility& Visibility : {EVisibility::HitTestInvisible, EVisibility::Collapsed, EVisibility::Hidden})
	{
		SCOPED_TRACE(*Visibility.ToString());
		Button->SetVisibility(Visibility);
		HostEngine::LayoutWidgetTree(Root, FVector2D(100, 100), 1.f);
		EXPECT_EQ(HostEngine::FindWidgetsUnderPoint(Root, FVector2D(50, 50)).Num(), 1) << "only the overlay";
	}
	Button->SetVisibility(EVisibility::SelfHitTestInvisible);
	const TArray<TSharedRef<SWidget>> Path = HostEngine::FindWidgetsUnderPoint(Root, FVector2D(50, 50));
	ASSERT_EQ(Path.Num(), 2);
	EXPECT_EQ(Path[1], TSharedRef<SWidget>(Label)) << "its children still take hits";
}

TEST(SlateLayout, AScaleBoxScalesItsContentByItsStretchAndDirection)
{
	struct FCase
	{
		const TCHAR* Label;
		EStretch::Type Stretch;
		EStretchDirection::Type Direction;
		float UserScale;
		FVector2D Position;
		FVector2D AbsoluteSize;
	};
	// Content of 100 x 50 in an area of 400 x 100, centred.
	const FCase Cases[] = {
		{TEXT("fit: the smaller scale"), EStretch::ScaleToFit, EStretchDirection::Both, 1.f, FVector2D(100, 0), FVector2D(200, 100)},
		{TEXT("fill the area: the larger scale"), EStretch::ScaleToFill, EStretchDirection::Both, 1.f, FVector2D(0, -50), FVector2D(400, 200)},
		{TEXT("fit, but never up"), EStretch::ScaleToFit, EStretchDirection::DownOnly, 1.f, FVector2D(150, 25), FVector2D(100, 50)},
		{TEXT("stretched to the area"), EStretch::Fill, EStretchDirection::Both, 1.f, FVector2D(0, 0), FVector2D(400, 100)},
		{TEXT("the user's scale"), EStretch::UserSpecified, EStretchDirection::Both, 0.5f, FVector2D(175, 37.5), FVector2D(50, 25)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		TSharedRef<SBox> Content = Block(100, 50);
		TSharedRef<SScaleBox> Scale = SNew(SScaleBox).Stretch(Case.Stretch).StretchDirection(Case.Direction).UserSpecifiedScale(Case.UserScale)[Content];
		HostEngine::LayoutWidgetTree(Scale, FVector2D(400, 100), 1.f);
		EXPECT_EQ(Content->GetCachedGeometry().GetAbsolutePosition(), Case.Position);
		EXPECT_EQ(Content->GetCachedGeometry().GetAbsoluteSize(), Case.AbsoluteSize);
	}
}

TEST(SlateLayout, ARenderTransformMovesWhatIsDrawnAndHitButNotTheLayout)
{
	TSharedRef<SBox> Moved = Block(50, 20);
	TSharedRef<SBox> Below = Block(50, 20);
	TSharedRef<SVerticalBox> Root = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Moved]
		+ SVerticalBox::Slot().AutoHeight().HAlign(HAlign_Left)[Below];
	Moved->SetRenderTransform(FVector2D(100, 40));
	HostEngine::LayoutWidgetTree(Root, FVector2D(300, 200), 1.f);

	EXPECT_EQ(Moved->GetCachedGeometry().GetAbsolutePosition(), FVector2D(100, 40));
	EXPECT_EQ(Below->GetCachedGeometry().GetAbsolutePosition(), FVector2D(0, 20)) << "the box below keeps its place";
	const TArray<TSharedRef<SWidget>> Hit = HostEngine::FindWidgetsUnderPoint(Root, FVector2D(110, 45));
	ASSERT_EQ(Hit.Num(), 2);
	EXPECT_EQ(Hit[1], TSharedRef<SWidget>(Moved));
}

TEST(SlateLayout, AHandlerThatMovesItsWidgetMeetsTheNextEventWhereItMovedTo)
{
	// A strip that follows the pointer by its render translation, as a dragged title bar does: each move sees the
	// strip where the last one put it, so the cursor is back at the grab point and the steps add up to its path.
	TSharedPtr<SBorder> Strip;
	FVector2D Grab = FVector2D::ZeroVector;
	FVector2D LastCursor = FVector2D::ZeroVector;
	bool bDragging = false;
	TSharedRef<SOverlay> Root = SNew(SOverlay)
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top)[
			SAssignNew(Strip, SBorder)
				.Padding(FMargin(0.f))
				.OnMouseButtonDown(FPointerEventHandler::CreateLambda([&](const FGeometry& Geometry, const FPointerEvent& Event) {
					Grab = Geometry.AbsoluteToLocal(Event.GetScreenSpacePosition());
					bDragging = true;
					return FReply::Handled().CaptureMouse(Strip.ToSharedRef());
				}))
				.OnMouseMove(FPointerEventHandler::CreateLambda([&](const FGeometry& Geometry, const FPointerEvent& Event) {
					if (!bDragging)
					{
						return FReply::Unhandled();
					}
					LastCursor = Geometry.AbsoluteToLocal(Event.GetScreenSpacePosition());
					Strip->SetRenderTransform(Strip->GetRenderTranslation() + LastCursor - Grab);
					return FReply::Handled();
				}))
				.OnMouseButtonUp(FPointerEventHandler::CreateLambda([&](const FGeometry&, const FPointerEvent&) {
					bDragging = false;
					return FReply::Handled().ReleaseMouseCapture();
				}))
				[Block(100, 20)]
		];
	HostEngine::LayoutWidgetTree(Root, FVector2D(400, 300), 1.f);
	HostEngine::FSlatePointerInput Input(Root);

	Input.MouseMove(FVector2D(10, 5));
	Input.MouseButtonDown(EKeys::LeftMouseButton);
	EXPECT_EQ(Grab, FVector2D(10, 5));
	Input.MouseMove(FVector2D(40, 25));
	Input.MouseMove(FVector2D(300, 250));
	EXPECT_EQ(LastCursor, FVector2D(270, 230)) << "measured from where the first step left the strip";
	EXPECT_EQ(Strip->GetRenderTranslation(), FVector2D(290, 245));
	Input.MouseButtonUp(EKeys::LeftMouseButton);
	EXPECT_EQ(Input.GetMouseCaptor(), nullptr);
	EXPECT_TRUE(HostEngine::FindWidgetsUnderPoint(Root, FVector2D(300, 250)).Contains(TSharedRef<SWidget>(Strip.ToSharedRef()))) << "it is hit where it is drawn";
}

TEST(SlateLayout, AClippingWidgetCutsWhatItAndItsChildrenDrawToItsBounds)
{
	FSlateBrush Brush;
	Brush.DrawAs = ESlateBrushDrawType::Box;
	TSharedPtr<SBox> Outer;
	TSharedPtr<SBox> Inner;
	TSharedPtr<SBorder> Moved;
	TSharedRef<SOverlay> Root = SNew(SOverlay)
		+ SOverlay::Slot().HAlign(HAlign_Left).VAlign(VAlign_Top).Padding(FMargin(10.f, 10.f, 0.f, 0.f))[
			SAssignNew(Outer, SBox).WidthOverride(50.f).HeightOverride(50.f)[
				SNew(SBox).Padding(FMargin(20.f, 0.f, 0.f, 0.f))[
					SAssignNew(Inner, SBox)[
						SAssignNew(Moved, SBorder).BorderImage(&Brush)
					]
				]
			]
		];
	Outer->SetClipping(EWidgetClipping::ClipToBounds);
	Moved->SetRenderTransform(FVector2D(40.0, 0.0));
	HostEngine::LayoutWidgetTree(Root, FVector2D(200, 200), 1.f);

	struct FClipCase
	{
		const TCHAR* Label;
		bool bInnerClips;
		FVector2D ClipPosition;
		FVector2D ClipSize;
	};
	const FClipCase Cases[] = {
		{TEXT("the outer box alone"), false, {10, 10}, {50, 50}},
		{TEXT("both boxes: the intersection"), true, {30, 10}, {30, 50}},
	};
	for (const FClipCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		Inner->SetClipping(Case.bInnerClips ? EWidgetClipping::ClipToBounds : EWidgetClipping::Inherit);
		const FSlateWindowElementList Elements = HostEngine::PaintWidgetTree(Root);
		ASSERT_EQ(Elements.GetElements().Num(), 1);
		const FSlateDrawElement& Box = Elements.GetElements()[0];
		EXPECT_EQ(Box.Position, FVector2D(70, 10)) << "drawn where its translation puts it";
		EXPECT_TRUE(Box.bClipped);
		EXPECT_EQ(Box.ClipPosition, Case.ClipPosition);
		EXPECT_EQ(Box.ClipSize, Case.ClipSize);
	}
	Outer->SetClipping(EWidgetClipping::Inherit);
	Inner->SetClipping(EWidgetClipping::Inherit);
	EXPECT_FALSE(HostEngine::PaintWidgetTree(Root).GetElements()[0].bClipped);
}
