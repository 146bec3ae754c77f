/*
 * Records each login result as a line of text and, after a failure, can submit the form again.
 */
#include "EditorPanelsTestTypes.h"

#include "EditorPanels/QrvEWLoginUser.h"

void UQrvLoginResultListener::ReceivedLoginResult(bool bSuccess, FLoginInfo LoginInfo)
{
	Results.Add(FString::Printf(TEXT("%s %s"), bSuccess ? TEXT("success") : TEXT("failure"), *LoginInfo.displayname));
	if (!bSuccess && RetryForm)
	{
		UQrvEWLoginUser* Form = RetryForm;
		// Cleared before the submit, so a second failure, even one reported during that call, does
		// not retry again.
		RetryForm = nullptr;
		Form->ReceivedClickSummit(NAME_None);
	}
}
