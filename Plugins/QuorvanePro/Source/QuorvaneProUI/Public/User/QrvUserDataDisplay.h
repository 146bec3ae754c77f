#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneLoginInfo.h"
#include "QrvUserDataDisplay.generated.h"

class UImageSolver;
class UTexture2D;

/**
 * Shows who is signed in: follows the SDK's current user, keeps the login information of the last successful
 * sign-in, and fetches the user's picture at the profile size.
 */
UCLASS(Abstract, EditInlineNew, meta = (ToolTip = "User Widget to display the user data once the user is logged, or when you want to pick a specific data to display"))
class QUORVANEPROUI_API UQrvUserDataDisplay : public UUserWidget
{
	GENERATED_BODY()

public:
	DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnUserImageRequestFinished, bool, bSuccess, UObject*, Image);

	/** The login information of the last successful sign-in; true when it holds a session token. */
	UFUNCTION(BlueprintPure, Category = "QrvUserDataDisplay")
	bool GetUserData(FLoginInfo& OutUserData);

	/**
	 * Fetches the signed-in user's picture. Without one, ReceivedUserImage is called at once with (false, none);
	 * otherwise it answers once the picture is resolved. A later request replaces the delegate of an earlier one.
	 */
	UFUNCTION(BlueprintCallable, Category = "QrvUserDataDisplay")
	void GetUserImage(FOnUserImageRequestFinished ReceivedUserImage);

	/** Whether the current user holds a guest session; false without a current user. */
	UFUNCTION(BlueprintPure, Category = "QrvUserDataDisplay")
	bool IsGuestUser() const;

	/** Whether the current user holds a session token; false without a current user. */
	UFUNCTION(BlueprintPure, Category = "QrvUserDataDisplay")
	bool IsUserLogged() const;

	UFUNCTION(BlueprintImplementableEvent, Category = "QrvUserDataDisplay")
	void OnUserLogged(const FLoginInfo& UserInfo);

	UFUNCTION(BlueprintImplementableEvent, Category = "QrvUserDataDisplay")
	void OnUserLogout();

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;

	UFUNCTION()
	void Received_UserLogged(bool bSuccess, FLoginInfo LoginInfo);

	UFUNCTION()
	void Received_UserLogout();

	UFUNCTION()
	void Received_ImageUserSolver(const TArray<UTexture2D*>& Texture2Ds);

private:
	FLoginInfo LoggedUserInfo;
	FOnUserImageRequestFinished ImageRequestCallback;
	/** Solvers are not rooted: each request's solver is held here until it answers. */
	UPROPERTY()
	TArray<TObjectPtr<UImageSolver>> PendingImageSolvers;
};
