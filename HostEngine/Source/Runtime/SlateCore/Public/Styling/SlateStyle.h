#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

/** A style set that owns its brushes, with a content root that image paths are relative to. */
class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	~FSlateStyleSet() override;
	FSlateStyleSet(const FSlateStyleSet&) = delete;
	FSlateStyleSet& operator=(const FSlateStyleSet&) = delete;

	const FName& GetStyleSetName() const override { return StyleSetName; }
	const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
		const FSlateBrush* const DefaultBrush = nullptr) const override;

	void SetContentRoot(const FString& InContentRootDir) { ContentRootDir = InContentRootDir; }
	const FString& GetContentRootDir() const { return ContentRootDir; }
	/** The content root joined with RelativePath by one separator, plus Extension. */
	FString RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const;

	/** Takes ownership of Brush; a brush already under the key is replaced. */
	void Set(const FName PropertyName, FSlateBrush* Brush);
	void Set(const FName PropertyName, const FSlateFontInfo& Font) { Fonts.Add(PropertyName, Font); }
	void Set(const FName PropertyName, const FButtonStyle& ButtonStyle) { ButtonStyles.Add(PropertyName, ButtonStyle); }
	FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FButtonStyle* GetOptionalButtonStyle(const FName PropertyName) const override { return ButtonStyles.Find(PropertyName); }
	/** The keys of the brushes, in the order they were set. */
	TArray<FName> GetBrushKeys() const;
	int32 NumBrushes() const { return Brushes.Num(); }

private:
	static FName JoinKey(const FName PropertyName, const ANSICHAR* Specifier);

	FName StyleSetName;
	FString ContentRootDir;
	TMap<FName, FSlateBrush*> Brushes;
	TMap<FName, FSlateFontInfo> Fonts;
	TMap<FName, FButtonStyle> ButtonStyles;
};
