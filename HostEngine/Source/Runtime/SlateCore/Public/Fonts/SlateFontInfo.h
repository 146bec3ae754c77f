#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "SlateFontInfo.generated.h"

/** An outline drawn around each glyph. */
USTRUCT(BlueprintType)
struct SLATECORE_API FFontOutlineSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = OutlineSettings)
	int32 OutlineSize = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = OutlineSettings)
	FLinearColor OutlineColor = FLinearColor::Black;

	bool operator==(const FFontOutlineSettings& Other) const { return OutlineSize == Other.OutlineSize && OutlineColor == Other.OutlineColor; }

	static const FFontOutlineSettings NoOutline;
};

/** The font of a text: the font asset, the face within it, and the size in points. */
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateFontInfo
{
	GENERATED_BODY()

	FSlateFontInfo() = default;
	FSlateFontInfo(const UObject* InFontObject, const float InSize, const FName& InTypefaceFontName = NAME_None,
		const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings())
		: FontObject(InFontObject), OutlineSettings(InOutlineSettings), TypefaceFontName(InTypefaceFontName), Size(InSize)
	{
	}

	/** The font asset (a UFont); none uses the engine's default face. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SlateStyleRules)
	TObjectPtr<const UObject> FontObject;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SlateStyleRules)
	FFontOutlineSettings OutlineSettings;

	/** The face of the font's default typeface to draw with; none takes its first face. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SlateStyleRules)
	FName TypefaceFontName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SlateStyleRules)
	float Size = 24.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SlateStyleRules)
	int32 LetterSpacing = 0;

	bool HasValidFont() const { return FontObject != nullptr; }
	bool IsIdenticalTo(const FSlateFontInfo& Other) const
	{
		return FontObject == Other.FontObject && OutlineSettings == Other.OutlineSettings && TypefaceFontName == Other.TypefaceFontName &&
			Size == Other.Size && LetterSpacing == Other.LetterSpacing;
	}
	bool operator==(const FSlateFontInfo& Other) const { return IsIdenticalTo(Other); }
	bool operator!=(const FSlateFontInfo& Other) const { return !IsIdenticalTo(Other); }
};
