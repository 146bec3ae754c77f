#pragma once

#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "LevelVariantSets.h"
#include "Variant.h"
#include "VariantSet.h"

/** Small configurator trees and how level variant sets read, for the editor's configurator tests. */
namespace ConfiguratorTestData
{
	/** A group's name and its products' names. */
	struct FGroupSpec
	{
		FString Name;
		TArray<FString> Products;
	};

	inline FQuorvaneConfigRoom MakeRoom(const TCHAR* Name, const TArray<FGroupSpec>& Groups)
	{
		FQuorvaneConfigRoom Room;
		Room.displayname = Name;
		for (const FGroupSpec& Each : Groups)
		{
			FQuorvaneConfigGroup Group;
			Group.displayname = Each.Name;
			for (const FString& ProductName : Each.Products)
			{
				FQuorvaneConfigProduct Product;
				Product.name = ProductName;
				Group.products.Add(Product);
			}
			Room.groups.Add(Group);
		}
		return Room;
	}

	/** "Set: variant variant" per variant set, in order. */
	inline TArray<FString> DescribeSets(const ULevelVariantSets& LevelVariantSets)
	{
		TArray<FString> Lines;
		for (const UVariantSet* Set : LevelVariantSets.GetVariantSets())
		{
			FString Line = Set->GetDisplayText().ToString() + TEXT(":");
			for (const UVariant* Variant : Set->GetVariants())
			{
				Line += TEXT(" ") + Variant->GetDisplayText().ToString();
			}
			Lines.Add(Line);
		}
		return Lines;
	}

	/** Two rooms, three groups; the bath's group lists one product name twice. */
	inline TArray<FQuorvaneConfigRoom> KitchenAndBath()
	{
		return {
			MakeRoom(TEXT("Kitchen"), {{TEXT("Worktop"), {TEXT("Oak"), TEXT("Granite")}}, {TEXT("Sink"), {TEXT("Steel")}}}),
			MakeRoom(TEXT("Bath"), {{TEXT("Tiles"), {TEXT("White"), TEXT("White")}}}),
		};
	}
}
