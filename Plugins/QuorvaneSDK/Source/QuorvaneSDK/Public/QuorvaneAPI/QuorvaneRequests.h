/*
 * Each call to the service is an object here: a static CallRequest function makes it, a base-class
 * callback receives the reply or the failure, and delegates carry the outcome to listeners.
 * CreateRequest supplies the shared first steps, rooting the object and then storing its
 * parameters. Input comes from request builders, a token or a project, or is absent. Most classes
 * report twice over, through one native delegate with a success flag and through separate
 * Blueprint events for success and failure. Listeners can bind only once the CallRequest function
 * has returned the object.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "UObject/Object.h"
#include "QuorvaneRequests.generated.h"

// The handlers and builders appear below only as pointers, so forward declarations are enough, and
// code that uses their members must include their headers. FProject and FResultUnit are stored by
// value in requests, which is why the reply records header is included in full.
class UFeaturesAvailableTagsHandler;
class UQuorvaneCompanyResultHandler;
class UQuorvaneErrorHandler;
class UQuorvaneProjectDataResultHandler;
class UQuorvaneRequestCompany;
class UQuorvaneRequestUnit;
class UQuorvaneRequestUnitGroup;
class UQuorvaneRequestUser;
class UQuorvaneUnitGroupResultHandler;
class UQuorvaneUnitResultHandler;
class UQuorvaneUserFavoriteBuilder;
class UQuorvaneUserHandler;
class UQuorvaneUserProjectsResultHandler;

// One signature serves both the success and the failure event of a request, so a single listener
// function can be bound to either. Changing a parameter here changes both events and breaks
// Blueprint graphs and UFUNCTION listeners bound to them.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateOnLoginResult, UQuorvaneUserHandler*, ResultData, UQuorvaneErrorHandler*, Error);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateOnCompanyResult, UQuorvaneCompanyResultHandler*, ResultData, UQuorvaneErrorHandler*, Error);
// The project is a non-const reference, so the broadcaster must pass a variable, and a listener
// that writes to it can alter the caller's record.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FDelegateOnProjectDataResult, UQuorvaneProjectDataResultHandler*, ResultData, UQuorvaneErrorHandler*, Error, FProject&, ProjectRequested);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateOnUnitGroupResult, UQuorvaneUnitGroupResultHandler*, ResultData, UQuorvaneErrorHandler*, Error);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateOnUnitResult, UQuorvaneUnitResultHandler*, ResultData, UQuorvaneErrorHandler*, Error);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateOnUserProjectsResult, UQuorvaneUserProjectsResultHandler*, ResultData, UQuorvaneErrorHandler*, Error);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSimpleRequestSignature, UQuorvaneErrorHandler*, Error);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FDelegateFeatureTagAvailableResult, UFeaturesAvailableTagsHandler*, ResultData, UQuorvaneErrorHandler*, Error);

/** Native completion callbacks: the first argument is true when the reply was a success. */
DECLARE_DELEGATE_ThreeParams(FOnLoginResultNative, bool, UQuorvaneUserHandler*, UQuorvaneErrorHandler*);
// These are single-cast: a second binding replaces the first, and running one that is unbound
// asserts unless ExecuteIfBound is used. Having one listener is also what suits the handlers' Take
// functions, which empty the handler for whoever reads it next.
DECLARE_DELEGATE_ThreeParams(FOnCompanyResultNative, bool, UQuorvaneCompanyResultHandler*, UQuorvaneErrorHandler*);
// There is no result handler because a guest reply has no user to describe.
DECLARE_DELEGATE_TwoParams(FOnGuestResultNative, bool, UQuorvaneErrorHandler*);
DECLARE_DELEGATE_FourParams(FOnProjectDataResultNative, bool, UQuorvaneProjectDataResultHandler*, UQuorvaneErrorHandler*, FProject&);
DECLARE_DELEGATE_ThreeParams(FOnUnitResultNative, bool, UQuorvaneUnitResultHandler*, UQuorvaneErrorHandler*);
DECLARE_DELEGATE_ThreeParams(FOnUnitGroupResultNative, bool, UQuorvaneUnitGroupResultHandler*, UQuorvaneErrorHandler*);
DECLARE_DELEGATE_ThreeParams(FOnUserProjectsResultNative, bool, UQuorvaneUserProjectsResultHandler*, UQuorvaneErrorHandler*);

