#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneRequestCommonBase.generated.h"

class UQuorvaneJsonObject;

/**
 * Sends one call of the web service as an HTTP POST with a JSON body and reduces the reply to an error record.
 * The object stays in the root set from its creation until its outcome has been handled.
 */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestCommonBase : public UBlueprintAsyncActionBase
{
	GENERATED_BODY()

public:
	UQuorvaneRequestCommonBase();

	/** Runs first on every completion when bound. */
	FHttpRequestCompleteDelegate RequestCompleteHook;

	virtual void Activate() override;
	/** The reply was obtained and its envelope reports success. The base leaves the root set. */
	virtual void OnReceivedResponse(FQuorvaneError Error);
	/** The reply reports a failure, or the exchange failed. The base leaves the root set. */
	virtual void OnReceivedFail(FQuorvaneError Error);

	FPetitionParameters& GetPetitionParameters() { return PetitionParameters; }
	void SetPetitionParameters(const FPetitionParameters& InParameters) { PetitionParameters = InParameters; }
	void SetRequestObject(UQuorvaneJsonObject* InRequestObject) { RequestJsonObj = InRequestObject; }
	UQuorvaneJsonObject* GetResponseObject() const { return ResponseJsonObj; }
	void ResetResponseData();
	/**
	 * For a request whose maker is its only listener: the decoded reply is dropped once the outcome has been
	 * handled, instead of living on until the request is collected.
	 */
	void ReleaseResponseOnceHandled() { bReleaseResponseOnceHandled = true; }

	/** ":::: HEADERS v v v " followed by one "::::-> Name: Value" line per header, as the HTTP layer reports them. */
	static TArray<FString> GetAllHeaders(const TSharedPtr<IHttpBase, ESPMode::ThreadSafe>& HttpObject);
	/** Appends one entry to the request log when request logging is on. */
	void SaveLogRequest(const FString& Header, const FString& Content, const TArray<FString>& Lines) const;

	/**
	 * A deep copy of a JSON object as the traces and the request log show it: the value of every name that names a
	 * credential or a session (token, password, secret, API key, authorization, cookie, session) masked at every depth.
	 */
	static TSharedPtr<FJsonObject> RedactJsonObject(const TSharedPtr<FJsonObject>& Object);

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	UPROPERTY(meta = (ToolTip = "Json to be sent in the request."))
	TObjectPtr<UQuorvaneJsonObject> RequestJsonObj = nullptr;

	UPROPERTY(meta = (ToolTip = "Json saved in the response to do the parsing"))
	TObjectPtr<UQuorvaneJsonObject> ResponseJsonObj = nullptr;

	FPetitionParameters PetitionParameters;

	/**
	 * For a request whose maker is its only listener, while no trace shows the reply: a subclass may read the whole
	 * reply into its own record in one pass instead of through the decoded reply. True, with OutError filled as the
	 * decoded reply would give it, only for a reply that reports success and reads exactly as the decoded one would;
	 * otherwise the reply is decoded as usual.
	 */
	virtual bool ReadReplyRecord(const FString& Body, FQuorvaneError& OutError) { return false; }

private:
	void OnProcessRequestComplete(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bSucceeded);
	/** The outcome of an obtained reply, from its decoded envelope and its HTTP status. */
	FQuorvaneError ErrorFromReply(bool bDecoded, int32 Status) const;
	/** Ends a send refused for a missing credential in the failure path. */
	void RefuseSend(const FString& MissingCredential);

	FCriticalSection RequestCompleteHookLock;
	bool bReleaseResponseOnceHandled = false;
};
