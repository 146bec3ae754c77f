#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "RecordingRequest.generated.h"

/** A request that records which hook ran, with the error record it received. */
UCLASS()
class URecordingRequest : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	struct FOutcome
	{
		bool bSuccess = false;
		FQuorvaneError Error;
	};

	/** Every outcome of every recording request, in order. */
	static TArray<FOutcome>& Outcomes()
	{
		static TArray<FOutcome> Recorded;
		return Recorded;
	}

	virtual void OnReceivedResponse(FQuorvaneError Error) override
	{
		Outcomes().Add({true, Error});
		Super::OnReceivedResponse(Error);
	}

	virtual void OnReceivedFail(FQuorvaneError Error) override
	{
		Outcomes().Add({false, Error});
		Super::OnReceivedFail(Error);
	}
};
