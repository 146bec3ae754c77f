// A Blueprint-style listener for image write completions.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ImageWriteTestTypes.generated.h"

UCLASS()
class UImageWriteTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnWritten(bool bSuccess) { Outcomes.push_back(bSuccess); }

	std::vector<bool> Outcomes;
};
