/*
 * Evaluates and edits a float curve held as keys sorted by time, with a parallel array of handles
 * that lets a caller name a key while its index shifts. Edits by handle first bring the handle
 * array to the length of the key array and then look up the index. AutoSetTangents stores its
 * results in the keys and Eval only reads them, so after a change to keys or modes that pass has
 * to run again before the curve shows it.
 */
#include "Curves/RichCurve.h"

#include "Curves/CurveFloat.h"

#include <atomic>

namespace
{
	std::atomic<uint32> LastKeyHandleIndex{0};

	float BezierInterp(float P0, float P1, float P2, float P3, float Alpha)
	{
		const float P01 = FMath::Lerp(P0, P1, Alpha);
		const float P12 = FMath::Lerp(P1, P2, Alpha);
		const float P23 = FMath::Lerp(P2, P3, Alpha);
		return FMath::Lerp(FMath::Lerp(P01, P12, Alpha), FMath::Lerp(P12, P23, Alpha), Alpha);
	}

	bool IsAuto(const FRichCurveKey& Key)
	{
		return Key.TangentMode == RCTM_Auto;
	}
}

// Pre-increment makes the first handle 1, which leaves 0 free for Invalid. The counter is atomic,
// so curves built on several threads still draw different handles.
FKeyHandle::FKeyHandle() : Index(++LastKeyHandleIndex) {}

FKeyHandle FKeyHandle::Invalid()
{
	return FKeyHandle(0);
}

// Repairs the parallel array from its end: three keys with no handles get three fresh ones, and
// surplus handles are popped. Handles already present keep their index.
void FRichCurve::EnsureKeyHandles() const
{
	while (KeyHandles.Num() < Keys.Num())
	{
		KeyHandles.Add(FKeyHandle());
	}
	while (KeyHandles.Num() > Keys.Num())
	{
		KeyHandles.Pop();
	}
}

int32 FRichCurve::GetIndexSafe(FKeyHandle KeyHandle) const
{
	EnsureKeyHandles();
	return KeyHandles.IndexOfByKey(KeyHandle);
}

FKeyHandle FRichCurve::AddKey(float InTime, float InValue, bool bUnwindRotation, FKeyHandle KeyHandle)
{
	EnsureKeyHandles();
	int32 Index = 0;
	// The comparison includes equality, so a key added at an occupied time lands after those
	// already there: adding time 1 to keys at 0, 1 and 2 gives index 2.
	while (Index < Keys.Num() && Keys[Index].Time <= InTime)
	{
		++Index;
	}
	Keys.Insert(FRichCurveKey(InTime, InValue), Index);
	KeyHandles.Insert(KeyHandle, Index);
	return KeyHandle;
}

void FRichCurve::SetKeyInterpMode(FKeyHandle KeyHandle, ERichCurveInterpMode NewInterpMode, bool bAutoSetTangents)
{
	const int32 Index = GetIndexSafe(KeyHandle);
	if (Index != INDEX_NONE)
	{
		Keys[Index].InterpMode = NewInterpMode;
		if (bAutoSetTangents)
		{
			AutoSetTangents();
		}
	}
}

void FRichCurve::SetKeyTangentMode(FKeyHandle KeyHandle, ERichCurveTangentMode NewTangentMode, bool bAutoSetTangents)
{
	const int32 Index = GetIndexSafe(KeyHandle);
	if (Index != INDEX_NONE)
	{
		Keys[Index].TangentMode = NewTangentMode;
		if (bAutoSetTangents)
		{
			AutoSetTangents();
		}
	}
}

void FRichCurve::AutoSetTangents(float Tension)
{
	const int32 Last = Keys.Num() - 1;
	for (int32 Index = 0; Index <= Last; ++Index)
	{
		FRichCurveKey& Key = Keys[Index];
		if (!IsAuto(Key))
		{
			continue;
		}
		if (Index == 0)
		{
			// Eval never reads the first key's arrive tangent, since no segment ends there.
			Key.LeaveTangent = 0.f;
		}
		else if (Index == Last)
		{
			if (Key.InterpMode == RCIM_Cubic)
			{
				Key.ArriveTangent = 0.f;
			}
		}
		else if (Key.InterpMode == RCIM_Cubic)
		{
			const FRichCurveKey& Previous = Keys[Index - 1];
			const FRichCurveKey& Next = Keys[Index + 1];
			// The floor keeps the division finite when both neighbours share one time.
			const float Span = FMath::Max(UE_KINDA_SMALL_NUMBER, Next.Time - Previous.Time);
			// The slope between the two neighbours: from (0, 0) to (2, 4) with Tension 0 it is 2,
			// and a Tension of 1 flattens it to 0.
			Key.ArriveTangent = (1.f - Tension) * (Next.Value - Previous.Value) / Span;
			Key.LeaveTangent = Key.ArriveTangent;
		}
		else if (Keys[Index - 1].InterpMode == RCIM_Constant || Key.InterpMode == RCIM_Constant)
		{
			Key.ArriveTangent = 0.f;
			Key.LeaveTangent = 0.f;
		}
	}
}

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	if (Keys.IsEmpty())
	{
		return InDefaultValue;
	}
	if (InTime <= Keys[0].Time)
	{
		return Keys[0].Value;
	}
	if (InTime >= Keys.Last().Time)
	{
		return Keys.Last().Value;
	}
	int32 Next = 1;
	// Ends inside the array because the last key is later than InTime once the clamps above have
	// passed.
	while (Keys[Next].Time <= InTime)
	{
		++Next;
	}
	const FRichCurveKey& Key1 = Keys[Next - 1];
	const FRichCurveKey& Key2 = Keys[Next];
	const float Diff = Key2.Time - Key1.Time;
	if (Diff <= 0.f || Key1.InterpMode == RCIM_Constant)
	{
		return Key1.Value;
	}
	const float Alpha = (InTime - Key1.Time) / Diff;
	if (Key1.InterpMode == RCIM_Linear)
	{
		return FMath::Lerp(Key1.Value, Key2.Value, Alpha);
	}
	// The tangents are slopes per second; over the segment they move the inner control points a third of the way.
	const float P1 = Key1.Value + Key1.LeaveTangent * Diff / 3.f;
	const float P2 = Key2.Value - Key2.ArriveTangent * Diff / 3.f;
	// From (0, 0) to (3, 6) with both slopes 2, the four control values are 0, 2, 4 and 6, and
	// Alpha 0.5 gives 3.
	return BezierInterp(Key1.Value, P1, P2, Key2.Value, Alpha);
}

void FRichCurve::GetTimeRange(float& MinTime, float& MaxTime) const
{
	MinTime = Keys.IsEmpty() ? 0.f : Keys[0].Time;
	MaxTime = Keys.IsEmpty() ? 0.f : Keys.Last().Time;
}

void FRichCurve::Reset()
{
	Keys.Reset();
	KeyHandles.Reset();
}

void UCurveFloat::PostLoad()
{
	Super::PostLoad();
	FloatCurve.EnsureKeyHandles();
	FloatCurve.AutoSetTangents();
}
