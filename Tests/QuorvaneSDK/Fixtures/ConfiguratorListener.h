#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "UObject/Object.h"
#include "ConfiguratorListener.generated.h"

/** Receives the configurator requests' Blueprint delegates and writes one line per call into a shared log. */
UCLASS()
class UConfiguratorListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnResult(UQuorvaneConfiguratorHandler* ResultData, UQuorvaneErrorHandler* Error) { Write(TEXT("blueprint"), ResultData, Error); }

	UFUNCTION()
	void OnSaveResult(UQuorvaneErrorHandler* Error) { Write(TEXT("blueprint save"), nullptr, Error); }

	/** "<who> result=<0|1> error=<0|1>": whether each pointer was set. */
	static FString Line(const TCHAR* Who, const UObject* ResultData, const UObject* Error)
	{
		return FString::Printf(TEXT("%s result=%d error=%d"), Who, ResultData != nullptr ? 1 : 0, Error != nullptr ? 1 : 0);
	}

	TArray<FString>* Log = nullptr;

private:
	void Write(const TCHAR* Who, const UObject* ResultData, const UObject* Error)
	{
		if (Log)
		{
			Log->Add(Line(Who, ResultData, Error));
		}
	}
};
