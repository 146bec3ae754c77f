/*
 * Builds the details rows of a font icon handler property: a glyph preview in the header, then
 * rows for the icon name, the icon set, the style, an icon list and the colour. Both entry points
 * first find the child handles, then bind change handlers, then refresh the option lists, because
 * the lists are read through the handles. The colour part is handed to an embedded
 * FQuorvaneColorCustomization, which is made in the header and used again for the child rows, so
 * the header has to run before the children. Text, colour and font of the preview are read live
 * from the handles.
 */
#include "DetailsCustomization/UI/QuorvaneFontIconHandlerCustomization.h"

#include "DetailsCustomization/UI/QuorvaneDetailsStyle.h"
#include "DetailWidgetRow.h"
#include "DetailsCustomization/UI/QuorvaneColorCustomization.h"
#include "Engine/DataTable.h"
#include "FontIcons/FontIconDatatableRow.h"
#include "FontIcons/FontIconHandler.h"
#include "IDetailChildrenBuilder.h"
#include "IDetailPropertyRow.h"
#include "PropertyEditorModule.h"
#include "PropertyHandle.h"
#include "QuorvaneUISubsystem.h"
#include "Styling/AppStyle.h"
#include "Styling/ISlateStyle.h"
#include "Styling/FontIconData.h"
#include "Widgets/Input/SSearchableComboBox.h"
#include "Widgets/Text/STextBlock.h"

using QuorvaneDetails::DetailsFont;

namespace
{
	constexpr int32 PreviewFontSize = 16;

	// Combo boxes take their options as shared strings. Every call makes new ones, so entries from
	// an earlier list are never the same pointers as those of a later one, even with equal text.
	TArray<TSharedPtr<FString>> ToOptions(const TArray<FName>& Names)
	{
		TArray<TSharedPtr<FString>> Options;
		for (const FName& Name : Names)
		{
			Options.Add(MakeShared<FString>(Name.ToString()));
		}
		return Options;
	}
}

void FQuorvaneFontIconHandlerCustomization::Register(FPropertyEditorModule& PropertyEditor)
{
	PropertyEditor.RegisterCustomPropertyTypeLayout(FFontIconHandler::StaticStruct()->GetFName(), FOnGetPropertyTypeCustomizationInstance::CreateStatic(&FQuorvaneFontIconHandlerCustomization::MakeInstance));
}

void FQuorvaneFontIconHandlerCustomization::Unregister(FPropertyEditorModule& PropertyEditor)
{
	PropertyEditor.UnregisterCustomPropertyTypeLayout(FFontIconHandler::StaticStruct()->GetFName());
}

TSharedRef<IPropertyTypeCustomization> FQuorvaneFontIconHandlerCustomization::MakeInstance()
{
	return MakeShared<FQuorvaneFontIconHandlerCustomization>();
}

void FQuorvaneFontIconHandlerCustomization::FindChildHandles(const TSharedRef<IPropertyHandle>& PropertyHandle)
{
	// Called from both the header and the children, so the handles belong to the property that was
	// passed last.
	FontIconNameHandle = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FFontIconHandler, FontIconName));
	IconStyleHandle = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FFontIconHandler, IconStyle));
	IconNameHandle = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FFontIconHandler, IconName));
	IconColorHandle = PropertyHandle->GetChildHandle(GET_MEMBER_NAME_CHECKED(FFontIconHandler, IconColor));
}

void FQuorvaneFontIconHandlerCustomization::BindChangeHandlers()
{
	// Only the set and the style have handlers here. CreateSP holds this object weakly, so a
	// change after its destruction calls nothing.
	const TSharedRef<FQuorvaneFontIconHandlerCustomization> Self = StaticCastSharedRef<FQuorvaneFontIconHandlerCustomization>(AsShared());
	if (FontIconNameHandle)
	{
		FontIconNameHandle->SetOnPropertyValueChanged(FSimpleDelegate::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::OnFontIconSetChanged));
	}
	if (IconStyleHandle)
	{
		IconStyleHandle->SetOnPropertyValueChanged(FSimpleDelegate::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::OnIconStyleChanged));
	}
}

void FQuorvaneFontIconHandlerCustomization::RefreshOptionLists()
{
	// The styles and icon names depend on the set that FontIconNameHandle holds, so the handles
	// must be found first. The members are assigned in place because combo boxes hold pointers to
	// them.
	FontIconOptions = GetFontIconOptions();
	IconStyleOptions = GetIconStylesOptions();
	IconNameOptions = GetIconsNamesOptions();
}

