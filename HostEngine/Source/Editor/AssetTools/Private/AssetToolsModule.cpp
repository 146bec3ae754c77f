/*
 * Keeps the editor's registry of asset categories and type actions, finds definitions and
 * factories by reflection, and creates assets in new packages. Categories and actions must be
 * registered before they can be found, whereas reflected classes are scanned again on each
 * request. Dialog creation turns a scripted answer into a name and folder, then passes through the
 * same checks as direct creation. The module owns the single tools object, which exists from
 * StartupModule to ShutdownModule, so references obtained through Get must not outlive that span.
 */
#include "AssetToolsModule.h"

#include "AssetDefinition.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Factories/Factory.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetTools, Log, All);

namespace
{
	class FAssetTools : public IAssetTools
	{
	public:
		EAssetTypeCategories::Type RegisterAdvancedAssetCategory(FName CategoryKey, FText CategoryDisplayName) override
		{
			// A repeated key keeps its first bit and display name; the new display name is
			// dropped.
			const EAssetTypeCategories::Type Existing = FindAdvancedAssetCategory(CategoryKey);
			if (Existing != EAssetTypeCategories::None)
			{
				return Existing;
			}
			if (NextUserCategoryBit == 0)
			{
				UE_LOG(LogAssetTools, Warning, TEXT("No asset category bits left for %s."), *CategoryKey.ToString());
				return EAssetTypeCategories::None;
			}
			const EAssetTypeCategories::Type Bit = static_cast<EAssetTypeCategories::Type>(NextUserCategoryBit);
			// Bits go out in rising order: 1 << 11 first, then 1 << 12, up to 1u << 31, which
			// makes 21 in all. Zero then marks the supply as used up, and the test above refuses
			// further keys.
			NextUserCategoryBit = NextUserCategoryBit == EAssetTypeCategories::LastUser ? 0 : NextUserCategoryBit << 1;
			Categories.Add(FCategory{CategoryKey, CategoryDisplayName, Bit});
			return Bit;
		}

		EAssetTypeCategories::Type FindAdvancedAssetCategory(FName CategoryKey) const override
		{
			for (const FCategory& Category : Categories)
			{
				if (Category.Key == CategoryKey)
				{
					return Category.Bit;
				}
			}
			return EAssetTypeCategories::None;
		}

		TArray<TPair<FName, FText>> GetAllAdvancedAssetCategories() const override
		{
			TArray<TPair<FName, FText>> Result;
			for (const FCategory& Category : Categories)
			{
				Result.Add(TPair<FName, FText>(Category.Key, Category.DisplayName));
			}
			return Result;
		}

		// AddUnique compares the shared references, so registering one object twice has no effect,
		// but two objects for the same class both stay.
		void RegisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& NewActions) override { TypeActions.AddUnique(NewActions); }
		void UnregisterAssetTypeActions(const TSharedRef<IAssetTypeActions>& ActionsToRemove) override { TypeActions.Remove(ActionsToRemove); }

		void GetAssetTypeActionsList(TArray<TWeakPtr<IAssetTypeActions>>& OutAssetTypeActionsList) const override
		{
			OutAssetTypeActionsList.Reset();
			for (const TSharedRef<IAssetTypeActions>& Actions : TypeActions)
			{
				// Callers get weak pointers, so the list doesn't keep actions alive once they are
				// unregistered and must be pinned before use.
				OutAssetTypeActionsList.Add(Actions.ToSharedPtr());
			}
		}

		TWeakPtr<IAssetTypeActions> GetAssetTypeActionsForClass(const UClass* Class) const override
		{
			// The class loop is the outer one, so a match on the class itself beats one on its
			// parent, whatever the registration order. Within one class the first registered wins,
			// and a null Class yields null.
			for (const UClass* It = Class; It; It = It->GetSuperClass())
			{
				for (const TSharedRef<IAssetTypeActions>& Actions : TypeActions)
				{
					if (Actions->GetSupportedClass() == It)
					{
						return Actions.ToSharedPtr();
					}
				}
			}
			return nullptr;
		}

