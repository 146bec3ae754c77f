#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "MinimapFloorAnchor.generated.h"

class UBillboardComponent;
class USceneCaptureComponent2D;
class UTextureRenderTarget2D;

/**
 * Marks one floor of a building for the minimap: placed at the floor's height over its centre, it captures a square
 * of the floor looking straight down from a height above itself, into the render target the level controller hands
 * the active floor.
 */
UCLASS(hidecategories = (HLOD, Physics, Collision, Networking, Input, Cooking))
class QUORVANEPRO_API AMinimapFloorAnchor : public AActor
{
	GENERATED_BODY()

public:
	AMinimapFloorAnchor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Height of the capture above the anchor: the capture looks down from there. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapFloorAnchor")
	float HeightOffset = 150.f;

	/** Width and height in world units of the square the capture covers. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapFloorAnchor")
	float CaptureArea = 1000.f;

	/** Draws the capture zone's outline in the editor viewport. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapFloorAnchor|Debug")
	bool bDebugBounds = false;

	/** Position among the building's floors, 0 the lowest; -1 until a level controller assigns it. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "MinimapFloorAnchor")
	int32 FloorIndex = -1;

	UFUNCTION(BlueprintCallable, Category = "MinimapFloorAnchor", meta = (ToolTip = "Captures the current scene"))
	void CaptureScene();

	UFUNCTION(BlueprintPure, Category = "MinimapFloorAnchor")
	USceneCaptureComponent2D* GetFloorCaptureComponent() const { return FloorCaptureComponent; }

	UFUNCTION(BlueprintPure, Category = "MinimapFloorAnchor")
	int32 GetFloorIndex() const { return FloorIndex; }

	UFUNCTION(BlueprintCallable, Category = "MinimapFloorAnchor")
	void SetFloorIndex(int32 InFloorIndex) { FloorIndex = InFloorIndex; }

	/** Sets the capture area and renders it at once. */
	UFUNCTION(BlueprintCallable, Category = "MinimapFloorAnchor")
	void SetCaptureArea(float InCaptureArea);

	/** The render target the capture draws into; none detaches it. */
	UFUNCTION(BlueprintCallable, Category = "MinimapFloorAnchor")
	void SetTextureTarget(UTextureRenderTarget2D* NewTextureTarget);

#if WITH_EDITOR
	/** Moves the anchor by the delta in world space. */
	UFUNCTION(BlueprintCallable, Category = "MinimapFloorAnchor|Editor")
	void AddDeltaToMove(FVector NewLocation);
#endif

	/** Flushes the world's persistent debug lines (other anchors' zones too) and, with bShow, draws this capture zone. */
	void DrawCaptureZone(bool bShow) const;

	virtual void Tick(float DeltaSeconds) override;
	virtual void Destroyed() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	virtual void PostEditMove(bool bFinished) override;
#endif

protected:
	virtual void BeginPlay() override;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "MinimapFloorAnchor")
	TObjectPtr<USceneCaptureComponent2D> FloorCaptureComponent;

	UPROPERTY()
	TObjectPtr<UBillboardComponent> IconVisualization;
};