namespace QuorvaneRequests
{
	/** Creates a rooted request of the class holding the parameters; null when the engine cannot create it. */
	template <typename RequestType>
	RequestType* CreateRequest(UClass* Class, FPetitionParameters Parameters)
	{
		// Class must not be null and must be RequestType or a child of it. The transient package
		// as outer keeps the request from being saved with any asset.
		RequestType* Request = NewObject<RequestType>(GetTransientPackage(), Class);
		if (!Request)
		{
			return nullptr;
		}
		// Nothing else references the request while it is in flight.
		Request->AddToRoot();
		// The caller gets the pointer only on return, so no listener of its own is bound yet at
		// this point.
		Request->SetPetitionParameters(Parameters);
		// The root entry outlives this function: garbage collection spares the request until
		// RemoveFromRoot is called on it, even if the caller drops the pointer.
		return Request;
	}

	/** The message a session reply that decodes as success but holds no token fails with. */
	QUORVANESDK_API extern const TCHAR* const MissingSessionTokenMessage;
}

/** Exchanges a stored session token for the user it belongs to. */
UCLASS(NotBlueprintable)
class QUORVANESDK_API UAuthenticateToken : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	// BlueprintInternalUseOnly keeps the plain static function out of the graph's node menu; the
	// same holds for the other CallRequest functions below.
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Login", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get User Login token aunteticate"))
	static UAuthenticateToken* CallRequestAuthenticateToken(FString Token);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	// Both outcomes arrive here, so test the flag before using the handler. A lambda bound to it
	// does not track the objects it captures; they must outlive the reply.
	FOnLoginResultNative OnResultNative;

	// The handler arrives as a bare pointer. A listener that keeps it after the event must store
	// it in a UPROPERTY or another reference the garbage collector sees.
	UPROPERTY(BlueprintAssignable)
	FDelegateOnLoginResult OnLogin;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnLoginResult OnFail;
};

// Asks for the company behind a unit group: CompanyFromUnitGroup puts the unit group's keycode in
// the body, so the caller need not know the company's own keycode.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestCompany : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Real Estate Data", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get Company", ToolTip = "Provider Company Data from server"))
	static URequestCompany* CallRequestCompany(UQuorvaneRequestCompany* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	FOnCompanyResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnCompanyResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnCompanyResult OnFail;
};

// Takes no input and has no native delegate, so C++ listeners must bind a UFUNCTION to the events
// below.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestFeaturesAvailableTags : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Real Estate Data", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get Unit", ToolTip = "Provider from API"))
	static URequestFeaturesAvailableTags* CallRequestFeatureAvailableTags();

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	UPROPERTY(BlueprintAssignable)
	FDelegateFeatureTagAvailableResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateFeatureTagAvailableResult OnFail;
};

/** Opens a guest session; the reply carries only the token. */
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestGuestToken : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Login", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get User Login Guess", ToolTip = "Request a Guess token to enter the application and be able to request data to server"))
	static URequestGuestToken* CallRequestGuestUser();

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	FOnGuestResultNative OnResultNative;

	// Only an error handler is passed, with the same signature as OnFail, so which event fired
	// tells the outcome.
	UPROPERTY(BlueprintAssignable)
	FSimpleRequestSignature OnLogin;

	UPROPERTY(BlueprintAssignable)
	FSimpleRequestSignature OnFail;
};

