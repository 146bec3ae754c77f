#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputActionValue.h"
#include "InputTriggers.h"
#include "InputAction.generated.h"

class UInputModifier;

/** Something the player can do (move, click, touch with a finger), with the type of its value; content makes them. */
UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputAction : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Description")
	FText ActionDescription;

	/** A key mapped to this action in a higher-priority context is not seen by lower-priority mappings. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Action")
	bool bConsumeInput = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Action")
	EInputActionValueType ValueType = EInputActionValueType::Boolean;

	/** Applied after the mapping's own modifiers. */
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Action")
	TArray<TObjectPtr<UInputModifier>> Modifiers;
};

/** An action as it stands for one player this frame; what object-and-function bindings and instance lambdas get. */
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FInputActionInstance
{
	GENERATED_BODY()

public:
	FInputActionInstance() = default;
	explicit FInputActionInstance(const UInputAction* InSourceAction) : SourceAction(InSourceAction)
	{
		if (InSourceAction)
		{
			Value = FInputActionValue(InSourceAction->ValueType, FVector::ZeroVector);
		}
	}

	const UInputAction* GetSourceAction() const { return SourceAction; }
	ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
	FInputActionValue GetValue() const { return Value; }
	/** Seconds the action has been on its way or triggered, this time. */
	float GetElapsedTime() const { return ElapsedProcessedTime; }
	/** Seconds the action has been triggered, this time. */
	float GetTriggeredTime() const { return ElapsedTriggeredTime; }

private:
	friend class UEnhancedPlayerInput;

	const UInputAction* SourceAction = nullptr;
	ETriggerState LastTriggerState = ETriggerState::None;
	ETriggerEvent TriggerEvent = ETriggerEvent::None;
	float ElapsedProcessedTime = 0.f;
	float ElapsedTriggeredTime = 0.f;
	FInputActionValue Value;
};
