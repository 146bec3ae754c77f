/*
 * Drives the SDK's developer panel in the headless editor by raising the widget events a person's
 * clicks and typing would raise, and reads the results back from the widgets and the recorded
 * Blueprint events. The steps build on each other: the sub-panels are found, the sign-in activates
 * them, the selector fills, choosing a project starts its load, and then the list can be browsed
 * and the panel painted. Marks taken before an action let the wait after it cover the requests
 * that action causes. The first failing step ends the stage.
 */
#include "HostDeveloperPanelStage.h"
#include "HostStageContext.h"

#include "Components/ComboBoxString.h"
#include "Components/EditableText.h"
#include "Components/ListView.h"
#include "Components/TextBlock.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EditorAssetLibrary.h"
#include "EditorPanels/ListDisplayerItemBase.h"
#include "EditorPanels/QrvEWDevInfo.h"
#include "EditorPanels/QrvEWListDisplayer.h"
#include "EditorPanels/QrvEWLoginUser.h"
#include "EditorPanels/QrvEWProjectSelector.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "HostConsole.h"
#include "HostEngineBlueprintEvents.h"
#include "HostEngineWidgetSnapshot.h"
#include "HostServiceRequests.h"
#include "HostSettingsOverrides.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneProEditor.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvEditableText.h"
#include "Widgets/QrvText.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	const TCHAR* const DeveloperPanelPath = TEXT("/QuorvanePro/EditorHelpers/DeveloperPanel/QuorvaneDeveloperPanel.QuorvaneDeveloperPanel");
	const FIntPoint PanelSize(640, 420);

	/** Whether Object raised the Blueprint event since the records were last cleared. */
	bool Raised(const UObject* Object, const TCHAR* Event)
	{
		// The records hold object paths, so the match is by full path; the event name is compared
		// as an FName, which ignores case.
		const FString Path = Object->GetPathName();
		for (const HostEngine::FRecordedBlueprintEvent& Recorded : HostEngine::GetRecordedBlueprintEvents())
		{
			if (Recorded.ObjectPath == Path && Recorded.EventName == FName(Event))
			{
				return true;
			}
		}
		return false;
	}

	// Walks through all the records without stopping, so the latest matching event wins: after a
	// "false" and then a "true" the result is "true". Empty when the event was not recorded for
	// Object.
	FString LastArgument(const UObject* Object, const TCHAR* Event, const TCHAR* Argument)
	{
		const FString Path = Object->GetPathName();
		FString Value;
		for (const HostEngine::FRecordedBlueprintEvent& Recorded : HostEngine::GetRecordedBlueprintEvents())
		{
			if (Recorded.ObjectPath == Path && Recorded.EventName == FName(Event))
			{
				Value = Recorded.GetArgument(FName(Argument));
			}
		}
		return Value;
	}

	// The heading gives the full count, but at most six rows follow: a list of 9 prints six rows
	// and then "... and 3 more".
	void PrintList(const UQrvEWListDisplayer& Displayer, const TCHAR* Heading)
	{
		const TArray<UObject*> Items = Displayer.ItemList->GetListItems();
		PrintLine(FString::Printf(TEXT("%s (%d):"), Heading, Items.Num()));
		constexpr int32 Shown = 6;
		for (int32 Index = 0; Index < Items.Num() && Index < Shown; ++Index)
		{
			const UListDisplayerItemBase* Item = Cast<UListDisplayerItemBase>(Items[Index]);
			// A negative UnitID stands for an item without a volume and prints none; 0 is printed
			// as a volume.
			PrintLine(FString::Printf(TEXT("  %s  %s%s"), *Escaped(Item->Keycode), *Escaped(Item->DisplayName),
				Item->UnitID >= 0 ? *FString::Printf(TEXT("  (volume %d)"), Item->UnitID) : TEXT("")));
		}
		if (Items.Num() > Shown)
		{
			PrintLine(FString::Printf(TEXT("  ... and %d more"), Items.Num() - Shown));
		}
	}

	/** The project's DefaultQuorvane.ini with the key's value masked. */
	void PrintSettingsFile(const FString& ExpectedKey)
	{
		const FString File = GetDefault<UQuorvaneSDKSettings>()->GetDefaultConfigFilename();
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *File))
		{
			PrintLine(FString::Printf(TEXT("%s: not written"), *FPaths::GetCleanFilename(File)));
			return;
		}
		PrintLine(FString::Printf(TEXT("%s:"), *FPaths::GetCleanFilename(File)));
		TArray<FString> Lines;
		// Blank lines are kept, so the printout has the layout of the file.
		Text.ParseIntoArrayLines(Lines, false);
		for (const FString& Line : Lines)
		{
			FString Key, Value;
			// Split cuts at the first "=", so a key value that contains "=" itself stays whole in
			// Value. Lines without one, such as section headers, fail the test and are printed as
			// they are.
			if (Line.Split(TEXT("="), &Key, &Value) && Key.TrimStartAndEnd() == TEXT("ProjectApiKey"))
			{
				PrintLine(FString::Printf(TEXT("  ProjectApiKey=(hidden; %s)"), Value.TrimStartAndEnd() == ExpectedKey ? TEXT("the selected project's key") : TEXT("another key")));
				continue;
			}
			PrintLine(TEXT("  ") + Escaped(Line));
		}
	}

	// A widget that is missing and one of another class both end as null here, with the same
	// message naming the widget and the expected base.
	template <typename PanelType>
	PanelType* FindPanel(UUserWidget& Panel, const TCHAR* Name, FString& OutError)
	{
		PanelType* Found = Cast<PanelType>(Panel.GetWidgetFromName(FName(Name)));
		if (!Found)
		{
			OutError = FString::Printf(TEXT("the developer panel has no %s of the %s base"), Name, *PanelType::StaticClass()->GetName());
		}
		return Found;
	}
}

