/*
 * Signs the SDK's developer user in and makes the first listed project its current one, as two
 * steps that a stage calls in that order. The project step turns the SDK's asynchronous listing
 * into a blocking call with a time limit. It then starts the selection and returns without waiting
 * for the project's data, so a caller that needs the data has to wait for it.
 */
#include "HostDeveloperAccount.h"

#include "HostConsole.h"
#include "HostStageContext.h"
#include "HostUserStage.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
}

UQuorvaneDeveloperUser* HostDeveloperAccount::SignIn(FHostStageContext& Context, FString& OutError)
{
	const FHostFailureLog& Failures = Context.Failures;
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	FString Email, Password;
	if (!Developer || !Context.Credentials.Find(true, Email, Password, OutError) || !RunUserLogin(Developer, Email, Password, Failures, OutError))
	{
		// Find writes its own cause when it fails, while a missing developer user stops the chain
		// before anything has been written, so an empty text stands for that case.
		if (OutError.IsEmpty())
		{
			OutError = TEXT("the SDK has no developer user");
		}
		return nullptr;
	}
	return Developer;
}

bool HostDeveloperAccount::SelectFirstProject(FHostStageContext& Context, UQuorvaneDeveloperUser* Developer, FString& OutError)
{
	const FHostFailureLog& Failures = Context.Failures;
	const FHostSettingsOverrides& Overrides = Context.Overrides;
	struct FListing
	{
		bool bAnswered = false;
		bool bListed = false;
	};
	// Shared with the handler, so the flags stay alive as long as either side holds them.
	const TSharedRef<FListing> Listing = MakeShared<FListing>();
	// Bound before the request goes out, so an answer that arrives during the call is not missed.
	const FDelegateHandle Handle = Developer->OnUserProjectsReceived.AddLambda([Listing](bool bSuccess, const TArray<FProject>&) {
		Listing->bAnswered = true;
		Listing->bListed = bSuccess;
	});
	const int32 ListMark = Failures.Mark();
	Developer->RequestEditorUserProjects();
	const double Seconds = HostConsole::ServiceWaitSeconds();
	const bool bAnswered = HostConsole::WaitFor([Listing]() { return Listing->bAnswered; }, Seconds);
	// Removed ahead of the returns below, so a late answer after a timeout no longer runs this
	// handler and repeated selections do not pile handlers up.
	Developer->OnUserProjectsReceived.Remove(Handle);
	const TArray<FProject> Projects = Developer->GetEditorUserProjects();
	if (!bAnswered)
	{
		OutError = TEXT("the developer's project list ") + HostConsole::TimedOut(Seconds);
		return false;
	}
	if (!Listing->bListed)
	{
		OutError = TEXT("the developer's projects could not be listed: ") + Failures.DescribeSince(ListMark);
		return false;
	}
	if (Projects.Num() == 0)
	{
		OutError = TEXT("the developer's account lists no project");
		return false;
	}
	for (const FProject& Project : Projects)
	{
		PrintLine(FString::Printf(TEXT("  %-24s %s"), *Escaped(Project.keycode), *Escaped(Project.name)));
	}

	// Selecting saves the SDK settings with the project's key; the host's own settings must not ride along. The
	// selection below finds the manager already current and only starts the load.
	Overrides.RunSavingProjectSettings([Developer, &Projects]() { Developer->SetOrCreateProjectManager(Projects[0]); });
	Developer->SetSelectedProject(Projects[0], false);
	PrintLine(Overrides.ProtectsProjectConfig()
		? FString::Printf(TEXT("Selected %s for this session; the project's own settings are left as they were."), *Escaped(Projects[0].keycode))
		: FString::Printf(TEXT("Selected %s; the project's API key is now in the project settings."), *Escaped(Projects[0].keycode)));
	return true;
}
