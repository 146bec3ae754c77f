#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "ContentWidget.generated.h"

/** A panel of one child, its content. */
UCLASS(Abstract)
class UMG_API UContentWidget : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Panel")
	UWidget* GetContent() const;
	/** Replaces the content; returns the content's slot (none for none). */
	UFUNCTION(BlueprintCallable, Category = "Panel")
	UPanelSlot* SetContent(UWidget* Content);
	UFUNCTION(BlueprintCallable, Category = "Panel")
	UPanelSlot* GetContentSlot() const;

	virtual bool CanHaveMultipleChildren() const override { return false; }
};
