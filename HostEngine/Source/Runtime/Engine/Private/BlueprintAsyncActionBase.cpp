#include "Kismet/BlueprintAsyncActionBase.h"

void UBlueprintAsyncActionBase::Activate()
{
}

void UBlueprintAsyncActionBase::RegisterWithGameInstance(const UObject* WorldContextObject)
{
	// There is no game instance to hold the action: the root set stands in for its registered-actions list.
	if (!bRegistered)
	{
		bRegistered = true;
		AddToRoot();
	}
}

void UBlueprintAsyncActionBase::RegisterWithGameInstance(UGameInstance* GameInstance)
{
	RegisterWithGameInstance(static_cast<const UObject*>(nullptr));
}

void UBlueprintAsyncActionBase::SetReadyToDestroy()
{
	if (bRegistered)
	{
		bRegistered = false;
		RemoveFromRoot();
	}
}
