/*
 * Wraps a Slate border that holds a single child and keeps the brush, colours, padding and
 * alignment on the UObject side. Setters store the value first and then push it to the Slate
 * widget if one exists, so they also work before RebuildWidget, and SynchronizeProperties pushes
 * the whole set. Padding and alignment reach Slate through the content slot when there is one, and
 * directly otherwise.
 */
#include "Components/Border.h"

#include "Components/BorderSlot.h"
#include "Engine/Texture2D.h"
#include "Widgets/Layout/SBorder.h"

UBorder::UBorder()
{
	Background.DrawAs = ESlateBrushDrawType::Box;
}

UClass* UBorder::GetSlotClass() const
{
	return UBorderSlot::StaticClass();
}

TSharedRef<SWidget> UBorder::RebuildWidget()
{
	MyBorder = SNew(SBorder);
	if (UBorderSlot* ContentSlot = Cast<UBorderSlot>(GetContentSlot()))
	{
		ContentSlot->BuildSlot(MyBorder.ToSharedRef());
	}
	return MyBorder.ToSharedRef();
}

void UBorder::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (!MyBorder)
	{
		return;
	}
	// Slate is given the address of the member, not a copy, so Background has to stay in place
	// while the Slate border uses it.
	MyBorder->SetBorderImage(&Background);
	MyBorder->SetBorderBackgroundColor(FSlateColor(BrushColor));
	MyBorder->SetColorAndOpacity(ContentColorAndOpacity);
	if (UBorderSlot* ContentSlot = Cast<UBorderSlot>(GetContentSlot()))
	{
		// The border's values overwrite those of the slot, so padding or alignment set on the slot
		// alone lasts only until the next synchronization here.
		ContentSlot->Padding = Padding;
		ContentSlot->HorizontalAlignment = HorizontalAlignment;
		ContentSlot->VerticalAlignment = VerticalAlignment;
		ContentSlot->SynchronizeProperties();
	}
	else
	{
		MyBorder->SetPadding(Padding);
		MyBorder->SetHAlign(HorizontalAlignment);
		MyBorder->SetVAlign(VerticalAlignment);
	}
}

void UBorder::OnSlotAdded(UPanelSlot* InSlot)
{
	UBorderSlot* BorderSlot = CastChecked<UBorderSlot>(InSlot);
	// Copied before BuildSlot, which ends by pushing the slot's values to the Slate border.
	BorderSlot->Padding = Padding;
	BorderSlot->HorizontalAlignment = HorizontalAlignment;
	BorderSlot->VerticalAlignment = VerticalAlignment;
	if (MyBorder)
	{
		BorderSlot->BuildSlot(MyBorder.ToSharedRef());
	}
}

void UBorder::OnSlotRemoved(UPanelSlot*)
{
	if (MyBorder)
	{
		MyBorder->SetContent(SNullWidget::NullWidget);
	}
}

void UBorder::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyBorder.Reset();
}

void UBorder::SetBrush(const FSlateBrush& InBrush)
{
	Background = InBrush;
	if (MyBorder)
	{
		MyBorder->SetBorderImage(&Background);
	}
}

void UBorder::SetBrushColor(FLinearColor InBrushColor)
{
	BrushColor = InBrushColor;
	if (MyBorder)
	{
		MyBorder->SetBorderBackgroundColor(FSlateColor(BrushColor));
	}
}

void UBorder::SetBrushFromTexture(UTexture2D* Texture)
{
	Background.SetResourceObject(Texture);
	if (Texture)
	{
		// A null texture clears the resource but leaves the previous image size.
		Background.ImageSize = FVector2D(Texture->GetSizeX(), Texture->GetSizeY());
	}
	// The brush is already changed in place; this call is what hands it to the Slate border.
	SetBrush(Background);
}

void UBorder::SetContentColorAndOpacity(FLinearColor InContentColorAndOpacity)
{
	ContentColorAndOpacity = InContentColorAndOpacity;
	if (MyBorder)
	{
		MyBorder->SetColorAndOpacity(ContentColorAndOpacity);
	}
}

void UBorder::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	// A full synchronization is used because the value may have to go through the content slot.
	SynchronizeProperties();
}

void UBorder::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void UBorder::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}
