/*
 * Keeps one shared list of widget animation plays: UUserWidget::PlayAnimation appends to it
 * through RecordWidgetAnimationPlay, and callers read it by reference or empty it.
 */
#include "Animation/WidgetAnimation.h"

#include "WidgetAnimationPlays.h"

namespace
{
	TArray<HostEngine::FWidgetAnimationPlay>& Plays()
	{
		static TArray<HostEngine::FWidgetAnimationPlay> Recorded;
		return Recorded;
	}
}

const TArray<HostEngine::FWidgetAnimationPlay>& HostEngine::GetWidgetAnimationPlays()
{
	return Plays();
}

void HostEngine::ResetWidgetAnimationPlays()
{
	Plays().Empty();
}

void HostEngine::Private::RecordWidgetAnimationPlay(const FWidgetAnimationPlay& Play)
{
	Plays().Add(Play);
}
