#pragma once

#include "CoreMinimal.h"
#include "Curves/RichCurve.h"
#include "UObject/Object.h"
#include "CurveFloat.generated.h"

/** A curve asset of one float value over time. */
UCLASS(BlueprintType)
class ENGINE_API UCurveFloat : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FRichCurve FloatCurve;

	/** The curve's value at InTime. */
	UFUNCTION(BlueprintCallable, Category = "Math|Curves")
	float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }

	/** The times of the first and last key. */
	void GetTimeRange(float& MinTime, float& MaxTime) const { FloatCurve.GetTimeRange(MinTime, MaxTime); }

	/** Keys read from content get their handles and, in Auto mode, their tangents. */
	virtual void PostLoad() override;
};
