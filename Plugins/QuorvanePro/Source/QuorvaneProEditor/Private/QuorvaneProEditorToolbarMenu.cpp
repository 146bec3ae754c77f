/*
 * Adds a combo button to the level editor's play toolbar and builds its drop-down anew each time
 * it is opened. RegisterMenus stores only a lambda that calls MakeToolbarMenuContent later, and
 * that is when the sign-in state, the commands and the plugin version are read. Settings entries
 * find their actions through the module's command list, while the other entries call static
 * functions directly. The command list therefore has to exist by the time the menu opens.
 */
#include "EditorAssetLibrary.h"
#include "Editor.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/PlatformApplicationMisc.h"
#include "HAL/PlatformProcess.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditor.h"
#include "QuorvaneProEditorCommands.h"
#include "Styling/AppStyle.h"
#include "Styling/ISlateStyle.h"
#include "ToolMenus.h"

#define LOCTEXT_NAMESPACE "FQuorvaneProEditor"

namespace
{
	// Package and object name are both part of the path, so a renamed asset needs both changed.
	const TCHAR* const ConverterToolPath =
		TEXT("/QuorvanePro/EditorHelpers/ToolsWidget/QuorvaneEditorTool_StaticMeshToUnitVolume.QuorvaneEditorTool_StaticMeshToUnitVolume");
	const TCHAR* const SupportAddress = TEXT("https://support.quorvane.com/servicedesk/customer/portal/2");

	void OpenSupportPage()
	{
		FPlatformProcess::LaunchURL(SupportAddress, nullptr, nullptr);
	}

	// Version is bound to the delegate when the menu is built, so the text copied is the one the
	// menu label shows.
	void CopyVersionToClipboard(FString Version)
	{
		FPlatformApplicationMisc::ClipboardCopy(*Version);
		FNotificationInfo Info(FText::Format(LOCTEXT("QuorvaneVersionCopied", "Quorvane version {0} copied to clipboard."), FText::FromString(Version)));
		// Needed for the notification to show an icon for the state set below.
		Info.bUseSuccessFailIcons = true;
		Info.ExpireDuration = 4.f;
		const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
		if (Item.IsValid())
		{
			Item->SetCompletionState(SNotificationItem::CS_Success);
		}
	}
}

void FQuorvaneProEditorModule::RegisterMenus()
{
	// Entries added while this object is in scope are tagged with the module as owner, which is
	// how UnregisterToolMenus finds them.
	FToolMenuOwnerScoped OwnerScoped(this);
	// ExtendMenu returns a menu even if the toolbar has not been registered yet, so this does not
	// depend on startup order.
	UToolMenu* ToolbarMenu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.LevelEditorToolBar.PlayToolBar"));
	FToolMenuSection& Section = ToolbarMenu->FindOrAddSection(TEXT("PluginTools"));
	// The lambda captures this module, so the entry has to be removed before the module is
	// destroyed. The action can stay empty because a combo button opens its content instead.
	FToolMenuEntry Entry = FToolMenuEntry::InitComboButton(TEXT("QuorvaneMenu"), FUIAction(),
		FOnGetContent::CreateLambda([this]() { return MakeToolbarMenuContent(); }), LOCTEXT("QuorvaneMenu_Label", "Quorvane"),
		LOCTEXT("QuorvaneMenu_Tooltip", "Tools for Quorvane"), FSlateIcon(FQuorvaneEditorStyle::Get().GetStyleSetName(), TEXT("Quorvane.Editor.LogoGrey")));
	Entry.StyleNameOverride = TEXT("CalloutToolbar");
	Section.AddEntry(Entry);
}

