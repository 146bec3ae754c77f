/*
 * Signs the developer in, selects the first project and blocks until its data has loaded, then
 * leaves the signed-in user in Context.Developer for the stages after it. The project stage sets
 * that field as its last step, when the manager is ready and no failure was logged during the
 * load. The sign-out stage works from the same field and fails when it is null.
 */
#include "HostDeveloperProjectStage.h"

#include "HostConsole.h"
#include "HostDeveloperAccount.h"
#include "HostStageContext.h"
#include "HostUserStage.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"

bool RunDeveloperProjectStage(FHostStageContext& Context, FString& OutError)
{
	const FHostFailureLog& Failures = Context.Failures;
	const FHostServiceRequests& Requests = *Context.Requests;
	HostConsole::PrintSection(TEXT("Editor: the developer signs in and selects a project"));
	UQuorvaneDeveloperUser* Developer = HostDeveloperAccount::SignIn(Context, OutError);
	if (!Developer)
	{
		return false;
	}
	// Selecting the project already starts the load, so both marks come first; taken later, they
	// could miss early requests and failures.
	const int32 LoadMark = Failures.Mark();
	const int32 RequestsMark = Requests.Mark();
	if (!HostDeveloperAccount::SelectFirstProject(Context, Developer, OutError))
	{
		return false;
	}
	UQuorvaneProjectRequestManager* Manager = Developer->GetProjectRequestManager();
	if (!Manager)
	{
		OutError = TEXT("the developer has no project request manager");
		return false;
	}
	if (!Requests.WaitFor(RequestsMark, [Manager]() { return Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready; },
			TEXT("loading the selected project"), OutError))
	{
		return false;
	}
	// The load is told as done only when every part of it arrived.
	const FString Failed = Failures.DescribeSince(LoadMark);
	if (!Failed.IsEmpty())
	{
		OutError = TEXT("the selected project's data did not load: ") + Failed;
		return false;
	}
	HostConsole::PrintLine(TEXT("The project's data has loaded."));
	Context.Developer = Developer;
	return true;
}

bool RunDeveloperSignOutStage(FHostStageContext& Context, FString& OutError)
{
	if (Context.Developer == nullptr)
	{
		OutError = TEXT("no developer is signed in");
		return false;
	}
	return RunUserLogout(Context.Developer, OutError);
}
