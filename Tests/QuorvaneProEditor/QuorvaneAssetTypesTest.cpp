// The asset category and type actions, the factories and the asset definitions found through reflection.
#include "ActionAsset_AssetDefinitions.h"
#include "ActionAssetFactories.h"
#include "AssetToolsModule.h"
#include "ConfiguratorDataAssetFactory.h"
#include "Logging/HostEngineLog.h"
#include "ConfiguratorDataAsset_AssetDefinition.h"
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Features/InteractSpotPlacement/QrvISPActionsBase.h"
#include "Features/UnitVolume/UnitVolumeAction.h"
#include "MapLinkerAssetFactory.h"
#include "MinimapConfigAsset.h"
#include "MinimapDataAssetFactory.h"
#include "Misc/MessageDialog.h"
#include "QuorvaneConfiguratorDataAsset.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneMapsLinkerConfig.h"
#include "QuorvaneProEditorTestFixture.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "UIStyleConfigurationAssetFactory.h"
#include "UIStyleConfiguration_AssetDefinition.h"
#include "UObject/Package.h"

namespace
{
	using FQuorvaneAssetTypesTest = FQuorvaneProEditorFixture;

	IAssetTools& GetAssetTools() { return FAssetToolsModule::GetModule().Get(); }
}

TEST_F(FQuorvaneAssetTypesTest, BothTypeActionsArePurpleInTheQuorvaneCategory)
{
	const EAssetTypeCategories::Type Category = GetAssetTools().FindAdvancedAssetCategory(TEXT("QuorvaneAsset"));
	// None has to end the test here, or the category comparison below could pass for type actions
	// that report no category either.
	ASSERT_NE(Category, EAssetTypeCategories::None);
	bool bFoundCategory = false;
	for (const TPair<FName, FText>& Each : GetAssetTools().GetAllAdvancedAssetCategories())
	{
		// Both comparisons bind before the or-assignment, so the key and the display text must
		// match in the same pair. A match in one pair is kept whatever the later pairs hold.
		bFoundCategory |= Each.Key == FName(TEXT("QuorvaneAsset")) && Each.Value.ToString() == TEXT("Quorvane Assets");
	}
	EXPECT_TRUE(bFoundCategory);
	struct FCase
	{
		UClass* Class;
		const TCHAR* Name;
	};
	const FCase Cases[] = {
		{UQuorvaneMapsLinkerConfig::StaticClass(), TEXT("Maps Linker Asset")},
		{UMinimapConfigAsset::StaticClass(), TEXT("Minimap Config Asset")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The lookup hands back a weak pointer. Pinning it keeps the type actions alive for this
		// pass and turns an unregistered class into an invalid pointer, which the next line
		// catches.
		const TSharedPtr<IAssetTypeActions> Actions = GetAssetTools().GetAssetTypeActionsForClass(Case.Class).Pin();
		ASSERT_TRUE(Actions.IsValid());
		EXPECT_EQ(Actions->GetName().ToString(), FString(Case.Name));
		// These names carry no localization namespace, unlike the asset definitions' names in the
		// last test, which are checked by namespace and key.
		EXPECT_TRUE(Actions->GetName().GetNamespace().IsEmpty());
		EXPECT_EQ(Actions->GetTypeColor(), FColor(169, 7, 228)) << "purple";
		// Compares the whole mask rather than testing one bit, so type actions that also listed
		// themselves under a second category would fail.
		EXPECT_EQ(Actions->GetCategories(), static_cast<uint32>(Category));
		EXPECT_FALSE(Actions->HasActions({}));
	}
}

TEST_F(FQuorvaneAssetTypesTest, FactoriesMakeTheirClassWithTheirFlags)
{
	struct FCase
	{
		UClass* FactoryClass;
		UClass* AssetClass;
		// Whether the factory adds RF_Transactional by itself. The creation call passes RF_Public
		// alone, so the flag can only come from the factory's side.
		bool bTransactional;
	};
	const FCase Cases[] = {
		{UConfiguratorDataAssetFactory::StaticClass(), UQuorvaneConfiguratorDataAsset::StaticClass(), true},
		{UMapLinkerAssetFactory::StaticClass(), UQuorvaneMapsLinkerConfig::StaticClass(), false},
		{UMinimapDataAssetFactory::StaticClass(), UMinimapConfigAsset::StaticClass(), false},
		{UConfiguratorItemOverrideFactory::StaticClass(), UQuorvaneConfiguratorItemOverride::StaticClass(), true},
		{UUIStyleConfigurationAssetFactory::StaticClass(), UQuorvaneUIStyleConfiguration::StaticClass(), true},
	};
	UPackage* Package = CreatePackage(TEXT("/Game/Factories"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*Case.FactoryClass->GetName());
		// Works on the class default object, so the flags read here are the ones set by the
		// factory's constructor. Nothing below may change the factory, because other tests read
		// the same object.
		UFactory* Factory = Case.FactoryClass->GetDefaultObject<UFactory>();
		EXPECT_TRUE(Factory->bCreateNew);
		EXPECT_TRUE(Factory->bEditAfterNew);
		EXPECT_EQ(Factory->GetSupportedClass(), Case.AssetClass);
		EXPECT_TRUE(GetAssetTools().GetNewAssetFactoryClasses().Contains(Case.FactoryClass));

		// All five cases share one package, and the asset class name keeps the object names apart:
		// UMinimapConfigAsset gives MinimapConfigAsset_New. Two factories for one asset class
		// would need another naming scheme here.
		UObject* Asset = Factory->FactoryCreateNew(Case.AssetClass, Package, FName(*(Case.AssetClass->GetName() + TEXT("_New"))), RF_Public, nullptr, nullptr);
		ASSERT_NE(Asset, nullptr);
		EXPECT_EQ(Asset->GetClass(), Case.AssetClass);
		EXPECT_EQ(Asset->GetOuter(), Package);
		EXPECT_TRUE(Asset->HasAnyFlags(RF_Public));
		EXPECT_EQ(Asset->HasAnyFlags(RF_Transactional), Case.bTransactional);

		// A class outside the factory's is refused, not made.
		FLogCapture Log;
		// The capture is created after the successful call above, so the single error counted on
		// the next line belongs to this refusal. A factory that returned null silently would fail
		// on the count.
		EXPECT_EQ(Factory->FactoryCreateNew(UPackage::StaticClass(), Package, TEXT("Wrong"), RF_Public, nullptr, nullptr), nullptr);
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
	}
}

TEST_F(FQuorvaneAssetTypesTest, ActionFactoriesMakeBlueprintsOfTheirOwnBaseClass)
{
	struct FCase
	{
		UClass* FactoryClass;
		UClass* ParentClass;
	};
	const FCase Cases[] = {
		{UISPActionBaseFactory::StaticClass(), UQrvISPActionsBase::StaticClass()},
		{UUnitVolumeActionFactory::StaticClass(), UUnitVolumeAction::StaticClass()},
	};
	UPackage* Package = CreatePackage(TEXT("/Game/Actions"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*Case.FactoryClass->GetName());
		UFactory* Factory = Case.FactoryClass->GetDefaultObject<UFactory>();
		EXPECT_TRUE(Factory->bCreateNew);
		EXPECT_TRUE(Factory->bEditAfterNew);
		EXPECT_EQ(Factory->GetSupportedClass(), Case.ParentClass);
		EXPECT_TRUE(GetAssetTools().GetNewAssetFactoryClasses().Contains(Case.FactoryClass));

		// The class asked for plays no part: the factory's own is the parent.
		const FName Name(*(Case.ParentClass->GetName() + TEXT("_BP")));
		// The cast gives null both when nothing was made and when the result is not a blueprint,
		// so the assert below covers both.
		UBlueprint* Blueprint = Cast<UBlueprint>(Factory->FactoryCreateNew(UPackage::StaticClass(), Package, Name, RF_NoFlags, nullptr, nullptr));
		ASSERT_NE(Blueprint, nullptr);
		// An exact class comparison, so a subclass of UBlueprint would not do. The generated class
		// is held to the same standard below.
		EXPECT_EQ(Blueprint->GetClass(), UBlueprint::StaticClass());
		EXPECT_EQ(Blueprint->GetOuter(), Package);
		EXPECT_EQ(Blueprint->GetFName(), Name);
		EXPECT_EQ(Blueprint->ParentClass, Case.ParentClass);
		EXPECT_EQ(Blueprint->BlueprintType, BPTYPE_Normal);
		// A blueprint without a generated class could not be instantiated, and the two checks that
		// follow dereference it.
		ASSERT_NE(Blueprint->GeneratedClass, nullptr);
		EXPECT_EQ(Blueprint->GeneratedClass->GetClass(), UBlueprintGeneratedClass::StaticClass());
		EXPECT_TRUE(Blueprint->GeneratedClass->IsChildOf(Case.ParentClass));
	}
}

TEST_F(FQuorvaneAssetTypesTest, AnActionFactoryRefusesAClassNoBlueprintMayDeriveFrom)
{
	struct FCase
	{
		UClass* SupportedClass;
		const TCHAR* Message;
	};
	const FCase Cases[] = {
		{UCheckCollisionNotification::StaticClass(), TEXT("Cannot create a blueprint based on the class 'CheckCollisionNotification'.")},
		{nullptr, TEXT("Cannot create a blueprint based on the class '(null)'.")},
	};
	UPackage* Package = CreatePackage(TEXT("/Game/Refused"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Message);
		// Clears the dialogs recorded by the previous case, so that the count of one below holds
		// for each case alone.
		HostEngine::ResetMessageDialogs();
		// A fresh factory, because SupportedClass is overwritten on the next line. Doing that to
		// the class default object would leak into the tests that read the supported class from
		// it.
		UUnitVolumeActionFactory* Factory = NewObject<UUnitVolumeActionFactory>();
		Factory->SupportedClass = Case.SupportedClass;
		FLogCapture Log;
		EXPECT_EQ(Factory->FactoryCreateNew(UUnitVolumeAction::StaticClass(), Package, TEXT("Refused"), RF_Public, nullptr, nullptr), nullptr);
		const TArray<HostEngine::FShownMessageDialog> Shown = HostEngine::GetShownMessageDialogs();
		ASSERT_EQ(Shown.Num(), 1);
		EXPECT_EQ(Shown[0].Type, EAppMsgType::Ok);
		EXPECT_EQ(Shown[0].Message, FString(Case.Message));
		// The refusal is reported through the dialog alone. This differs from the asset factories
		// above, which log an error and are not checked for a dialog.
		EXPECT_EQ(Log.Num(ELogVerbosity::Warning) + Log.Num(ELogVerbosity::Error), 0);
		// No half-made object may stay behind under the requested name. The second case also
		// relies on this, since it asks for the same name in the same package.
		EXPECT_EQ(StaticFindObject(nullptr, Package, TEXT("Refused")), nullptr);
	}
	// Leaves no recorded dialog behind for whichever test runs next.
	HostEngine::ResetMessageDialogs();
}

TEST_F(FQuorvaneAssetTypesTest, TheDefinitionsAreFoundThroughReflection)
{
	struct FCase
	{
		UClass* AssetClass;
		UClass* DefinitionClass;
		const TCHAR* Namespace;
		const TCHAR* Key;
		const TCHAR* Name;
		/** Linear, as the asset's thumbnail is tinted: the sRGB colour decoded. */
		FLinearColor Color;
		const TCHAR* SubCategory;
		// The first three cases leave out the last two fields and take these defaults. The two
		// action cases override both, so the defaults must stay last in the struct.
		const TCHAR* CategoryKey = TEXT("Cat");
		const TCHAR* SubCategoryKey = TEXT("SubCat");
	};
	// The first colour is the purple of the type actions, FColor(169, 7, 228), decoded from sRGB:
	// 169 / 255 = 0.6627 becomes 0.3968, 7 / 255 = 0.0275 lies in the linear part and is divided
	// by 12.92 to give 0.0021, and 228 / 255 = 0.8941 becomes 0.7758.
	const FCase Cases[] = {
		{UQuorvaneConfiguratorDataAsset::StaticClass(), UConfiguratorDataAsset_AssetDefinition::StaticClass(), TEXT("UConfiguratorDataAsset_AssetDefinition"),
			TEXT("AssetTypeActions_ConfiguratorDataAsset"), TEXT("Configurator Data Asset"), FLinearColor(0.3968f, 0.0021f, 0.7758f), TEXT("Configurator")},
		{UQuorvaneConfiguratorItemOverride::StaticClass(), UConfiguratorItemOverride_AssetDefinition::StaticClass(),
			TEXT("UConfiguratorItemOverride_AssetDefinition"), TEXT("AssetTypeActions_ConfiguratorItemOverride"), TEXT("Configurator Items Override"),
			FLinearColor(0.0273f, 0.6038f, 0.1651f), TEXT("Configurator")},
		{UQuorvaneUIStyleConfiguration::StaticClass(), UUIStyleConfiguration_AssetDefinition::StaticClass(), TEXT("UQuorvaneUIConfig_AssetDefinition"),
			TEXT("AssetTypeActions_QuorvaneUIConfig"), TEXT("UI Style Configuration"), FLinearColor(0.0273f, 0.6038f, 0.1651f), TEXT("UI")},
		{UQrvISPActionsBase::StaticClass(), UISPActionBase_AssetDefinition::StaticClass(), TEXT("ActioAccsets_Factory"), TEXT("AssetTypeActions_ISPAction"),
			TEXT("InteractiveSpotPlacement Action"), FLinearColor(0.f, 1.f, 1.f), TEXT("Actions"), TEXT("QrvAction_Cat"), TEXT("QrvAction_SubCat")},
		{UUnitVolumeAction::StaticClass(), UUnitVolumeAction_AssetDefinition::StaticClass(), TEXT("ActioAccsets_Factory"), TEXT("AssetTypeActions_UnitVolumeAction"),
			TEXT("UnitVolume Action"), FLinearColor(0.f, 1.f, 1.f), TEXT("Actions"), TEXT("QrvAction_Cat"), TEXT("QrvAction_SubCat")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const UAssetDefinition* Definition = GetAssetTools().FindAssetDefinitionForClass(Case.AssetClass);
		ASSERT_NE(Definition, nullptr);
		EXPECT_EQ(Definition->GetClass(), Case.DefinitionClass);
		const FText Name = Definition->GetAssetDisplayName();
		EXPECT_EQ(Name.ToString(), FString(Case.Name));
		// Namespace and key together identify a text for translation, so they are pinned as
		// literals. They need not follow the class name: UUIStyleConfiguration_AssetDefinition
		// uses the namespace UQuorvaneUIConfig_AssetDefinition.
		EXPECT_EQ(Name.GetNamespace(), FString(Case.Namespace));
		EXPECT_EQ(Name.GetKey(), FString(Case.Key));
		// The expected colours are rounded to four decimals, so an exact comparison would fail.
		// The tolerance is just wide enough for that rounding.
		EXPECT_TRUE(Definition->GetAssetColor().Equals(Case.Color, 0.0001f)) << *Definition->GetAssetColor().ToString();
		const TConstArrayView<FAssetCategoryPath> Categories = Definition->GetAssetCategories();
		ASSERT_EQ(Categories.Num(), 1);
		// The path is the category followed by the subcategory, and this guards both index
		// accesses below.
		ASSERT_EQ(Categories[0].GetPath().Num(), 2);
		EXPECT_EQ(Categories[0].GetPath()[0].ToString(), FString(TEXT("QuorvaneAsset")));
		EXPECT_EQ(Categories[0].GetPath()[0].GetNamespace(), FString(Case.Namespace));
		EXPECT_EQ(Categories[0].GetPath()[0].GetKey(), FString(Case.CategoryKey));
		EXPECT_EQ(Categories[0].GetPath()[1].ToString(), FString(Case.SubCategory));
		EXPECT_EQ(Categories[0].GetPath()[1].GetNamespace(), FString(Case.Namespace));
		EXPECT_EQ(Categories[0].GetPath()[1].GetKey(), FString(Case.SubCategoryKey));
	}
	// Ties the literal in the two action cases to FColor::Cyan. Channels of 0 and 255 decode to
	// exactly 0 and 1, so no tolerance is needed.
	EXPECT_EQ(FLinearColor(FColor::Cyan), FLinearColor(0.f, 1.f, 1.f, 1.f));
	// The item override and the data asset share a path but not a colour.
	EXPECT_NE(GetAssetTools().FindAssetDefinitionForClass(UQuorvaneConfiguratorItemOverride::StaticClass())->GetAssetColor(),
		GetAssetTools().FindAssetDefinitionForClass(UQuorvaneConfiguratorDataAsset::StaticClass())->GetAssetColor());
}
