#pragma once

#include "CoreMinimal.h"
#include "CompositeFont.generated.h"

/** One font face: the font file it comes from. */
USTRUCT(BlueprintType)
struct SLATECORE_API FFontData
{
	GENERATED_BODY()

	FFontData() = default;
	explicit FFontData(const FString& InFontFilename) : FontFilename(InFontFilename) {}

	const FString& GetFontFilename() const { return FontFilename; }

	UPROPERTY(EditAnywhere, Category = Font)
	FString FontFilename;
};

/** A face of a typeface under its name ("Regular", "Bold"...). */
USTRUCT(BlueprintType)
struct SLATECORE_API FTypefaceEntry
{
	GENERATED_BODY()

	FTypefaceEntry() = default;
	FTypefaceEntry(const FName InName, const FString& InFilename) : Name(InName), Font(InFilename) {}

	UPROPERTY(EditAnywhere, Category = Font)
	FName Name;

	UPROPERTY(EditAnywhere, Category = Font)
	FFontData Font;
};

/** The named faces of one family. */
USTRUCT(BlueprintType)
struct SLATECORE_API FTypeface
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Font)
	TArray<FTypefaceEntry> Fonts;
};

/** A font made of typefaces; text uses its default typeface. */
USTRUCT(BlueprintType)
struct SLATECORE_API FCompositeFont
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Font)
	FTypeface DefaultTypeface;
};
