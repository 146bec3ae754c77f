// The asset tools: advanced categories, type actions, definitions and factories found through reflection, new assets.
#include "AssetDefinition.h"
#include "AssetToolsModule.h"
#include "AssetTypeActions_Base.h"
#include "EditorFixture.h"
#include "EditorTestTypes.h"
#include "IPlacementModeModule.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// The least a type action needs for these tests: a name, a colour and the base asset class it
	// supports. It names no subclass, so a match for a derived asset is the work of the lookup.
	class FTestTypeActions : public FAssetTypeActions_Base
	{
	public:
		FText GetName() const override { return FText::FromString(TEXT("Test Asset")); }
		UClass* GetSupportedClass() const override { return UEditorTestAsset::StaticClass(); }
		FColor GetTypeColor() const override { return FColor::Purple; }
	};

	using FAssetToolsTest = FEditorFixture;

	IAssetTools& GetAssetTools() { return FAssetToolsModule::GetModule().Get(); }
}

// A category is identified by its key. Registering a known key again returns the bit it already
// has, whatever display text comes with it.
TEST_F(FAssetToolsTest, EachAdvancedCategoryHasItsOwnBitAndAKeyKeepsIt)
{
	const EAssetTypeCategories::Type First = GetAssetTools().RegisterAdvancedAssetCategory(TEXT("First"), FText::FromString(TEXT("First Assets")));
	const EAssetTypeCategories::Type Second = GetAssetTools().RegisterAdvancedAssetCategory(TEXT("Second"), FText::FromString(TEXT("Second Assets")));
	// Compared as unsigned numbers, since the values are bit flags; registered categories start at
	// FirstUser and so stay clear of the built-in ones.
	EXPECT_GE(static_cast<uint32>(First), static_cast<uint32>(EAssetTypeCategories::FirstUser));
	EXPECT_NE(First, Second);
	EXPECT_EQ(GetAssetTools().RegisterAdvancedAssetCategory(TEXT("First"), FText::FromString(TEXT("Again"))), First);
	EXPECT_EQ(GetAssetTools().FindAdvancedAssetCategory(TEXT("Second")), Second);
	// Three registrations but two keys. The count also relies on the fixture starting with no
	// advanced categories.
	EXPECT_EQ(GetAssetTools().GetAllAdvancedAssetCategories().Num(), 2);
}

TEST_F(FAssetToolsTest, TypeActionsAndDefinitionsApplyToSubclassesToo)
{
	const TSharedRef<FTestTypeActions> Actions = MakeShared<FTestTypeActions>();
	GetAssetTools().RegisterAssetTypeActions(Actions);
	// The lookup returns a weak pointer, so it is pinned before the comparison. Comparing
	// addresses shows that the registered object itself comes back, here for a subclass of the
	// supported class.
	EXPECT_EQ(GetAssetTools().GetAssetTypeActionsForClass(UEditorTestDerivedAsset::StaticClass()).Pin().Get(), &Actions.Get());
	EXPECT_FALSE(GetAssetTools().GetAssetTypeActionsForClass(UEditorTestBlueprintBase::StaticClass()).IsValid());
	GetAssetTools().UnregisterAssetTypeActions(Actions);
	// Asks for the supported class itself after removal, so the result cannot be blamed on
	// subclass matching.
	EXPECT_FALSE(GetAssetTools().GetAssetTypeActionsForClass(UEditorTestAsset::StaticClass()).IsValid());

	// Nothing is registered for this lookup; the definition is found although the type actions
	// were just removed, so the two mechanisms are independent.
	const UAssetDefinition* Definition = GetAssetTools().FindAssetDefinitionForClass(UEditorTestDerivedAsset::StaticClass());
	ASSERT_NE(Definition, nullptr);
	EXPECT_EQ(Definition->GetAssetDisplayName().ToString(), FString(TEXT("Editor Test Asset")));
	EXPECT_TRUE(GetAssetTools().GetNewAssetFactoryClasses().Contains(UEditorTestAssetFactory::StaticClass()));
}