void FQuorvaneFontIconHandlerCustomization::CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow,
	IPropertyTypeCustomizationUtils& CustomizationUtils)
{
	FindChildHandles(PropertyHandle);
	BindChangeHandlers();
	RefreshOptionLists();
	FillSource();

	// The colour customisation is prepared for its preview colour and its child rows; what it puts in the row is
	// replaced below.
	ColorCustomization = StaticCastSharedRef<FQuorvaneColorCustomization>(FQuorvaneColorCustomization::MakeInstance()).ToSharedPtr();
	// Gives the embedded customisation its handles, which its preview colour and child rows need.
	// Without a colour handle it is left with none and its preview looks up the ID None.
	if (IconColorHandle)
	{
		ColorCustomization->CustomizeHeader(IconColorHandle.ToSharedRef(), HeaderRow, CustomizationUtils);
	}

	const TSharedRef<FQuorvaneFontIconHandlerCustomization> Self = StaticCastSharedRef<FQuorvaneFontIconHandlerCustomization>(AsShared());
	const TSharedRef<FQuorvaneColorCustomization> Color = ColorCustomization.ToSharedRef();
	HeaderRow.ShouldAutoExpand(false);
	// Must come after the colour customisation's CustomizeHeader, which fills the same row with
	// its own name and swatch; in the other order its content would replace this.
	HeaderRow.NameContent()[PropertyHandle->CreatePropertyNameWidget()];
	// All three attributes are bound, so an edit shows without rebuilding the row. The colour is
	// bound weakly to the embedded customisation, which the ColorCustomization member keeps alive.
	HeaderRow.ValueContent()
	[
		SNew(STextBlock)
		.Text(TAttribute<FText>::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::GetPreviewGlyph))
		.ColorAndOpacity(TAttribute<FSlateColor>::CreateSP(Color, &FQuorvaneColorCustomization::GetPreviewColor))
		.Font(TAttribute<FSlateFontInfo>::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::GetFontInfo))
	];
}

void FQuorvaneFontIconHandlerCustomization::CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder,
	IPropertyTypeCustomizationUtils& CustomizationUtils)
{
	FindChildHandles(PropertyHandle);
	BindChangeHandlers();
	RefreshOptionLists();
	FillSource();

	// A handle can exist and yet no longer refer to a property, so both the pointer and its
	// validity are checked.
	const auto IsValid = [](const TSharedPtr<IPropertyHandle>& Handle) { return Handle && Handle->IsValidHandle(); };
	// One unusable handle out of the three drops all child rows, the colour rows included.
	if (!IsValid(FontIconNameHandle) || !IsValid(IconStyleHandle) || !IsValid(IconNameHandle))
	{
		return;
	}

	const FSlateFontInfo Font = FAppStyle::Get().GetFontStyle(DetailsFont);
	// The icon name keeps its standard editor, so it can also be typed in directly.
	ChildBuilder.AddProperty(IconNameHandle.ToSharedRef());
	ChildBuilder.AddProperty(FontIconNameHandle.ToSharedRef())
		.CustomWidget()
		.NameContent()[FontIconNameHandle->CreatePropertyNameWidget()]
		.ValueContent()[MakeNameCombo(FontIconNameHandle, &FontIconOptions, nullptr)];
	// Of the two combo boxes only this one is kept in a member; the set's box passes null for it.
	ChildBuilder.AddProperty(IconStyleHandle.ToSharedRef())
		.CustomWidget()
		.NameContent()[IconStyleHandle->CreatePropertyNameWidget()]
		.ValueContent()[MakeNameCombo(IconStyleHandle, &IconStyleOptions, &IconStyleComboBox)];
	ChildBuilder.AddCustomRow(FText::FromString(TEXT("Icon List")))
		.NameContent()
		.VAlign(VAlign_Top)
		[
			SNew(STextBlock)
			.Text(FText::FromString(TEXT("Icon List")))
			.Font(Font)
		]
		.ValueContent()
		.HAlign(HAlign_Fill)
		[
			MakePickerWidget()
		];
	// ColorCustomization is created in CustomizeHeader and is null until that has run.
	if (ColorCustomization && IconColorHandle)
	{
		ColorCustomization->CustomizeChildren(IconColorHandle.ToSharedRef(), ChildBuilder, CustomizationUtils);
	}

	SelectCurrentIconName();
}

