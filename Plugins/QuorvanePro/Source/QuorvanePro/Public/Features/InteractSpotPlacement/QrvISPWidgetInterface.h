#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "QrvISPWidgetInterface.generated.h"

class AQrvInteractiveSpot;

UINTERFACE(BlueprintType, Abstract)
class UQrvISPWidgetInterface : public UInterface
{
	GENERATED_BODY()
};

/** A widget a spot shows; it receives its spot once the spot has set it up. */
class QUORVANEPRO_API IQrvISPWidgetInterface
{
	GENERATED_BODY()

public:
	/** Hands the widget the spot that shows it; call through Execute_OnISPConstruct. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "ISPWidgetInterface")
	void OnISPConstruct(AQrvInteractiveSpot* OwnSpot);

	virtual void OnISPConstruct_Implementation(AQrvInteractiveSpot* OwnSpot) {}
};
