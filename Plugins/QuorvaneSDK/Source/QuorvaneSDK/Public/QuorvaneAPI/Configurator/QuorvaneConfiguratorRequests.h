#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "QuorvaneConfiguratorRequests.generated.h"

class UQuorvaneErrorHandler;
class UQuorvaneRequestConfiguratorBuilder;
class UQuorvaneRequestConfiguratorSaveBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateOnConfiguratorResult, UQuorvaneConfiguratorHandler*, ResultData, UQuorvaneErrorHandler*, Error);

/** Native completion callback: the first argument is true when the reply was a success. */
DECLARE_DELEGATE_ThreeParams(FOnConfiguratorResultNative, bool, UQuorvaneConfiguratorHandler*, UQuorvaneErrorHandler*);

/** Reads a configurator reply of the shape its builder's route asks for. */
UCLASS(NotBlueprintable)
class QUORVANESDK_API UQuorvaneConfiguratorRequest : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	/** Null, and nothing sent, for a null builder. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Configurator", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get Configurator", ToolTip = "Return the Configurator"))
	static UQuorvaneConfiguratorRequest* CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	void SetConfiguratorRequestType(EConfiguratorRequestType InType) { ConfiguratorRequestType = InType; }
	EConfiguratorRequestType GetConfiguratorRequestType() const { return ConfiguratorRequestType; }

	FOnConfiguratorResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnConfiguratorResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnConfiguratorResult OnFail;

	EConfiguratorRequestType ConfiguratorRequestType = EConfiguratorRequestType::ECRT_Unit;

protected:
	/** A unit group's list alone is read whole: it carries every home the configurators apply to. */
	virtual bool ReadReplyRecord(const FString& Body, FQuorvaneError& OutError) override;

private:
	/** The list of a reply read whole, until the outcome is reported. */
	TOptional<FResultConfiguratorUnitGroup> ListRead;
};

/** Saves a unit's selected products; the reply's content is not read. */
UCLASS(NotBlueprintable)
class QUORVANESDK_API UQuorvaneConfiguratorSaveRequest : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	/** Null, and nothing sent, for a null builder. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Configurator", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get Configurator"))
	static UQuorvaneConfiguratorSaveRequest* CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	UPROPERTY(BlueprintAssignable)
	FSimpleRequestSignature OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FSimpleRequestSignature OnFail;
};
