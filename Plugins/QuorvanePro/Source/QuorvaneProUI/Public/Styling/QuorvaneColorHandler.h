#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"
#include "QuorvaneColorHandler.generated.h"

/** Where a colour handler takes its colour from. */
UENUM(BlueprintType, meta = (ToolTip = "COLOR TYPE"))
enum class EColorHandlerMode : uint8
{
	ECHM_ColorStyle = 0 UMETA(DisplayName = "Color Style"),
	ECHM_ColorSimple = 1 UMETA(DisplayName = "Color Simple"),
	ECHM_ColorCustom = 2 UMETA(DisplayName = "Custom Color"),
	ECHM_Disable = 3 UMETA(DisplayName = "Disable Color"),
};

/**
 * A colour as a widget names it: a colour of the project's style by ID (with its contrast variant), or a custom
 * colour; either may have its opacity overridden. Resolved anew on every call, so widgets follow the style asset.
 */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FQuorvaneColorHandler
{
	GENERATED_BODY()

	FQuorvaneColorHandler() = default;
	/** A colour of the style by ID, with or without its contrast variant. */
	FQuorvaneColorHandler(const FName& InColorID, bool bInUseContrast);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneColorHandler")
	EColorHandlerMode ColorMode = EColorHandlerMode::ECHM_ColorStyle;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneColorHandler")
	bool bUseContrast = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneColorHandler", meta = (EditCondition = "ColorMode!=EColorHandlerMode::ECHM_ColorCustom", EditConditionHides))
	FName ColorID = TEXT("Primary");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneColorHandler", meta = (EditCondition = "ColorMode==EColorHandlerMode::ECHM_ColorCustom", EditConditionHides))
	FLinearColor ColorCustom = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneColorHandler", meta = (InlineEditConditionToggle))
	bool bOverrideOpacity = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneColorHandler", meta = (EditCondition = "bOverrideOpacity"))
	float OpacityOverride = 1.f;

	/**
	 * The custom colour, or the style's colour of ColorID (colour styles first, then simple colours, whatever the
	 * mode); the fallback colour without a style or a colour of that ID. The opacity override applies last.
	 */
	FLinearColor GetColor() const;
	FSlateColor GetColorSlate() const;
	/** GetColor with the contrast choice inverted; a custom colour has no contrast variant. */
	FLinearColor GetContrastColor() const;
	FSlateColor GetContrastColorSlate() const;

	/** The text widgets' default: the contrast colour of "Secondary". */
	static FQuorvaneColorHandler TextColorHandler();

private:
	FLinearColor Resolve(bool bContrast) const;
};
