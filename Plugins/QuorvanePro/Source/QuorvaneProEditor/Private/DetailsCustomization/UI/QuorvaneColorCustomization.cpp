/*
 * Builds the details rows of a colour handler property. CustomizeHeader finds the child handles
 * and CustomizeChildren lays out rows from them, so the header has to come first. The widgets hold
 * no copy of the value: swatches, texts and visibilities are bound attributes that read the
 * handles and the UI subsystem each time they are asked, and clicks and list choices write back
 * through the same handles. An edit or an undo therefore shows without a rebuild. The option lists
 * are the exception, as they are filled when the value widget is made.
 */
#include "DetailsCustomization/UI/QuorvaneColorCustomization.h"

#include "DetailsCustomization/UI/QuorvaneDetailsStyle.h"
#include "DetailWidgetRow.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "PropertyEditorModule.h"
#include "PropertyHandle.h"
#include "QuorvaneUISubsystem.h"
#include "Styling/AppStyle.h"
#include "Styling/ISlateStyle.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SSearchableComboBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

using QuorvaneDetails::DetailsFont;

namespace
{
	// ReinterpretAsLinear only divides each byte by 255, without the sRGB curve, so a byte of 128
	// becomes about 0.5. This is the fallback of the header and row swatches; the swatches in the
	// list use magenta instead.
	const FLinearColor PurpleFallback = FColor::Purple.ReinterpretAsLinear();
	const FLinearColor MagentaFallback(1.f, 0.f, 1.f, 1.f);

	/** The brush of one swatch: a rounded box with small fixed corners; the swatch's border keeps it alive. */
	const FSlateBrush* SwatchBrush()
	{
		// SBorder keeps only the pointer it is given, so the brush must outlive every swatch,
		// which a function static does. All swatches share it and differ only in the border's
		// background colour.
		static const FSlateBrush Brush = []() {
			FSlateBrush Rounded;
			Rounded.DrawAs = ESlateBrushDrawType::RoundedBox;
			Rounded.OutlineSettings.CornerRadii = FVector4(2.0, 2.0, 2.0, 2.0);
			Rounded.OutlineSettings.RoundingType = ESlateBrushRoundingType::FixedRadius;
			return Rounded;
		}();
		return &Brush;
	}
}

void FQuorvaneColorCustomization::Register(FPropertyEditorModule& PropertyEditor)
{
	PropertyEditor.RegisterCustomPropertyTypeLayout(FQuorvaneColorHandler::StaticStruct()->GetFName(), FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FQuorvaneColorCustomization::MakeInstance));
}

void FQuorvaneColorCustomization::Unregister(FPropertyEditorModule& PropertyEditor)
{
	// Must be the same name that Register passed, or the layout stays registered.
	PropertyEditor.UnregisterCustomPropertyTypeLayout(FQuorvaneColorHandler::StaticStruct()->GetFName());
}

TSharedRef<IPropertyTypeCustomization> FQuorvaneColorCustomization::MakeInstance()
{
	return MakeShared<FQuorvaneColorCustomization>();
}

void FQuorvaneColorCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow,
	IPropertyTypeCustomizationUtils& CustomizationUtils)
{
	// These handles serve every other method of the class. A child that is not found leaves its
	// handle null, so each use checks first. GET_MEMBER_NAME_CHECKED turns a renamed struct member
	// into a compile error rather than a lookup that fails silently.
	ColorModeHandler = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FQuorvaneColorHandler, ColorMode));
	ColorHandler = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FQuorvaneColorHandler, ColorID));
	ContrastHandler = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FQuorvaneColorHandler, bUseContrast));
	ColorCustomHandler = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FQuorvaneColorHandler, ColorCustom));
	OpacityOverrideHandler = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FQuorvaneColorHandler, OpacityOverride));

	// AsShared returns the base interface, hence the cast. CreateSP holds this object weakly, so
	// widgets that outlive the customisation do not call into a destroyed object.
	const TSharedRef<FQuorvaneColorCustomization> Self = StaticCastSharedRef<FQuorvaneColorCustomization>(AsShared());
	HeaderRow.NameContent()[PropertyHandle->CreatePropertyNameWidget()];
	HeaderRow.ValueContent()
	[
		SNew(SBox)
		.Padding(FMargin(0.f, 2.f, 0.f, 2.f))
		.MinDesiredWidth(25.f)
		.MinDesiredHeight(25.f)
		[
			MakeSwatch(TAttribute<FSlateColor>::CreateSP(Self, &FQuorvaneColorCustomization::GetPreviewColor))
		]
	];
}

