#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "GameplayStatics.generated.h"

class USaveGame;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogSaveGame, Log, All);

/**
 * Gameplay helpers callable from Blueprints. Save games live in <ProjectSavedDir>/SaveGames/<SlotName>.sav; a slot
 * name must be a single file-name component (no "/", "\\", ":", control characters, nor "." or "..").
 */
UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** A new save game object of the class, or null for a null or abstract class. */
	UFUNCTION(BlueprintCallable, Category = "Game")
	static USaveGame* CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass);

	/** Writes the object's saved properties to the slot, replacing any previous save atomically; only the user reads it. */
	UFUNCTION(BlueprintCallable, Category = "Game")
	static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex);

	/** The object saved in the slot, or null (with a log line) when the slot is missing, unreadable or corrupt. */
	UFUNCTION(BlueprintCallable, Category = "Game")
	static USaveGame* LoadGameFromSlot(const FString& SlotName, const int32 UserIndex);

	UFUNCTION(BlueprintCallable, Category = "Game")
	static bool DoesSaveGameExist(const FString& SlotName, const int32 UserIndex);

	/** True when the slot's file was removed. */
	UFUNCTION(BlueprintCallable, Category = "Game")
	static bool DeleteGameInSlot(const FString& SlotName, const int32 UserIndex);
};
