#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "HostProjectProgressListener.generated.h"

/** Keeps the latest progress that a project request manager reported. */
UCLASS()
class UHostProjectProgressListener : public UObject
{
	GENERATED_BODY()

public:
	int32 Done = 0;
	int32 Total = 0;
	/** Raised by every report, so the terminal redraws only on change. */
	int32 Reports = 0;

	UFUNCTION()
	void OnProgress(int32 CurrentProcess, int32 TotalProcess)
	{
		Done = CurrentProcess;
		Total = TotalProcess;
		++Reports;
	}
};
