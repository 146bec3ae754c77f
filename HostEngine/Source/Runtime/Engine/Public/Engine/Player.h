#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Player.generated.h"

class APlayerController;

/** Someone playing: holds the player controller that acts for them. */
UCLASS(Transient, Config = Engine)
class ENGINE_API UPlayer : public UObject
{
	GENERATED_BODY()

public:
	/** The controller acting for this player. */
	UPROPERTY()
	TObjectPtr<APlayerController> PlayerController;

	/** Makes PC (which may be null) this player's controller; the previous one loses its player. */
	virtual void SwitchController(APlayerController* PC);
	APlayerController* GetPlayerController(const UWorld* InWorld) const;
};
