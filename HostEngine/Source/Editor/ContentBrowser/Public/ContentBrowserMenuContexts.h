#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "UObject/Object.h"
#include "ContentBrowserMenuContexts.generated.h"

class UToolMenu;

/** The context of an asset's right-click menu in the content browser: the assets selected there. */
UCLASS()
class CONTENTBROWSER_API UContentBrowserAssetContextMenuContext : public UObject
{
	GENERATED_BODY()

public:
	/** The selected assets, in the order they were selected. */
	TArray<FAssetData> SelectedAssets;
};

namespace UE::ContentBrowser
{
	/** The name of the right-click menu of assets of the class ("ContentBrowser.AssetContextMenu.<Class>"). */
	CONTENTBROWSER_API FName GetAssetContextMenuName(const UClass* AssetClass);
	/** The right-click menu of assets of the class, to extend; null without the editor's menus. */
	CONTENTBROWSER_API UToolMenu* ExtendToolMenu_AssetContextMenu(const UClass* AssetClass);
}
