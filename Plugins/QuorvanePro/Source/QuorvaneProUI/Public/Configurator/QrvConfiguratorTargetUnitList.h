#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QrvConfiguratorTargetUnitList.generated.h"

/** For choosing the unit to configure; which units it offers is not settled yet, so it offers none. */
UCLASS(EditInlineNew, meta = (ToolTip = "Widget que permite al usuario elegir la unidad a configurar, que pasa a ser la unidad objetivo del configurador seleccionado"))
class QUORVANEPROUI_API UQrvConfiguratorTargetUnitList : public UUserWidget
{
	GENERATED_BODY()

public:
	/** Always empty. */
	UFUNCTION(BlueprintPure, Category = "QrvConfiguratorTargetUnitList")
	TArray<FUnitData> GetAvailableUserUnits() const;
};
