#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "QrvEditorPanelInterface.generated.h"

UINTERFACE(BlueprintType, Blueprintable)
class QUORVANEPROEDITOR_API UQrvEditorPanelInterface : public UInterface
{
	GENERATED_BODY()
};

/** A sub-panel of the developer panel: the developer panel shows its data and refreshes it through these two events. */
class QUORVANEPROEDITOR_API IQrvEditorPanelInterface
{
	GENERATED_BODY()

public:
	/** Set by the default activation; nothing clears it. */
	bool bDataPanelActivated = false;

	/** The developer panel shows this sub-panel; it may do so repeatedly. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, CallInEditor, Category = "QrvPanelData")
	void ActivateDataPanel();

	/** The sub-panel shows its data again; nothing by default. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, CallInEditor, Category = "QrvPanelData")
	void RefreshPanelData();

	virtual void ActivateDataPanel_Implementation();
	virtual void RefreshPanelData_Implementation();
};
