#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

/** A child's offset and size along one axis of its slot. */
struct FAlignmentArrangeResult
{
	double Offset = 0.0;
	double Size = 0.0;
};

namespace HostEngine::Slate
{
	/** Places a child of DesiredSize within AllottedSize less the padding (before, after) by alignment (fill/start/centre/end = 0..3). */
	inline FAlignmentArrangeResult AlignChild(double AllottedSize, double DesiredSize, double PaddingBefore, double PaddingAfter, int32 Alignment)
	{
		const double Available = FMath::Max(0.0, AllottedSize - PaddingBefore - PaddingAfter);
		const double Size = Alignment == 0 ? Available : FMath::Min(DesiredSize, Available);
		double Offset = PaddingBefore;
		if (Alignment == 2)
		{
			Offset += (Available - Size) / 2.0;
		}
		else if (Alignment == 3)
		{
			Offset += Available - Size;
		}
		return {Offset, Size};
	}

	inline FAlignmentArrangeResult AlignChildHorizontal(double AllottedSize, double DesiredSize, const FMargin& Padding, EHorizontalAlignment HAlign)
	{
		return AlignChild(AllottedSize, DesiredSize, Padding.Left, Padding.Right, static_cast<int32>(HAlign));
	}
	inline FAlignmentArrangeResult AlignChildVertical(double AllottedSize, double DesiredSize, const FMargin& Padding, EVerticalAlignment VAlign)
	{
		return AlignChild(AllottedSize, DesiredSize, Padding.Top, Padding.Bottom, static_cast<int32>(VAlign));
	}
}