TSharedRef<SWidget> FQuorvaneFontIconHandlerCustomization::MakeNameCombo(const TSharedPtr<IPropertyHandle>& Handle, TArray<TSharedPtr<FString>>* Options,
	TSharedPtr<SSearchableComboBox>* OutCombo)
{
	const TSharedRef<FQuorvaneFontIconHandlerCustomization> Self = StaticCastSharedRef<FQuorvaneFontIconHandlerCustomization>(AsShared());
	const FSlateFontInfo Font = FAppStyle::Get().GetFontStyle(DetailsFont);
	// The selection callback captures the raw this pointer, which is valid because an SP lambda
	// runs only while Self is alive. The handle is captured by value, so the callback holds its
	// own reference to it. The label is bound to the property and not to the box's selection, so
	// it also follows an undo or an edit made elsewhere.
	const TSharedRef<SSearchableComboBox> Combo = SNew(SSearchableComboBox)
		.OptionsSource(Options)
		.InitiallySelectedItem(MakeShared<FString>(GetValue(Handle).ToString()))
		.OnGenerateWidget(SSearchableComboBox::FOnGenerateWidget::CreateLambda([Font](TSharedPtr<FString> Item) -> TSharedRef<SWidget> {
			return SNew(STextBlock).Text(FText::FromString(Item ? *Item : FString())).Font(Font);
		}))
		.OnSelectionChanged(SSearchableComboBox::FOnSelectionChanged::CreateSPLambda(Self, [this, Handle](TSharedPtr<FString> Item, ESelectInfo::Type) {
			// Null means the selection was cleared, and the property then keeps its value.
			if (Item)
			{
				SetValue(Handle, FName(**Item));
			}
		}))
		[
			SNew(STextBlock)
			.Text(TAttribute<FText>::CreateSP(Self, &FQuorvaneFontIconHandlerCustomization::GetValueText, Handle))
			.Font(Font)
		];
	// OutCombo is optional; null means that the caller does not need the box afterwards.
	if (OutCombo)
	{
		*OutCombo = Combo;
	}
	return Combo;
}

TArray<TSharedPtr<FString>> FQuorvaneFontIconHandlerCustomization::GetFontIconOptions() const
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	return Subsystem ? ToOptions(Subsystem->GetAllFontIconOptions()) : TArray<TSharedPtr<FString>>();
}

TArray<TSharedPtr<FString>> FQuorvaneFontIconHandlerCustomization::GetIconStylesOptions() const
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	// Objects with different sets read as None here, so the styles asked for are those of the set
	// None.
	return Subsystem ? ToOptions(Subsystem->GetAllFontIconsStylesNames(GetValue(FontIconNameHandle))) : TArray<TSharedPtr<FString>>();
}

TArray<TSharedPtr<FString>> FQuorvaneFontIconHandlerCustomization::GetIconsNamesOptions() const
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	return Subsystem ? ToOptions(Subsystem->GetAllIconsNames(GetValue(FontIconNameHandle))) : TArray<TSharedPtr<FString>>();
}

TSharedPtr<FFontIconData> FQuorvaneFontIconHandlerCustomization::GetFontIconData() const
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	// The result is never null: without the subsystem it is default-constructed data, otherwise a
	// new copy on each call.
	return Subsystem ? MakeShared<FFontIconData>(Subsystem->GetFontIconDataByID(GetValue(FontIconNameHandle))) : MakeShared<FFontIconData>();
}

FSlateFontInfo FQuorvaneFontIconHandlerCustomization::GetFontInfo() const
{
	// A temporary handler made from the three current values works out the font, so the preview
	// goes through the handler's own GenerateFontSlate.
	const FFontIconHandler Handler(GetValue(FontIconNameHandle), GetValue(IconStyleHandle), GetValue(IconNameHandle));
	return Handler.GenerateFontSlate(PreviewFontSize);
}

FText FQuorvaneFontIconHandlerCustomization::GetUnicodeText(const FName& IconName) const
{
	// The table of the set the picker last loaded, so the preview and the tiles agree.
	if (FontIconData && FontIconData->FontIconList)
	{
		// The second argument only names the caller in the data table's warning. With no table
		// loaded or no such row the method falls through to the text None.
		if (const FFontIconDatatableRow* Row = FontIconData->FontIconList->FindRow<FFontIconDatatableRow>(IconName, TEXT("GetUnicodeText")))
		{
			return FText::FromString(Row->Unicode);
		}
	}
	return FText::FromString(TEXT("None"));
}

FText FQuorvaneFontIconHandlerCustomization::GetPreviewGlyph() const
{
	// Read without the failed-read report: the header asks for it on every paint.
	FName IconName;
	// An unusable handle, or objects with different icons, leave IconName at None, which is then
	// looked up like any other name.
	if (IconNameHandle && IconNameHandle->IsValidHandle())
	{
		IconNameHandle->GetValue(IconName);
	}
	return GetUnicodeText(IconName);
}

FText FQuorvaneFontIconHandlerCustomization::GetValueText(TSharedPtr<IPropertyHandle> Prop) const
{
	return FText::FromName(GetValue(Prop));
}

FName FQuorvaneFontIconHandlerCustomization::GetValue(TSharedPtr<IPropertyHandle> Prop) const
{
	FName OutValue = NAME_None;
	// A null or invalid handle reads as None, so callers can pass their handles without checking
	// them.
	if (Prop && Prop->IsValidHandle())
	{
		// Different values over several objects deliver nothing, which reads as None; only a failed read is reported.
		ensure(Prop->GetValue(OutValue) != FPropertyAccess::Fail);
	}
	return OutValue;
}
