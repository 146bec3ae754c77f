// Listeners of overlap and click events: each call is written down as "<event> <this side> <other side>".
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "OverlapTestTypes.generated.h"

// The handlers are UFUNCTIONs because dynamic delegates call their targets through reflection, and
// their parameters have to match the delegates they are bound to. They all append to Events, which
// therefore keeps the order in which the calls arrived.
UCLASS()
class UOverlapRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void ActorBegin(AActor* OverlappedActor, AActor* OtherActor) { Add(TEXT("actor begin"), OverlappedActor, OtherActor); }
	UFUNCTION()
	void ActorEnd(AActor* OverlappedActor, AActor* OtherActor) { Add(TEXT("actor end"), OverlappedActor, OtherActor); }
	UFUNCTION()
	void ComponentBegin(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
		const FHitResult& SweepResult)
	{
		// Writes the names of the two components, not of the actors that own them. Both components
		// are dereferenced, so neither may be null; the remaining arguments are ignored.
		Events.Add(FString::Printf(TEXT("component begin %s %s"), *OverlappedComponent->GetName(), *OtherComp->GetName()));
	}
	UFUNCTION()
	void ComponentEnd(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
	{
		Events.Add(FString::Printf(TEXT("component end %s %s"), *OverlappedComponent->GetName(), *OtherComp->GetName()));
	}
	// The second name here is the key, not another actor.
	UFUNCTION()
	void ActorClicked(AActor* TouchedActor, FKey ButtonPressed) { Events.Add(FString::Printf(TEXT("actor clicked %s %s"), *TouchedActor->GetName(), *ButtonPressed.ToString())); }
	UFUNCTION()
	void ComponentClicked(UPrimitiveComponent* TouchedComponent, FKey ButtonPressed) { Events.Add(FString::Printf(TEXT("component clicked %s"), *TouchedComponent->GetName())); }

	TArray<FString> Events;

private:
	// Both actors must be non-null, since their names are read without a check.
	void Add(const TCHAR* Event, const AActor* Self, const AActor* Other) { Events.Add(FString::Printf(TEXT("%s %s %s"), Event, *Self->GetName(), *Other->GetName())); }
};
