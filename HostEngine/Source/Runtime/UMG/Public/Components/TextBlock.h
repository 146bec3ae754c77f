/*
 * Keeps a text and its look as properties and shows them through a Slate text block made by
 * RebuildWidget. Layout settings such as justification and wrapping have no field here, as they
 * belong to the text layout base class.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/TextWidgetTypes.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateColor.h"
#include "TextBlock.generated.h"

class STextBlock;

/** A text in a font and colour. */
UCLASS()
class UMG_API UTextBlock : public UTextLayoutWidget
{
	GENERATED_BODY()

public:
	/* Font is the one property without an initialiser in the class, so this is the place for its
	   default. */
	UTextBlock();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Content, meta = (MultiLine = "true"))
	FText Text;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FSlateColor ColorAndOpacity = FSlateColor(FLinearColor::White);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FSlateFontInfo Font;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	float MinDesiredWidth = 0.f;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetText(FText InText);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	FText GetText() const;
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetColorAndOpacity(FSlateColor InColorAndOpacity);
	/* There is no separate opacity field; opacity is the alpha of ColorAndOpacity, which starts at
	   1 with white. */
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetOpacity(float InOpacity);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetFont(FSlateFontInfo InFontInfo);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetMinDesiredWidth(float InMinDesiredWidth);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetAutoWrapText(bool InAutoTextWrap);
	virtual void SetJustification(ETextJustify::Type InJustification) override;

	TSharedPtr<STextBlock> GetSlateTextBlock() const { return MyTextBlock; }
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	/* Counted by reference rather than garbage collected, because Slate widgets are not UObjects;
	   empty while no Slate widget is built. */
	TSharedPtr<STextBlock> MyTextBlock;
};
