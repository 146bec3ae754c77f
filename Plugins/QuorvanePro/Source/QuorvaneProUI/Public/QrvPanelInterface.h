#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "QrvPanelInterface.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class UQrvPanelInterface : public UInterface
{
	GENERATED_BODY()
};

/** A panel of the visitor's screens that can be activated, deactivated and refreshed by whoever shows it. */
class QUORVANEPROUI_API IQrvPanelInterface
{
	GENERATED_BODY()

public:
	/** Whether the panel was activated and not deactivated since. */
	bool bPanelActivated = false;

	/** The panel comes into use; by default it only records that it is active. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "PanelInterface")
	void ActivatePanel();

	/** The panel goes out of use; by default it only records that it is no longer active. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "PanelInterface")
	void DeactivatePanel();

	/** The panel shows its data again; nothing by default. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "PanelInterface")
	void RefreshPanel();

	virtual void DeactivatePanel_Implementation();
	virtual void RefreshPanel_Implementation();
	virtual void ActivatePanel_Implementation();
};
