#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UserContextRecorder.generated.h"

/** Records the contexts the SDK engine subsystem announced as current, in order. */
UCLASS()
class UUserContextRecorder : public UObject
{
	GENERATED_BODY()

public:
	TArray<FName> Contexts;

	UFUNCTION()
	void OnUserChangedContext(const FName& NewContext) { Contexts.Add(NewContext); }
};
