/*
 * Gives a widget the signed-in user's details and picture. The login info is copied into
 * LoggedUserInfo, at initialization if a session already exists and again when a successful login
 * is reported. GetUserData and GetUserImage read that copy, while IsGuestUser and IsUserLogged ask
 * the SDK's user directly.
 */
#include "User/QrvUserDataDisplay.h"

#include "Engine/Texture2D.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "User/QrvCurrentUser.h"
#include "QuorvaneCommon/Media/ImageSolver.h"

using QrvUserScreens::GetCurrentUser;

void UQrvUserDataDisplay::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UQuorvaneUser* User = GetCurrentUser();
	if (User == nullptr)
	{
		return;
	}
	User->OnUserLogged.AddDynamic(this, &UQrvUserDataDisplay::Received_UserLogged);
	User->OnUserLogout.AddDynamic(this, &UQrvUserDataDisplay::Received_UserLogout);
	// A login that finished before this widget existed sends it no event, so its info is passed on
	// here.
	if (User->HasValidToken())
	{
		LoggedUserInfo = User->GetUserLoginInfo();
		OnUserLogged(LoggedUserInfo);
	}
}

void UQrvUserDataDisplay::NativePreConstruct()
{
	Super::NativePreConstruct();
}

void UQrvUserDataDisplay::NativeConstruct()
{
	Super::NativeConstruct();
}

bool UQrvUserDataDisplay::GetUserData(FLoginInfo& OutUserData)
{
	OutUserData = LoggedUserInfo;
	// The stored token decides the result; the output is overwritten even when the result is
	// false.
	return !LoggedUserInfo.token.IsEmpty();
}

void UQrvUserDataDisplay::GetUserImage(FOnUserImageRequestFinished ReceivedUserImage)
{
	// Without a picture address the callback runs before this method returns.
	if (LoggedUserInfo.thumbnail.url.IsEmpty())
	{
		ReceivedUserImage.ExecuteIfBound(false, nullptr);
		return;
	}
	ImageRequestCallback = ReceivedUserImage;
	UImageSolver* Solver = UImageSolver::CreateImagesSolver();
	if (Solver == nullptr)
	{
		ImageRequestCallback.ExecuteIfBound(false, nullptr);
		return;
	}
	// The solver stays listed until its result arrives; the weak lambda does not run once this
	// widget is gone.
	PendingImageSolvers.Add(Solver);
	TWeakObjectPtr<UImageSolver> WeakSolver = Solver;
	Solver->RunImageSolverWithDelegate({LoggedUserInfo.thumbnail}, EImageRequestSize::EIRS_Profile,
		FOnImageSolverResolutionNative::CreateWeakLambda(this, [this, WeakSolver](const TArray<UTexture2D*>& Textures)
			{
				PendingImageSolvers.Remove(WeakSolver.Get());
				Received_ImageUserSolver(Textures);
			}));
}

bool UQrvUserDataDisplay::IsGuestUser() const
{
	const UQuorvaneUser* User = GetCurrentUser();
	return User && User->IsGuestUser();
}

bool UQrvUserDataDisplay::IsUserLogged() const
{
	const UQuorvaneUser* User = GetCurrentUser();
	return User && User->HasValidToken();
}

void UQrvUserDataDisplay::Received_UserLogged(bool bSuccess, FLoginInfo LoginInfo)
{
	if (!bSuccess)
	{
		return;
	}
	LoggedUserInfo = LoginInfo;
	OnUserLogged(LoginInfo);
}

void UQrvUserDataDisplay::Received_UserLogout()
{
	OnUserLogout();
}

void UQrvUserDataDisplay::Received_ImageUserSolver(const TArray<UTexture2D*>& Texture2Ds)
{
	// An empty result counts as failure; otherwise only the first texture is passed on.
	const bool bSuccess = !Texture2Ds.IsEmpty();
	UTexture2D* Image = bSuccess ? Texture2Ds[0] : nullptr;
	ImageRequestCallback.ExecuteIfBound(bSuccess, Image);
}