		const UAssetDefinition* FindAssetDefinitionForClass(const UClass* Class) const override
		{
			const TArray<const UAssetDefinition*> Definitions = GetAllAssetDefinitions();
			for (const UClass* It = Class; It; It = It->GetSuperClass())
			{
				for (const UAssetDefinition* Definition : Definitions)
				{
					// Get doesn't load the class, so a definition whose asset class isn't loaded
					// gives null here and cannot match.
					if (Definition->GetAssetClass().Get() == It)
					{
						return Definition;
					}
				}
			}
			return nullptr;
		}

		TArray<const UAssetDefinition*> GetAllAssetDefinitions() const override
		{
			TArray<const UAssetDefinition*> Definitions;
			for (UClass* Class : GetConcreteSubclasses(UAssetDefinition::StaticClass()))
			{
				// These are class default objects, shared and owned by the engine; callers must
				// not delete them.
				Definitions.Add(Class->GetDefaultObject<UAssetDefinition>());
			}
			return Definitions;
		}

		TArray<UClass*> GetNewAssetFactoryClasses() const override
		{
			TArray<UClass*> Factories;
			for (UClass* Class : GetConcreteSubclasses(UFactory::StaticClass()))
			{
				if (Class->GetDefaultObject<UFactory>()->ShouldShowInNewMenu())
				{
					Factories.Add(Class);
				}
			}
			return Factories;
		}

