#pragma once

#include "CoreMinimal.h"
#include "AssetDefinition.h"
#include "AssetDefinitionDefault.generated.h"

/** A definition with the editor's default behaviour for everything it does not say. */
UCLASS(Abstract)
class ASSETTOOLS_API UAssetDefinitionDefault : public UAssetDefinition
{
	GENERATED_BODY()
};
