#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "UObject/Object.h"
#include "QuorvaneErrorHandler.generated.h"

UENUM(BlueprintType)
enum class EErrorDisplayMode : uint8
{
	EEDM_Log UMETA(DisplayName = "Log"),
	EEDM_Warning UMETA(DisplayName = "Warning"),
	EEDM_Error UMETA(DisplayName = "Error"),
};

/** Carries one outcome of a service call to Blueprints and native listeners. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneErrorHandler : public UObject
{
	GENERATED_BODY()

public:
	static UQuorvaneErrorHandler* Create(FQuorvaneError InError);
	/** A report of success. */
	static UQuorvaneErrorHandler* CreateEmptyError();

	/** The code, and the message followed by the reply's "data" detail when there is one. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|ErrorHandler", meta = (ToolTip = "Returns the error code and the error message"))
	void GetError(int32& ErrorCode, FString& ErrorMessage);

	UFUNCTION(BlueprintPure, Category = "Quorvane|ErrorHandler", meta = (ToolTip = "Returns if the response is error or successful"))
	bool HasError() const { return Error.error; }

	UFUNCTION(BlueprintCallable, Category = "Quorvane|ErrorHandler|Printer")
	void PrintError(float DisplayTime = 4.f, EErrorDisplayMode DisplayMode = EErrorDisplayMode::EEDM_Warning, const FString& ExtraInfoError = TEXT(""));

	/** Always an Error line, whatever the display mode. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane|ErrorHandler|Printer")
	void PrintErrorOnConsoleLog(EErrorDisplayMode DisplayMode, const FString& ExtraErrorInfo = TEXT(""));

	UFUNCTION(BlueprintCallable, Category = "Quorvane|ErrorHandler|Printer")
	void PrintErrorOnScreen(float DisplayTime = 4.f, const FString& ExtraErrorInfo = TEXT(""), FLinearColor InColor = FLinearColor(1.f, 0.f, 0.f, 1.f));

	const FQuorvaneError& GetErrorRecord() const { return Error; }

private:
	FString BuildErrorText(const FString& ExtraInfo);

	FQuorvaneError Error;
};