void FQuorvaneColorCustomization::CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder,
	IPropertyTypeCustomizationUtils& CustomizationUtils)
{
	if (ColorModeHandler)
	{
		ChildBuilder.AddProperty(ColorModeHandler.ToSharedRef());
	}
	// The colour ID gets its own value widget in place of the standard one. The contrast flag has
	// no row of its own, as the swatch button inside this widget switches it.
	if (ColorHandler)
	{
		ChildBuilder.AddProperty(ColorHandler.ToSharedRef())
			.CustomWidget()
			.NameContent()
			.HAlign(HAlign_Fill)
			[
				SNew(STextBlock)
				.Text(FText::FromString(TEXT("Color")))
				.Font(FAppStyle::Get().GetFontStyle(DetailsFont))
			]
			.ValueContent()
			.HAlign(HAlign_Fill)
			[
				MakeColorIdValueWidget()
			];
	}
	if (ColorCustomHandler)
	{
		ChildBuilder.AddProperty(ColorCustomHandler.ToSharedRef());
	}
	if (OpacityOverrideHandler)
	{
		ChildBuilder.AddProperty(OpacityOverrideHandler.ToSharedRef());
	}
}

TSharedRef<SWidget> FQuorvaneColorCustomization::MakeSwatch(const TAttribute<FSlateColor>& Color) const
{
	return SNew(SBorder)
		.BorderImage(SwatchBrush())
		.BorderBackgroundColor(Color)
		.Padding(FMargin(0.f));
}

TSharedRef<SWidget> FQuorvaneColorCustomization::MakeColorIdValueWidget()
{
	// Both lists are filled before the combo boxes are made. The boxes are handed pointers to
	// these member arrays, not copies, so the arrays must live as long as the boxes use them.
	FillColorStyleSource();
	FillColorSimpleSource();
	const TSharedRef<FQuorvaneColorCustomization> Self = StaticCastSharedRef<FQuorvaneColorCustomization>(AsShared());
	const FSlateFontInfo Font = FAppStyle::Get().GetFontStyle(DetailsFont);
	// The two boxes differ only in their list and in the mode they show in. The captures by
	// reference are sound because the lambda is called only within this method.
	const auto MakeCombo = [&Self, &Font](const TArray<TSharedPtr<FString>>* Source, EVisibility (FQuorvaneColorCustomization::*Visibility)() const) {
		return SNew(SSearchableComboBox)
			.Visibility(TAttribute<EVisibility>::CreateSP(Self, Visibility))
			.OptionsSource(Source)
			.ContentPadding(FMargin(2.f))
			.OnGenerateWidget(SSearchableComboBox::FOnGenerateWidget::CreateSP(Self, &FQuorvaneColorCustomization::MakeColorOptionRow))
			.OnSelectionChanged(SSearchableComboBox::FOnSelectionChanged::CreateSP(Self, &FQuorvaneColorCustomization::OnColorOptionSelected))
			[
				SNew(STextBlock)
				.Text(TAttribute<FText>::CreateSP(Self, &FQuorvaneColorCustomization::GetColorIdText))
				.Font(Font)
			];
	};

	// Both combo boxes are always present and the colour mode collapses one of them, so a change
	// of mode needs no new widgets. A collapsed slot takes no share of the width: the button gets
	// 0.3 of 1.3, about 23 percent, and the visible box the rest.
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(0.3f)
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			SNew(SButton)
			.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("NoBorder")))
			.HAlign(HAlign_Fill)
			.VAlign(VAlign_Fill)
			.ContentPadding(FMargin(0.f))
			.ButtonColorAndOpacity(FLinearColor::Transparent)
			.ToolTipText(FText::FromString(TEXT("Switch between colors")))
			.OnClicked(FOnClicked::CreateSP(Self, &FQuorvaneColorCustomization::OnSwapColorsClicked))
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.FillWidth(1.f)
				.Padding(FMargin(2.f))
				.HAlign(HAlign_Fill)
				.VAlign(VAlign_Fill)
				[
					SNew(SBox)
					.MinDesiredWidth(25.f)
					[
						MakeSwatch(TAttribute<FSlateColor>::CreateSP(Self, &FQuorvaneColorCustomization::GetRegularSwatchColor))
					]
				]
				+ SHorizontalBox::Slot()
				.FillWidth(1.f)
				.Padding(FMargin(2.f))
				.HAlign(HAlign_Fill)
				.VAlign(VAlign_Fill)
				[
					SNew(SBox)
					.MinDesiredWidth(25.f)
					.Visibility(TAttribute<EVisibility>::CreateSP(Self, &FQuorvaneColorCustomization::GetVisibleUnlessSimple))
					[
						MakeSwatch(TAttribute<FSlateColor>::CreateSP(Self, &FQuorvaneColorCustomization::GetContrastSwatchColor))
					]
				]
			]
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		.Padding(FMargin(2.f))
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			MakeCombo(&ColorStyleSource, &FQuorvaneColorCustomization::GetVisibleUnlessSimple)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		.Padding(FMargin(2.f))
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			MakeCombo(&ColorSimpleSource, &FQuorvaneColorCustomization::GetVisibleOnlySimple)
		];
}

