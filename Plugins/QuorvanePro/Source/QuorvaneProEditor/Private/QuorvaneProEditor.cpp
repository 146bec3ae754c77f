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

void FQuorvaneProEditorModule::StartupModule()
{
	SettingsSectionName = TEXT("QuorvaneSettingsSection");
	DeveloperSectionName = TEXT("QuorvaneDeveloperSection");
	UE_LOG(LogQuorvaneProEditor, Warning, TEXT("QuorvaneProEditor module has been loaded"));

	FQuorvaneEditorStyle::Initialize();
	FQuorvaneProEditorCommands::Register();

	SettingsCommandList = MakeShared<FUICommandList>();
	const FQuorvaneProEditorCommands& Commands = FQuorvaneProEditorCommands::Get();
	SettingsCommandList->MapAction(Commands.QuorvanePro_OpenProSettings, FExecuteAction::CreateRaw(this, &FQuorvaneProEditorModule::OpenProSettings));
	SettingsCommandList->MapAction(Commands.QuorvanePro_OpenProUISettings, FExecuteAction::CreateRaw(this, &FQuorvaneProEditorModule::OpenProUISettings));
	SettingsCommandList->MapAction(Commands.QuorvaneSDK_OpenSDKSettings, FExecuteAction::CreateRaw(this, &FQuorvaneProEditorModule::OpenSDKSettings));

	MenusStartupHandle = UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(this, &FQuorvaneProEditorModule::RegisterMenus));
	RegisterAssetTools();
	RegisterPropertyCustomizations();
	RegisterDetailsCategories();
	RegisterPlacementCategory();
	RegisterCollisionProfileCheck();
}

void FQuorvaneProEditorModule::ShutdownModule()
{
	UE_LOG(LogQuorvaneProEditor, Warning, TEXT("LogQuorvaneProEditor module has been unloaded"));
	FQuorvaneEditorStyle::Shutdown();
	UnregisterPlacementCategory();
	// The registrations below call back into this object or its library, so that the module can unload while the
	// editor keeps running, they all go with it.
	UToolMenus::UnRegisterStartupCallback(MenusStartupHandle);
	UToolMenus::UnregisterOwner(this);
	// The configurator assets' context menu registers itself under the module's name; its entries call this library.
	UToolMenus::UnregisterOwner(FToolMenuOwner(FName(TEXT("QuorvaneProEditor"))));
	UnregisterAssetTools();
	UnregisterPropertyCustomizations();
	UnregisterDetailsCategories();
	UnregisterCollisionProfileCheck();
	SettingsCommandList.Reset();
	FQuorvaneProEditorCommands::Unregister();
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
	MapLoadHandle = FEditorDelegates::OnMapLoad.AddLambda([this](const FString&, FCanLoadMap&) {
		// Each map load before the editor is ready arranges one more check for the moment it is.
		EditorInitializedHandles.Add(FEditorDelegates::OnEditorInitialized.AddLambda([](double) { UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile(); }));
	});
}

void FQuorvaneProEditorModule::UnregisterCollisionProfileCheck()
{
	FEditorDelegates::OnMapLoad.Remove(MapLoadHandle);
	for (const FDelegateHandle& Handle : EditorInitializedHandles)
	{
		FEditorDelegates::OnEditorInitialized.Remove(Handle);
	}
	EditorInitializedHandles.Empty();
}

IMPLEMENT_MODULE(FQuorvaneProEditorModule, QuorvaneProEditor)
