#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Widgets/QrvImage.h"
#include "HostWidgetListener.generated.h"

/** Receives the library widgets' Blueprint events for the host's widgets stage. */
UCLASS()
class UHostWidgetListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnImageState(EImageDownloaderState State) { ImageStates.Add(State); }

	UFUNCTION()
	void OnZoom(float ZoomValue) { Zooms.Add(ZoomValue); }

	TArray<EImageDownloaderState> ImageStates;
	TArray<float> Zooms;
};
