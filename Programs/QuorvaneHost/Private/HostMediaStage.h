#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"

/**
 * The media part of the session, on the running engine: downloads the images and the brochure through the SDK's
 * file cache, renders the brochure's pages and writes each to <OutputDir>/brochure-page-<n>.png, prints the cache
 * folder, then runs again to show that the second pass is served from the cache without a request.
 * False with a message in OutError when a download fails or the second pass reaches the network.
 */
bool RunMediaStage(const TArray<FImageObjectData>& Images, const FFilesPDFData& Brochure, const FString& OutputDir, FString& OutError);
