#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "GameInstance.generated.h"

class APlayerController;
class UGameViewportClient;
class ULocalPlayer;
class UWorld;
struct FWorldContext;

namespace HostEngine::Private
{
	struct FPlaySessionAccess;
}

/**
 * One run of the game: lives from the start of play to its end (once per play-in-editor session in the editor),
 * across the worlds it travels through. It holds the local players and the game-instance subsystems.
 */
UCLASS(Config = Game, Transient, BlueprintType, Blueprintable)
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	/** Creates the game-instance subsystems. */
	virtual void Init();
	/** Removes the local players, then deinitialises the subsystems. */
	virtual void Shutdown();

	/** The world the game instance plays now. */
	virtual UWorld* GetWorld() const override;
	FWorldContext* GetWorldContext() const { return WorldContext; }
	UGameViewportClient* GetGameViewportClient() const { return ViewportClient; }

	/**
	 * A new local player with its subsystems; with bSpawnPlayerController and a world being played, also its
	 * controller. Null with OutError set when that controller id is taken.
	 */
	ULocalPlayer* CreateLocalPlayer(int32 ControllerId, FString& OutError, bool bSpawnPlayerController);
	/** Deinitialises the player's subsystems and lets it go; false when it is not one of ours. */
	bool RemoveLocalPlayer(ULocalPlayer* ExistingPlayer);
	int32 GetNumLocalPlayers() const { return LocalPlayers.Num(); }
	ULocalPlayer* GetLocalPlayerByIndex(const int32 Index) const;
	ULocalPlayer* GetFirstGamePlayer() const { return GetLocalPlayerByIndex(0); }
	const TArray<TObjectPtr<ULocalPlayer>>& GetLocalPlayers() const { return LocalPlayers; }
	/** The controller of the first local player that has one in World (the game instance's world by default). */
	APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;

	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<TSubsystemClass>(TSubsystemClass::StaticClass());
	}
	template <typename TSubsystemClass>
	static TSubsystemClass* GetSubsystem(const UGameInstance* GameInstance)
	{
		return GameInstance ? GameInstance->GetSubsystem<TSubsystemClass>() : nullptr;
	}
	UGameInstanceSubsystem* GetSubsystemBase(TSubclassOf<UGameInstanceSubsystem> SubsystemClass) const
	{
		return static_cast<UGameInstanceSubsystem*>(SubsystemCollection.GetSubsystemInternal(SubsystemClass));
	}

protected:
	UPROPERTY()
	TArray<TObjectPtr<ULocalPlayer>> LocalPlayers;

private:
	friend struct HostEngine::Private::FPlaySessionAccess;

	UPROPERTY()
	TObjectPtr<UGameViewportClient> ViewportClient;

	FWorldContext* WorldContext = nullptr;
	FSubsystemCollection<UGameInstanceSubsystem> SubsystemCollection;
};
