/*
 * Keeps the mapping contexts applied to a local player and hands them out by priority.
 * AppliedContexts and AppliedPriorities are parallel arrays: an index means the same context in
 * both, so a change must touch both. The player's input asks for the sorted list when it evaluates
 * a frame, while InjectInputForAction passes values the other way, to that input object.
 */
#include "EnhancedInputSubsystems.h"

#include "EnhancedPlayerInput.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "InputMappingContext.h"

#include <algorithm>

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority, const FModifyContextOptions& Options)
{
	if (MappingContext == nullptr)
	{
		return;
	}
	const int32 Index = AppliedContexts.IndexOfByPredicate([MappingContext](const TObjectPtr<UInputMappingContext>& Applied) { return Applied.Get() == MappingContext; });
	if (Index != INDEX_NONE)
	{
		// A context is held once; applying it again changes its priority but not its place in the
		// arrays, which decides ties.
		AppliedPriorities[Index] = Priority;
		return;
	}
	AppliedContexts.Add(const_cast<UInputMappingContext*>(MappingContext));
	AppliedPriorities.Add(Priority);
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext, const FModifyContextOptions& Options)
{
	const int32 Index = AppliedContexts.IndexOfByPredicate([MappingContext](const TObjectPtr<UInputMappingContext>& Applied) { return Applied.Get() == MappingContext; });
	if (Index != INDEX_NONE)
	{
		AppliedContexts.RemoveAt(Index);
		AppliedPriorities.RemoveAt(Index);
	}
}

void UEnhancedInputLocalPlayerSubsystem::ClearAllMappings()
{
	AppliedContexts.Empty();
	AppliedPriorities.Empty();
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext) const
{
	int32 Priority = 0;
	return HasMappingContext(MappingContext, Priority);
}

// OutFoundPriority is left as it was when the context is null or not applied.
bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext, int32& OutFoundPriority) const
{
	const int32 Index = MappingContext ? AppliedContexts.IndexOfByPredicate([MappingContext](const TObjectPtr<UInputMappingContext>& Applied) { return Applied.Get() == MappingContext; }) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return false;
	}
	OutFoundPriority = AppliedPriorities[Index];
	return true;
}

TArray<const UInputMappingContext*> UEnhancedInputLocalPlayerSubsystem::GetAppliedContexts() const
{
	TArray<int32> Order;
	for (int32 Index = 0; Index < AppliedContexts.Num(); ++Index)
	{
		Order.Add(Index);
	}
	// Higher priority first, ties in the order applied: priorities 0, 5, 0 give the indices 1, 0,
	// 2. Sorting indices leaves the two arrays paired.
	std::stable_sort(Order.GetData(), Order.GetData() + Order.Num(), [this](int32 A, int32 B) { return AppliedPriorities[A] > AppliedPriorities[B]; });
	TArray<const UInputMappingContext*> Result;
	for (const int32 Index : Order)
	{
		// EvaluateActions uses these pointers without a check, so null entries are dropped.
		if (AppliedContexts[Index])
		{
			Result.Add(AppliedContexts[Index]);
		}
	}
	return Result;
}

// Null without a controller, or when its input object is of another class; injected input is then
// dropped.
UEnhancedPlayerInput* UEnhancedInputLocalPlayerSubsystem::GetPlayerInput() const
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	const APlayerController* Controller = LocalPlayer ? LocalPlayer->PlayerController.Get() : nullptr;
	return Controller ? Cast<UEnhancedPlayerInput>(Controller->PlayerInput) : nullptr;
}

void UEnhancedInputLocalPlayerSubsystem::InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue)
{
	if (UEnhancedPlayerInput* PlayerInput = GetPlayerInput())
	{
		PlayerInput->InjectInputForAction(Action, RawValue);
	}
}
