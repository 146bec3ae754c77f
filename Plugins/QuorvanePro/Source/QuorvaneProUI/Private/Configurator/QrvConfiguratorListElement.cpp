/*
 * Wraps one override record, its level and the variant handler in an object that a list view can
 * hold. A sub-category element produces the product elements below it and subscribes each to the
 * handler's variant changes, which they pass on as an index. Selecting an element goes back to the
 * handler, which holds the selection shared by the elements.
 */
#include "Configurator/QrvConfiguratorListElement.h"

#include "Engine/Texture2D.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "UObject/Package.h"

UQrvConfiguratorListElement* UQrvConfiguratorListElement::Create(const FQuorvaneItemOverrideData& InItemData, EConfiguratorListElementType InType, UQuorvaneVariantHandler* InHandler)
{
	// The element lives in the transient package and is never saved. Nothing here keeps a
	// reference to it, so the caller must hold it against garbage collection.
	UQrvConfiguratorListElement* Element = NewObject<UQrvConfiguratorListElement>(GetTransientPackage());
	Element->ItemData = InItemData;
	Element->ConfiguratorElementType = InType;
	Element->VariantHandler = InHandler;
	return Element;
}

UQrvConfiguratorListElement* UQrvConfiguratorListElement::CheckForSelectedItem(TArray<UQrvConfiguratorListElement*> InItems)
{
	for (UQrvConfiguratorListElement* Item : InItems)
	{
		if (Item && Item->IsProductSelected())
		{
			return Item;
		}
	}
	return nullptr;
}

TArray<UQrvConfiguratorListElement*> UQrvConfiguratorListElement::GenerateProductListElementsFromSubCategory(UQrvConfiguratorListElement*& SelectedElement)
{
	TArray<UQrvConfiguratorListElement*> Elements;
	if (VariantHandler == nullptr || ConfiguratorElementType != EConfiguratorListElementType::ECLET_SubCategory)
	{
		return Elements;
	}
	// The sub-category is set before anything is read, because the active variant and the products
	// are then asked for without naming one.
	VariantHandler->SetSubCategory(ItemData.ItemID);
	const FName Active = VariantHandler->GetVariantActivatedFromSelection();
	for (const FQuorvaneItemOverrideData& Record : VariantHandler->GetProductOverrideData())
	{
		UQrvConfiguratorListElement* Element = Create(Record, EConfiguratorListElementType::ECLET_Product, VariantHandler);
		// Must be set before the IsProductSelected call below, whose fallback compares this name
		// with the item's ID.
		Element->VariantActivated = Active;
		VariantHandler->OnVariantChangeNotification.AddDynamic(Element, &UQrvConfiguratorListElement::Received_VariantProductChange);
		if (Element->IsProductSelected())
		{
			// Written only for a selected product. When there is none the caller's value stays, so
			// it should be initialised to null before the call.
			SelectedElement = Element;
		}
		Elements.Add(Element);
	}
	return Elements;
}

bool UQrvConfiguratorListElement::GetProductDataFromVariant(FQuorvaneConfigProduct& OutProduct)
{
	if (VariantHandler == nullptr || ConfiguratorElementType != EConfiguratorListElementType::ECLET_Product)
	{
		return false;
	}
	return VariantHandler->GetProductDataFromVariant(ItemData.ItemID, OutProduct);
}

UObject* UQrvConfiguratorListElement::GetThumbnailFromOverride()
{
	const FSoftObjectPath& Path = ItemData.DisplayImage.ImageDisplay;
	// Loads synchronously when the image is not in memory yet, so the first call for an image can
	// stall the game thread.
	return Path.IsNull() ? nullptr : Path.TryLoad();
}

UTexture2D* UQrvConfiguratorListElement::GetThumbnailFromVariant()
{
	UTexture2D* Thumbnail = nullptr;
	if (VariantHandler && ConfiguratorElementType == EConfiguratorListElementType::ECLET_Product)
	{
		VariantHandler->GetVariantThumbnail(Thumbnail, ItemData.ItemID);
	}
	return Thumbnail;
}

bool UQrvConfiguratorListElement::IsProductSelected()
{
	const UQuorvaneConfiguratorDataAsset* Asset = VariantHandler ? VariantHandler->GetVariantConfigurator() : nullptr;
	if (Asset == nullptr)
	{
		return false;
	}
	FQuorvaneConfigProduct Product;
	// A loaded configurator that knows the product decides by its own product list. In every other
	// case the variant remembered by this element decides.
	if (Asset->IsLoadedConfigurator() && Asset->GetConfiguratorProductByKey(ItemData.ItemID, Product))
	{
		return Asset->IsProductInList(ItemData.ItemID);
	}
	return IsVariantSelected();
}

bool UQrvConfiguratorListElement::IsVariantSelected() const
{
	// The None check keeps an element without an ID from counting as selected while no variant is
	// active.
	return VariantHandler && ConfiguratorElementType == EConfiguratorListElementType::ECLET_Product && !VariantActivated.IsNone() && VariantActivated == ItemData.ItemID;
}

void UQrvConfiguratorListElement::SetItemHasSelected()
{
	if (VariantHandler == nullptr)
	{
		return;
	}
	switch (ConfiguratorElementType)
	{
	case EConfiguratorListElementType::ECLET_Category:
		VariantHandler->SetCategory(ItemData.ItemID);
		break;
	case EConfiguratorListElementType::ECLET_SubCategory:
		VariantHandler->SetSubCategory(ItemData.ItemID);
		break;
	case EConfiguratorListElementType::ECLET_Product:
		VariantHandler->SetVariant(ItemData.ItemID, true);
		break;
	}
}

void UQrvConfiguratorListElement::Received_VariantProductChange()
{
	if (VariantHandler == nullptr || ConfiguratorElementType != EConfiguratorListElementType::ECLET_Product)
	{
		return;
	}
	int32 Index = INDEX_NONE;
	if (!VariantHandler->GetVariantActiveIndex(Index))
	{
		// The failed call may have written to the index, so it is reset; listeners then receive -1
		// for no active variant.
		Index = INDEX_NONE;
	}
	OnVariantProductChange.Broadcast(Index);
}
