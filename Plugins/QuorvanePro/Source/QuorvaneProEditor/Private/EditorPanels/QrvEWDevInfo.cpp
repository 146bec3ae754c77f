/*
 * Shows who is signed in and passes the logout and runtime-user choices on to the developer user.
 * Activating the panel copies the login data of that moment into the widgets. The user objects are
 * looked up at each call, not kept, and a missing one makes the call do nothing or return false.
 */
#include "EditorPanels/QrvEWDevInfo.h"

#include "Components/TextBlock.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvImage.h"

void UQrvEWDevInfo::NativeConstruct()
{
	Super::NativeConstruct();
	if (LogoutButton)
	{
		LogoutButton->OnClickWithID.AddUniqueDynamic(this, &UQrvEWDevInfo::ReceivedClickLogout);
	}
}

void UQrvEWDevInfo::ActivateDataPanel_Implementation()
{
	IQrvEditorPanelInterface::ActivateDataPanel_Implementation();

	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	if (!User)
	{
		return;
	}
	const FLoginInfo LoginInfo = User->GetUserLoginInfo();
	if (DevName)
	{
		DevName->SetText(FText::FromString(FString::Printf(TEXT("%s %s"), *LoginInfo.name, *LoginInfo.surname)));
	}
	if (DevEmail)
	{
		DevEmail->SetText(FText::FromString(LoginInfo.displayname));
	}
	// Without a thumbnail keycode the image already in the widget stays.
	if (DevImage && !LoginInfo.thumbnail.keycode.IsEmpty())
	{
		DevImage->SetImageFromData(LoginInfo.thumbnail, EImageRequestSize::EIRS_Profile);
		// White is the neutral tint, so the picture shows in its own colours.
		DevImage->SetColorAndOpacity(FLinearColor::White);
	}
}

void UQrvEWDevInfo::ReceivedClickLogout(FName ButtonID)
{
	if (UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true))
	{
		Developer->RequestUserLogout();
	}
}

bool UQrvEWDevInfo::GetDevUserInRuntime() const
{
	const UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	return Developer && Developer->ShouldUseAtRuntime();
}

void UQrvEWDevInfo::SetDevUserInRuntime(bool bUseInRuntime)
{
	if (UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true))
	{
		Developer->SetDevAsRuntimeUser(bUseInRuntime);
	}
}
