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
	void RegisterMenus();
	void RegisterAssetTools();
	void RegisterPropertyCustomizations();
	void RegisterDetailsCategories();
	void RegisterPlacementCategory();
	void RegisterCollisionProfileCheck();

	void UnregisterAssetTools();
	void UnregisterPropertyCustomizations();
	void UnregisterDetailsCategories();
	void UnregisterCollisionProfileCheck();
	void UnregisterPlacementCategory();

	FName SettingsSectionName;
	FName DeveloperSectionName;
	TArray<TSharedRef<IAssetTypeActions>> CreatedAssetTypeActions;
	TSharedPtr<FUICommandList> SettingsCommandList;

	FDelegateHandle MenusStartupHandle;
	FDelegateHandle MapLoadHandle;
	TArray<FDelegateHandle> EditorInitializedHandles;
	bool bRegisteredDetailsSection = false;
};
