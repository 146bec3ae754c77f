#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Actor.h"
#include "MinimapLevelController.generated.h"

class AMinimapFloorAnchor;
class AQrvISPTeleportPoint;
class UBillboardComponent;
class UMinimapConfigAsset;
class UTexture;
class UTexture2D;
class UTextureRenderTarget2D;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMinimapLevelChanged, int32, NewLevelIndex);

/**
 * Runs the level's minimap: keeps the floor anchors lowest first, gives the shared render target to the active floor
 * only, follows the player's pawn from floor to floor, captures again whenever the configurator switches variants,
 * and decides which minimap configuration applies in the level.
 */
UCLASS(hidecategories = (HLOD, Physics, Collision, Networking, Input, Cooking))
class QUORVANEPRO_API AMinimapLevelController : public AActor
{
	GENERATED_BODY()

public:
	AMinimapLevelController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** After every successful floor change. */
	UPROPERTY(BlueprintAssignable, Category = "MinimapLevelController|Events")
	FOnMinimapLevelChanged OnMinimapLevelChanged;

	/** The configuration of this level; when empty or not loadable the project's setting applies. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapLevelController")
	TSoftObjectPtr<UMinimapConfigAsset> MinimapConfigurationOverride;

	/** Shared by every floor; only the active floor's anchor captures into it. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MinimapLevelController")
	TObjectPtr<UTextureRenderTarget2D> RenderTarget2D;

	/** The render target is resized to this when it is edited. */
	UPROPERTY(EditInstanceOnly, Category = "MinimapLevelController")
	FVector2D TargetResolution = FVector2D(512.0, 512.0);

	/** Collects the level's teleport points at begin play and ticks them itself. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapLevelController")
	bool bManageISPTeleportPointsWidget = false;

	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController")
	void CaptureMinimapScene();

	UFUNCTION(BlueprintPure, Category = "MinimapLevelController| Floors")
	AMinimapFloorAnchor* GetActiveFloorAnchor() const { return ActiveFloorAnchor; }

	UFUNCTION(BlueprintPure, Category = "MinimapLevelController| Floors")
	int32 GetActiveFloorIndex() const { return ActiveFloorIndex; }

	UFUNCTION(BlueprintPure, Category = "MinimapLevelController| Floors")
	const TArray<AMinimapFloorAnchor*>& GetAllFloorAnchors() const { return FloorAnchors; }

	/** The active anchor's capture area; 0 without one. */
	UFUNCTION(BlueprintPure, Category = "MinimapLevelController")
	float GetCaptureArea() const;

	UFUNCTION(BlueprintPure, Category = "MinimapLevelController")
	UMinimapConfigAsset* GetMinimapConfiguration() const;

	UFUNCTION(BlueprintPure, Category = "MinimapLevelController")
	UTextureRenderTarget2D* GetRenderTarget() const { return RenderTarget2D; }

	/** Makes the floor active, hands it the render target and captures it; false for an index out of range. */
	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController| Floors")
	bool SetActiveFloor(int32 FloorIndex);

	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController")
	void SetCaptureArea(const float NewCaptureArea);

	/** Chooses the floor nearest to the pawn's height every UpdateInterval seconds. */
	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController")
	void StartAutoFloorSelection(float UpdateInterval = 0.5f);

	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController")
	void StopAutoFloorSelection();

	/** Lists the level's anchors lowest first and makes the lowest active. */
	UFUNCTION(BlueprintCallable, CallInEditor, Category = "MinimapLevelController|Accions")
	void FindAllFloorAnchors();

#if WITH_EDITOR
	UFUNCTION(CallInEditor, Category = "MinimapLevelController|Accions", meta = (DisplayName = "Create New Floor Anchor"))
	void CreateNewFloorAnchor();

	UFUNCTION(BlueprintCallable, CallInEditor, Category = "MinimapLevelController|Accions", meta = (DisplayName = "Sort Floors By Height", DevelopmentOnly))
	void SortFloorAnchorsByHeight();

	UFUNCTION(BlueprintCallable, CallInEditor, Category = "MinimapLevelController", meta = (DisplayName = "Open Minimap Tool", DevelopmentOnly))
	void OpenMinimapTool();

	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController", meta = (DevelopmentOnly))
	void DebugFloorAnchor(bool bDebugBounds);

	UFUNCTION(BlueprintCallable, Category = "MinimapLevelController|Editor")
	void AddDeltaToMove(FVector NewLocation);

	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

	/** The image of the active floor: its configured texture, or the live capture. */
	UTexture* GetFloorDisplayTexture();

	virtual void Tick(float DeltaSeconds) override;
	virtual void Destroyed() override;

protected:
	virtual void BeginPlay() override;

	/** The automatic floor choice: the anchor whose height is nearest to the pawn's. */
	UFUNCTION()
	virtual void CheckPawnPositionAndSelectNearestFloor();

	UFUNCTION()
	void OnFloorAnchorDestroyed(AActor* DestroyedActor);

	/** Captures the active floor again whenever the configurator applies a variant; retries until it can bind. */
	void BindToLevelVariantUpdate();

	/** Lowest first, by the anchors' own height. */
	void SortAnchorsByHeight();
	/** Clamps ActiveFloorIndex into the list and applies it. */
	void ApplyClampedActiveFloorIndex();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "MinimapLevelController|Floors")
	TArray<AMinimapFloorAnchor*> FloorAnchors;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapLevelController|Floors")
	int32 ActiveFloorIndex = -1;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "MinimapLevelController|Floors")
	TObjectPtr<AMinimapFloorAnchor> ActiveFloorAnchor;

	/** Teleport points whose tick the controller runs, once per frame with its own delta time. */
	UPROPERTY()
	TArray<AQrvISPTeleportPoint*> ISPTeleportPoints;

	UPROPERTY()
	TObjectPtr<UBillboardComponent> IconVisualization;

private:
	UPROPERTY()
	TObjectPtr<UTexture2D> MinimapTextureTarget;

	FTimerHandle AutoFloorSelectionTimer;
	FTimerHandle VariantBindRetryTimer;
	FTimerHandle SettledCaptureTimer;
};
