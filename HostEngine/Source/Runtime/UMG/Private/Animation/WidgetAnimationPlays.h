/*
 * Lets UMG's own code append to the recorded animation plays.
 */
#pragma once

#include "Animation/WidgetAnimation.h"

namespace HostEngine::Private
{
	void RecordWidgetAnimationPlay(const FWidgetAnimationPlay& Play);
}
