#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "IPropertyTypeCustomization.h"
#include "Styling/QuorvaneColorHandler.h"
#include "Styling/SlateColor.h"
#include "Types/SlateEnums.h"

class FPropertyEditorModule;
class IPropertyHandle;
class SWidget;

/**
 * The details panel's rows for a colour handler: a live swatch of the resolved colour in the header, the mode, a
 * "Color" row with a switch between the regular and contrast variant and a searchable list of the style's colour IDs,
 * the custom colour and the opacity override. Every change goes through the property handles, so it is one undoable
 * edit of every selected object.
 */
class FQuorvaneColorCustomization : public IPropertyTypeCustomization
{
public:
	/** Makes the details panel use this customisation for every FQuorvaneColorHandler property; Unregister takes it back. */
	static void Register(FPropertyEditorModule& PropertyEditor);
	static void Unregister(FPropertyEditorModule& PropertyEditor);
	static TSharedRef<IPropertyTypeCustomization> MakeInstance();

	virtual ~FQuorvaneColorCustomization() override = default;
	virtual void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& CustomizationUtils) override;
	virtual void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& CustomizationUtils) override;

	/** The colour of the header swatch: the custom colour in custom mode, the style's colour of the ID otherwise. */
	FSlateColor GetPreviewColor() const;
	EColorHandlerMode GetColorMode() const;

	// Reachable by the font-icon customisation, which embeds this one, and by the module's tests.
	TSharedRef<SWidget> MakeColorIdValueWidget();
	FReply OnSwapColorsClicked();
	void OnColorOptionSelected(TSharedPtr<FString> NewSelection, ESelectInfo::Type SelectInfo);
	const TArray<TSharedPtr<FString>>& GetColorStyleSource() const { return ColorStyleSource; }
	const TArray<TSharedPtr<FString>>& GetColorSimpleSource() const { return ColorSimpleSource; }
	FSlateColor GetRegularSwatchColor() const;
	FSlateColor GetContrastSwatchColor() const;
	FText GetColorIdText() const;
	static FSlateColor GetOptionColor(FName ColorID, bool bContrast);

private:
	TSharedRef<SWidget> MakeColorOptionRow(TSharedPtr<FString> Item);
	TSharedRef<SWidget> MakeColorSwatch(FName ColorID);
	TSharedRef<SWidget> MakeSwatch(const TAttribute<FSlateColor>& Color) const;
	void FillColorStyleSource();
	void FillColorSimpleSource();
	void GetColor(FSlateColor& OutColor, bool bContrast) const;
	FName GetColorID() const;
	bool GetUseContrast() const;
	void SetColorID(FString InValue);
	EVisibility GetVisibleUnlessSimple() const;
	EVisibility GetVisibleOnlySimple() const;

	TSharedPtr<IPropertyHandle> ColorModeHandler;
	TSharedPtr<IPropertyHandle> ColorHandler;
	TSharedPtr<IPropertyHandle> ContrastHandler;
	TSharedPtr<IPropertyHandle> ColorCustomHandler;
	TSharedPtr<IPropertyHandle> OpacityOverrideHandler;
	TArray<TSharedPtr<FString>> ColorStyleSource;
	TArray<TSharedPtr<FString>> ColorSimpleSource;
};