bool RunDeveloperPanelStage(FHostStageContext& Context, FString& OutError)
{
	const FHostServiceRequests& Requests = *Context.Requests;
	const FHostSettingsOverrides& Overrides = Context.Overrides;
	const FString& OutputDir = Context.OutputDir;
	FString Email, Password;
	// Asked for first, so a session without developer credentials fails before the panel is
	// opened.
	if (!Context.Credentials.Find(true, Email, Password, OutError))
	{
		return false;
	}
	PrintSection(TEXT("Editor: the developer panel"));
	FQuorvaneProEditorModule::OpenDeveloperPanel();
	UEditorUtilityWidgetBlueprint* Blueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(DeveloperPanelPath));
	UEditorUtilitySubsystem* Tabs = GEditor ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>() : nullptr;
	// Opening the panel gives no result to test, so success is judged by whether the utility
	// subsystem holds a widget for the Blueprint. A missing Blueprint, editor or subsystem ends in
	// the same null.
	UEditorUtilityWidget* Panel = Blueprint && Tabs ? Tabs->FindUtilityWidgetFromBlueprint(Blueprint) : nullptr;
	if (!Panel)
	{
		OutError = TEXT("the developer panel did not open");
		return false;
	}
	PrintLine(FString::Printf(TEXT("Opened %s"), DeveloperPanelPath));
	// Each lookup runs only when the one before it succeeded, so OutError names the first missing
	// sub-panel and a non-null Displayer proves that all four were found.
	UQrvEWLoginUser* Login = FindPanel<UQrvEWLoginUser>(*Panel, TEXT("LoginForm"), OutError);
	UQrvEWDevInfo* Info = Login ? FindPanel<UQrvEWDevInfo>(*Panel, TEXT("DevInfo"), OutError) : nullptr;
	UQrvEWProjectSelector* Selector = Info ? FindPanel<UQrvEWProjectSelector>(*Panel, TEXT("ProjectSelector"), OutError) : nullptr;
	UQrvEWListDisplayer* Displayer = Selector ? FindPanel<UQrvEWListDisplayer>(*Panel, TEXT("ListDisplayer"), OutError) : nullptr;
	if (!Displayer)
	{
		return false;
	}

	// Sign in: the password goes only into the masked box. On success the panel's graph activates its sub-panels.
	HostEngine::ClearRecordedBlueprintEvents();
	// Taken before the click and used by both waits below, so the project listing that follows the
	// sign-in is covered too.
	const int32 SignInMark = Requests.Mark();
	Login->UserName->SetText(FText::FromString(Email));
	Login->UserPassword->SetText(FText::FromString(Password));
	Login->SetRememberMeOption(false);
	// Raises the button's click delegate with its own ID, which runs the form's handlers without
	// any mouse input.
	Login->SummitButton->OnClickWithID.Broadcast(Login->SummitButton->ButtonID);
	PrintLine(FString::Printf(TEXT("Sign-in as %s sent (password masked: %s)"), *Escaped(Email), Login->UserPassword->IsPassword ? TEXT("yes") : TEXT("no")));
	if (!Requests.WaitFor(SignInMark, [Login]() { return Raised(Login, TEXT("OnLoginResultReceived")); }, TEXT("the developer's sign-in"), OutError))
	{
		return false;
	}
	// The event tells that an answer came, not that it was a good one; its bSuccessful argument,
	// recorded as text, decides.
	if (LastArgument(Login, TEXT("OnLoginResultReceived"), TEXT("bSuccessful")).ToLower() != TEXT("true"))
	{
		OutError = TEXT("the developer's sign-in failed: the panel reports no success although the service answered");
		return false;
	}
	PrintLine(FString::Printf(TEXT("Signed in: %s, %s"), *Escaped(Info->DevName->GetText().ToString()), *Escaped(Info->DevEmail->GetText().ToString())));

	// The account's projects, asked for by the selector the sign-in activated; the first one is chosen. Against the local
	// service a --project folder keeps its files.
	if (!Requests.WaitFor(SignInMark, [Selector]() { return Raised(Selector, TEXT("OnRequestingUserProjectsProcess")) && !Selector->GetUserProjects().IsEmpty(); },
			TEXT("listing the developer's projects"), OutError))
	{
		return false;
	}
	PrintLine(TEXT("Projects:"));
	for (int32 Index = 0; Index < Selector->ProjectSelection->GetOptionCount(); ++Index)
	{
		PrintLine(TEXT("  ") + Escaped(Selector->ProjectSelection->GetOptionAtIndex(Index)));
	}
	const FProject First = Selector->GetUserProjects()[0];
	// Choosing the project starts its load, so the mark has to come before the choice.
	const int32 LoadMark = Requests.Mark();
	// Choosing a project saves the SDK settings, so it runs through the overrides to keep the
	// host's own values out of the project's file. The option is picked by First.name, which
	// relies on the options being labelled with project names.
	Overrides.RunSavingProjectSettings([Selector, &First]() {
		Selector->ProjectSelection->SetSelectedIndex(0);
		Selector->ProjectSelection->SelectOptionByUser(First.name);
	});
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	UQuorvaneProjectRequestManager* Manager = Developer ? Developer->GetProjectRequestManager() : nullptr;
	if (!Manager || Selector->GetSelectedProject().keycode != First.keycode)
	{
		OutError = TEXT("the chosen project did not become the developer's project");
		return false;
	}
	PrintLine(FString::Printf(TEXT("Selected: %s (%s)"), *Escaped(Selector->ProjectName->GetText().ToString()), *Escaped(Selector->ProjectKeyCode->GetText().ToString())));
	// The key is handed over for comparison; the printout tells whether it matches and not what it
	// is.
	PrintSettingsFile(First.apiKey.apiKey);

	// The project's data: the list, activated with the others, follows the manager's completion back to the unit groups.
	if (!Requests.WaitFor(LoadMark,
			[Manager, Displayer]() {
				// Leaving the request state does not by itself say that data came, so the project
				// wrapper, the list's own selection and at least one row are asked for too.
				return Manager->GetStateProcess() != EProjectManagerState::EPMS_OnRequest && Manager->GetProjectWrapper() && Displayer->IsProjectSelected()
					&& Displayer->ItemList->GetNumItems() > 0;
			},
			TEXT("loading the selected project"), OutError))
	{
		return false;
	}
	Displayer->DisplayUnitGroups();
	PrintList(*Displayer, TEXT("Unit groups"));
	UObject* FirstGroup = Displayer->ItemList->GetItemAt(0);
	// The click makes the group the target, on which the unit list, the search and the
	// configurator view below depend.
	Displayer->ItemList->ClickItem(FirstGroup);
	PrintLine(FString::Printf(TEXT("Unit group target: %s"), *Escaped(Displayer->GetUnitGroupTargetName())));
	PrintList(*Displayer, TEXT("Units"));
	const FString Search = TEXT("1");
	Displayer->SearchText->SetText(FText::FromString(Search));
	// The broadcast runs the search handler as typing would.
	Displayer->SearchText->OnTextChanged.Broadcast(FText::FromString(Search));
	PrintList(*Displayer, *FString::Printf(TEXT("Units matching \"%s\""), *Search));
	// Cleared before the view changes, so the "1" does not go on narrowing the lists that follow.
	Displayer->ClearSearchText();
	Displayer->DisplayConfiguratorFromUnitGroupTarget();
	PrintList(*Displayer, TEXT("Configurator unit groups"));
	Displayer->ModeSelector->SelectOptionByUser(UQrvEWListDisplayer::PromotionMode);
	PrintList(*Displayer, TEXT("Back to the unit groups (mode Promotion)"));

	// Painted last, so the picture shows the signed-in panel with its project loaded and the list
	// back on the unit groups.
	const FString Snapshot = FPaths::Combine(OutputDir, TEXT("editor-developer-panel.png"));
	if (!HostEngine::PaintWidgetSnapshot(Panel, PanelSize, Snapshot))
	{
		OutError = FString::Printf(TEXT("the developer panel's snapshot could not be written to %s"), *Snapshot);
		return false;
	}
	PrintLine(FString::Printf(TEXT("Developer panel (%dx%d) written to %s"), PanelSize.X, PanelSize.Y, *Snapshot));
	return true;
}
