// A listener of a timeline's track values and finish.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "TimelineTestTypes.generated.h"

UCLASS()
class UTimelineRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Value(float Output) { Values.Add(Output); }
	UFUNCTION()
	void Finished() { ++Finishes; }

	TArray<float> Values;
	int32 Finishes = 0;
};
