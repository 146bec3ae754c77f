#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "NamedSlot.generated.h"

class SBox;

/** A place in a user widget's tree that whoever uses the widget fills with content of their own. */
UCLASS()
class UMG_API UNamedSlot : public UContentWidget
{
	GENERATED_BODY()

public:
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	TSharedPtr<SBox> MyBox;
};
