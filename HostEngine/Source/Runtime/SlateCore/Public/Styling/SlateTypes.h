/*
 * Carries the look of buttons, text blocks, editable texts and check boxes as value structs of
 * brushes, fonts, colours and padding. A style is built by chaining setters, which copy their
 * argument in and return the same struct, or by writing the public fields. A button style can then
 * be stored in a style set under a key and read back by const reference. The structs keep no
 * current state, so whoever draws picks the brush and colour for the state at hand.
 */
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "SlateTypes.generated.h"

/** The state of a check box. */
UENUM(BlueprintType)
enum class ECheckBoxState : uint8
{
	Unchecked,
	/* With a third state below, "not Unchecked" does not imply Checked: Undetermined passes that
	   test too. */
	Checked,
	/** Neither: some of what it stands for is checked. */
	Undetermined
};

/** How a button looks in each of its states. */
USTRUCT(BlueprintType)
struct SLATECORE_API FButtonStyle
{
	GENERATED_BODY()

	FButtonStyle();

	/* The brushes are held by value, so editing a brush after it was passed to a setter does not
	   change the style. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush Normal;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush Hovered;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush Pressed;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush Disabled;

	/* A foreground made from an FLinearColor is fixed; one made by FSlateColor::UseForeground()
	   resolves to the colour passed to GetColor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateColor NormalForeground;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateColor HoveredForeground;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateColor PressedForeground;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateColor DisabledForeground;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FMargin NormalPadding;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FMargin PressedPadding;

	/* The setters return a reference to the object they are called on. A chain started on a
	   temporary must therefore be copied into a value, since a reference bound to its result
	   dangles after the statement. */
	FButtonStyle& SetNormal(const FSlateBrush& InNormal) { Normal = InNormal; return *this; }
	FButtonStyle& SetHovered(const FSlateBrush& InHovered) { Hovered = InHovered; return *this; }
	FButtonStyle& SetPressed(const FSlateBrush& InPressed) { Pressed = InPressed; return *this; }
	FButtonStyle& SetDisabled(const FSlateBrush& InDisabled) { Disabled = InDisabled; return *this; }
	FButtonStyle& SetNormalForeground(const FSlateColor& InColor) { NormalForeground = InColor; return *this; }
	FButtonStyle& SetHoveredForeground(const FSlateColor& InColor) { HoveredForeground = InColor; return *this; }
	FButtonStyle& SetPressedForeground(const FSlateColor& InColor) { PressedForeground = InColor; return *this; }
	FButtonStyle& SetDisabledForeground(const FSlateColor& InColor) { DisabledForeground = InColor; return *this; }
	FButtonStyle& SetNormalPadding(const FMargin& InPadding) { NormalPadding = InPadding; return *this; }
	/* Independent of NormalPadding: setting one padding leaves the other as it was. */
	FButtonStyle& SetPressedPadding(const FMargin& InPadding) { PressedPadding = InPadding; return *this; }

	/* The reference is const, so a variation starts from a copy on which the setters are then
	   called. */
	static const FButtonStyle& GetDefault();
};

/** How a text block draws its text. */
USTRUCT(BlueprintType)
struct SLATECORE_API FTextBlockStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateFontInfo Font;
	/* White is a specified colour, so a parent's foreground has no effect until UseForeground() is
	   set here. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateColor ColorAndOpacity = FSlateColor(FLinearColor::White);

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }

	static const FTextBlockStyle& GetDefault();
};

/** How an editable text draws its text. */
USTRUCT(BlueprintType)
struct SLATECORE_API FEditableTextStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateFontInfo Font;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateColor ColorAndOpacity = FSlateColor(FLinearColor::White);

	/* Same fields as FTextBlockStyle but an unrelated type, so a text block style cannot be passed
	   where this one is expected. */
	FEditableTextStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	FEditableTextStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }

	static const FEditableTextStyle& GetDefault();
};

/** How a check box draws its box and tick. */
USTRUCT(BlueprintType)
struct SLATECORE_API FCheckBoxStyle
{
	GENERATED_BODY()

	FCheckBoxStyle();

	/* One image for each ECheckBoxState value; a new state would need its own image here. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush UncheckedImage;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush CheckedImage;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FSlateBrush UndeterminedImage;

	static const FCheckBoxStyle& GetDefault();
};
