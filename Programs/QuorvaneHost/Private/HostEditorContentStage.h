#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The developer's editor work on the loaded project: the project's first configurator turned into a data asset
 * (through the save-asset dialog, answered with its proposal), its level variant sets, the level variant actor of the
 * sample level opened in the editor, and the project's units handed to the level's unit volumes. Prints what each
 * step made, the notifications and the unsaved packages; with --save-to, writes those packages into that folder
 * (one file per package, at its package path) and leaves the project's own files as they are. False with the reason
 * when a step made nothing or a request it made failed.
 */
bool RunEditorContentStage(FHostStageContext& Context, FString& OutError);
