/*
 * Turns variant sets named "Category.SubCategory" into a two-level tree of variant names and
 * applies a stored selection of category, subcategory and variant. InitializedVariantSet must run
 * first: it takes the sets, override records and configurator asset from the owning actor, then
 * parses. The setters store the selection, and ApplyVariantOption records it as a configuration
 * change, switches the variant on and notifies listeners. Set lookups rebuild the name from the
 * raw tree keys; override records change only what is displayed.
 */
#include "Features/Configurator/QuorvaneVariantHandler.h"

#include "Engine/Texture2D.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "LevelVariantSets.h"
#include "Variant.h"
#include "VariantSet.h"

bool UQuorvaneVariantHandler::InitializedVariantSet(AQuorvaneLevelVariantSetsActor* OwnerVariant)
{
	if (OwnerVariant == nullptr)
	{
		return false;
	}
	bIsCategorySet = false;
	bIsSubCategorySet = false;
	bIsVariantSet = false;

	// Passing false avoids a load, so the asset has to be in memory already; otherwise this ends
	// with a warning and no tree.
	VariantSetReference = OwnerVariant->GetLevelVariantSets(false);
	if (VariantSetReference == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("VariantWrapper INI|| VARIANT REFERENCE NULL"));
		return false;
	}
	ItemOverrideDisplay = OwnerVariant->ItemOverride.IsNull() ? nullptr : Cast<UQuorvaneConfiguratorItemOverride>(OwnerVariant->ItemOverride.TryLoad());
	if (OwnerVariant->ConfiguratorData)
	{
		ConfiguratorAsset = OwnerVariant->ConfiguratorData;
		// The world is set before ParseVariantSetWrapper, which calls LoadConfiguratorData on the
		// same asset.
		ConfiguratorAsset->SetWorldTarget(GetWorld());
	}
	ParseVariantSetWrapper();
	return true;
}

// Splits at the first dot: "Chairs.Oak.Dark" gives "Chairs" and "Oak.Dark". Text without a dot
// returns false and leaves both outputs untouched, which makes the parser skip the set.
bool UQuorvaneVariantHandler::SplitCategoriesFromSets(const UVariantSet& VariantSet, FName& OutCategory, FName& OutSubCategory) const
{
	const FString Text = VariantSet.GetDisplayText().ToString();
	int32 Dot = INDEX_NONE;
	if (!Text.FindChar(TEXT('.'), Dot))
	{
		return false;
	}
	OutCategory = FName(*Text.Left(Dot));
	OutSubCategory = FName(*Text.Mid(Dot + 1));
	return true;
}

void UQuorvaneVariantHandler::ParseVariantSetWrapper()
{
	if (VariantSetReference == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("VariantWrapper PARSE|| VARIANT REFERENCE NULL"));
		return;
	}
	for (const UVariantSet* Set : VariantSetReference->GetVariantSets())
	{
		FName Category;
		FName SubCategory;
		if (Set == nullptr || !SplitCategoriesFromSets(*Set, Category, SubCategory))
		{
			continue;
		}
		// "_" sets are the system's own switches (the pawn view), never offered to the visitor.
		if (Category.ToString().StartsWith(TEXT("_")))
		{
			continue;
		}
		// Sets with the same category and subcategory share one list, and repeated variant names
		// stay in it. The reference holds because nothing is added to either map while it is in
		// use.
		TArray<FName>& Variants = CategoryTree.FindOrAdd(Category).FindOrAdd(SubCategory);
		for (const UVariant* Variant : Set->GetVariants())
		{
			if (Variant)
			{
				Variants.Add(FName(*Variant->GetDisplayText().ToString()));
			}
		}
	}
	if (ConfiguratorAsset)
	{
		// Subscribing before the load lets an update raised during it reach this handler.
		ConfiguratorAsset->OnConfiguratorAssetUpdated.AddDynamic(this, &UQuorvaneVariantHandler::Received_VariantConfiguratorUpdate);
		ConfiguratorAsset->LoadConfiguratorData();
	}
}

