/*
 * Brings the editor module up and down by walking one table of register and unregister pairs,
 * forwards at startup and backwards at shutdown. Commands and menus call back into the module
 * object through raw pointers, so the command list and handles kept here have to be released
 * before that object dies. The settings commands end in one helper that opens a Project Settings
 * page, and a map load hook schedules the collision profile check for when the editor is
 * initialized.
 */
#include "QuorvaneProEditor.h"

#include "Editor.h"
#include "Framework/Commands/UICommandList.h"
#include "ISettingsModule.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditorCommands.h"
#include "QuorvaneProEditorLog.h"
#include "ToolMenus.h"

DEFINE_LOG_CATEGORY(LogQuorvaneProEditor);

namespace
{
	void ShowPluginSettings(const TCHAR* SectionName)
	{
		// Project Settings may be gone (the editor is shutting down); then there is no page to open.
		ISettingsModule* SettingsModule = FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings"));
		if (!SettingsModule)
		{
			UE_LOG(LogQuorvaneProEditor, Warning, TEXT("Project Settings are not available; %s is not shown."), SectionName);
			return;
		}
		SettingsModule->ShowViewer(TEXT("Project"), TEXT("Plugins"), SectionName);
	}
}

// The order matters: the menus use the style and the commands, so both are set up first, and the
// reverse walk at shutdown removes the menus before the things they refer to. A new registration
// needs both of its halves here.
const FQuorvaneProEditorModule::FRegistration FQuorvaneProEditorModule::Registrations[] = {
	{&FQuorvaneProEditorModule::RegisterStyle, &FQuorvaneProEditorModule::UnregisterStyle},
	{&FQuorvaneProEditorModule::RegisterCommands, &FQuorvaneProEditorModule::UnregisterCommands},
	{&FQuorvaneProEditorModule::RegisterToolMenus, &FQuorvaneProEditorModule::UnregisterToolMenus},
	{&FQuorvaneProEditorModule::RegisterAssetTools, &FQuorvaneProEditorModule::UnregisterAssetTools},
	{&FQuorvaneProEditorModule::RegisterPropertyCustomizations, &FQuorvaneProEditorModule::UnregisterPropertyCustomizations},
	{&FQuorvaneProEditorModule::RegisterDetailsCategories, &FQuorvaneProEditorModule::UnregisterDetailsCategories},
	{&FQuorvaneProEditorModule::RegisterPlacementCategory, &FQuorvaneProEditorModule::UnregisterPlacementCategory},
	{&FQuorvaneProEditorModule::RegisterCollisionProfileCheck, &FQuorvaneProEditorModule::UnregisterCollisionProfileCheck},
};

void FQuorvaneProEditorModule::StartupModule()
{
	// Set before the loop, because the toolbar menu uses both names for its sections and can be
	// built once the registrations have run.
	SettingsSectionName = TEXT("QuorvaneSettingsSection");
	DeveloperSectionName = TEXT("QuorvaneDeveloperSection");
	UE_LOG(LogQuorvaneProEditor, Warning, TEXT("QuorvaneProEditor module has been loaded"));
	for (const FRegistration& Registration : Registrations)
	{
		(this->*Registration.Register)();
	}
}

void FQuorvaneProEditorModule::ShutdownModule()
{
	UE_LOG(LogQuorvaneProEditor, Warning, TEXT("LogQuorvaneProEditor module has been unloaded"));
	// Everything goes with the module, so that it can unload while the editor keeps running: several registrations
	// call back into this object or its library.
	for (int32 Index = UE_ARRAY_COUNT(Registrations) - 1; Index >= 0; --Index)
	{
		(this->*Registrations[Index].Unregister)();
	}
}

void FQuorvaneProEditorModule::RegisterStyle()
{
	FQuorvaneEditorStyle::Initialize();
}

void FQuorvaneProEditorModule::UnregisterStyle()
{
	FQuorvaneEditorStyle::Shutdown();
}

void FQuorvaneProEditorModule::RegisterCommands()
{
	// Register creates the singleton that Get returns below, so it has to run first.
	FQuorvaneProEditorCommands::Register();
	SettingsCommandList = MakeShared<FUICommandList>();
	const FQuorvaneProEditorCommands& Commands = FQuorvaneProEditorCommands::Get();
	// CreateRaw does not keep this module alive; UnregisterCommands drops the list while the
	// object still exists.
	SettingsCommandList->MapAction(Commands.QuorvanePro_OpenProSettings, FExecuteAction::CreateRaw(this, &FQuorvaneProEditorModule::OpenProSettings));
	SettingsCommandList->MapAction(Commands.QuorvanePro_OpenProUISettings, FExecuteAction::CreateRaw(this, &FQuorvaneProEditorModule::OpenProUISettings));
	SettingsCommandList->MapAction(Commands.QuorvaneSDK_OpenSDKSettings, FExecuteAction::CreateRaw(this, &FQuorvaneProEditorModule::OpenSDKSettings));
}

void FQuorvaneProEditorModule::UnregisterCommands()
{
	SettingsCommandList.Reset();
	FQuorvaneProEditorCommands::Unregister();
}

void FQuorvaneProEditorModule::RegisterToolMenus()
{
	// RegisterMenus runs when ToolMenus is ready, which can be later than module startup. The
	// handle lets shutdown withdraw the callback.
	MenusStartupHandle = UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(this, &FQuorvaneProEditorModule::RegisterMenus));
}

void FQuorvaneProEditorModule::UnregisterToolMenus()
{
	UToolMenus::UnRegisterStartupCallback(MenusStartupHandle);
	// Matches the owner scope opened in RegisterMenus, so one call removes what was added there.
	UToolMenus::UnregisterOwner(this);
	// The configurator assets' context menu registers itself under the module's name; its entries call this library.
	UToolMenus::UnregisterOwner(FToolMenuOwner(FName(TEXT("QuorvaneProEditor"))));
}

void FQuorvaneProEditorModule::OpenProSettings()
{
	ShowPluginSettings(TEXT("QuorvaneProSettings"));
}

void FQuorvaneProEditorModule::OpenProUISettings()
{
	ShowPluginSettings(TEXT("QuorvaneProUISettings"));
}

void FQuorvaneProEditorModule::OpenSDKSettings()
{
	ShowPluginSettings(TEXT("QuorvaneSDKSettings"));
}

void FQuorvaneProEditorModule::RegisterCollisionProfileCheck()
{
	// The inner handles need an array because one is added per load: 2 map loads before
	// initialization leave 2 handles and run the check twice.
	MapLoadHandle = FEditorDelegates::OnMapLoad.AddLambda([this](const FString&, FCanLoadMap&) {
		// Each map load before the editor is ready arranges one more check for the moment it is.
		EditorInitializedHandles.Add(FEditorDelegates::OnEditorInitialized.AddLambda([](double) { UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile(); }));
	});
}

void FQuorvaneProEditorModule::UnregisterCollisionProfileCheck()
{
	// The hook's lambda captures this module and would write into a destroyed object if it stayed
	// registered.
	FEditorDelegates::OnMapLoad.Remove(MapLoadHandle);
	for (const FDelegateHandle& Handle : EditorInitializedHandles)
	{
		FEditorDelegates::OnEditorInitialized.Remove(Handle);
	}
	EditorInitializedHandles.Empty();
}

IMPLEMENT_MODULE(FQuorvaneProEditorModule, QuorvaneProEditor)
