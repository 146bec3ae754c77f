/*
 * Records requests to show assets instead of driving a visible browser, and generates the context
 * menu for a selection of assets. Both sync overloads end in one list of requests, which callers
 * read and clear through the singleton. Menus are found by a name built from the asset's class, so
 * extending a menu and opening it must go through the same naming function. The singleton exists
 * only between the module's startup and shutdown.
 */
#include "ContentBrowserModule.h"

#include "ContentBrowserMenuContexts.h"
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"
#include "UObject/StrongObjectPtr.h"

DEFINE_LOG_CATEGORY_STATIC(LogContentBrowser, Log, All);

namespace
{
	class FContentBrowserSingleton : public IContentBrowserSingleton
	{
	public:
		void SyncBrowserToAssets(const TArray<UObject*>& AssetList, bool bAllowLockedBrowsers, bool bFocusContentBrowser, const FName& InstanceName,
			bool bNewSpawnBrowser) override
		{
			// Null objects are dropped, so the recorded request can hold fewer paths than the list
			// passed in, or none.
			TArray<FAssetData> Assets;
			for (UObject* Asset : AssetList)
			{
				if (Asset)
				{
					Assets.Add(FAssetData(Asset));
				}
			}
			SyncBrowserToAssets(Assets, bAllowLockedBrowsers, bFocusContentBrowser, InstanceName, bNewSpawnBrowser);
		}

		void SyncBrowserToAssets(const TArray<FAssetData>& AssetDataList, bool bAllowLockedBrowsers, bool bFocusContentBrowser, const FName& InstanceName,
			bool bNewSpawnBrowser) override
		{
			FSyncRequest Request;
			for (const FAssetData& Asset : AssetDataList)
			{
				Request.ObjectPaths.Add(Asset.GetObjectPathString());
			}
			Request.bAllowLockedBrowsers = bAllowLockedBrowsers;
			Request.bFocusContentBrowser = bFocusContentBrowser;
			Request.InstanceName = InstanceName;
			Request.bNewSpawnBrowser = bNewSpawnBrowser;
			SyncRequests.Add(MoveTemp(Request));
		}

		const TArray<FSyncRequest>& GetSyncRequests() const override { return SyncRequests; }
		void ResetSyncRequests() override { SyncRequests.Empty(); }

		UToolMenu* OpenAssetContextMenu(const TArray<FAssetData>& SelectedAssets) override
		{
			UToolMenus* Menus = UToolMenus::Get();
			// Only the first asset decides the menu; an empty selection leaves the class null and
			// ends in the warning below.
			const UClass* Class = SelectedAssets.Num() > 0 ? SelectedAssets[0].GetClass() : nullptr;
			if (!Menus || !Class)
			{
				UE_LOG(LogContentBrowser, Warning, TEXT("No asset context menu: %s"), Menus ? TEXT("the first selected asset's class is not loaded") : TEXT("no menus"));
				return nullptr;
			}
			// Walks from the asset's class towards UObject and stops at the first registered menu.
			// If a class has no menu but its parent does, the parent's menu is generated, still
			// with the whole selection as context.
			for (; Class; Class = Class->GetSuperClass())
			{
				const FName MenuName = UE::ContentBrowser::GetAssetContextMenuName(Class);
				if (Menus->FindMenu(MenuName))
				{
					UContentBrowserAssetContextMenuContext* Context = NewObject<UContentBrowserAssetContextMenuContext>();
					Context->SelectedAssets = SelectedAssets;
					// The strong pointer keeps the context from being garbage collected after this
					// method returns; the next menu that opens replaces it.
					MenuContext.Reset(Context);
					return Menus->GenerateMenu(MenuName, FToolMenuContext(Context));
				}
			}
			return nullptr;
		}

	private:
		TArray<FSyncRequest> SyncRequests;
		TStrongObjectPtr<UContentBrowserAssetContextMenuContext> MenuContext;
	};

	class FContentBrowserModuleImpl : public FContentBrowserModule
	{
	public:
		void StartupModule() override { Singleton = MakeUnique<FContentBrowserSingleton>(); }
		void ShutdownModule() override { Singleton.Reset(); }
		// Dereferences without a test, so call it only after StartupModule and before
		// ShutdownModule.
		IContentBrowserSingleton& Get() const override { return *Singleton; }

	private:
		TUniquePtr<FContentBrowserSingleton> Singleton;
	};
}

IContentBrowserSingleton& IContentBrowserSingleton::Get()
{
	return FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser")).Get();
}

FName UE::ContentBrowser::GetAssetContextMenuName(const UClass* AssetClass)
{
	// A class whose GetName is "Texture2D" gives "ContentBrowser.AssetContextMenu.Texture2D".
	return AssetClass ? FName(*(FString(TEXT("ContentBrowser.AssetContextMenu.")) + AssetClass->GetName())) : NAME_None;
}

UToolMenu* UE::ContentBrowser::ExtendToolMenu_AssetContextMenu(const UClass* AssetClass)
{
	UToolMenus* Menus = UToolMenus::Get();
	return Menus && AssetClass ? Menus->ExtendMenu(GetAssetContextMenuName(AssetClass)) : nullptr;
}

IMPLEMENT_MODULE(FContentBrowserModuleImpl, ContentBrowser)
