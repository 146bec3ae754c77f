// Float curves (linear, constant and cubic keys, automatic tangents) and the timeline that plays them.
#include "Components/TimelineComponent.h"
#include "Curves/CurveFloat.h"
#include "EngineFixture.h"
#include "TimelineTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	using FCurveTimelineTest = FEngineFixture;

	UCurveFloat* MakeCurve(std::initializer_list<FVector2D> Keys, ERichCurveInterpMode Mode)
	{
		UCurveFloat* Curve = NewObject<UCurveFloat>();
		for (const FVector2D& Key : Keys)
		{
			const FKeyHandle Handle = Curve->FloatCurve.AddKey(static_cast<float>(Key.X), static_cast<float>(Key.Y));
			Curve->FloatCurve.SetKeyInterpMode(Handle, Mode);
		}
		return Curve;
	}
}

TEST_F(FCurveTimelineTest, CurvesEvaluateByTheirKeysModes)
{
	UCurveFloat* Linear = MakeCurve({{0, 0}, {2, 4}}, RCIM_Linear);
	UCurveFloat* Constant = MakeCurve({{0, 1}, {1, 3}}, RCIM_Constant);
	// Flat automatic tangents at both ends: 3t^2 - 2t^3 over [0, 1].
	UCurveFloat* Smooth = MakeCurve({{0, 0}, {1, 1}}, RCIM_Cubic);
	// The inner key's tangent is the slope from its previous to its next key: (0 - 0) / 2 = 0, so the peak is flat.
	UCurveFloat* Hill = MakeCurve({{0, 0}, {1, 1}, {2, 0}}, RCIM_Cubic);
	// Inner slope (4 - 0) / (2 - 0) = 2 per second: the segment from 0 to 1 bends below the straight line.
	UCurveFloat* Ramp = MakeCurve({{0, 0}, {1, 1}, {2, 4}}, RCIM_Cubic);
	struct FCase
	{
		const TCHAR* Name;
		UCurveFloat* Curve;
		float Time;
		float Value;
	};
	const FCase Cases[] = {
		{TEXT("linear before"), Linear, -1.f, 0.f},
		{TEXT("linear inside"), Linear, 0.5f, 1.f},
		{TEXT("linear after"), Linear, 3.f, 4.f},
		{TEXT("constant holds"), Constant, 0.99f, 1.f},
		{TEXT("constant at the key"), Constant, 1.f, 3.f},
		{TEXT("smooth quarter"), Smooth, 0.25f, 0.15625f},
		{TEXT("smooth half"), Smooth, 0.5f, 0.5f},
		{TEXT("hill rising"), Hill, 0.5f, 0.5f},
		{TEXT("hill top"), Hill, 1.f, 1.f},
		{TEXT("hill falling"), Hill, 1.5f, 0.5f},
		// Bezier 0, 0, 1 - 2/3, 1 at one half: (0 + 0 + 3 * (1/3) + 1) / 8 = 0.25.
		{TEXT("ramp first half"), Ramp, 0.5f, 0.25f},
		// Bezier 1, 1 + 2/3, 4, 4 at one half: (1 + 3 * 5/3 + 3 * 4 + 4) / 8 = 2.75.
		{TEXT("ramp second half"), Ramp, 1.5f, 2.75f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_NEAR(Case.Curve->GetFloatValue(Case.Time), Case.Value, 1e-5f);
	}
	EXPECT_EQ(Ramp->FloatCurve.GetConstRefOfKeys()[1].ArriveTangent, 2.f);
	EXPECT_EQ(NewObject<UCurveFloat>()->GetFloatValue(1.f), 0.f) << "no keys";
}

TEST_F(FCurveTimelineTest, ATimelinePlaysToItsLastKeyAndFinishesOnce)
{
	UTimelineRecorder* Recorder = NewObject<UTimelineRecorder>();
	Recorder->AddToRoot();
	FTimeline Timeline;
	FOnTimelineFloat Update;
	Update.BindUFunction(Recorder, FName(TEXT("Value")));
	FOnTimelineEvent Finished;
	Finished.BindUFunction(Recorder, FName(TEXT("Finished")));
	Timeline.AddInterpFloat(MakeCurve({{0, 0}, {2, 4}}, RCIM_Linear), Update);
	Timeline.SetTimelineFinishedFunc(Finished);
	EXPECT_EQ(Timeline.GetTimelineLength(), 5.f) << "a set length until told otherwise";
	Timeline.SetTimelineLengthMode(TL_LastKeyFrame);
	EXPECT_EQ(Timeline.GetTimelineLength(), 2.f);

	Timeline.TickTimeline(1.f);
	EXPECT_TRUE(Recorder->Values.IsEmpty()) << "not playing yet";
	Timeline.SetPlayRate(2.f);
	Timeline.PlayFromStart();
	for (int32 Tick = 0; Tick < 4; ++Tick)
	{
		Timeline.TickTimeline(0.3f);
	}
	// The start, then 0.6, 1.2 and 1.8 s of the curve, then the end: 2.4 s is snapped to 2 s, and play stops there.
	const float Expected[] = {0.f, 1.2f, 2.4f, 3.6f, 4.f};
	ASSERT_EQ(Recorder->Values.Num(), static_cast<int32>(std::size(Expected)));
	for (int32 Index = 0; Index < Recorder->Values.Num(); ++Index)
	{
		EXPECT_NEAR(Recorder->Values[Index], Expected[Index], 1e-5f) << Index;
	}
	EXPECT_EQ(Recorder->Finishes, 1);
	EXPECT_FALSE(Timeline.IsPlaying());
	EXPECT_EQ(Timeline.GetPlaybackPosition(), 2.f);
	Recorder->RemoveFromRoot();
}
