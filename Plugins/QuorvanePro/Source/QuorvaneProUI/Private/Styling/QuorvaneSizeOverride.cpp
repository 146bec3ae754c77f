/*
 * Applies a fixed size, to a Slate box or its UMG counterpart, one axis at a time.
 */
#include "Styling/QuorvaneSizeOverride.h"

#include "Components/SizeBox.h"
#include "Widgets/Layout/SBox.h"

void FQuorvaneSizeOverride::SetBoxOverride(const TSharedPtr<SBox>& Box) const
{
	if (!Box)
	{
		return;
	}
	// An empty optional removes an earlier override. With overriding on, (200, 0) fixes the width
	// at 200 and leaves the height to the content.
	Box->SetWidthOverride(bUseOverride && SizeOverride.X > 0.0 ? FOptionalSize(static_cast<float>(SizeOverride.X)) : FOptionalSize());
	Box->SetHeightOverride(bUseOverride && SizeOverride.Y > 0.0 ? FOptionalSize(static_cast<float>(SizeOverride.Y)) : FOptionalSize());
	if (bUseAspectRatio)
	{
		// Equal minimum and maximum pin the ratio to one value.
		Box->SetMinAspectRatio(FOptionalSize(AspectRatio));
		Box->SetMaxAspectRatio(FOptionalSize(AspectRatio));
	}
}

void FQuorvaneSizeOverride::SetSizeBoxOverride(USizeBox* SizeBox) const
{
	if (!SizeBox)
	{
		return;
	}
	if (bUseOverride && SizeOverride.X > 0.0)
	{
		SizeBox->SetWidthOverride(static_cast<float>(SizeOverride.X));
	}
	else
	{
		SizeBox->ClearWidthOverride();
	}
	if (bUseOverride && SizeOverride.Y > 0.0)
	{
		SizeBox->SetHeightOverride(static_cast<float>(SizeOverride.Y));
	}
	else
	{
		SizeBox->ClearHeightOverride();
	}
}