TEST_F(FAssetToolsTest, NewAssetsTakeFreeNamesAndTheDialogCanBeCancelled)
{
	UFactory* Factory = NewObject<UEditorTestAssetFactory>();
	UObject* Asset = GetAssetTools().CreateAsset(TEXT("DA_Test"), TEXT("/Game/Data"), nullptr, Factory);
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->GetPathName(), FString(TEXT("/Game/Data/DA_Test.DA_Test")));
	// The object from the call above still holds this name, so a direct creation fails with null
	// instead of replacing it or picking another name.
	EXPECT_EQ(GetAssetTools().CreateAsset(TEXT("DA_Test"), TEXT("/Game/Data"), nullptr, Factory), nullptr);
	// This name is not in use in the folder, yet creation yields null too; callers have to check
	// the result even for a free name.
	EXPECT_EQ(GetAssetTools().CreateAsset(TEXT("Refused"), TEXT("/Game/Data"), nullptr, Factory), nullptr);

	FString PackageName;
	FString AssetName;
	// Finding a free name is a separate step from creating. DA_Test is taken, so the number 1 is
	// appended, and it appears in both the package and the asset name.
	GetAssetTools().CreateUniqueAssetName(TEXT("/Game/Data/DA_Test"), TEXT(""), PackageName, AssetName);
	EXPECT_EQ(PackageName, FString(TEXT("/Game/Data/DA_Test_1")));
	EXPECT_EQ(AssetName, FString(TEXT("DA_Test_1")));

	// With no answer set, the dialog counts as cancelled and the result is null.
	EXPECT_EQ(GetAssetTools().CreateAssetWithDialog(TEXT("DA_Dialog"), TEXT("/Game/Data"), nullptr, Factory), nullptr);
	// Stands in for the user's choice. The answer replaces both the suggested name and the
	// suggested folder, as the path of the created asset shows.
	GetAssetTools().SetCreateAssetDialogAnswer(TEXT("/Game/Other/DA_Chosen"));
	UObject* Chosen = GetAssetTools().CreateAssetWithDialog(TEXT("DA_Dialog"), TEXT("/Game/Data"), nullptr, Factory);
	ASSERT_NE(Chosen, nullptr);
	EXPECT_EQ(Chosen->GetPathName(), FString(TEXT("/Game/Other/DA_Chosen.DA_Chosen")));
}

