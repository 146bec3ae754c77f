// Native stand-ins for the developer panel's Blueprint sub-panels.
#pragma once

#include "CoreMinimal.h"
#include "EditorPanels/QrvEWPanelData.h"
#include "EditorPanels/QrvEditorPanelInterface.h"
#include "UObject/Object.h"
#include "QuorvaneProEditorTestTypes.generated.h"

/** A data panel that keeps the base's activation, as a content sub-panel does. */
UCLASS()
class UQrvTestDataPanel : public UQrvEWPanelData
{
	GENERATED_BODY()
};

/** A sub-panel that only implements the interface and keeps its default activation. */
UCLASS()
class UQrvTestSubPanel : public UObject, public IQrvEditorPanelInterface
{
	GENERATED_BODY()
};