TSharedRef<SWidget> FQuorvaneProEditorModule::MakeToolbarMenuContent()
{
	// No command list is passed here; the settings section pushes one before it adds its commands.
	FMenuBuilder MenuBuilder(true, nullptr, nullptr, false, &FAppStyle::Get(), true, NAME_None, true);

	MenuBuilder.BeginSection(DeveloperSectionName, LOCTEXT("QuorvaneUserOptions", "Quorvane User Options"));
	MenuBuilder.AddWidget(MakeDeveloperStatusWidget(), FText::GetEmpty(), false, true, FText::GetEmpty());
	MenuBuilder.EndSection();

	MenuBuilder.BeginSection(DeveloperSectionName, LOCTEXT("QuorvaneTools", "Quorvane Tools"));
	MenuBuilder.AddMenuEntry(LOCTEXT("OpenConverterTool_Name", "Static Mesh to UnitVolume Converter"),
		LOCTEXT("OpenConverterTool_Tooltip", "Open the tool to convert StaticMesh to UnitVolume"),
		FSlateIcon(FAppStyle::GetAppStyleSetName(), TEXT("Icons.MakeStaticMesh")),
		FUIAction(FExecuteAction::CreateStatic(&FQuorvaneProEditorModule::OpenStaticMeshToUnitVolumeTool)));
	MenuBuilder.EndSection();

	MenuBuilder.BeginSection(SettingsSectionName, LOCTEXT("QuorvaneSettings", "Quorvane Settings"));
	// Entries made from a command take their action from the list pushed last, so this comes
	// before the loop. ToSharedRef asserts on null, which makes RegisterCommands a precondition
	// for opening the menu.
	MenuBuilder.PushCommandList(SettingsCommandList.ToSharedRef());
	const FQuorvaneProEditorCommands& Commands = FQuorvaneProEditorCommands::Get();
	const FSlateIcon SettingsIcon(FAppStyle::GetAppStyleSetName(), TEXT("Icons.Settings"));
	for (const TSharedPtr<FUICommandInfo>& Command :
		{Commands.QuorvanePro_OpenProSettings, Commands.QuorvanePro_OpenProUISettings, Commands.QuorvaneSDK_OpenSDKSettings})
	{
		// The unset text attributes keep the label and tooltip given when the command was
		// registered; only the icon is overridden.
		MenuBuilder.AddMenuEntry(Command, SettingsSectionName, TAttribute<FText>(), TAttribute<FText>(), SettingsIcon);
	}
	MenuBuilder.EndSection();

	MenuBuilder.BeginSection(SettingsSectionName, LOCTEXT("QuorvaneAbout", "About Quorvane"));
	MenuBuilder.AddMenuEntry(LOCTEXT("OpenSupportPage_Name", "Support Portal"), LOCTEXT("OpenSupportPage_Tooltip", "Go to the Quorvane Support Portal"),
		FSlateIcon(FAppStyle::GetAppStyleSetName(), TEXT("Icons.Help")), FUIAction(FExecuteAction::CreateStatic(&OpenSupportPage)));
	MenuBuilder.AddMenuEntry(LOCTEXT("OpenDocPage_Name", "Plugin Documentation"), LOCTEXT("OpenDocPage_Tooltip", "Go to the Quorvane Documentation"),
		FSlateIcon(FAppStyle::GetAppStyleSetName(), TEXT("Icons.Documentation")), FUIAction(FExecuteAction::CreateStatic(&OpenSupportPage)));
	MenuBuilder.EndSection();

	MenuBuilder.BeginSection(SettingsSectionName, LOCTEXT("QuorvaneVersion", "Quorvane Version"));
	const FString Version = UQuorvaneEditorUtilitiesLibrary::GetQuorvaneProVersion();
	// An empty version, as for a plugin that is not found, leaves the label ending after the
	// colon.
	MenuBuilder.AddMenuEntry(FText::Format(LOCTEXT("QuorvaneVersion_Label", "Quorvane Version: {0}"), FText::FromString(Version)),
		LOCTEXT("QuorvaneVersion_Tooltip", "Copy Quorvane version into Clipboard"),
		FSlateIcon(FQuorvaneEditorStyle::GetStyleSetName(), TEXT("Quorvane.Editor.LogoGrey")),
		FUIAction(FExecuteAction::CreateStatic(&CopyVersionToClipboard, Version)));
	MenuBuilder.EndSection();

	return MenuBuilder.MakeWidget();
}

// Takes the same steps as OpenDeveloperPanel, but a menu action has no reply to return, so a
// failure shows only in the log.
void FQuorvaneProEditorModule::OpenStaticMeshToUnitVolumeTool()
{
	UEditorUtilitySubsystem* EditorUtilitySubsystem = GEditor ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>() : nullptr;
	if (!EditorUtilitySubsystem)
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to get Editor Utility Subsystem."));
		return;
	}
	UEditorUtilityWidgetBlueprint* WidgetBlueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(ConverterToolPath));
	if (!WidgetBlueprint)
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to load widget blueprint."));
		return;
	}
	if (!EditorUtilitySubsystem->SpawnAndRegisterTab(WidgetBlueprint))
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to spawn and register widget tab."));
		return;
	}
	UE_LOG(LogTemp, Log, TEXT("Editor widget launched successfully."));
}

#undef LOCTEXT_NAMESPACE