// Leaves the earlier subcategory and variant selected, so a caller changing category sets those
// again before applying.
void UQuorvaneVariantHandler::SetCategory(const FName& Category)
{
	SelectedCategory = Category;
	bIsCategorySet = true;
}

void UQuorvaneVariantHandler::SetSubCategory(const FName& SubCategory)
{
	SelectedSubCategory = SubCategory;
	bIsSubCategorySet = true;
}

// With bApply false the choice is only stored and the result is true; with bApply true the result
// tells whether a variant was switched on.
bool UQuorvaneVariantHandler::SetVariant(const FName& Variant, bool bApply)
{
	SelectedVariant = Variant;
	bIsVariantSet = true;
	return bApply ? ApplyVariantOption() : true;
}

void UQuorvaneVariantHandler::ClearSelections()
{
	if (!bIsCategorySet)
	{
		return;
	}
	SelectedCategory = NAME_None;
	SelectedSubCategory = NAME_None;
	SelectedVariant = NAME_None;
	bIsCategorySet = false;
	bIsSubCategorySet = false;
	bIsVariantSet = false;
}

FString UQuorvaneVariantHandler::GetFullCategoryString()
{
	return bIsCategorySet && bIsSubCategorySet ? CombineVariantSet(SelectedCategory.ToString(), SelectedSubCategory.ToString()) : FString();
}

void UQuorvaneVariantHandler::GetVariantSelectionData(FName& Category, FName& SubCategory, FName& Variant) const
{
	Category = SelectedCategory;
	SubCategory = SelectedSubCategory;
	Variant = SelectedVariant;
}

// Unset parts read "None": with only the category "Chairs" chosen the result is
// "Chairs.None.None".
FString UQuorvaneVariantHandler::GetSelectionOnSingleString() const
{
	return SelectedCategory.ToString() + TEXT(".") + SelectedSubCategory.ToString() + TEXT(".") + SelectedVariant.ToString();
}

// Needs all three parts of the selection. The result of recording the change is not checked, so a
// variant the configurator asset does not accept can still be switched on in the scene; true means
// that switch happened.
bool UQuorvaneVariantHandler::ApplyVariantOption()
{
	if (!bIsCategorySet || !bIsSubCategorySet || !bIsVariantSet)
	{
		return false;
	}
	AddConfigurationChangeFromSelection();
	if (VariantSetReference == nullptr)
	{
		return false;
	}
	const UVariantSet* Set = VariantSetReference->GetVariantSetByName(GetFullCategoryString());
	UVariant* Variant = Set ? Set->GetVariantByName(SelectedVariant.ToString()) : nullptr;
	if (Variant == nullptr)
	{
		return false;
	}
	Variant->SwitchOn();
	OnVariantChangeNotification.Broadcast();
	return true;
}

// Reverses SplitCategoriesFromSets: "Chairs" and "Oak.Dark" join to "Chairs.Oak.Dark" again. The
// separator has to stay the same in both.
FString UQuorvaneVariantHandler::CombineVariantSet(const FString& A, const FString& B)
{
	return A + TEXT(".") + B;
}

// Works on the sets passed in and touches neither the stored selection nor the list of
// configuration changes.
bool UQuorvaneVariantHandler::ApplyVariantBySetNameAndProduct(const FString& SetName, const FString& ProductName, ULevelVariantSets* Sets) const
{
	if (Sets == nullptr)
	{
		return false;
	}
	const UVariantSet* Set = Sets->GetVariantSetByName(SetName);
	UVariant* Variant = Set ? Set->GetVariantByName(ProductName) : nullptr;
	if (Variant == nullptr)
	{
		return false;
	}
	Variant->SwitchOn();
	OnVariantChangeNotification.Broadcast();
	return true;
}

// Set order decides between equal names: the first set holding the variant wins and the search
// stops there, so at most one variant is switched on.
bool UQuorvaneVariantHandler::ApplyVariantByName(const FString& VariantName, ULevelVariantSets* Sets) const
{
	if (Sets == nullptr)
	{
		return false;
	}
	for (const UVariantSet* Set : Sets->GetVariantSets())
	{
		if (UVariant* Variant = Set ? Set->GetVariantByName(VariantName) : nullptr)
		{
			Variant->SwitchOn();
			OnVariantChangeNotification.Broadcast();
			return true;
		}
	}
	return false;
}

