// The asset category and type actions, the factories and the asset definitions found through reflection.
#include "AssetToolsModule.h"
#include "ConfiguratorDataAssetFactory.h"
#include "Logging/HostEngineLog.h"
#include "ConfiguratorDataAsset_AssetDefinition.h"
#include "MapLinkerAssetFactory.h"
#include "MinimapConfigAsset.h"
#include "MinimapDataAssetFactory.h"
#include "QuorvaneConfiguratorDataAsset.h"
#include "QuorvaneMapsLinkerConfig.h"
#include "QuorvaneProEditorTestFixture.h"
#include "UObject/Package.h"

namespace
{
	using FQuorvaneAssetTypesTest = FQuorvaneProEditorFixture;

	IAssetTools& GetAssetTools() { return FAssetToolsModule::GetModule().Get(); }
}

TEST_F(FQuorvaneAssetTypesTest, BothTypeActionsArePurpleInTheQuorvaneCategory)
{
	const EAssetTypeCategories::Type Category = GetAssetTools().FindAdvancedAssetCategory(TEXT("QuorvaneAsset"));
	ASSERT_NE(Category, EAssetTypeCategories::None);
	bool bFoundCategory = false;
	for (const TPair<FName, FText>& Each : GetAssetTools().GetAllAdvancedAssetCategories())
	{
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
		const TSharedPtr<IAssetTypeActions> Actions = GetAssetTools().GetAssetTypeActionsForClass(Case.Class).Pin();
		ASSERT_TRUE(Actions.IsValid());
		EXPECT_EQ(Actions->GetName().ToString(), FString(Case.Name));
		EXPECT_TRUE(Actions->GetName().GetNamespace().IsEmpty());
		EXPECT_EQ(Actions->GetTypeColor(), FColor::Purple);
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
		bool bTransactional;
	};
	const FCase Cases[] = {
		{UConfiguratorDataAssetFactory::StaticClass(), UQuorvaneConfiguratorDataAsset::StaticClass(), true},
		{UMapLinkerAssetFactory::StaticClass(), UQuorvaneMapsLinkerConfig::StaticClass(), false},
		{UMinimapDataAssetFactory::StaticClass(), UMinimapConfigAsset::StaticClass(), false},
	};
	UPackage* Package = CreatePackage(TEXT("/Game/Factories"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*Case.FactoryClass->GetName());
		UFactory* Factory = Case.FactoryClass->GetDefaultObject<UFactory>();
		EXPECT_TRUE(Factory->bCreateNew);
		EXPECT_TRUE(Factory->bEditAfterNew);
		EXPECT_EQ(Factory->GetSupportedClass(), Case.AssetClass);
		EXPECT_TRUE(GetAssetTools().GetNewAssetFactoryClasses().Contains(Case.FactoryClass));

		UObject* Asset = Factory->FactoryCreateNew(Case.AssetClass, Package, FName(*(Case.AssetClass->GetName() + TEXT("_New"))), RF_Public, nullptr, nullptr);
		ASSERT_NE(Asset, nullptr);
		EXPECT_EQ(Asset->GetClass(), Case.AssetClass);
		EXPECT_EQ(Asset->GetOuter(), Package);
		EXPECT_TRUE(Asset->HasAnyFlags(RF_Public));
		EXPECT_EQ(Asset->HasAnyFlags(RF_Transactional), Case.bTransactional);

		// A class outside the factory's is refused, not made.
		FLogCapture Log;
		EXPECT_EQ(Factory->FactoryCreateNew(UPackage::StaticClass(), Package, TEXT("Wrong"), RF_Public, nullptr, nullptr), nullptr);
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
	}
}

TEST_F(FQuorvaneAssetTypesTest, TheConfiguratorDefinitionIsFoundThroughReflection)
{
	const UAssetDefinition* Definition = GetAssetTools().FindAssetDefinitionForClass(UQuorvaneConfiguratorDataAsset::StaticClass());
	ASSERT_NE(Definition, nullptr);
	EXPECT_EQ(Definition->GetClass(), UConfiguratorDataAsset_AssetDefinition::StaticClass());
	const FText Name = Definition->GetAssetDisplayName();
	EXPECT_EQ(Name.ToString(), FString(TEXT("Configurator Data Asset")));
	EXPECT_EQ(Name.GetNamespace(), FString(TEXT("UConfiguratorDataAsset_AssetDefinition")));
	EXPECT_EQ(Name.GetKey(), FString(TEXT("AssetTypeActions_ConfiguratorDataAsset")));
	EXPECT_EQ(Definition->GetAssetColor(), FLinearColor(FColor::Purple));
	const TConstArrayView<FAssetCategoryPath> Categories = Definition->GetAssetCategories();
	ASSERT_EQ(Categories.Num(), 1);
	ASSERT_EQ(Categories[0].GetPath().Num(), 2);
	EXPECT_EQ(Categories[0].GetPath()[0].ToString(), FString(TEXT("QuorvaneAsset")));
	EXPECT_EQ(Categories[0].GetPath()[0].GetKey(), FString(TEXT("Cat")));
	EXPECT_EQ(Categories[0].GetPath()[1].ToString(), FString(TEXT("Configurator")));
	EXPECT_EQ(Categories[0].GetPath()[1].GetKey(), FString(TEXT("SubCat")));
}
