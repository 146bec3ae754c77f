// Listeners for the image, movable and zoomable widgets' Blueprint events, and the widget classes a Blueprint would
// derive from them, with the protected state a test reads.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "Widgets/QrvImage.h"
#include "Widgets/QrvMovableUserWidget.h"
#include "Widgets/QrvZoomyArea.h"
#include "QrvMediaTestTypes.generated.h"

/** Everything the widgets report, in order. */
UCLASS()
class UQrvMediaEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnImageState(EImageDownloaderState State) { ImageStates.Add(State); }
	UFUNCTION()
	void OnZoom(float ZoomValue) { Zooms.Add(ZoomValue); }
	UFUNCTION()
	void OnStartCapture() { ++Starts; }
	UFUNCTION()
	void OnStopCapture() { ++Stops; }

	TArray<EImageDownloaderState> ImageStates;
	TArray<float> Zooms;
	int32 Starts = 0;
	int32 Stops = 0;
};

/** A movable user widget as a Blueprint makes one. */
UCLASS()
class UQrvTestMovableUserWidget : public UQrvMovableUserWidget
{
	GENERATED_BODY()

public:
	FVector2D GetDragStart() const { return DragStartLocalPosition; }
	int32 GetDragInputKind() const { return DragInputKind; }
};

/** A zoomable area that tells whether it is easing. */
UCLASS()
class UQrvTestZoomyArea : public UQrvZoomyArea
{
	GENERATED_BODY()

public:
	bool IsSmoothing() const
	{
		const UWorld* World = GetWorld();
		return World && World->GetTimerManager().IsTimerActive(SmoothTimerHandle);
	}
	FVector2D GetTargetTranslation() const { return TargetTransform.Translation; }
};
