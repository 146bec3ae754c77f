#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "QuorvaneProUtilities.generated.h"

class UActorComponent;

UCLASS()
class QUORVANEPRO_API UQuorvaneProUtilities : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Every component of the class (or a subclass) on the actors of the context's world, in actor order and then in
	 * each actor's component order. Empty without a world or a class.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUtility", meta = (WorldContext = "WorldContext", DefaultToSelf = "WorldContext", DeterminesOutputType = "ComponentClass", DynamicOutputParam = "OutComponents"))
	static void GetAllComponentOfClass(UObject* WorldContext, TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents);
};
