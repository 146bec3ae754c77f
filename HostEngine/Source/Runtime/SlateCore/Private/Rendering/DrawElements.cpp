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
	Sorted.StableSort([](const FSlateDrawElement& A, const FSlateDrawElement& B) { return A.Layer < B.Layer; });
	return Sorted;
}
