/*
 * Holds the justification and wrapping settings that text widgets share; Blueprint can read both
 * but not write them, so a change of justification from a graph goes through the virtual setter,
 * which subclasses can override.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Containers/EnumAsByte.h"
#include "Types/SlateEnums.h"
#include "TextWidgetTypes.generated.h"

/** The base of widgets that lay out text: justification and wrapping. */
UCLASS(Abstract)
class UMG_API UTextLayoutWidget : public UWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	virtual void SetJustification(ETextJustify::Type InJustification);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	TEnumAsByte<ETextJustify::Type> Justification = ETextJustify::Left;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Wrapping)
	bool AutoWrapText = false;
};
