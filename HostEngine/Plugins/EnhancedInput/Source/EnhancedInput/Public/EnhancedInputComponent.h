#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputAction.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "EnhancedInputComponent.generated.h"

#include <type_traits>

/** One binding of an action's trigger event to a handler; an object's handler is skipped once the object is gone. */
class ENHANCEDINPUT_API FEnhancedInputActionEventBinding
{
public:
	const UInputAction* GetAction() const { return Action.Get(); }
	ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
	uint32 GetHandle() const { return Handle; }

	void Execute(const FInputActionInstance& ActionData) const
	{
		if (bBoundToObject && !Object.IsValid())
		{
			return;
		}
		if (Handler)
		{
			Handler(ActionData);
		}
	}

private:
	friend class UEnhancedInputComponent;

	TWeakObjectPtr<UInputAction> Action;
	ETriggerEvent TriggerEvent = ETriggerEvent::None;
	uint32 Handle = 0;
	TWeakObjectPtr<UObject> Object;
	bool bBoundToObject = false;
	TFunction<void(const FInputActionInstance&)> Handler;
};

/**
 * The input component of Enhanced Input: bindings of input actions' trigger events to functions of objects or to
 * lambdas, called in the order they were made when the player's input processes a frame.
 */
UCLASS(Transient)
class ENHANCEDINPUT_API UEnhancedInputComponent : public UInputComponent
{
	GENERATED_BODY()

public:
	/** A function without arguments. */
	template <class UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object, void (UserClass::*Func)())
	{
		return AddBinding(Action, TriggerEvent, Object, [Object, Func](const FInputActionInstance&) { (Object->*Func)(); });
	}

	/** A function of the action's value, with any payload given here passed after it. */
	template <class UserClass, typename... VarTypes>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
		void (UserClass::*Func)(const FInputActionValue&, VarTypes...), std::type_identity_t<VarTypes>... Vars)
	{
		return AddBinding(Action, TriggerEvent, Object,
			[Object, Func, Vars...](const FInputActionInstance& Instance) { (Object->*Func)(Instance.GetValue(), Vars...); });
	}

	/** A function of the whole action instance. */
	template <class UserClass>
	FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object,
		void (UserClass::*Func)(const FInputActionInstance&))
	{
		return AddBinding(Action, TriggerEvent, Object, [Object, Func](const FInputActionInstance& Instance) { (Object->*Func)(Instance); });
	}

	FEnhancedInputActionEventBinding& BindActionValueLambda(const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionValue&)> Lambda);
	FEnhancedInputActionEventBinding& BindActionInstanceLambda(const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionInstance&)> Lambda);

	/** False when no binding has the handle. */
	bool RemoveBindingByHandle(const uint32 Handle);
	void ClearActionEventBindings() { EnhancedActionEventBindings.Empty(); }
	const TArray<TUniquePtr<FEnhancedInputActionEventBinding>>& GetActionEventBindings() const { return EnhancedActionEventBindings; }

private:
	template <class UserClass>
	FEnhancedInputActionEventBinding& AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent, UserClass* Object, TFunction<void(const FInputActionInstance&)> Handler)
	{
		FEnhancedInputActionEventBinding& Binding = AddBinding(Action, TriggerEvent, MoveTemp(Handler));
		if constexpr (std::is_base_of_v<UObject, UserClass>)
		{
			Binding.Object = Object;
			Binding.bBoundToObject = true;
		}
		return Binding;
	}
	FEnhancedInputActionEventBinding& AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionInstance&)> Handler);

	TArray<TUniquePtr<FEnhancedInputActionEventBinding>> EnhancedActionEventBindings;
	uint32 NextHandle = 1;
};
