#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Modules/ModuleInterface.h"

class FUICommandList;
class IAssetTypeActions;
class SWidget;

/** The editor module of the feature plug-in: style, commands, menus, asset types, details section and placement. */
class QUORVANEPROEDITOR_API FQuorvaneProEditorModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The settings shortcuts: Project Settings at the runtime, UI and SDK settings pages. */
	void OpenProSettings();
	void OpenProUISettings();
	void OpenSDKSettings();

	/** The drop-down of the toolbar's "Quorvane" button, built anew at each opening. */
	TSharedRef<SWidget> MakeToolbarMenuContent();
	/** The developer's sign-in status, the first row of the drop-down. */
	TSharedRef<SWidget> MakeDeveloperStatusWidget();
	/** Opens the developer panel in a tab; handled when the tab opened. */
	static FReply OpenDeveloperPanel();
	static void OpenStaticMeshToUnitVolumeTool();

	const TSharedPtr<FUICommandList>& GetSettingsCommandList() const { return SettingsCommandList; }

private:
	/**
	 * One piece of the module's wiring into the editor. Start-up registers the pieces in list order and shut-down
	 * unregisters them in reverse, so that nothing is left behind and nothing goes while a later piece still names it
	 * (the menus and the placement category name the style's icons).
	 */
	struct FRegistration
	{
		void (FQuorvaneProEditorModule::*Register)();
		void (FQuorvaneProEditorModule::*Unregister)();
	};
	static const FRegistration Registrations[];

	void RegisterStyle();
	void UnregisterStyle();
	void RegisterCommands();
	void UnregisterCommands();
	void RegisterToolMenus();
	void UnregisterToolMenus();
	void RegisterAssetTools();
	void UnregisterAssetTools();
	void RegisterPropertyCustomizations();
	void UnregisterPropertyCustomizations();
	void RegisterDetailsCategories();
	void UnregisterDetailsCategories();
	void RegisterPlacementCategory();
	void UnregisterPlacementCategory();
	void RegisterCollisionProfileCheck();
	void UnregisterCollisionProfileCheck();

	/** The toolbar's "Quorvane" button and its drop-down, once the editor's menus exist. */
	void RegisterMenus();

	FName SettingsSectionName;
	FName DeveloperSectionName;
	TArray<TSharedRef<IAssetTypeActions>> CreatedAssetTypeActions;
	TSharedPtr<FUICommandList> SettingsCommandList;

	FDelegateHandle MenusStartupHandle;
	FDelegateHandle MapLoadHandle;
	TArray<FDelegateHandle> EditorInitializedHandles;
	bool bRegisteredDetailsSection = false;
};
