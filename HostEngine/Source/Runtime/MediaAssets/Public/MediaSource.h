#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MediaSource.generated.h"

/** Where a media player takes its media from. */
UCLASS(Abstract, BlueprintType)
class MEDIAASSETS_API UMediaSource : public UObject
{
	GENERATED_BODY()

public:
	/** The media's URL ("file:///...", "https://..."); empty when there is none. */
	UFUNCTION(BlueprintCallable, Category = "Media|MediaSource")
	virtual FString GetUrl() const { return FString(); }

	/** Whether the source can be played as it is set up. */
	UFUNCTION(BlueprintCallable, Category = "Media|MediaSource")
	virtual bool Validate() const { return false; }
};
