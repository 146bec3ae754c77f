#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/**
 * Children in a row (horizontal) or a column (vertical). Each slot takes its desired size along the box (auto) or a
 * share of what the auto slots leave (fill, by its coefficient), less its padding.
 */
class SLATE_API SBoxPanel : public SPanel
{
public:
	class SLATE_API FSlot
	{
	public:
		FSlot() : Widget(SNullWidget::NullWidget) {}

		FSlot& AutoSize() { bFill = false; return *this; }
		FSlot& FillSize(float Coefficient) { bFill = true; FillCoefficient = Coefficient; return *this; }
		FSlot& MaxSize(float InMaxSize) { MaxSizeValue = InMaxSize; return *this; }
		FSlot& Padding(const FMargin& InPadding) { SlotPadding = InPadding; return *this; }
		FSlot& HAlign(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; return *this; }
		FSlot& VAlign(EVerticalAlignment InVAlign) { VAlignment = InVAlign; return *this; }
		FSlot& operator[](const TSharedRef<SWidget>& InWidget) { Widget = InWidget; return *this; }
		void AttachWidget(const TSharedRef<SWidget>& InWidget) { Widget = InWidget; }
		const TSharedRef<SWidget>& GetWidget() const { return Widget; }

		TSharedRef<SWidget> Widget;
		FMargin SlotPadding;
		EHorizontalAlignment HAlignment = HAlign_Fill;
		EVerticalAlignment VAlignment = VAlign_Fill;
		bool bFill = true;
		float FillCoefficient = 1.f;
		float MaxSizeValue = 0.f;
	};

	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override;

	/** Removes the slot holding Widget; returns its index, or INDEX_NONE. */
	int32 RemoveSlot(const TSharedRef<SWidget>& Widget);
	void ClearChildren() { Slots.Empty(); }
	int32 NumSlots() const { return Slots.Num(); }
	FSlot& GetSlot(int32 Index) { return *Slots[Index]; }

protected:
	explicit SBoxPanel(EOrientation InOrientation) : Orientation(InOrientation) {}
	/** Takes the slot at Index (INDEX_NONE: at the end) and gives its widget this panel as parent. */
	void InsertSlotInternal(const TSharedRef<FSlot>& InSlot, int32 Index);
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

	EOrientation Orientation;
	TArray<TSharedRef<FSlot>> Slots;
};

class SLATE_API SHorizontalBox : public SBoxPanel
{
public:
	/** A slot as the declarative syntax builds it: `+ SHorizontalBox::Slot().AutoWidth()[ ... ]`. */
	struct FSlotArguments : public SBoxPanel::FSlot
	{
		FSlotArguments& AutoWidth() { AutoSize(); return *this; }
		FSlotArguments& FillWidth(float Coefficient) { FillSize(Coefficient); return *this; }
		FSlotArguments& MaxWidth(float InMaxWidth) { MaxSize(InMaxWidth); return *this; }
		FSlotArguments& Padding(const FMargin& InPadding) { FSlot::Padding(InPadding); return *this; }
		FSlotArguments& HAlign(EHorizontalAlignment InHAlign) { FSlot::HAlign(InHAlign); return *this; }
		FSlotArguments& VAlign(EVerticalAlignment InVAlign) { FSlot::VAlign(InVAlign); return *this; }
		FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget) { FSlot::operator[](InWidget); return *this; }
	};
	using FSlotType = FSlotArguments;

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
		SLATE_SLOT_ARGUMENT(SHorizontalBox, Slots)
	SLATE_END_ARGS()

	static FSlotArguments Slot() { return FSlotArguments(); }

	SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
	void Construct(const FArguments& InArgs);
	/** Adds a slot at the end; set it up through the reference. */
	FSlotArguments& AddSlot() { return InsertSlot(INDEX_NONE); }
	FSlotArguments& InsertSlot(int32 Index)
	{
		const TSharedRef<FSlotArguments> NewSlot = MakeShared<FSlotArguments>();
		InsertSlotInternal(NewSlot, Index);
		return *NewSlot;
	}
};

class SLATE_API SVerticalBox : public SBoxPanel
{
public:
	/** A slot as the declarative syntax builds it: `+ SVerticalBox::Slot().AutoHeight()[ ... ]`. */
	struct FSlotArguments : public SBoxPanel::FSlot
	{
		FSlotArguments& AutoHeight() { AutoSize(); return *this; }
		FSlotArguments& FillHeight(float Coefficient) { FillSize(Coefficient); return *this; }
		FSlotArguments& MaxHeight(float InMaxHeight) { MaxSize(InMaxHeight); return *this; }
		FSlotArguments& Padding(const FMargin& InPadding) { FSlot::Padding(InPadding); return *this; }
		FSlotArguments& HAlign(EHorizontalAlignment InHAlign) { FSlot::HAlign(InHAlign); return *this; }
		FSlotArguments& VAlign(EVerticalAlignment InVAlign) { FSlot::VAlign(InVAlign); return *this; }
		FSlotArguments& operator[](const TSharedRef<SWidget>& InWidget) { FSlot::operator[](InWidget); return *this; }
	};

	SLATE_BEGIN_ARGS(SVerticalBox) {}
		SLATE_SLOT_ARGUMENT(SVerticalBox, Slots)
	SLATE_END_ARGS()

	static FSlotArguments Slot() { return FSlotArguments(); }

	SVerticalBox() : SBoxPanel(Orient_Vertical) {}
	void Construct(const FArguments& InArgs);
	FSlotArguments& AddSlot() { return InsertSlot(INDEX_NONE); }
	FSlotArguments& InsertSlot(int32 Index)
	{
		const TSharedRef<FSlotArguments> NewSlot = MakeShared<FSlotArguments>();
		InsertSlotInternal(NewSlot, Index);
		return *NewSlot;
	}
};
