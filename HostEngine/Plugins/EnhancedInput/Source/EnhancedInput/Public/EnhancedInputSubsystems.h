#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "EnhancedInputSubsystems.generated.h"

class UEnhancedPlayerInput;
class UInputAction;
class UInputMappingContext;

/** How a mapping context is added or removed. */
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FModifyContextOptions
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadWrite, EditAnywhere, Category = "Input")
	bool bIgnoreAllPressedKeysUntilRelease = true;

	UPROPERTY(BlueprintReadWrite, EditAnywhere, Category = "Input")
	bool bForceImmediately = false;

	UPROPERTY(BlueprintReadWrite, EditAnywhere, Category = "Input")
	bool bNotifyUserSettings = false;
};

/**
 * A local player's Enhanced Input: the mapping contexts applied to the player's input, each at a priority (higher
 * first; the same priority in the order added), and input injected for actions.
 */
UCLASS()
class ENHANCEDINPUT_API UEnhancedInputLocalPlayerSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY()

public:
	/** Applies the context at the priority (a context applied already just takes the new priority); null does nothing. */
	virtual void AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options = FModifyContextOptions());
	virtual void RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options = FModifyContextOptions());
	virtual void ClearAllMappings();
	bool HasMappingContext(const UInputMappingContext* MappingContext) const;
	bool HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const;

	/** The action gets the value in the next frame of the player's input, as if a key mapped to it gave it. */
	virtual void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue);

	/** The applied contexts, highest priority first. */
	TArray<const UInputMappingContext*> GetAppliedContexts() const;
	/** The player controller's input, when it is Enhanced Input's. */
	UEnhancedPlayerInput* GetPlayerInput() const;

private:
	UPROPERTY()
	TArray<TObjectPtr<UInputMappingContext>> AppliedContexts;

	TArray<int32> AppliedPriorities;
};
