/*
 * Passes the configurator's list of changed products to the widget's event, once at initialisation
 * if there are changes already and again at each update. It also offers helpers that split
 * "category.sub-category" keys and group the changes by category.
 */
#include "Configurator/QrvConfiguratorResume.h"

#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Kismet/GameplayStatics.h"

void UQrvConfiguratorResume::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	const AQuorvaneLevelVariantSetsActor* Actor =
		Cast<AQuorvaneLevelVariantSetsActor>(UGameplayStatics::GetActorOfClass(this, AQuorvaneLevelVariantSetsActor::StaticClass()));
	if (Actor == nullptr)
	{
		return;
	}
	VariantHandler = Actor->GetVariantWrapper();
	if (VariantHandler == nullptr)
	{
		return;
	}
	VariantHandler->OnConfigurationChangesListUpdated.AddDynamic(this, &UQrvConfiguratorResume::Received_ConfigurationListChanged);
	// Changes made before the binding above were announced without this widget, so a list that
	// already has entries is shown now.
	if (!VariantHandler->GetConfigtorChangeList().IsEmpty())
	{
		Received_ConfigurationListChanged();
	}
}

void UQrvConfiguratorResume::Received_ConfigurationListChanged()
{
	if (VariantHandler)
	{
		OnConfiguratorChangesListUpdate(VariantHandler->GetConfigtorChangeList());
	}
}

void UQrvConfiguratorResume::GetKeySplit(const FName& InKey, FName& OutCat, FName& OutSubCat)
{
	FString Category, SubCategory;
	// Splits at the first dot: "Kitchen.Floor.Oak" gives "Kitchen" and "Floor.Oak". A key without
	// a dot gives None for both.
	if (InKey.ToString().Split(TEXT("."), &Category, &SubCategory, ESearchCase::CaseSensitive, ESearchDir::FromStart))
	{
		OutCat = FName(*Category);
		OutSubCat = FName(*SubCategory);
		return;
	}
	OutCat = NAME_None;
	OutSubCat = NAME_None;
}

TMap<FName, FConfiguratorFilterValues> UQrvConfiguratorResume::FilterCatValues(const TMap<FName, FQuorvaneConfigProduct>& ChangeList)
{
	TMap<FName, FConfiguratorFilterValues> Grouped;
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : ChangeList)
	{
		FName Category, SubCategory;
		GetKeySplit(Entry.Key, Category, SubCategory);
		// Keys that share a category share one entry, and keys without a dot gather under None.
		FConfiguratorFilterValues& Values = Grouped.FindOrAdd(Category);
		Values.SubCat = SubCategory;
		Values.Product.Add(Entry.Value);
	}
	return Grouped;
}
