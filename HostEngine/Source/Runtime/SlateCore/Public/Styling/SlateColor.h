#pragma once

#include "CoreMinimal.h"
#include "SlateColor.generated.h"

/** Where a Slate colour comes from: its own value, or the foreground its parent passes down. */
UENUM(BlueprintType)
enum class ESlateColorStylingMode : uint8
{
	UseColor_Specified,
	UseColor_Foreground,
	UseColor_UseStyle
};

/** A colour for Slate: either a value of its own or "the foreground", resolved while painting. */
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateColor
{
	GENERATED_BODY()

	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor), ColorUseRule(ESlateColorStylingMode::UseColor_Specified) {}

	static FSlateColor UseForeground()
	{
		FSlateColor Color;
		Color.ColorUseRule = ESlateColorStylingMode::UseColor_Foreground;
		return Color;
	}

	/** Its own colour, or ForegroundColor when it uses the foreground. */
	FLinearColor GetColor(const FLinearColor& ForegroundColor = FLinearColor::White) const
	{
		return IsColorSpecified() ? SpecifiedColor : ForegroundColor;
	}
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }
	ESlateColorStylingMode GetColorUseRule() const { return ColorUseRule; }

	bool operator==(const FSlateColor& Other) const { return SpecifiedColor == Other.SpecifiedColor && ColorUseRule == Other.ColorUseRule; }
	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Color)
	FLinearColor SpecifiedColor = FLinearColor::White;

	UPROPERTY()
	ESlateColorStylingMode ColorUseRule = ESlateColorStylingMode::UseColor_Specified;
};
