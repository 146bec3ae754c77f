#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QrvConfiguratorTargetUnit.generated.h"

/** Shows the unit that the configurator of the current unit group configures, and follows the configurator's updates. */
UCLASS(EditInlineNew, meta = (ToolTip = "Widget para hacer el display de la UnitTarget que este selecionada para ser usada en el Configurator"))
class QUORVANEPROUI_API UQrvConfiguratorTargetUnit : public UUserWidget
{
	GENERATED_BODY()

public:
	/** The target unit's data: at initialisation when the project is loaded, and after each configurator update. */
	UFUNCTION(BlueprintImplementableEvent, Category = "ConfiguratorTargetUnit")
	void OnConfiguratorUnitTarget(const FUnitData& UnitTargetData);

protected:
	virtual void NativeOnInitialized() override;

	UFUNCTION()
	void Received_ManagerDataUpdated(EUpdateRequestDataType DataType, EUpdateRequestType UpdateRequestType);

	void GetConfigTarget();
};
