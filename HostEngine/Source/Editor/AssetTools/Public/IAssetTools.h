#pragma once

#include "CoreMinimal.h"
#include "AssetTypeCategories.h"
#include "IAssetTypeActions.h"
#include "Modules/ModuleInterface.h"

class UAssetDefinition;
class UFactory;

/** The asset tools: categories and type actions of the content browser, asset definitions, and asset creation. */
class ASSETTOOLS_API IAssetTools
{
public:
	virtual ~IAssetTools() = default;

	/** The category's bit; the same bit for a key registered again; None once every bit is taken. */
	virtual EAssetTypeCategories::Type RegisterAdvancedAssetCategory(FName CategoryKey, FText CategoryDisplayName) = 0;
	virtual EAssetTypeCategories::Type FindAdvancedAssetCategory(FName CategoryKey) const = 0;
	/** The registered advanced categories: key and display name, in registration order. */
	virtual TArray<TPair<FName, FText>> GetAllAdvancedAssetCategories() const = 0;
	virtual void RegisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& NewActions) = 0;
	virtual void UnregisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& ActionsToRemove) = 0;
	virtual void GetAssetTypeActionsList(TArray<TWeakPtr<IAssetTypeActions>>& OutAssetTypeActionsList) const = 0;
	/** The actions of the nearest class in Class's hierarchy that has some. */
	virtual TWeakPtr<IAssetTypeActions> GetAssetTypeActionsForClass(const UClass* Class) const = 0;
	/** The definition of the nearest class in Class's hierarchy that has one (definitions are found through reflection). */
	virtual const UAssetDefinition* FindAssetDefinitionForClass(const UClass* Class) const = 0;
	virtual TArray<const UAssetDefinition*> GetAllAssetDefinitions() const = 0;
	/** The factory classes the editor offers, found through reflection. */
	virtual TArray<UClass*> GetNewAssetFactoryClasses() const = 0;

	/** A free package and asset name from BasePackageName plus Suffix, numbered when taken. */
	virtual void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName, FString& OutAssetName) const = 0;
	/**
	 * A new asset AssetName in the package PackagePath/AssetName made by Factory (without one, by a factory of the
	 * class, else as a new object of the class); null when the name is taken or nothing was made.
	 */
	virtual UObject* CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory,
		FName CallingContext = NAME_None) = 0;
	/**
	 * What the "save asset as" dialog does: the dialog answers with the scripted path (SetCreateAssetDialogAnswer), or
	 * is cancelled without one; the asset is then made as CreateAsset makes it.
	 */
	virtual UObject* CreateAssetWithDialog(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory,
		FName CallingContext = NAME_None, const bool bCallConfigureProperties = true) = 0;
	/** The object path ("/Game/Folder/Name") the next create-asset dialog answers with; empty cancels it. */
	virtual void SetCreateAssetDialogAnswer(const FString& PackageName) = 0;
	/** The next create-asset dialog is answered with the folder and name it proposes. */
	virtual void AcceptCreateAssetDialogProposal() = 0;
	/** The folder and name the last create-asset dialog opened with ("/Game/Folder/Name"); empty before any. */
	virtual FString GetLastCreateAssetDialogProposal() const = 0;
};

/** The module that holds the asset tools. */
class ASSETTOOLS_API FAssetToolsModule : public IModuleInterface
{
public:
	static FAssetToolsModule& GetModule();
	virtual IAssetTools& Get() const = 0;
};
