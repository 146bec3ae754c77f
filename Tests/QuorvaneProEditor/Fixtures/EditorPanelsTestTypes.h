// Listeners of the developer panel's native events, for the panel tests.
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "UObject/Object.h"
#include "EditorPanelsTestTypes.generated.h"

class UQrvEWLoginUser;

/** Counts the sign-in results a form reports; may sign in again from a failed result, as content may. */
UCLASS()
class UQrvLoginResultListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void ReceivedLoginResult(bool bSuccess, FLoginInfo LoginInfo);

	TArray<FString> Results;
	/** When set, the first failed result submits the form once more. */
	TObjectPtr<UQrvEWLoginUser> RetryForm = nullptr;
};
