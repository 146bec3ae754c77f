#pragma once

#include "CoreMinimal.h"
#include "Curves/CurveFloat.h"
#include "TimelineComponent.generated.h"

DECLARE_DYNAMIC_DELEGATE_OneParam(FOnTimelineFloat, float, Output);
DECLARE_DYNAMIC_DELEGATE(FOnTimelineEvent);

/** Where a timeline ends: at its set length, or at the last key of its curves. */
UENUM()
enum ETimelineLengthMode : int
{
	TL_TimelineLength,
	TL_LastKeyFrame,
};

/** A float curve a timeline plays, and what it tells each value to. */
USTRUCT()
struct ENGINE_API FTimelineFloatTrack
{
	GENERATED_BODY()

	UPROPERTY()
	TObjectPtr<UCurveFloat> FloatCurve;

	UPROPERTY()
	FName TrackName;

	UPROPERTY()
	FName FloatPropertyName;

	FOnTimelineFloat InterpFunc;
};

/**
 * Plays curves over time for whoever ticks it: each tick moves the position by the time scaled by the play rate,
 * and every position set hands each float track's value at that position to its function. A timeline that is not
 * looping stops at its end and then calls its finished function.
 */
USTRUCT()
struct ENGINE_API FTimeline
{
	GENERATED_BODY()

	/** Adds a track; its function receives the curve's value at each position the timeline takes. */
	void AddInterpFloat(UCurveFloat* FloatCurve, FOnTimelineFloat InterpFunc, FName PropertyName = NAME_None, FName TrackName = NAME_None);
	/** Called once each time the timeline reaches its end and stops. */
	void SetTimelineFinishedFunc(FOnTimelineEvent NewTimelineFinishedFunc) { TimelineFinishedFunc = NewTimelineFinishedFunc; }

	void SetTimelineLength(float NewLength) { Length = NewLength; }
	void SetTimelineLengthMode(ETimelineLengthMode NewLengthMode) { LengthMode = NewLengthMode; }
	/** The set length, or the time of the latest last key of the tracks' curves. */
	float GetTimelineLength() const;

	void SetLooping(bool bNewLooping) { bLooping = bNewLooping; }
	bool IsLooping() const { return bLooping; }
	void SetPlayRate(float NewRate) { PlayRate = NewRate; }
	float GetPlayRate() const { return PlayRate; }

	/** Plays on from the current position. */
	void Play() { bPlaying = true; }
	/** Goes back to the start (telling the tracks) and plays. */
	void PlayFromStart();
	void Stop() { bPlaying = false; }
	bool IsPlaying() const { return bPlaying; }

	/** Moves to NewPosition and hands each track its value there. */
	void SetPlaybackPosition(float NewPosition, bool bFireEvents, bool bFireUpdate = true);
	float GetPlaybackPosition() const { return Position; }

	/** While playing: advances by DeltaTime times the play rate, stopping (and finishing) at the end unless looping. */
	void TickTimeline(float DeltaTime);

private:
	UPROPERTY()
	TEnumAsByte<ETimelineLengthMode> LengthMode = TL_TimelineLength;

	UPROPERTY()
	float Length = 5.f;

	UPROPERTY()
	bool bLooping = false;

	UPROPERTY()
	float PlayRate = 1.f;

	UPROPERTY()
	float Position = 0.f;

	UPROPERTY()
	TArray<FTimelineFloatTrack> InterpFloats;

	bool bPlaying = false;
	FOnTimelineEvent TimelineFinishedFunc;
};
