/*
 * Fills in the defaults of the minimap configuration, so that a new asset starts with an icon
 * widget class and one ready icon category, the player's. The other constructors give new icon
 * categories and floors placeholder texts to edit.
 */
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"

#include "Engine/Texture2D.h"
#include "ExtraFeatures/Minimap/MinimapIconWidget.h"
#include "GameplayTagsManager.h"
#include "UObject/ConstructorHelpers.h"

FMinimapIconSettings::FMinimapIconSettings()
	: DisplayName(FText::FromString(TEXT("Icon Category")))
	, IconDescription(FText::FromString(TEXT("Icon Category Description")))
	, MinimapIconColorsPayload(FInstancedStruct::Make(FMinimapIconColor()))
{
}

FMinimapFloorData::FMinimapFloorData() : FloorDisplayName(FText::FromString(TEXT("Floor")))
{
}

UMinimapConfigAsset::UMinimapConfigAsset(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	MinimapWidget = FMinimapWidgetSettings();

	// The finders work only inside a constructor. This one accepts any user widget, hence the
	// extra class check before the result is used.
	ConstructorHelpers::FClassFinder<UUserWidget> DefaultIconClass(TEXT("/QuorvanePro/Features/Minimap/IconWidgets/WC_IconMinimap.WC_IconMinimap_C"));
	if (DefaultIconClass.Succeeded() && DefaultIconClass.Class->IsChildOf(UMinimapIconWidget::StaticClass()))
	{
		DefaultIconWidgetClass = DefaultIconClass.Class.Get();
	}

	FMinimapIconSettings Player;
	Player.DisplayName = FText::FromName(TEXT("User"));
	Player.bDynamic = true;
	Player.IconDescription = FText::FromName(TEXT("Current Player Location"));
	ConstructorHelpers::FObjectFinder<UTexture2D> PlayerTexture(TEXT("/QuorvanePro/Features/Minimap/Icons/Minimap-User-Location.Minimap-User-Location"));
	if (PlayerTexture.Succeeded())
	{
		Player.IconImage = PlayerTexture.Object;
	}
	// Typed to the icon widget class already, so success is the only check needed.
	ConstructorHelpers::FClassFinder<UMinimapIconWidget> PlayerIconClass(TEXT("/QuorvanePro/Features/Minimap/IconWidgets/WC_IconPlayer.WC_IconPlayer_C"));
	if (PlayerIconClass.Succeeded())
	{
		Player.IconWidgetClassOverride = PlayerIconClass.Class;
	}
	// Passing true makes a missing tag an error, so the tag has to be registered before this
	// object is constructed.
	MinimapIconSettings.Add(FGameplayTag::RequestGameplayTag(FName(TEXT("Quorvane.Minimap.Player")), true), Player);
}
