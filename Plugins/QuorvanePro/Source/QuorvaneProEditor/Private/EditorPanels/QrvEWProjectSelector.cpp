/*
 * Lets a developer user pick one of their projects and use its API key. Activation fills the combo
 * box from the user's cached projects or, if there are none, requests them; both ways lead through
 * Received_ProjectsResponse to FillOptions. A selection, by hand or by code, passes through
 * Received_SelectionChanged, which stores SelectedProject, the source for the text boxes, the
 * clipboard copy and the default key. The developer user is told of a valid choice along with
 * bForceUpdate.
 */
#include "EditorPanels/QrvEWProjectSelector.h"

#include "Components/CheckBox.h"
#include "Components/ComboBoxString.h"
#include "Components/SizeBox.h"
#include "HAL/PlatformApplicationMisc.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneProEditorLog.h"
#include "Styling/QuorvaneColorHandler.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvEditableText.h"
#include "Widgets/QrvText.h"

namespace
{
	const TCHAR* const NoSelectionOption = TEXT("No Selection");
}

void UQrvEWProjectSelector::NativePreConstruct()
{
	Super::NativePreConstruct();
	if (IsDesignTime())
	{
		if (ProjectKeyCode)
		{
			ProjectKeyCode->SetIsReadOnly(true);
		}
		if (ProjectName)
		{
			ProjectName->SetIsReadOnly(true);
		}
	}
}

void UQrvEWProjectSelector::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UQrvEWProjectSelector::NativeDestruct()
{
	Super::NativeDestruct();
}

void UQrvEWProjectSelector::NativeConstruct()
{
	Super::NativeConstruct();
	if (ProjectSelection)
	{
		ProjectSelection->OnSelectionChanged.AddUniqueDynamic(this, &UQrvEWProjectSelector::Received_SelectionChanged);
	}
	if (SetAsDefault)
	{
		SetAsDefault->OnClickWithID.AddUniqueDynamic(this, &UQrvEWProjectSelector::Received_SetAsDefaultApiKey);
	}
	if (CopyApyKey)
	{
		CopyApyKey->OnClickWithID.AddUniqueDynamic(this, &UQrvEWProjectSelector::Received_CopyApiKey);
	}
	if (ForceUpdateCheckBox)
	{
		ForceUpdateCheckBox->OnCheckStateChanged.AddUniqueDynamic(this, &UQrvEWProjectSelector::Received_ForceUpdateChange);
		// Read once here, because the event reports only later changes.
		bForceUpdate = ForceUpdateCheckBox->IsChecked();
	}
}

void UQrvEWProjectSelector::ActivateDataPanel_Implementation()
{
	Super::ActivateDataPanel_Implementation();
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	if (!Developer)
	{
		return;
	}
	const TArray<FProject> Cached = Developer->GetEditorUserProjects();
	if (Cached.IsEmpty())
	{
		RequestEditorUserProjects();
		return;
	}
	UserProjects = Cached;
	// The cached list takes the same path as an answer, which also reports the request process as
	// ended.
	Received_ProjectsResponse(true, Cached);
}

void UQrvEWProjectSelector::RequestEditorUserProjects()
{
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	if (!Developer)
	{
		return;
	}
	// Removes the subscription of an earlier request from the user it was made on; left in place,
	// one answer would fill the options twice.
	if (UQuorvaneDeveloperUser* Previous = ProjectsResponseSource.Get())
	{
		Previous->OnUserProjectsReceived.Remove(ProjectsResponseHandle);
	}
	// Bound before the request, so an answer given within the call is not missed.
	ProjectsResponseHandle = Developer->OnUserProjectsReceived.AddUObject(this, &UQrvEWProjectSelector::Received_ProjectsResponse);
	ProjectsResponseSource = Developer;
	Developer->RequestEditorUserProjects();
	OnRequestingUserProjectsProcess(true);
}

void UQrvEWProjectSelector::Received_ProjectsResponse(bool bSuccess, const TArray<FProject>& UserProjectList)
{
	// A failed answer keeps the previous projects and options but still ends the request process.
	if (bSuccess)
	{
		UserProjects = UserProjectList;
		FillOptions();
	}
	OnRequestingUserProjectsProcess(false);
}

