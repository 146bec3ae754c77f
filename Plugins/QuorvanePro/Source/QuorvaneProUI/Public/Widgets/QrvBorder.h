#pragma once

#include "CoreMinimal.h"
#include "Components/Border.h"
#include "Styling/QuorvaneColorHandler.h"
#include "Styling/QuorvaneCornerStyle.h"
#include "Styling/QuorvaneSizeOverride.h"
#include "QrvBorder.generated.h"

class SBox;

/**
 * The library's panel background: a border whose colour, corner rounding and size come from the style records. Its
 * Slate border sits in a box of its own that carries the size override.
 */
UCLASS()
class QUORVANEPROUI_API UQrvBorder : public UBorder
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorder")
	FQuorvaneColorHandler ColorID = FQuorvaneColorHandler(TEXT("Secondary"), false);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorder")
	FQuorvaneCornerStyle CornerStyle;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneBorder")
	FQuorvaneSizeOverride SizeOverride;

	/** Recolours the border at once. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneBorder")
	void SetColorByHandler(const FQuorvaneColorHandler& InColor);

	/** Resolves the colour, rounds the background's corners and sizes the wrapping box (once it is built). */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneBorder")
	void UpdateStyle();

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual const FText GetPaletteCategory() override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	/** The box around the Slate border, from the rebuild to the release of Slate resources. */
	TSharedPtr<SBox> WrapBox;
};
