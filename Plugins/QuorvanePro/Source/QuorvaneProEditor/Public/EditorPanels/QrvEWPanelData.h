#pragma once

#include "CoreMinimal.h"
#include "EditorUtilityWidget.h"
#include "EditorPanels/QrvEditorPanelInterface.h"
#include "QrvEWPanelData.generated.h"

/** The base of the developer panel's data panels: editor utility widgets that the developer panel activates and refreshes. */
UCLASS(Abstract, config = Editor)
class QUORVANEPROEDITOR_API UQrvEWPanelData : public UEditorUtilityWidget, public IQrvEditorPanelInterface
{
	GENERATED_BODY()

public:
	UPROPERTY()
	bool bRefreshOnActivation = false;

	/** Data panels show their data themselves; activation through this base changes nothing. */
	virtual void ActivateDataPanel_Implementation() override;
};