void UQrvEWProjectSelector::FillOptions()
{
	if (!ProjectSelection)
	{
		return;
	}
	ProjectSelection->ClearOptions();
	ProjectSelection->RefreshOptions();
	// This entry has index 0, so it can be selected below when no project holds the configured
	// key; the projects start at 1, and the third one has index 3.
	ProjectSelection->AddOption(NoSelectionOption);
	for (const FProject& Project : UserProjects)
	{
		ProjectSelection->AddOption(Project.name);
	}

	// The combo opens on the project whose key the settings hold, compared without regard to case.
	// A changed selection raises Received_SelectionChanged, so the project also reaches the text
	// boxes and, if valid, the developer user.
	const FString& ConfiguredKey = GetDefault<UQuorvaneSDKSettings>()->ProjectApiKey;
	const FProject* Configured = UserProjects.FindByPredicate([&ConfiguredKey](const FProject& Project) {
		return Project.apiKey.apiKey.Equals(ConfiguredKey, ESearchCase::IgnoreCase);
	});
	if (Configured)
	{
		ProjectSelection->SetSelectedOption(Configured->name);
	}
	else
	{
		ProjectSelection->SetSelectedIndex(0);
	}
}

void UQrvEWProjectSelector::Received_SelectionChanged(FString SelectedItem, ESelectInfo::Type SelectionType)
{
	if (SelectedItem.IsEmpty())
	{
		return;
	}
	// A name that matches no project, as the No Selection entry normally does, gives a default
	// FProject, so SelectedProject no longer holds the earlier choice.
	SelectedProject = GetProjectByName(FName(*SelectedItem));
	UpdateSelectedProject();
}

// Compares without regard to case and returns a copy of the first match, so the result stays good
// when UserProjects is replaced.
FProject UQrvEWProjectSelector::GetProjectByName(FName Name)
{
	const FString Wanted = Name.ToString();
	const FProject* Found = UserProjects.FindByPredicate([&Wanted](const FProject& Project) { return Project.name.Equals(Wanted, ESearchCase::IgnoreCase); });
	return Found ? *Found : FProject();
}

FProject UQrvEWProjectSelector::GetProjectByKeyCode(FName KeyCode)
{
	const FString Wanted = KeyCode.ToString();
	const FProject* Found = UserProjects.FindByPredicate([&Wanted](const FProject& Project) { return Project.keycode.Equals(Wanted, ESearchCase::IgnoreCase); });
	return Found ? *Found : FProject();
}

// The text boxes are set before the validity test, so a choice without a project replaces the old
// text too, while the developer user is not told of it.
void UQrvEWProjectSelector::UpdateSelectedProject() const
{
	if (ProjectKeyCode)
	{
		ProjectKeyCode->SetText(FText::FromString(SelectedProject.keycode));
	}
	if (ProjectName)
	{
		ProjectName->SetText(FText::FromString(SelectedProject.name));
	}
	if (!SelectedProject.IsValidProject())
	{
		return;
	}
	if (UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false))
	{
		Developer->SetSelectedProject(SelectedProject, bForceUpdate);
	}
}

UQrvText* UQrvEWProjectSelector::MakeComboText(const FString& Item)
{
	UQrvText* Text = NewObject<UQrvText>(this);
	Text->SetFontStyleFromName(FName(TEXT("small")));
	Text->SetColorByHandler(FQuorvaneColorHandler(FName(TEXT("Secondary")), false));
	Text->SetText(FText::FromString(Item));
	return Text;
}

UWidget* UQrvEWProjectSelector::GenerateComboContentWidget(FName Item)
{
	return MakeComboText(Item.ToString());
}

UWidget* UQrvEWProjectSelector::GenerateComboItemWidget(FString Item)
{
	USizeBox* Box = NewObject<USizeBox>(this);
	Box->SetMinDesiredHeight(10.f);
	Box->AddChild(MakeComboText(Item));
	return Box;
}

void UQrvEWProjectSelector::Received_CopyApiKey(FName ButtonID)
{
	if (SelectedProject.keycode.IsEmpty())
	{
		return;
	}
	FPlatformApplicationMisc::ClipboardCopy(*SelectedProject.apiKey.apiKey);
}

void UQrvEWProjectSelector::Received_SetAsDefaultApiKey(FName ButtonID)
{
	const FString& Key = SelectedProject.apiKey.apiKey;
	// An empty key is refused, so the key in the settings is not overwritten when no project is
	// selected.
	if (Key.IsEmpty())
	{
		UE_LOG(LogQuorvaneProEditor, Error, TEXT("UQrvEWProjectSelector: Invalid ApiKey to Apply"));
		return;
	}
	// The settings write only the key line into DefaultQuorvane.ini, so the file's other lines stay as written.
	GetMutableDefault<UQuorvaneSDKSettings>()->SetProjectApiKey(Key);
	UE_LOG(LogQuorvaneProEditor, Log, TEXT("UserProjects Apikey set new"));
}

void UQrvEWProjectSelector::Received_ForceUpdateChange(bool bIsChecked)
{
	bForceUpdate = bIsChecked;
}

// Changes the flag alone: it takes effect with the next selection, and the check box is not
// touched.
void UQrvEWProjectSelector::SetUpdateInformationOnChange(bool bForce)
{
	bForceUpdate = bForce;
}
