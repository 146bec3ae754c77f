#include "QuorvaneAPI/FeatureTags/FeaturesAvailableTagsHandler.h"

#include "JsonObjectConverter.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

UFeaturesAvailableTagsHandler* UFeaturesAvailableTagsHandler::Create(const TSharedPtr<FJsonObject>& JsonObject)
{
	// The groups sit one level down: the envelope's "content" object holds a "content" array.
	const TArray<TSharedPtr<FJsonValue>>* Groups = nullptr;
	TArray<FTagContainer> Containers;
	if (JsonObject.IsValid() && JsonObject->TryGetArrayField(TEXT("content"), Groups) && Groups->Num() > 0)
	{
		// Conversion stops at the first element that is not a group; it and the rest stay empty groups.
		FJsonObjectConverter::JsonArrayToUStruct(*Groups, &Containers);
	}

	TArray<UTagContainerHandler*> Handlers;
	Handlers.Reserve(Containers.Num());
	for (const FTagContainer& Container : Containers)
	{
		Handlers.Add(UTagContainerHandler::Create(Container));
	}
	return Create(Handlers);
}

UFeaturesAvailableTagsHandler* UFeaturesAvailableTagsHandler::Create(const TArray<UTagContainerHandler*>& InCategoryTagContainer)
{
	UFeaturesAvailableTagsHandler* Handler = NewObject<UFeaturesAvailableTagsHandler>(GetTransientPackage());
	Handler->CategoryTagContainer.Reserve(InCategoryTagContainer.Num());
	for (UTagContainerHandler* Container : InCategoryTagContainer)
	{
		Handler->CategoryTagContainer.Add(Container);
	}
	return Handler;
}

TArray<UTagContainerHandler*> UFeaturesAvailableTagsHandler::GetContainersList() const
{
	TArray<UTagContainerHandler*> Containers;
	Containers.Reserve(CategoryTagContainer.Num());
	for (const TObjectPtr<UTagContainerHandler>& Container : CategoryTagContainer)
	{
		Containers.Add(Container);
	}
	return Containers;
}

TArray<FString> UFeaturesAvailableTagsHandler::GetTagsFromCategory(const FString& Category) const
{
	for (const TObjectPtr<UTagContainerHandler>& Container : CategoryTagContainer)
	{
		// A caller-built catalogue may hold no handler in a slot.
		if (Container && Container->GetContextTag().Equals(Category, ESearchCase::IgnoreCase))
		{
			return Container->GetContainerTagsList();
		}
	}
	return TArray<FString>();
}
