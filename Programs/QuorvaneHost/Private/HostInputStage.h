#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * Plays the host's recorded input stream (Data/SampleVisitInput.json) on the plug-in's sample level, with its Blueprint player controller: a tap, a drag, a
 * pinch, a hover over the interactive info point and a click on it. Prints each input as it is delivered and the
 * events the controller's input component, the user-activity subsystem, the controller and the info point received.
 * False with a reason when play does not start, the stream cannot be read or an expected event did not come.
 */
bool RunSampleInputStage(FHostStageContext& Context, FString& OutError);