TArray<FName> UQuorvaneVariantHandler::GetAllCategoryValues() const
{
	TArray<FName> Names;
	CategoryTree.GetKeys(Names);
	return Names;
}

// An unknown or empty key gives an empty array. Overridden names are meant for display: passed
// back as keys they find nothing unless they equal the raw ones.
TArray<FName> UQuorvaneVariantHandler::GetSubCatsFromCat(const FName& CatKey, bool bUseItemOverride)
{
	const TMap<FName, TArray<FName>>* SubCategories = CatKey.IsNone() ? nullptr : CategoryTree.Find(CatKey);
	if (SubCategories == nullptr)
	{
		return {};
	}
	TArray<FName> Names;
	SubCategories->GetKeys(Names);
	return bUseItemOverride ? GetVariantOverrideValues(Names) : Names;
}

TArray<FName> UQuorvaneVariantHandler::GetSubCatsFromSelectedCat(bool bUseItemOverride)
{
	return bIsCategorySet ? GetSubCatsFromCat(SelectedCategory, bUseItemOverride) : TArray<FName>();
}

TArray<FName> UQuorvaneVariantHandler::GetVariantsFromSubCat(const FName& CatKey, const FName& SubCatKey, bool bUseItemOverride)
{
	const TMap<FName, TArray<FName>>* SubCategories = CategoryTree.Find(CatKey);
	if (SubCategories == nullptr || SubCatKey.IsNone())
	{
		return {};
	}
	const TArray<FName>* Variants = SubCategories->Find(SubCatKey);
	if (Variants == nullptr)
	{
		return {};
	}
	return bUseItemOverride ? GetVariantOverrideValues(*Variants) : *Variants;
}

TArray<FName> UQuorvaneVariantHandler::GetVariantsFromSelectedSubCat(bool bUseItemOverride)
{
	return bIsCategorySet && bIsSubCategorySet ? GetVariantsFromSubCat(SelectedCategory, SelectedSubCategory, bUseItemOverride) : TArray<FName>();
}

UVariantSet* UQuorvaneVariantHandler::FindCategorySet(FName Category, FName SubCategory)
{
	UVariantSet* Set = VariantSetReference ? VariantSetReference->GetVariantSetByName(CombineVariantSet(Category.ToString(), SubCategory.ToString())) : nullptr;
	if (Set == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("Doesn't containt Variant Set :: %s"), *GetFullCategoryString());
	}
	return Set;
}

// Returns the first active variant's name; None covers empty keys, a missing set and a set with
// nothing active.
FName UQuorvaneVariantHandler::GetVariantActivated(FName Category, FName SubCategory)
{
	if (Category.IsNone() || SubCategory.IsNone() || VariantSetReference == nullptr)
	{
		return NAME_None;
	}
	const UVariantSet* Set = FindCategorySet(Category, SubCategory);
	if (Set == nullptr)
	{
		return NAME_None;
	}
	for (UVariant* Variant : Set->GetVariants())
	{
		if (Variant && Variant->IsActive())
		{
			return FName(*Variant->GetDisplayText().ToString());
		}
	}
	return NAME_None;
}

FName UQuorvaneVariantHandler::GetVariantActivatedFromSelection()
{
	return GetVariantActivated(SelectedCategory, SelectedSubCategory);
}

int32 UQuorvaneVariantHandler::HasIndexActivate(FName Category, FName SubCategory) const
{
	if (VariantSetReference == nullptr)
	{
		return INDEX_NONE;
	}
	const UVariantSet* Set = const_cast<UQuorvaneVariantHandler*>(this)->FindCategorySet(Category, SubCategory);
	if (Set == nullptr)
	{
		return INDEX_NONE;
	}
	// The loop runs to the end, so the last active variant counts: with 1 and 3 active the result
	// is 3, with none it is INDEX_NONE.
	int32 Active = INDEX_NONE;
	for (int32 Index = 0; Index < Set->GetNumVariants(); ++Index)
	{
		if (UVariant* Variant = Set->GetVariant(Index); Variant && Variant->IsActive())
		{
			Active = Index;
		}
	}
	return Active;
}

