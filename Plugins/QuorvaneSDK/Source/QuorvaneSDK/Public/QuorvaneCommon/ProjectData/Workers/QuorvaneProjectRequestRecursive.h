#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "QuorvaneCommon/ProjectData/Workers/QuorvaneProjectWorkerRequest.h"
#include "UObject/Object.h"
#include "QuorvaneProjectRequestRecursive.generated.h"

/** Requests that run at regular intervals to keep the information up to date in real time or to check for changes. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneProjectRequestRecursive : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneProjectRequestRecursive")
	float RecursiveTime = 1.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneProjectRequestRecursive")
	EProjectWorkerRequestType RequestType = EProjectWorkerRequestType::EPWRT_All;

	/** Holds a new worker and ticks every InRequestTime seconds; needs a world in the outer chain. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectRequestRecursive")
	void CreateRequestRecursive(float InRequestTime, EProjectWorkerRequestType InRequestType);

	/** The timer's callback: an idle worker that has a project runs a new pass of RequestType. */
	void RecursiveRequest();

	/** Lets the held worker go: nothing else would take it out of the root set. */
	virtual void BeginDestroy() override;

	UQuorvaneProjectWorkerRequest* GetRecursiveWorkerRequest() const { return RecursiveWorkerRequest; }
	bool IsRecursiveTimerSet() const { return RecursiveTimerHandle.IsValid(); }

private:
	UPROPERTY()
	TObjectPtr<UQuorvaneProjectWorkerRequest> RecursiveWorkerRequest = nullptr;

	FTimerHandle RecursiveTimerHandle;
};
