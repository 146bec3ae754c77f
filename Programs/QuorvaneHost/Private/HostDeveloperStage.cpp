/*
 * Runs the developer's flow from sign-in to sign-out in one call, with the project's tree loaded
 * in between. A failing step returns at once, so the sign-out is reached only after the tree has
 * loaded.
 */
#include "HostDeveloperStage.h"

#include "HostConsole.h"
#include "HostDeveloperAccount.h"
#include "HostProjectTreeStage.h"
#include "HostStageContext.h"
#include "HostUserStage.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"

bool RunDeveloperStage(FHostStageContext& Context, FString& OutError)
{
	HostConsole::PrintSection(TEXT("Developer: projects of the account"));
	UQuorvaneDeveloperUser* Developer = HostDeveloperAccount::SignIn(Context, OutError);
	if (!Developer)
	{
		return false;
	}

	// Taken before the selection, which already starts the load.
	const int32 TreeMark = Context.Failures.Mark();
	if (!HostDeveloperAccount::SelectFirstProject(Context, Developer, OutError))
	{
		return false;
	}
	return LoadProjectTree(Developer->GetProjectRequestManager(), Context.Failures, TreeMark, OutError) && RunUserLogout(Developer, OutError);
}
