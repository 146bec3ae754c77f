#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Templates/SubclassOf.h"
#include "LocalPlayer.generated.h"

class UGameInstance;
class UGameViewportClient;
class UWorld;

/** A player at this machine: its viewport, its controller id and its local-player subsystems. */
UCLASS(Transient, Config = Engine)
class ENGINE_API ULocalPlayer : public UPlayer
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UGameViewportClient> ViewportClient;

	/** Joined the game instance: the local-player subsystems are created. */
	virtual void PlayerAdded(UGameViewportClient* InViewportClient, int32 InControllerID);
	/** Left it: the subsystems are deinitialised. */
	virtual void PlayerRemoved();
	/** Logs in to the world's game mode; false with OutError when no controller came of it. */
	virtual bool SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld);
	/** Also tells every local-player subsystem. */
	virtual void SwitchController(APlayerController* PC) override;

	int32 GetControllerId() const { return ControllerId; }
	UGameInstance* GetGameInstance() const;
	virtual UWorld* GetWorld() const override;

	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<TSubsystemClass>(TSubsystemClass::StaticClass());
	}
	template <typename TSubsystemClass>
	static TSubsystemClass* GetSubsystem(const ULocalPlayer* LocalPlayer)
	{
		return LocalPlayer ? LocalPlayer->GetSubsystem<TSubsystemClass>() : nullptr;
	}
	ULocalPlayerSubsystem* GetSubsystemBase(TSubclassOf<ULocalPlayerSubsystem> SubsystemClass) const
	{
		return static_cast<ULocalPlayerSubsystem*>(SubsystemCollection.GetSubsystemInternal(SubsystemClass));
	}

private:
	int32 ControllerId = 0;
	FSubsystemCollection<ULocalPlayerSubsystem> SubsystemCollection;
};