TEST_F(FAssetToolsTest, BlueprintsDeriveOnlyFromBlueprintableClasses)
{
	struct FCase
	{
		const char* Name;
		UClass* Class;
		bool bAllowed;
	};
	// Besides the two markers and their inheritance, the table covers null and UClass itself,
	// which must be answered with false and not with a crash.
	const FCase Cases[] = {
		{"Blueprintable", UEditorTestBlueprintBase::StaticClass(), true},
		{"inherits Blueprintable", UEditorTestBlueprintChild::StaticClass(), true},
		{"NotBlueprintable", UEditorTestSealedBase::StaticClass(), false},
		{"no class", nullptr, false},
		{"a class of classes", UClass::StaticClass(), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(FKismetEditorUtilities::CanCreateBlueprintOfClass(Case.Class), Case.bAllowed);
	}

	// The caller provides the package, and the Blueprint is created inside it under a name that
	// must still be free there.
	UPackage* Package = CreatePackage(TEXT("/Game/Blueprints/BP_Test"));
	UBlueprint* Blueprint = FKismetEditorUtilities::CreateBlueprint(UEditorTestBlueprintBase::StaticClass(), Package, TEXT("BP_Test"), BPTYPE_Normal,
		UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass());
	ASSERT_NE(Blueprint, nullptr);
	EXPECT_EQ(Blueprint->ParentClass.Get(), UEditorTestBlueprintBase::StaticClass());
	ASSERT_NE(Blueprint->GeneratedClass, nullptr);
	EXPECT_TRUE(Blueprint->GeneratedClass->IsChildOf(UEditorTestBlueprintBase::StaticClass()));
	// Making an object shows that the generated class is usable at once, beyond having the right
	// parent.
	EXPECT_TRUE(Cast<UEditorTestBlueprintBase>(NewObject<UObject>(GetTransientPackage(), Blueprint->GeneratedClass)) != nullptr);
	// The name is taken now.
	EXPECT_EQ(FKismetEditorUtilities::CreateBlueprint(UEditorTestBlueprintBase::StaticClass(), Package, TEXT("BP_Test"), BPTYPE_Normal,
				  UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass()),
		nullptr);
	// The name BP_Sealed is free in this package, so the parent class is what makes this creation
	// fail.
	EXPECT_EQ(FKismetEditorUtilities::CreateBlueprint(UEditorTestSealedBase::StaticClass(), Package, TEXT("BP_Sealed"), BPTYPE_Normal,
				  UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass()),
		nullptr);
}

TEST_F(FAssetToolsTest, PlacementCategoriesSortAndTakeTheirItemsAlong)
{
	IPlacementModeModule& Placement = IPlacementModeModule::Get();
	int32 ListChanges = 0;
	// The listener writes to a local variable by reference, which is why it is removed through its
	// handle at the end of the test.
	const FDelegateHandle Listener = Placement.OnPlacementModeCategoryListChanged().AddLambda([&ListChanges] { ++ListChanges; });
	// Registered in the reverse of the expected order, 30 before 10, so that a plain registration
	// order would fail the check on Sorted[0].
	ASSERT_TRUE(Placement.RegisterPlacementCategory(FPlacementCategoryInfo(FText::FromString(TEXT("Late")), FSlateIcon(), TEXT("Late"), TEXT("Late"), 30)));
	ASSERT_TRUE(Placement.RegisterPlacementCategory(FPlacementCategoryInfo(FText::FromString(TEXT("Early")), FSlateIcon(), TEXT("Early"), TEXT("Early"), 10)));
	EXPECT_FALSE(Placement.RegisterPlacementCategory(FPlacementCategoryInfo(FText::FromString(TEXT("Again")), FSlateIcon(), TEXT("Early"), TEXT("Early"))));
	const TArray<FPlacementCategoryInfo> Sorted = Placement.GetSortedCategories();
	ASSERT_EQ(Sorted.Num(), 2);
	EXPECT_EQ(Sorted[0].UniqueHandle, FName(TEXT("Early")));

	EXPECT_TRUE(Placement.RegisterPlaceableItem(TEXT("Early"), MakeShared<FPlaceableItem>(nullptr, FAssetData(UEditorTestAsset::StaticClass()))).IsSet());
	// An unknown category yields an unset result; the item is not kept and no category is created
	// for it.
	EXPECT_FALSE(Placement.RegisterPlaceableItem(TEXT("Missing"), MakeShared<FPlaceableItem>(nullptr, FAssetData())).IsSet());
	TArray<TSharedPtr<FPlaceableItem>> Items;
	Placement.GetItemsForCategory(TEXT("Early"), Items);
	ASSERT_EQ(Items.Num(), 1);
	// Asset data built from a class takes its name from the class, without the U prefix of the C++
	// type.
	EXPECT_EQ(Items[0]->AssetData.AssetName, FName(TEXT("EditorTestAsset")));
	Placement.UnregisterPlacementCategory(TEXT("Early"));
	Placement.UnregisterPlacementCategory(TEXT("Early"));
	// Items still holds the entry from the earlier query, so an empty array also shows that the
	// call clears what it is given.
	Placement.GetItemsForCategory(TEXT("Early"), Items);
	EXPECT_TRUE(Items.IsEmpty());
	EXPECT_EQ(ListChanges, 3) << "two registered, one removed; a refused or repeated call changes nothing";
	Placement.OnPlacementModeCategoryListChanged().Remove(Listener);
}
