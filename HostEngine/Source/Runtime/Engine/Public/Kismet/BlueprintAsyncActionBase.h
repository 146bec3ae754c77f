#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BlueprintAsyncActionBase.generated.h"

class UGameInstance;

/** A latent Blueprint node: made by a static factory, started by Activate, kept alive until SetReadyToDestroy. */
UCLASS()
class ENGINE_API UBlueprintAsyncActionBase : public UObject
{
	GENERATED_BODY()

public:
	/** Starts the action; called after the factory returned and the output pins were bound. */
	UFUNCTION(BlueprintCallable, Category = "Blueprint|Async")
	virtual void Activate();

	/** Keeps the action alive until SetReadyToDestroy (the engine ties it to the game instance; here it is rooted). */
	virtual void RegisterWithGameInstance(const UObject* WorldContextObject);
	virtual void RegisterWithGameInstance(UGameInstance* GameInstance);

	/** Lets the action be collected. */
	UFUNCTION(BlueprintCallable, Category = "Blueprint|Async")
	virtual void SetReadyToDestroy();

	/** Whether the action is registered and not yet done. */
	bool IsRegistered() const { return bRegistered; }

private:
	bool bRegistered = false;
};
