#pragma once

#include "CoreMinimal.h"
#include "DetailsCustomization/UI/IconItemViewEntry.h"
#include "Fonts/SlateFontInfo.h"
#include "IPropertyTypeCustomization.h"
#include "Types/SlateEnums.h"

class FQuorvaneColorCustomization;
class FPropertyEditorModule;
class IPropertyHandle;
class ITableRow;
class SSearchableComboBox;
class SSearchBox;
class STableViewBase;
class SWidget;
template <typename ItemType> class STileView;
struct FFontIconData;

/**
 * The details panel's rows for a font-icon handler: the glyph previewed in the header, the icon name, searchable lists
 * of the style's icon-font sets and of the set's typefaces, an icon picker (a search box over a grid of the set's
 * glyphs in the chosen typeface) and the colour rows of the embedded colour customisation.
 */
class FQuorvaneFontIconHandlerCustomization : public IPropertyTypeCustomization
{
public:
	/** Makes the details panel use this customisation for every FFontIconHandler property; Unregister takes it back. */
	static void Register(FPropertyEditorModule& PropertyEditor);
	static void Unregister(FPropertyEditorModule& PropertyEditor);
	static TSharedRef<IPropertyTypeCustomization> MakeInstance();

	virtual ~FQuorvaneFontIconHandlerCustomization() override = default;
	virtual void CustomizeHeader(TSharedRef<IPropertyHandle> PropertyHandle, FDetailWidgetRow& HeaderRow, IPropertyTypeCustomizationUtils& CustomizationUtils) override;
	virtual void CustomizeChildren(TSharedRef<IPropertyHandle> PropertyHandle, IDetailChildrenBuilder& ChildBuilder, IPropertyTypeCustomizationUtils& CustomizationUtils) override;

protected:
	TArray<TSharedPtr<FString>> GetFontIconOptions() const;
	TArray<TSharedPtr<FString>> GetIconStylesOptions() const;
	TArray<TSharedPtr<FString>> GetIconsNamesOptions() const;
	TSharedPtr<FFontIconData> GetFontIconData() const;

	FSlateFontInfo GetFontInfo() const;
	FText GetUnicodeText(const FName& IconName) const;

	FName GetValue(TSharedPtr<IPropertyHandle> Prop) const;
	void SetValue(TSharedPtr<IPropertyHandle> Prop, FName Value) const;

	// The icon picker.
	void FillSource();
	TArray<TSharedPtr<FIconItemViewEntry>> FilterListItems(const FText& SearchText) const;
	void UpdateFilterListView();
	TSharedRef<ITableRow> MakeTileViewWidget(TSharedPtr<FIconItemViewEntry> Entry, const TSharedRef<STableViewBase>& OwnerTable) const;
	void SelectCurrentIconName() const;
	void OnFontIconSetChanged();
	void OnIconStyleChanged();
	void OnSearchTextChanged(const FText& SearchText);
	void OnIconTileSelectionChanged(TSharedPtr<FIconItemViewEntry> Entry, ESelectInfo::Type SelectInfo);

	TSharedPtr<IPropertyHandle> FontIconNameHandle;
	TSharedPtr<IPropertyHandle> IconStyleHandle;
	TSharedPtr<IPropertyHandle> IconNameHandle;
	TSharedPtr<IPropertyHandle> IconColorHandle;
	TArray<TSharedPtr<FString>> FontIconOptions;
	TArray<TSharedPtr<FString>> IconStyleOptions;
	TArray<TSharedPtr<FString>> IconNameOptions;
	TArray<TSharedPtr<FIconItemViewEntry>> AllIconItems;
	TArray<TSharedPtr<FIconItemViewEntry>> FilteredIconItems;
	TSharedPtr<SSearchableComboBox> IconStyleComboBox;
	TSharedPtr<SSearchBox> SearchBox;
	TSharedPtr<STileView<TSharedPtr<FIconItemViewEntry>>> IconTileView;
	TSharedPtr<FFontIconData> FontIconData;
	TSharedPtr<FQuorvaneColorCustomization> ColorCustomization;

private:
	void FindChildHandles(const TSharedRef<IPropertyHandle>& PropertyHandle);
	void BindChangeHandlers();
	void RefreshOptionLists();
	TSharedRef<SWidget> MakeNameCombo(const TSharedPtr<IPropertyHandle>& Handle, TArray<TSharedPtr<FString>>* Options, TSharedPtr<SSearchableComboBox>* OutCombo);
	TSharedRef<SWidget> MakePickerWidget();
	FText GetPreviewGlyph() const;
	FText GetValueText(TSharedPtr<IPropertyHandle> Prop) const;
};
