#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SaveGame.generated.h"

/**
 * Base of objects holding the state to keep between sessions. Subclass it, add UPROPERTYs, create one with
 * UGameplayStatics::CreateSaveGameObject and write it with UGameplayStatics::SaveGameToSlot.
 */
UCLASS(abstract, Blueprintable, BlueprintType)
class ENGINE_API USaveGame : public UObject
{
	GENERATED_BODY()
};