TSharedRef<SWidget> FQuorvaneColorCustomization::MakeColorOptionRow(TSharedPtr<FString> Item)
{
	// A null option becomes empty text, and the name made from that is None.
	const FString Text = Item ? *Item : FString();
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(0.4f)
		.Padding(FMargin(0.f, 0.f, 2.f, 0.f))
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			MakeColorSwatch(FName(*Text))
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			SNew(STextBlock)
			.Text(FText::FromString(Text))
			.Font(FAppStyle::Get().GetFontStyle(DetailsFont))
		];
}

// The ID is bound into each delegate as a payload, so every row keeps its own colour while the
// lookup still happens live. Only the contrast swatch's visibility needs this object, since
// GetOptionColor is static.
TSharedRef<SWidget> FQuorvaneColorCustomization::MakeColorSwatch(FName ColorID)
{
	const TSharedRef<FQuorvaneColorCustomization> Self = StaticCastSharedRef<FQuorvaneColorCustomization>(AsShared());
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		.Padding(FMargin(2.f))
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			SNew(SBox)
			.MinDesiredWidth(25.f)
			[
				MakeSwatch(TAttribute<FSlateColor>::CreateStatic(&FQuorvaneColorCustomization::GetOptionColor, ColorID, false))
			]
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		.Padding(FMargin(2.f))
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill)
		[
			SNew(SBox)
			.MinDesiredWidth(25.f)
			.Visibility(TAttribute<EVisibility>::CreateSP(Self, &FQuorvaneColorCustomization::GetVisibleUnlessSimple))
			[
				MakeSwatch(TAttribute<FSlateColor>::CreateStatic(&FQuorvaneColorCustomization::GetOptionColor, ColorID, true))
			]
		];
}

namespace
{
	/** The combo box's options from one of the UI subsystem's lists; without the subsystem, the one "NoneResult" entry. */
	void FillOptionSource(TArray<TSharedPtr<FString>>& Source, TArray<FName> (UQuorvaneUISubsystem::*GetOptions)() const)
	{
		// Emptied first because the list is filled again each time the value widget is made;
		// without this the options would pile up.
		Source.Empty();
		if (const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get())
		{
			for (const FName& ID : (Subsystem->*GetOptions)())
			{
				Source.Add(MakeShared<FString>(ID.ToString()));
			}
			return;
		}
		Source.Add(MakeShared<FString>(TEXT("NoneResult")));
	}
}

void FQuorvaneColorCustomization::FillColorStyleSource()
{
	FillOptionSource(ColorStyleSource, &UQuorvaneUISubsystem::GetAllColorStyleOptions);
}

void FQuorvaneColorCustomization::FillColorSimpleSource()
{
	FillOptionSource(ColorSimpleSource, &UQuorvaneUISubsystem::GetAllColorSimpleOptions);
}

EColorHandlerMode FQuorvaneColorCustomization::GetColorMode() const
{
	uint8 Mode = 0;
	// Selected objects with different modes do not read as Success, so they are treated as style
	// mode, as is a missing handle.
	if (ColorModeHandler && ColorModeHandler->GetValue(Mode) == FPropertyAccess::Success)
	{
		return static_cast<EColorHandlerMode>(Mode);
	}
	return EColorHandlerMode::ECHM_ColorStyle;
}

FName FQuorvaneColorCustomization::GetColorID() const
{
	FName ColorID = NAME_None;
	// Differing IDs over several objects read as None, the same as no ID, so the row never shows
	// one object's ID for all of them.
	if (!ColorHandler || ColorHandler->GetValue(ColorID) != FPropertyAccess::Success)
	{
		return NAME_None;
	}
	return ColorID;
}

