#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Engine/TimerHandle.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "MinimapWidget.generated.h"

class AMinimapLevelController;
class UCanvasPanel;
class UImage;
class UMaterial;
class UMaterialInstanceDynamic;
class UMinimapConfigAsset;
class UMinimapElementComponent;
class USizeBox;

/**
 * The minimap: a top-down view of the visitor's floor with the icons of its elements. It shows the floor's configured
 * texture or the level controller's live capture through its material, places one icon per element on the active
 * floor by mapping world positions into the captured square, moves the dynamic icons every frame and rebuilds the
 * icons when the floor changes.
 */
UCLASS(EditInlineNew, DefaultToInstanced)
class QUORVANEPRO_API UMinimapWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UMinimapWidget(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(BlueprintReadOnly, Category = "Minimap Widget")
	TObjectPtr<AMinimapLevelController> MinimapController;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap Widget", meta = (BindWidget, ToolTip = "Canvas panel in which the icons will be nested"))
	TObjectPtr<UCanvasPanel> MinimapCanvas;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap Widget", meta = (BindWidget))
	TObjectPtr<UImage> MinimapBackground;

	UPROPERTY(BlueprintReadOnly, Category = "Minimap Widget", meta = (BindWidget, ToolTip = "Allow the minimap to be resized in blueprint"))
	TObjectPtr<USizeBox> MinimapSizeBox;

	UPROPERTY(EditAnywhere, Category = "Minimap Widget", meta = (ToolTip = "It needs to has a parameter called MinimapTexture"))
	TObjectPtr<UMaterial> MinimapMaterial;

	/** Overwritten at initialisation by the configuration's size when there is a configuration. */
	UPROPERTY(EditAnywhere, Category = "Minimap Widget")
	FVector2D MinimapSize = FVector2D(50.0, 50.0);

	/** Declared only: the icons take the configuration's sizes. */
	UPROPERTY(EditAnywhere, Category = "Minimap Widget")
	FVector2D MinimapIconSize = FVector2D(30.0, 30.0);

	/** The widget initialises the minimap itself; otherwise content calls InitializeMinimap. */
	UPROPERTY(EditAnywhere, Category = "Minimap Widget|Autoinitialization")
	bool bAutoInitialized = true;

	/** Seconds between the widget's initialisation and the minimap's. */
	UPROPERTY(EditAnywhere, Category = "Minimap Widget|Autoinitialization", meta = (EditCondition = "bAutoInitialized"))
	float AutoInitializeDelay = 0.2f;

	/** Declared only: the configuration's flag of the same name decides. */
	UPROPERTY(EditAnywhere, Category = "Minimap Widget")
	bool bAutoAddPlayerIconToMinimap = true;

	UFUNCTION(BlueprintCallable, Category = "Minimap Widget", meta = (ToolTip = "Initialize the minimap and all of its components."))
	bool InitializeMinimap();

	UFUNCTION(BlueprintCallable, Category = "Minimap Utilities", meta = (ToolTip = "Used to find the pawn controlled for the player and add a minimap icon in its position."))
	void AddPlayerIconToMinimap();

	UFUNCTION(BlueprintCallable, Category = "Minimap Widget")
	void SetMinimapIconPosition(UUserWidget* MinimapIcon, UMinimapElementComponent* MinimapComponent);

	UFUNCTION(BlueprintCallable, Category = "Minimap Widget")
	void UpdateMinimapForLevel(int32 LevelIndex);

	UFUNCTION(BlueprintCallable, Category = "Minimap Widget")
	void UpdateStaticMinimapIcon(UMinimapElementComponent* IconToUpdate);

	/** The level controller's active floor; -1 without a controller. */
	UFUNCTION(BlueprintPure, Category = "Minimap Widget")
	int32 GetCurrentLevelIndex() const;

	/** None until the minimap has been initialised from its level controller, or when no configuration was found. */
	UFUNCTION(BlueprintPure, Category = "Minimap Widget")
	UMinimapConfigAsset* GetMinimapConfiguration() const { return MinimapConfig; }

	UFUNCTION()
	void OnLevelChanged(int32 NewLevelIndex);

	// For readers of the minimap (the host's session and tests): its icons and material.
	const TMap<UMinimapElementComponent*, UUserWidget*>& GetDynamicMinimapIconWidgets() const { return DynamicMinimapIconWidgets; }
	const TMap<UMinimapElementComponent*, UUserWidget*>& GetStaticMinimapIconWidgets() const { return StaticMinimapIconWidgets; }
	UMaterialInstanceDynamic* GetMinimapMaterialInstance() const { return MinimapMaterialInstance; }

protected:
	UFUNCTION(BlueprintPure, Category = "Minimap Widget")
	TArray<FMinimapFloorData> GetMinimapFloors() const;

	/** Set when the widget initialises the minimap from its level controller. */
	void SetMinimapConfiguration(UMinimapConfigAsset* InMinimapConfig) { MinimapConfig = InMinimapConfig; }

	void ClearMinimapIcons();
	bool GetFloorConfig(int32 LevelIndex, FMinimapFloorData& OutFloorData) const;
	void InitMinimapSize(const FVector2D& InSize) const;
	void UpdateMinimapWorldBounds();

	virtual void NativeOnInitialized() override;
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	UFUNCTION()
	bool InitMinimapRenderComponents();

	UFUNCTION()
	bool InitMinimapVisualComponents();

	UFUNCTION()
	void CreateMinimapItems();

	UFUNCTION()
	bool CreateMinimapIconWidgetFromMinimapComp(UMinimapElementComponent* MinimapComponent);

	UFUNCTION()
	void OnIconDynamicChanged(UMinimapElementComponent* MinimapComponent);

	/** The delayed self-initialisation. */
	void AutoInitialize();

	UPROPERTY()
	TObjectPtr<UMaterialInstanceDynamic> MinimapMaterialInstance;

	UPROPERTY()
	TArray<TObjectPtr<UUserWidget>> MinimapIconWidgetsA;

	UPROPERTY()
	TMap<UMinimapElementComponent*, UUserWidget*> DynamicMinimapIconWidgets;

	UPROPERTY()
	TMap<UMinimapElementComponent*, UUserWidget*> StaticMinimapIconWidgets;

	UPROPERTY()
	TObjectPtr<UMinimapConfigAsset> MinimapConfig;

	// Where world positions land on the map: the active anchor's location and the ranges of the mapping.
	double CentreX = 0.0;
	double CentreY = 0.0;
	double CentreZ = 0.0;
	double InRangeA = 0.0;
	double InRangeB = 0.0;
	/** Per axis, so that a map that is not square keeps the anchor at its centre: across (X) and down (Y). */
	FVector2D OutRangeA = FVector2D(0.0, 0.0);
	FVector2D OutRangeB = FVector2D(0.0, 0.0);

	FTimerHandle AutoInitializeTimer;
};
