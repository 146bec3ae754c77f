/*
 * Records boxes and texts as draw elements in absolute coordinates and keeps a stack of clip
 * rectangles. Each element is stamped with the clip in force when it is added, so a clip must be
 * pushed before the content it bounds and popped after it.
 */
#include "Rendering/DrawElements.h"

void FSlateDrawElement::MakeBox(FSlateWindowElementList& ElementList, int32 InLayer, const FGeometry& Geometry, const FSlateBrush* InBrush, const FLinearColor& InTint)
{
	if (!InBrush || InBrush->DrawAs == ESlateBrushDrawType::NoDrawType)
	{
		return;
	}
	FSlateDrawElement Element;
	Element.Type = EElementType::Box;
	Element.Layer = InLayer;
	Element.Position = Geometry.GetAbsolutePosition();
	Element.Size = Geometry.GetAbsoluteSize();
	// The brush is copied, so the element does not depend on the caller's pointer afterwards.
	Element.Brush = *InBrush;
	Element.Tint = InTint;
	Element.Scale = Geometry.GetAccumulatedScale();
	ElementList.Add(MoveTemp(Element));
}

void FSlateDrawElement::MakeText(FSlateWindowElementList& ElementList, int32 InLayer, const FGeometry& Geometry, const FString& InText, const FSlateFontInfo& InFont,
	const FLinearColor& InTint)
{
	if (InText.IsEmpty())
	{
		return;
	}
	FSlateDrawElement Element;
	Element.Type = EElementType::Text;
	Element.Layer = InLayer;
	Element.Position = Geometry.GetAbsolutePosition();
	Element.Size = Geometry.GetAbsoluteSize();
	Element.Text = InText;
	Element.Font = InFont;
	Element.Tint = InTint;
	Element.Scale = Geometry.GetAccumulatedScale();
	ElementList.Add(MoveTemp(Element));
}

TArray<FSlateDrawElement> FSlateWindowElementList::GetElementsInLayerOrder() const
{
	TArray<FSlateDrawElement> Sorted = Elements;
	// Stability keeps the order of adding within a layer: A, B, C on layers 1, 0, 1 come out as B,
	// A, C.
	Sorted.StableSort([](const FSlateDrawElement& A, const FSlateDrawElement& B) { return A.Layer < B.Layer; });
	return Sorted;
}

void FSlateWindowElementList::Add(FSlateDrawElement&& Element)
{
	if (ClipStack.Num() > 0)
	{
		const FClipRect& Clip = ClipStack.Last();
		Element.bClipped = true;
		Element.ClipPosition = Clip.Min;
		// Clips that do not overlap leave Max below Min, as 0 to 10 within 20 to 30 gives Min 20
		// and Max 10; the size is then held at 0.
		Element.ClipSize = FVector2D(FMath::Max(0.0, Clip.Max.X - Clip.Min.X), FMath::Max(0.0, Clip.Max.Y - Clip.Min.Y));
	}
	Elements.Add(MoveTemp(Element));
}

void FSlateWindowElementList::PushClip(const FVector2D& Position, const FVector2D& Size)
{
	FClipRect Clip{Position, Position + Size};
	if (ClipStack.Num() > 0)
	{
		// The top entry is already cut to those below it, so intersecting with it alone suffices.
		const FClipRect& Outer = ClipStack.Last();
		Clip.Min = FVector2D(FMath::Max(Clip.Min.X, Outer.Min.X), FMath::Max(Clip.Min.Y, Outer.Min.Y));
		Clip.Max = FVector2D(FMath::Min(Clip.Max.X, Outer.Max.X), FMath::Min(Clip.Max.Y, Outer.Max.Y));
	}
	ClipStack.Add(Clip);
}

void FSlateWindowElementList::PopClip()
{
	if (ClipStack.Num() > 0)
	{
		ClipStack.Pop();
	}
}
