/*
 * Holds one child and limits its size by optional width, height and aspect ratio rules, each
 * stored as a number plus a flag telling whether it applies. The setters and clearers are the
 * runtime way to change a rule, SynchronizeProperties carries the rules to the Slate box, and
 * RebuildWidget makes that box. Padding and alignment of the child are not kept here but in its
 * slot.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "SizeBox.generated.h"

class SBox;

/** Its content at a fixed or bounded size; an override left unset follows the content. */
UCLASS()
class UMG_API USizeBox : public UContentWidget
{
	GENERATED_BODY()

public:
	/* The number alone cannot tell whether the rule applies, since 0 is also a possible width: 0
	   with bOverride_WidthOverride true asks for a box of no width, while 0 with it false leaves
	   the width to the content. The editcondition text must match the flag's name exactly, so
	   rename both together. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_WidthOverride"))
	float WidthOverride = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_HeightOverride"))
	float HeightOverride = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_MinDesiredWidth"))
	float MinDesiredWidth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_MinDesiredHeight"))
	float MinDesiredHeight = 0.f;
	/* The default of 0 is harmless only because its flag starts false; with the flag on, 0 would
	   cap the desired width at nothing. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_MaxDesiredWidth"))
	float MaxDesiredWidth = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_MaxDesiredHeight"))
	float MaxDesiredHeight = 0.f;
	/* Ratios are width divided by height, hence a neutral default of 1 (a square) rather than 0.
	   An area of 300 by 100 has a ratio of 3, which is over a maximum of 2; 200 by 100 meets it. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_MinAspectRatio"))
	float MinAspectRatio = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (editcondition = "bOverride_MaxAspectRatio"))
	float MaxAspectRatio = 1.f;

	/* InlineEditConditionToggle draws each flag as a checkbox beside its number in the editor. C++
	   code that assigns a number directly must set the flag as well, or the number is ignored. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_WidthOverride = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_HeightOverride = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MinDesiredWidth = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MinDesiredHeight = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MaxDesiredWidth = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MaxDesiredHeight = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MinAspectRatio = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Child Layout", meta = (InlineEditConditionToggle))
	bool bOverride_MaxAspectRatio = false;

	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetWidthOverride(float InWidthOverride);
	/* Returns to the unset state, which setting a width of 0 does not do. */
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void ClearWidthOverride();
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetHeightOverride(float InHeightOverride);
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void ClearHeightOverride();
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetMinDesiredWidth(float InMinDesiredWidth);
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetMinDesiredHeight(float InMinDesiredHeight);
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetMaxDesiredWidth(float InMaxDesiredWidth);
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetMaxDesiredHeight(float InMaxDesiredHeight);
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetMinAspectRatio(float InMinAspectRatio);
	UFUNCTION(BlueprintCallable, Category = "Layout|Size Box")
	void SetMaxAspectRatio(float InMaxAspectRatio);

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	/* At most one slot is present at a time, as UContentWidget refuses multiple children; new
	   content needs the old slot removed first, which SetContent is for. */
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	TSharedPtr<SBox> MySizeBox;
};
