#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameModeBase.generated.h"

class AController;
class APawn;
class APlayerController;
class UPlayer;

/**
 * The rules of the world being played: which controller a joining player gets and which pawn, if any, is
 * spawned for it; StartPlay begins play of the world's actors.
 */
UCLASS(Config = Game, NotPlaceable, BlueprintType, Blueprintable, Transient)
class ENGINE_API AGameModeBase : public AActor
{
	GENERATED_BODY()

public:
	AGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<APlayerController> PlayerControllerClass;

	/** The pawn spawned for each joining player; none when unset (the player possesses a placed pawn later). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<APawn> DefaultPawnClass;

	/** A controller for the joining player; null with ErrorMessage set when none could be spawned. */
	virtual APlayerController* Login(UPlayer* NewPlayer, FString& ErrorMessage);
	/** The player has its controller: it gets its pawn. */
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual APlayerController* SpawnPlayerController();
	/** Spawns the default pawn, if any, and has the controller possess it. */
	virtual void RestartPlayer(AController* NewPlayer);
	virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
	virtual UClass* GetDefaultPawnClassForController(AController* InController);
	/** Begins play of every actor of the world, in level order. */
	virtual void StartPlay();
	bool HasMatchStarted() const;
};
