#pragma once

#include "CoreMinimal.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "HostConsole.h"
#include "UObject/Object.h"
#include "HostSpotListener.generated.h"

/** Prints what the spot subsystem and a spot's focus tell: the selection as it changes, and the end of a focus. */
UCLASS()
class UHostSpotListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void SelectionChanged(const TArray<AQrvInteractiveSpot*>& ISPSelection)
	{
		TArray<FString> Names;
		for (const AQrvInteractiveSpot* Spot : ISPSelection)
		{
			Names.Add(Spot ? Spot->GetName() : FString(TEXT("none")));
		}
		HostConsole::PrintLine(FString::Printf(TEXT("  selection: [%s]"), *FString::Join(Names, TEXT(", "))));
	}

	UFUNCTION()
	void FocusFinished()
	{
		bFocusFinished = true;
		HostConsole::PrintLine(TEXT("  the focus reached the spot"));
	}

	bool bFocusFinished = false;
};