// OutIndex is left alone until a category and subcategory are set; after that it may be
// INDEX_NONE, so read it only when the result is true.
bool UQuorvaneVariantHandler::GetVariantActiveIndex(int32& OutIndex)
{
	if (!bIsCategorySet || !bIsSubCategorySet)
	{
		return false;
	}
	OutIndex = HasIndexActivate(SelectedCategory, SelectedSubCategory);
	return OutIndex >= 0;
}

bool UQuorvaneVariantHandler::GetVariantThumbnail(UTexture2D*& VariantThumbnail, FName VariantName)
{
	// Cleared first, so a failed lookup does not hand back the caller's old pointer.
	VariantThumbnail = nullptr;
	if (!bIsCategorySet || !bIsSubCategorySet || VariantSetReference == nullptr)
	{
		return false;
	}
	const UVariantSet* Set = VariantSetReference->GetVariantSetByName(GetFullCategoryString());
	const UVariant* Variant = Set ? Set->GetVariantByName(VariantName.ToString()) : nullptr;
	VariantThumbnail = Variant ? Variant->GetThumbnail() : nullptr;
	return VariantThumbnail != nullptr;
}

bool UQuorvaneVariantHandler::GetProductDataFromVariant(const FName& VariantName, FQuorvaneConfigProduct& OutProduct)
{
	if (ConfiguratorAsset == nullptr || !ConfiguratorAsset->IsConfiguratorKey(VariantName.ToString()))
	{
		return false;
	}
	return ConfiguratorAsset->GetConfiguratorProductByKey(VariantName, OutProduct);
}

// Copies the record, so callers may change their result without altering the shared asset. Without
// an override asset or a matching row the output stays as it was.
bool UQuorvaneVariantHandler::GetVariantItemOverrideDisplay(FName RowName, FQuorvaneItemOverrideData& OutCategoryStruct)
{
	const FQuorvaneItemOverrideData* Record = ItemOverrideDisplay ? ItemOverrideDisplay->ItemOverrideList.Find(RowName) : nullptr;
	if (Record == nullptr)
	{
		return false;
	}
	OutCategoryStruct = *Record;
	return true;
}

UObject* UQuorvaneVariantHandler::GetVariantImageImageOverride(const FName& RowName)
{
	FQuorvaneItemOverrideData Record;
	if (!GetVariantItemOverrideDisplay(RowName, Record) || Record.DisplayImage.ImageDisplay.IsNull())
	{
		return nullptr;
	}
	// An image not yet in memory is loaded synchronously here, so the call can block.
	return Record.DisplayImage.ImageDisplay.TryLoad();
}

// Returns one name per input in the same order. A record with empty display text counts as no
// override.
TArray<FName> UQuorvaneVariantHandler::GetVariantOverrideValues(const TArray<FName>& InValues)
{
	TArray<FName> Values;
	Values.Reserve(InValues.Num());
	for (const FName& Name : InValues)
	{
		FQuorvaneItemOverrideData Record;
		const bool bOverride = GetVariantItemOverrideDisplay(Name, Record) && !Record.DisplayText.IsEmpty();
		Values.Add(bOverride ? FName(*Record.DisplayText.ToString()) : Name);
	}
	return Values;
}

TArray<FQuorvaneItemOverrideData> UQuorvaneVariantHandler::GetOverrideList(const TArray<FName>& InNames)
{
	TArray<FQuorvaneItemOverrideData> Records;
	Records.Reserve(InNames.Num());
	for (const FName& Name : InNames)
	{
		FQuorvaneItemOverrideData Record;
		if (!GetVariantItemOverrideDisplay(Name, Record))
		{
			Record = FQuorvaneItemOverrideData();
			Record.DisplayText = FText::FromName(Name);
		}
		// ItemID carries the raw name whatever text is shown, so it can go back into the setters
		// and tree lookups.
		Record.ItemID = Name;
		Records.Add(Record);
	}
	return Records;
}