// Logs in with the email and password held by the builder. The builder's developer flag is false
// until SetDeveloperUser changes it, and it decides which credentials travel, so set it before
// handing the builder over.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestLogin : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	/** A developer login travels without credentials; any other carries the API key alone. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Login", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get User Login", ToolTip = "Provider Login Info from server"))
	static URequestLogin* CallRequestLoginUser(UQuorvaneRequestUser* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	FOnLoginResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnLoginResult OnLogin;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnLoginResult OnFail;
};

// Each request keeps its own copy of the project it asks about. If projects A and B are requested
// together and B answers first, the listener can still tell whose data arrived.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestProjectData : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Real Estate Data", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request UserProjects Data", ToolTip = "Provide a Projects from a user token"))
	static URequestProjectData* CallRequestProjectsDataByProject(const FProject& InProject);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	// The handler keeps the unit groups' file wrappers alive. A listener that takes the record out
	// and stores it must then reference those wrappers itself. Copy the project if it is needed
	// after the callback.
	FOnProjectDataResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnProjectDataResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnProjectDataResult OnFail;

	/** The project this request was created for, handed back on success. */
	FProject ProjectRequested;
};

// Fetches units by the builder's keycodes or unit group. It is the one request here that overrides
// the reading of the reply body, as a step apart from reporting.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestUnit : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Real Estate Data", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get Unit", ToolTip = "Provider Units Data from server"))
	static URequestUnit* CallRequestUnit(UQuorvaneRequestUnit* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	FOnUnitResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnUnitResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnUnitResult OnFail;

protected:
	// The record read from the body is held in RecordRead until the outcome is reported. An unset
	// value means no whole record was read, which differs from a record that was read and lists
	// zero units.
	virtual bool ReadReplyRecord(const FString& Body, FQuorvaneError& OutError) override;

private:
	/** The record of a reply read whole, until the outcome is reported. */
	TOptional<FResultUnit> RecordRead;
};

// The builder may ask for one unit group or a list; both come back in the same handler, where
// GetUnitGroupUnique reads the first entry and GetUnitGroupList reads them all.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestUnitGroup : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Real Estate Data", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get UnitGroup", ToolTip = "Provider UnitGroup Data from server"))
	static URequestUnitGroup* CallRequestUnitGroup(UQuorvaneRequestUnitGroup* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	FOnUnitGroupResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnUnitGroupResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnUnitGroupResult OnFail;
};

// Needs no builder or project, so it can run before a project has been picked.
UCLASS(NotBlueprintable)
class QUORVANESDK_API URequestUserProjects : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Real Estate Data", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request UserProjects Data", ToolTip = "Provide all projects from user using the token"))
	static URequestUserProjects* CallRequestUserProjects();

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	// The parameters match UQuorvaneDeveloperUser::Received_UserProjects in type and order; change
	// the two together.
	FOnUserProjectsResultNative OnResultNative;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnUserProjectsResult OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FDelegateOnUserProjectsResult OnFail;
};

/** Placeholder: the favourites call has no fixed route or body yet, and its reply is not converted. */
UCLASS(NotBlueprintable)
class QUORVANESDK_API UQuorvaneUserFavoriteRequest : public UQuorvaneRequestCommonBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane | CallRequest | Configurator", meta = (BlueprintInternalUseOnly = "true", KeyWords = "Request Get Configurator"))
	static UQuorvaneUserFavoriteRequest* CallRequestUserFavorites(UQuorvaneUserFavoriteBuilder* Request);

	virtual void OnReceivedResponse(FQuorvaneError Error) override;
	virtual void OnReceivedFail(FQuorvaneError Error) override;

	// Carries no data because the reply is not converted; a listener learns only that the call
	// ended and receives the error handler.
	UPROPERTY(BlueprintAssignable)
	FSimpleRequestSignature OnSuccess;

	UPROPERTY(BlueprintAssignable)
	FSimpleRequestSignature OnFail;
};

/** Placeholder beside the favourites request. */
UCLASS()
class QUORVANESDK_API UQuorvaneUserRequest : public UObject
{
	GENERATED_BODY()
};
