#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/**
 * The media part of the session, on the running engine: downloads the images and the brochure through the SDK's
 * file cache, renders the brochure's pages and writes each to <OutputDir>/brochure-page-<n>.png, prints the cache
 * folder, then runs again to show that the second pass is served from the cache without a request. The images and
 * the brochure are those the project stage handed on.
 * False with a message in OutError when the project has no brochure, a download fails or the second pass reaches the network.
 */
bool RunMediaStage(FHostStageContext& Context, FString& OutError);
