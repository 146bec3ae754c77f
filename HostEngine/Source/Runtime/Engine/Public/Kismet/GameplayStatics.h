#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "GameplayStatics.generated.h"

class AActor;
class ACharacter;
class AGameModeBase;
class APawn;
class APlayerCameraManager;
class APlayerController;
class UGameInstance;
class UInterface;
class USaveGame;
class UWorld;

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
	/** A new object of the class inside Outer (a "Construct Object from Class" of a graph); null for no class, an abstract class or no outer. */
	UFUNCTION(BlueprintCallable, Category = "Spawning", meta = (BlueprintInternalUseOnly = "true", DeterminesOutputType = "ObjectClass"))
	static UObject* SpawnObject(TSubclassOf<UObject> ObjectClass, UObject* Outer);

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

	/** The game instance of the context's world, or null. */
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);

	/** The authority game mode of the context's world, or null. */
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);

	/** The PlayerIndex-th player controller of the context's world, or null. */
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);

	/** The pawn of that player's controller, or null. */
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);

	/** The pawn of that player's controller when it is a character, or null. */
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);

	/** The camera manager of that player's controller, or null. */
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);

	/** Every actor of the class (or a subclass) in the context's world, in level order; none for a null class. */
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject", DeterminesOutputType = "ActorClass", DynamicOutputParam = "OutActors"))
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);

	/** Every actor whose class implements the interface, in level order; none for a null interface. */
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject"))
	static void GetAllActorsWithInterface(const UObject* WorldContextObject, TSubclassOf<UInterface> Interface, TArray<AActor*>& OutActors);

	/** The first actor of the class (or a subclass) in level order, or null. */
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject", DeterminesOutputType = "ActorClass"))
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);

	/**
	 * Travels to the level (a package name, "/Game/Maps/Lobby") at the start of the next frame, with "?Options"
	 * appended when given. No level name travels nowhere (with a warning).
	 */
	UFUNCTION(BlueprintCallable, Category = "Game", meta = (WorldContext = "WorldContextObject", AdvancedDisplay = "2"))
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true, FString Options = FString(TEXT("")));

	/** OpenLevel with the package of the referenced level; an unset reference travels nowhere. */
	UFUNCTION(BlueprintCallable, Category = "Game", meta = (WorldContext = "WorldContextObject", AdvancedDisplay = "2"))
	static void OpenLevelBySoftObjectPtr(const UObject* WorldContextObject, const TSoftObjectPtr<UWorld> Level, bool bAbsolute = true,
		FString Options = FString(TEXT("")));
};