bool FQuorvaneColorCustomization::GetUseContrast() const
{
	bool bUseContrast = false;
	if (!ContrastHandler || ContrastHandler->GetValue(bUseContrast) != FPropertyAccess::Success)
	{
		return false;
	}
	return bUseContrast;
}

FText FQuorvaneColorCustomization::GetColorIdText() const
{
	return FText::FromName(GetColorID());
}

FSlateColor FQuorvaneColorCustomization::GetPreviewColor() const
{
	// Only custom mode reads the custom colour. Style and simple modes share the lookup by ID
	// below, and this is the one swatch that follows the contrast flag.
	if (GetColorMode() == EColorHandlerMode::ECHM_ColorCustom)
	{
		FString Text;
		if (ColorCustomHandler)
		{
			// The handle delivers the struct as text such as (R=1.0,G=0.0,B=0.0,A=1.0), which
			// InitFromString parses back into a colour.
			ColorCustomHandler->GetValueAsFormattedString(Text);
		}
		// Text that does not parse (such as that of differing values) leaves the parse's opaque black.
		FLinearColor Custom;
		Custom.InitFromString(Text);
		return FSlateColor(Custom);
	}
	// Purple stands when there is no subsystem. The lookup's result is not checked here, so
	// whatever the lookup leaves in Color is what gets shown.
	FLinearColor Color = PurpleFallback;
	if (const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get())
	{
		Subsystem->TryGetQuorvaneColorByID(GetColorID(), GetUseContrast(), Color);
	}
	return FSlateColor(Color);
}

void FQuorvaneColorCustomization::GetColor(FSlateColor& OutColor, bool bContrast) const
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	// A local takes the result so that OutColor changes only on success. Callers must therefore
	// set their fallback before calling.
	FLinearColor Color;
	if (Subsystem && Subsystem->TryGetQuorvaneColorByID(GetColorID(), bContrast, Color))
	{
		OutColor = FSlateColor(Color);
	}
}

// This swatch and the contrast one pass a fixed flag instead of reading bUseContrast, so the pair
// keeps its places when the button is clicked; only the header preview changes.
FSlateColor FQuorvaneColorCustomization::GetRegularSwatchColor() const
{
	FSlateColor Color(PurpleFallback);
	GetColor(Color, false);
	return Color;
}

FSlateColor FQuorvaneColorCustomization::GetContrastSwatchColor() const
{
	FSlateColor Color(PurpleFallback);
	GetColor(Color, true);
	return Color;
}

// Static and given its ID by the caller, because it draws options in the list, not the property's
// current value.
FSlateColor FQuorvaneColorCustomization::GetOptionColor(FName ColorID, bool bContrast)
{
	FLinearColor Color = MagentaFallback;
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	if (Subsystem && Subsystem->TryGetQuorvaneColorByID(ColorID, bContrast, Color))
	{
		// Option swatches are always opaque.
		Color.A = 1.f;
	}
	return FSlateColor(Color);
}

// Bound as an attribute, so the widgets follow the mode as it changes. Custom mode counts as not
// simple and keeps the style list and the contrast swatch visible.
EVisibility FQuorvaneColorCustomization::GetVisibleUnlessSimple() const
{
	return GetColorMode() == EColorHandlerMode::ECHM_ColorSimple ? EVisibility::Collapsed : EVisibility::Visible;
}

EVisibility FQuorvaneColorCustomization::GetVisibleOnlySimple() const
{
	return GetColorMode() == EColorHandlerMode::ECHM_ColorSimple ? EVisibility::Visible : EVisibility::Collapsed;
}

FReply FQuorvaneColorCustomization::OnSwapColorsClicked()
{
	if (ContrastHandler)
	{
		// With differing flags GetUseContrast reads false, so the first click sets the flag on
		// every selected object and the second clears it on all of them.
		ContrastHandler->SetValue(!GetUseContrast());
	}
	return FReply::Handled();
}

void FQuorvaneColorCustomization::OnColorOptionSelected(TSharedPtr<FString> NewSelection, ESelectInfo::Type SelectInfo)
{
	// A cleared selection arrives as null and leaves the ID as it is. SelectInfo is not consulted,
	// so a selection made by code is written just like a click.
	if (NewSelection)
	{
		SetColorID(*NewSelection);
	}
}

void FQuorvaneColorCustomization::SetColorID(FString InValue)
{
	if (ColorHandler)
	{
		ColorHandler->SetValue(FName(*InValue));
	}
}