TArray<FQuorvaneItemOverrideData> UQuorvaneVariantHandler::GetAllCategoryOverrideData()
{
	return GetOverrideList(GetAllCategoryValues());
}

TArray<FQuorvaneItemOverrideData> UQuorvaneVariantHandler::GetSubCategoryOverrideData()
{
	const bool bKnown = bIsCategorySet && !SelectedCategory.IsNone() && CategoryTree.Contains(SelectedCategory);
	// Raw names are requested because they are the keys of the override records; display text
	// could miss them.
	return GetOverrideList(bKnown ? GetSubCatsFromCat(SelectedCategory, false) : TArray<FName>());
}

TArray<FQuorvaneItemOverrideData> UQuorvaneVariantHandler::GetProductOverrideData()
{
	const bool bSelected = bIsCategorySet && bIsSubCategorySet;
	return GetOverrideList(bSelected ? GetVariantsFromSubCat(SelectedCategory, SelectedSubCategory, false) : TArray<FName>());
}

// The list is sent and listeners are told only after the asset has accepted the change. Sending
// comes first and depends on bSendDataOnChange.
bool UQuorvaneVariantHandler::AddConfigurationChangeFromSelection()
{
	if (ConfiguratorAsset == nullptr || !bIsCategorySet || !bIsSubCategorySet || !bIsVariantSet)
	{
		return false;
	}
	if (!ConfiguratorAsset->AddItemChangeList(SelectedCategory, SelectedSubCategory, SelectedVariant))
	{
		return false;
	}
	if (bSendDataOnChange)
	{
		ConfiguratorAsset->SendConfiguratorList();
	}
	OnConfigurationChangesListUpdated.Broadcast();
	return true;
}

bool UQuorvaneVariantHandler::RemoveConfigurationChange(const FQuorvaneConfigProduct& ConfigProduct)
{
	if (ConfiguratorAsset == nullptr || !ConfigProduct.IsValid() || !ConfiguratorAsset->RemoveConfigurationChange(ConfigProduct))
	{
		return false;
	}
	OnConfigurationChangesListUpdated.Broadcast();
	return true;
}

void UQuorvaneVariantHandler::SendConfiguratorList()
{
	if (ConfiguratorAsset)
	{
		ConfiguratorAsset->SendConfiguratorList();
	}
}

void UQuorvaneVariantHandler::LoadConfigurationFromUser()
{
	if (ConfiguratorAsset)
	{
		ConfiguratorAsset->LoadConfiguratorData();
	}
}

// Passes the asset's update on to this handler's listeners, so they need no binding to the asset
// itself.
void UQuorvaneVariantHandler::Received_VariantConfiguratorUpdate()
{
	OnConfigurationChangesListUpdated.Broadcast();
}

TMap<FName, FQuorvaneConfigProduct> UQuorvaneVariantHandler::GetConfigtorChangeList() const
{
	return ConfiguratorAsset ? ConfiguratorAsset->GetChangesList() : TMap<FName, FQuorvaneConfigProduct>();
}

// Adds one price per entry: 120 and 80 give 200, and no entries or no asset give 0.
float UQuorvaneVariantHandler::GetConfiguratorListPrice() const
{
	float Total = 0.f;
	if (ConfiguratorAsset)
	{
		for (const TPair<FName, FQuorvaneConfigProduct>& Entry : ConfiguratorAsset->GetChangesList())
		{
			Total += Entry.Value.price;
		}
	}
	return Total;
}

// The owning actor stops the same asset in its own BeginDestroy, so one teardown can call this
// stop twice.
void UQuorvaneVariantHandler::BeginDestroy()
{
	if (ConfiguratorAsset)
	{
		ConfiguratorAsset->StopConfiguratorBackGroundProcess();
	}
	Super::BeginDestroy();
}
