/*
 * Wraps one child in an SBox whose sizes, desired size limits and aspect ratio limits count only
 * while their override flag is on. The setters turn a flag on, store the value and run
 * SynchronizeProperties, which sends the whole set to the box. Padding and alignment are kept by
 * the child's slot instead.
 */
#include "Components/SizeBox.h"

#include "Components/SizeBoxSlot.h"
#include "Widgets/Layout/SBox.h"

namespace
{
	// Unset is not the same as zero: Optional(false, 50) gives an unset size, Optional(true, 0) a
	// set size of 0.
	FOptionalSize Optional(bool bOverride, float Value)
	{
		return bOverride ? FOptionalSize(Value) : FOptionalSize();
	}
}

UClass* USizeBox::GetSlotClass() const
{
	return USizeBoxSlot::StaticClass();
}

TSharedRef<SWidget> USizeBox::RebuildWidget()
{
	MySizeBox = SNew(SBox);
	if (GetChildrenCount() > 0)
	{
		// A child added before the box existed was passed over by OnSlotAdded, so it is attached
		// here.
		CastChecked<USizeBoxSlot>(GetContentSlot())->BuildSlot(MySizeBox.ToSharedRef());
	}
	return MySizeBox.ToSharedRef();
}

void USizeBox::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (!MySizeBox)
	{
		return;
	}
	MySizeBox->SetWidthOverride(Optional(bOverride_WidthOverride, WidthOverride));
	MySizeBox->SetHeightOverride(Optional(bOverride_HeightOverride, HeightOverride));
	MySizeBox->SetMinDesiredWidth(Optional(bOverride_MinDesiredWidth, MinDesiredWidth));
	MySizeBox->SetMinDesiredHeight(Optional(bOverride_MinDesiredHeight, MinDesiredHeight));
	MySizeBox->SetMaxDesiredWidth(Optional(bOverride_MaxDesiredWidth, MaxDesiredWidth));
	MySizeBox->SetMaxDesiredHeight(Optional(bOverride_MaxDesiredHeight, MaxDesiredHeight));
	MySizeBox->SetMinAspectRatio(Optional(bOverride_MinAspectRatio, MinAspectRatio));
	MySizeBox->SetMaxAspectRatio(Optional(bOverride_MaxAspectRatio, MaxAspectRatio));
}

void USizeBox::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MySizeBox)
	{
		CastChecked<USizeBoxSlot>(InSlot)->BuildSlot(MySizeBox.ToSharedRef());
	}
}

void USizeBox::OnSlotRemoved(UPanelSlot*)
{
	if (MySizeBox)
	{
		MySizeBox->SetContent(SNullWidget::NullWidget);
	}
}

void USizeBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MySizeBox.Reset();
}

// Makes one setter per property. SetWidthOverride(50) sets bOverride_WidthOverride to true and
// WidthOverride to 50, so setting a value also switches it on.
#define HOSTENGINE_SIZEBOX_SETTER(Name) \
	void USizeBox::Set##Name(float In##Name) \
	{ \
		bOverride_##Name = true; \
		Name = In##Name; \
		SynchronizeProperties(); \
	}
HOSTENGINE_SIZEBOX_SETTER(WidthOverride)
HOSTENGINE_SIZEBOX_SETTER(HeightOverride)
HOSTENGINE_SIZEBOX_SETTER(MinDesiredWidth)
HOSTENGINE_SIZEBOX_SETTER(MinDesiredHeight)
HOSTENGINE_SIZEBOX_SETTER(MaxDesiredWidth)
HOSTENGINE_SIZEBOX_SETTER(MaxDesiredHeight)
HOSTENGINE_SIZEBOX_SETTER(MinAspectRatio)
HOSTENGINE_SIZEBOX_SETTER(MaxAspectRatio)
#undef HOSTENGINE_SIZEBOX_SETTER

void USizeBox::ClearWidthOverride()
{
	// The stored WidthOverride stays, but the box now gets an unset size.
	bOverride_WidthOverride = false;
	SynchronizeProperties();
}

void USizeBox::ClearHeightOverride()
{
	bOverride_HeightOverride = false;
	SynchronizeProperties();
}
