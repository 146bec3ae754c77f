/*
 * Makes and removes the bindings that tie an action's trigger event to a handler. Both lambda
 * forms end in the private AddBinding, as do the header's BindAction templates, so handles are
 * given out in one place. The player's input later walks the stored bindings and runs their
 * handlers.
 */
#include "EnhancedInputComponent.h"

FEnhancedInputActionEventBinding& UEnhancedInputComponent::AddBinding(
	const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionInstance&)> Handler)
{
	// Held by pointer, so the returned reference and the addresses kept by pending calls stay good
	// when the array grows.
	TUniquePtr<FEnhancedInputActionEventBinding> Binding = MakeUnique<FEnhancedInputActionEventBinding>();
	Binding->Action = const_cast<UInputAction*>(Action);
	Binding->TriggerEvent = TriggerEvent;
	Binding->Handle = NextHandle++;
	Binding->Handler = MoveTemp(Handler);
	EnhancedActionEventBindings.Add(MoveTemp(Binding));
	return *EnhancedActionEventBindings.Last();
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::BindActionValueLambda(
	const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionValue&)> Lambda)
{
	return AddBinding(Action, TriggerEvent, [Lambda = MoveTemp(Lambda)](const FInputActionInstance& Instance) { Lambda(Instance.GetValue()); });
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::BindActionInstanceLambda(
	const UInputAction* Action, ETriggerEvent TriggerEvent, TFunction<void(const FInputActionInstance&)> Lambda)
{
	return AddBinding(Action, TriggerEvent, MoveTemp(Lambda));
}

bool UEnhancedInputComponent::RemoveBindingByHandle(const uint32 Handle)
{
	return EnhancedActionEventBindings.RemoveAll([Handle](const TUniquePtr<FEnhancedInputActionEventBinding>& Binding) { return Binding->GetHandle() == Handle; }) > 0;
}
