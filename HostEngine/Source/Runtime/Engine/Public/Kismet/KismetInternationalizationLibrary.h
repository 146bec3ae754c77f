/*
 * Lets Blueprints read the current culture and language names through pure nodes, and change the
 * culture through an executed one.
 */
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetInternationalizationLibrary.generated.h"

UCLASS()
class ENGINE_API UKismetInternationalizationLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** The name of the current culture, such as "en". */
	UFUNCTION(BlueprintPure, Category = "Utilities|Internationalization")
	static FString GetCurrentCulture();

	/* A call that leaves out SaveToConfig does not ask for the choice to be stored. */
	UFUNCTION(BlueprintCallable, Category = "Utilities|Internationalization")
	static bool SetCurrentCulture(const FString& Culture, const bool SaveToConfig = false);

	UFUNCTION(BlueprintPure, Category = "Utilities|Internationalization")
	static FString GetCurrentLanguage();
};
