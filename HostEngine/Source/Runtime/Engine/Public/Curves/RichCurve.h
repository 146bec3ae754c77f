#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Curves/KeyHandle.h"
#include "RichCurve.generated.h"

/** How the value goes from a key to the next one. */
UENUM(BlueprintType)
enum ERichCurveInterpMode : int
{
	RCIM_Linear UMETA(DisplayName = "Linear"),
	RCIM_Constant UMETA(DisplayName = "Constant"),
	RCIM_Cubic UMETA(DisplayName = "Cubic"),
	RCIM_None UMETA(Hidden),
};

/** How a cubic key's tangents are chosen: worked out from its neighbours (Auto) or given. */
UENUM(BlueprintType)
enum ERichCurveTangentMode : int
{
	RCTM_Auto UMETA(DisplayName = "Auto"),
	RCTM_User UMETA(DisplayName = "User"),
	RCTM_Break UMETA(DisplayName = "Break"),
	RCTM_None UMETA(Hidden),
};

/** One key of a curve: its time and value, how the curve leaves it, and its tangents for cubic segments. */
USTRUCT(BlueprintType)
struct ENGINE_API FRichCurveKey
{
	GENERATED_BODY()

	FRichCurveKey() = default;
	FRichCurveKey(float InTime, float InValue) : Time(InTime), Value(InValue) {}

	UPROPERTY(EditAnywhere, Category = "Key")
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Linear;

	UPROPERTY(EditAnywhere, Category = "Key")
	TEnumAsByte<ERichCurveTangentMode> TangentMode = RCTM_Auto;

	UPROPERTY(EditAnywhere, Category = "Key")
	float Time = 0.f;

	UPROPERTY(EditAnywhere, Category = "Key")
	float Value = 0.f;

	/** Slope of the curve as it arrives at the key, in value per second. */
	UPROPERTY(EditAnywhere, Category = "Key")
	float ArriveTangent = 0.f;

	/** Slope of the curve as it leaves the key, in value per second. */
	UPROPERTY(EditAnywhere, Category = "Key")
	float LeaveTangent = 0.f;
};

/**
 * A curve of float values over time through keys kept in time order. Between two keys the value follows the first
 * key's mode (linear, constant, or a cubic Bezier from the keys' tangents); before the first key and after the last
 * it holds their values.
 */
USTRUCT()
struct ENGINE_API FRichCurve
{
	GENERATED_BODY()

	/** Inserts a key in time order (after any key at the same time) and returns its handle. */
	FKeyHandle AddKey(float InTime, float InValue, bool bUnwindRotation = false, FKeyHandle KeyHandle = FKeyHandle());
	void SetKeyInterpMode(FKeyHandle KeyHandle, ERichCurveInterpMode NewInterpMode, bool bAutoSetTangents = true);
	void SetKeyTangentMode(FKeyHandle KeyHandle, ERichCurveTangentMode NewTangentMode, bool bAutoSetTangents = true);
	/**
	 * Works out the tangents of the keys in Auto mode: an inner cubic key's slope is that of the line from its
	 * previous to its next key, scaled by (1 - Tension); the first and last keys are flat.
	 */
	void AutoSetTangents(float Tension = 0.f);

	/** The value at InTime; InDefaultValue when the curve has no keys. */
	float Eval(float InTime, float InDefaultValue = 0.f) const;

	bool IsKeyHandleValid(FKeyHandle KeyHandle) const { return KeyHandles.Contains(KeyHandle); }
	int32 GetNumKeys() const { return Keys.Num(); }
	const TArray<FRichCurveKey>& GetConstRefOfKeys() const { return Keys; }
	/** The time of the first and the last key; both 0 without keys. */
	void GetTimeRange(float& MinTime, float& MaxTime) const;
	void Reset();

	/** Once loaded, the keys get handles. */
	void EnsureKeyHandles() const;

	UPROPERTY(EditAnywhere, Category = "Curve")
	TArray<FRichCurveKey> Keys;

private:
	int32 GetIndexSafe(FKeyHandle KeyHandle) const;

	/** One per key, in the keys' order. */
	mutable TArray<FKeyHandle> KeyHandles;
};
