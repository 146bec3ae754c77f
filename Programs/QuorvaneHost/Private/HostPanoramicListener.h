/*
 * Stores the end of a set-up in two flags, so that "not finished" and "failed" can be told apart.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "HostPanoramicListener.generated.h"

/** Hears how the panoramic pawn's set-up ended. */
UCLASS()
class UHostPanoramicListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnSetUp(bool bSetUpSuccessful)
	{
		bDone = true;
		bSucceeded = bSetUpSuccessful;
	}

	bool bDone = false;
	bool bSucceeded = false;
};
