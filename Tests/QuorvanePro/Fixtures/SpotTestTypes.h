// Listeners of the spot features' events: each call is written down with the world's time when it came.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "UObject/Object.h"
#include "SpotTestTypes.generated.h"

UCLASS()
class UTeleportEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void PreTeleported() { Add(TEXT("pre")); }
	UFUNCTION()
	void Teleported() { Add(TEXT("teleported")); }
	UFUNCTION()
	void Completed() { Add(TEXT("completed")); }

	TWeakObjectPtr<UWorld> Clock;
	TArray<FString> Events;

private:
	void Add(const TCHAR* Event)
	{
		Events.Add(Clock.IsValid() ? FString::Printf(TEXT("%s@%.2f"), Event, Clock->GetTimeSeconds()) : FString(Event));
	}
};
