#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "QuorvaneAPI/DataModels/QuorvaneUserRecords.h"
#include "QrvUserLogin.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnLoginResult, bool, bSuccess, FLoginInfo, LoginInfo);

/**
 * The visitor's sign-in form: its Blueprint supplies the fields and buttons, and the widget turns them into a login
 * or a guest session of the SDK's current user, reports progress and the outcome, and pre-fills the form from the
 * remembered preferences (never with a password).
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQrvUserLogin : public UUserWidget
{
	GENERATED_BODY()

public:
	UQrvUserLogin(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The outcome of a request made through this widget. */
	UPROPERTY(BlueprintAssignable, Category = "LoginUser")
	FOnLoginResult OnLoginResult;

	/** Signs in with e-mail and password; OnLoginInProcess(true) follows, the result comes through OnReceivedLoginResult. Nothing without a current user. */
	UFUNCTION(BlueprintCallable, Category = "LoginUser")
	void RequestUserLogin(FString InUserName, FString InUserPassword);

	/** Opens a guest session; OnLoginInProcess(true) follows. Nothing without a current user. */
	UFUNCTION(BlueprintCallable, Category = "LoginUser")
	void RequestGuestLogin();

	/** Whether the next sign-in is remembered (e-mail and choice; the password only in the protected store). */
	UFUNCTION(BlueprintCallable, Category = "LoginUser")
	void SetRememberMeOption(bool InChecked);

	/** The remembered preferences, for pre-filling the form; the password is always empty. */
	UFUNCTION(BlueprintImplementableEvent, Category = "LoginUser")
	void OnLoadRememberOptions(const FQuorvaneUserInformation& UserInfo);

	/** True when a request was sent, false when its result came. */
	UFUNCTION(BlueprintImplementableEvent, Category = "LoginUser")
	void OnLoginInProcess(bool bInProgress);

	/** The result of a request, before OnLoginResult. */
	UFUNCTION(BlueprintImplementableEvent, Category = "LoginUser")
	void OnReceivedLoginResult(bool bSuccessful, FLoginInfo UserLogInfo);

	bool GetRememberMeOption() const { return bRememberMe; }

protected:
	virtual void NativeConstruct() override;

	UFUNCTION()
	void Received_LoginResult(bool bSuccessful, FLoginInfo UserLogInfo);

	void LoadUserDataSaved();

private:
	bool bRememberMe = false;
};
