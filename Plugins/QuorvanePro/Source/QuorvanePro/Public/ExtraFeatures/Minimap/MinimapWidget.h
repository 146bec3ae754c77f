#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "MinimapWidget.generated.h"

class UMinimapConfigAsset;

/** The minimap: a top-down view of the visitor's floor with the icons of its elements. */
UCLASS(EditInlineNew, DefaultToInstanced)
class QUORVANEPRO_API UMinimapWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	/** None until the minimap has been initialised from its level controller, or when no configuration was found. */
	UFUNCTION(BlueprintPure, Category = "Minimap Widget")
	UMinimapConfigAsset* GetMinimapConfiguration() const { return MinimapConfig; }

protected:
	/** Set when the widget initialises the minimap from its level controller. */
	void SetMinimapConfiguration(UMinimapConfigAsset* InMinimapConfig) { MinimapConfig = InMinimapConfig; }

private:
	UPROPERTY()
	TObjectPtr<UMinimapConfigAsset> MinimapConfig;
};
