/*
 * Moves a position along in time and passes the value of each track's curve there to the track's
 * function. TickTimeline does the stepping, looping and stopping, GetTimelineLength tells it where
 * the end is, and SetPlaybackPosition, which PlayFromStart uses too, calls the track functions.
 */
#include "Components/TimelineComponent.h"

void FTimeline::AddInterpFloat(UCurveFloat* FloatCurve, FOnTimelineFloat InterpFunc, FName PropertyName, FName TrackName)
{
	FTimelineFloatTrack& Track = InterpFloats.AddDefaulted_GetRef();
	Track.FloatCurve = FloatCurve;
	Track.InterpFunc = InterpFunc;
	Track.FloatPropertyName = PropertyName;
	Track.TrackName = TrackName;
}

float FTimeline::GetTimelineLength() const
{
	if (LengthMode == TL_TimelineLength)
	{
		return Length;
	}
	// Without a fixed length the timeline ends at the latest key of its curves; with no curves
	// that is 0.
	float LastKey = 0.f;
	for (const FTimelineFloatTrack& Track : InterpFloats)
	{
		if (Track.FloatCurve)
		{
			float MinTime = 0.f;
			float MaxTime = 0.f;
			Track.FloatCurve->GetTimeRange(MinTime, MaxTime);
			LastKey = FMath::Max(LastKey, MaxTime);
		}
	}
	return LastKey;
}

void FTimeline::PlayFromStart()
{
	SetPlaybackPosition(0.f, false);
	Play();
}

void FTimeline::SetPlaybackPosition(float NewPosition, bool bFireEvents, bool bFireUpdate)
{
	Position = NewPosition;
	// A snapshot: a track's function may add tracks.
	const TArray<FTimelineFloatTrack> Tracks = InterpFloats;
	for (const FTimelineFloatTrack& Track : Tracks)
	{
		if (Track.FloatCurve)
		{
			Track.InterpFunc.ExecuteIfBound(Track.FloatCurve->GetFloatValue(Position));
		}
	}
}

void FTimeline::TickTimeline(float DeltaTime)
{
	if (!bPlaying)
	{
		return;
	}
	const float End = GetTimelineLength();
	float NewPosition = Position + DeltaTime * PlayRate;
	bool bFinished = false;
	if (NewPosition > End)
	{
		if (bLooping && End > 0.f)
		{
			// The end is played, then the position wraps round.
			SetPlaybackPosition(End, true);
			// With End 2, a position of 1.9 and a step of 0.3 reach 2.2: the tracks are played at
			// 2, then at 0.2.
			NewPosition = FMath::Fmod(NewPosition, End);
		}
		else
		{
			NewPosition = End;
			// Stopped before the callbacks run, so that one which starts the timeline again is not
			// undone.
			Stop();
			bFinished = true;
		}
	}
	SetPlaybackPosition(NewPosition, true);
	if (bFinished)
	{
		TimelineFinishedFunc.ExecuteIfBound();
	}
}
