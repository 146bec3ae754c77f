#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "EditorAssetLibrary.generated.h"

/** Asset operations for editor scripts. */
UCLASS()
class BLUTILITY_API UEditorAssetLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Loads the asset at AssetPath ("/Game/Folder/Name.Name") synchronously; null when there is none. A widget
	 * Blueprint package gives its Blueprint asset.
	 */
	UFUNCTION(BlueprintCallable, Category = "Editor Scripting | Asset")
	static UObject* LoadAsset(const FString& AssetPath);
};
