#pragma once

#include "CoreMinimal.h"
#include "EditorUtilityWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "QrvEWLoginUser.generated.h"

class UCheckBox;
class UEditableText;
class UQrvButton;
class UQuorvaneUser;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FLoginResult, bool, bSuccess, FLoginInfo, LoginInfo);

/**
 * The developer's sign-in form: e-mail, masked password and remember-me, pre-filled from the developer's saved
 * record, signing in through the SDK's developer user.
 */
UCLASS(Abstract, config = Editor)
class QUORVANEPROEDITOR_API UQrvEWLoginUser : public UEditorUtilityWidget
{
	GENERATED_BODY()

public:
	/** The result of each sign-in, with the new login information (the previous one after a failure). */
	UPROPERTY(BlueprintAssignable)
	FLoginResult OnLoginResult;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LoginUser", meta = (BindWidget))
	TObjectPtr<UEditableText> UserName;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LoginUser", meta = (BindWidget))
	TObjectPtr<UEditableText> UserPassword;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LoginUser", meta = (BindWidget))
	TObjectPtr<UQrvButton> SummitButton;

	/** The content's own remember-me box; the form neither reads nor binds it. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LoginUser", meta = (BindWidgetOptional))
	TObjectPtr<UCheckBox> RememberUserCheckBox;

	UFUNCTION()
	void ReceivedClickSummit(FName ButtonID);

	UFUNCTION()
	void Received_LoginResult(bool bSuccessful, FLoginInfo UserLogInfo);

	UFUNCTION(BlueprintCallable, Category = "LoginUser")
	void SetRememberMeOption(bool InChecked);

	bool GetRememberMeOption() const { return bRememberMe; }

	UFUNCTION(BlueprintImplementableEvent, Category = "LoginUser")
	void OnLoginInProcess(bool bInProgress);

	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "LoginUser")
	void OnLoginResultReceived(bool bSuccessful);

	/** The remembered remember-me flag, after the pre-fill of a saved record. */
	UFUNCTION(BlueprintImplementableEvent, Category = "LoginUser")
	void OnRememberMeOption(bool InChecked);

protected:
	virtual void NativeConstruct() override;

	void LoadUserDataSaved();

private:
	/** Lets go of the user whose sign-in event the form listens to, if any. */
	void UnbindLoginResult();

	bool bRememberMe = false;
	/** The user the form listens to while a sign-in is on its way: the one it bound, whichever user is current later. */
	TWeakObjectPtr<UQuorvaneUser> LoginResultSource;
	bool bLoginInFlight = false;
};
