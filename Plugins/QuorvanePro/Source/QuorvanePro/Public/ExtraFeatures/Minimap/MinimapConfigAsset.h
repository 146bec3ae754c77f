#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Engine/DataAsset.h"
#include "GameplayTagContainer.h"
#include "StructUtils/InstancedStruct.h"
#include "MinimapConfigAsset.generated.h"

class UMinimapIconWidget;
class UTexture2D;

/** The colours of an icon in its three pointer states; icon widget Blueprints read them. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMinimapIconColor
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconColor")
	FLinearColor NormalColor = FLinearColor(1.f, 1.f, 1.f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconColor")
	FLinearColor HoveredColor = FLinearColor(1.f, 1.f, 1.f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconColor")
	FLinearColor PressedColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
};

/** What an element shows on its icon, read by icon widget Blueprints. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMinimapElementData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapElementData")
	FText Title;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapElementData")
	FText Description;
};

/** How one icon type looks and behaves. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMinimapIconSettings
{
	GENERATED_BODY()

	FMinimapIconSettings();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings")
	TObjectPtr<UTexture2D> IconImage = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings")
	FText DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings")
	FText IconDescription;

	/** The icon follows its actor every frame instead of being placed once per floor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings")
	bool bDynamic = false;

	/** Free payload for the icon widget; by default the icon's colours. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings")
	FInstancedStruct MinimapIconColorsPayload;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings|Icon", meta = (ToolTip = "Icon Widget Class used to generate the icon into the minimap"))
	TSubclassOf<UMinimapIconWidget> IconWidgetClassOverride;

	/** (0, 0) takes the widget settings' icon size. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapIconSettings|Icon")
	FVector2D IconSizeOverride = FVector2D(0.0, 0.0);
};

/** Settings of the minimap widget. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMinimapWidgetSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapWidgetSettings")
	FVector2D MinimapSize = FVector2D(300.0, 300.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapWidgetSettings")
	FVector2D MinimapIconSize = FVector2D(30.0, 30.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapWidgetSettings")
	bool bAutoAddPlayerIconToMinimap = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapWidgetSettings")
	bool bClampIconsToBorder = true;
};

/** Data structure for minimap floor data with texture and transform */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMinimapFloorData
{
	GENERATED_BODY()

	FMinimapFloorData();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapFloorData", meta = (ToolTip = "Floor name displayed"))
	FText FloorDisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapFloorData", meta = (ToolTip = "Texture to use for the floor representation"))
	TObjectPtr<UTexture2D> FloorTexture = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapFloorData", meta = (ToolTip = "Widget transform for positioning and rotating the floor texture"))
	FWidgetTransform FloorTransform;
};

/** The minimap's icons by type, its optional floor images and its widget settings. */
UCLASS(BlueprintType)
class QUORVANEPRO_API UMinimapConfigAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UMinimapConfigAsset(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapConfigAsset", meta = (ShowOnlyInnerProperties, ToolTip = "A map that associates gameplay tags with specific minimap icon settings."))
	TMap<FGameplayTag, FMinimapIconSettings> MinimapIconSettings;

	/** Entry i is the i-th floor from the lowest; a floor without a texture shows the live capture. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapConfigAsset", meta = (TitleProperty = "FloorDisplayName"))
	TArray<FMinimapFloorData> MinimapFloors;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapConfigAsset")
	FMinimapWidgetSettings MinimapWidget;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "MinimapConfigAsset", meta = (ToolTip = "The default widget class used to represent an icon on the minimap."))
	TSubclassOf<UMinimapIconWidget> DefaultIconWidgetClass;
};
