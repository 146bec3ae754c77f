/*
 * Signs the sample level's visitor in and out by handing the SDK subsystem's user to the shared
 * login and logout routines.
 */
#include "HostLevelSignInStage.h"

#include "HostConsole.h"
#include "HostStageContext.h"
#include "HostUserStage.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"

namespace
{
	UQuorvaneUser* VisitorUser()
	{
		UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
		return Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	}
}

bool RunLevelSignInStage(FHostStageContext& Context, FString& OutError)
{
	UQuorvaneUser* User = VisitorUser();
	FString Email, Password;
	HostConsole::PrintSection(TEXT("Signed-in visitor in the sample level"));
	// Taken before the login starts, so that the requests the sign-in sets off fall after the
	// mark.
	Context.LevelSignInMark = Context.Requests->Mark();
	return Context.Credentials.Find(false, Email, Password, OutError) && RunUserLogin(User, Email, Password, Context.Failures, OutError);
}

bool RunLevelSignOutStage(FHostStageContext&, FString& OutError)
{
	UQuorvaneUser* User = VisitorUser();
	if (User == nullptr)
	{
		OutError = TEXT("the SDK has no visitor user to sign out");
		return false;
	}
	return RunUserLogout(User, OutError);
}