		void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName, FString& OutAssetName) const override
		{
			const FString Base = InBasePackageName + InSuffix;
			int32 Index = 0;
			OutPackageName = Base;
			// If "/Game/Door" and "/Game/Door_1" are both taken, the result is "/Game/Door_2".
			// Nothing is reserved, so the name is free only until someone else creates that
			// package.
			while (IsNameTaken(OutPackageName))
			{
				OutPackageName = Base + TEXT("_") + LexToString(++Index);
			}
			OutAssetName = FPackageName::GetShortName(OutPackageName);
		}

		UObject* CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName CallingContext) override
		{
			if (AssetName.IsEmpty() || (!Factory && !AssetClass))
			{
				UE_LOG(LogAssetTools, Error, TEXT("CreateAsset: an asset needs a name, and a factory or a class."));
				return nullptr;
			}
			const FString PackageName = PackagePath + TEXT("/") + AssetName;
			// Checked before anything is created, so an existing asset is never replaced.
			if (IsNameTaken(PackageName))
			{
				UE_LOG(LogAssetTools, Error, TEXT("CreateAsset: %s already exists."), *PackageName);
				return nullptr;
			}
			// An explicit class wins over the factory's own; the class is null only if the given
			// factory supports none.
			UClass* ClassToUse = AssetClass ? AssetClass : Factory->GetSupportedClass();
			if (!Factory)
			{
				Factory = FindFactoryFor(ClassToUse);
			}
			// This matters only when no factory was found: NewObject cannot instantiate an
			// abstract class, and a class object isn't made as a plain instance. With a factory,
			// the decision is left to it.
			if (!Factory && (!ClassToUse || ClassToUse->HasAnyClassFlags(CLASS_Abstract) || ClassToUse->IsChildOf(UClass::StaticClass())))
			{
				UE_LOG(LogAssetTools, Error, TEXT("CreateAsset: nothing can make an asset of %s."), ClassToUse ? *ClassToUse->GetName() : TEXT("(no class)"));
				return nullptr;
			}
			// The package comes after all the argument checks, so a refused request doesn't leave
			// an empty one in memory.
			UPackage* Package = CreatePackage(*PackageName);
			// Without a factory of its own, a class is made as a plain new object, as the editor's generic factory does.
			UObject* Asset = Factory ? Factory->FactoryCreateNew(ClassToUse, Package, FName(*AssetName), RF_Public | RF_Standalone, nullptr, nullptr, CallingContext)
									 : NewObject<UObject>(Package, ClassToUse, FName(*AssetName), RF_Public | RF_Standalone);
			if (!Asset)
			{
				UE_LOG(LogAssetTools, Warning, TEXT("CreateAsset: %s made nothing for %s."), Factory ? *Factory->GetClass()->GetName() : TEXT("NewObject"), *PackageName);
				return nullptr;
			}
			// The asset exists only in memory at this point; the dirty mark tells the editor that
			// the package needs saving.
			Package->MarkPackageDirty();
			// The registry must be told, since a new asset has no file for it to discover.
			FAssetRegistryModule::AssetCreated(Asset);
			return Asset;
		}

		UObject* CreateAssetWithDialog(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName CallingContext,
			const bool bCallConfigureProperties) override
		{
			// Recorded before the answer is examined, so the proposal can be read even after a
			// cancelled dialog.
			LastDialogProposal = PackagePath + TEXT("/") + AssetName;
			// An accepted proposal takes precedence over a scripted path.
			const FString Answer = bAcceptDialogProposal ? LastDialogProposal : MoveTemp(DialogAnswer);
			// Both answers are cleared here, so each serves one dialog and the next is cancelled
			// unless answered again.
			DialogAnswer.Empty();
			bAcceptDialogProposal = false;
			if (Answer.IsEmpty())
			{
				UE_LOG(LogAssetTools, Log, TEXT("The create-asset dialog for %s was cancelled."), *AssetName);
				return nullptr;
			}
			// An answer of "/Game/Doors/Oak" becomes the name "Oak" in the folder "/Game/Doors",
			// which may differ from what the caller proposed.
			return CreateAsset(FPackageName::GetShortName(Answer), FPackageName::GetLongPackagePath(Answer), AssetClass, Factory, CallingContext);
		}

		void SetCreateAssetDialogAnswer(const FString& PackageName) override
		{
			DialogAnswer = PackageName;
			// Withdraws an earlier acceptance, which would otherwise override this path.
			bAcceptDialogProposal = false;
		}
		void AcceptCreateAssetDialogProposal() override { bAcceptDialogProposal = true; }
		FString GetLastCreateAssetDialogProposal() const override { return LastDialogProposal; }

	private:
		struct FCategory
		{
			FName Key;
			FText DisplayName;
			EAssetTypeCategories::Type Bit;
		};

		static TArray<UClass*> GetConcreteSubclasses(UClass* Base)
		{
			TArray<UClass*> Classes;
			for (TObjectIterator<UClass> It; It; ++It)
			{
				// Leaves out the base itself and classes that are abstract, deprecated or replaced
				// by a newer version. The iterator sees loaded classes only, so results can grow
				// as modules load.
				if (*It != Base && It->IsChildOf(Base) && !It->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists))
				{
					Classes.Add(*It);
				}
			}
			return Classes;
		}

		/** A factory (its default object) that makes assets of exactly Class; null when none does. */
		static UFactory* FindFactoryFor(const UClass* Class)
		{
			for (UClass* FactoryClass : GetConcreteSubclasses(UFactory::StaticClass()))
			{
				UFactory* Factory = FactoryClass->GetDefaultObject<UFactory>();
				// The match is exact: a factory for a parent class is not used for its subclass.
				if (Factory->GetSupportedClass() == Class && Factory->CanCreateNew())
				{
					return Factory;
				}
			}
			return nullptr;
		}

		static bool IsNameTaken(const FString& PackageName)
		{
			// Looks in memory as well as on disk, because a newly created package has no file
			// until it is saved.
			return FindPackage(nullptr, *PackageName) != nullptr || FPackageName::DoesPackageExist(PackageName);
		}

		TArray<FCategory> Categories;
		// The next bit to hand out, or zero when none is left.
		uint32 NextUserCategoryBit = EAssetTypeCategories::FirstUser;
		TArray<TSharedRef<IAssetTypeActions>> TypeActions;
		FString DialogAnswer;
		bool bAcceptDialogProposal = false;
		FString LastDialogProposal;
	};

	class FAssetToolsModuleImpl : public FAssetToolsModule
	{
	public:
		void StartupModule() override { AssetTools = MakeUnique<FAssetTools>(); }
		void ShutdownModule() override { AssetTools.Reset(); }
		IAssetTools& Get() const override { return *AssetTools; }

	private:
		TUniquePtr<FAssetTools> AssetTools;
	};
}

FAssetToolsModule& FAssetToolsModule::GetModule()
{
	return FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools"));
}

// This name must match the one GetModule passes to the module manager.
IMPLEMENT_MODULE(FAssetToolsModuleImpl, AssetTools)
