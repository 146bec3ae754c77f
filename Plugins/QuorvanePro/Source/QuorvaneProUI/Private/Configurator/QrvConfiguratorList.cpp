/*
 * Drives a list view through three levels: categories, sub-categories and products. The variant
 * sets actor supplies a handler, the handler supplies the records of the current level, and each
 * refresh wraps them in new list elements. Going back to the first level waits until the actor has
 * a handler. A click reaches the Blueprint event and the delegate after any change of level it
 * causes.
 */
#include "Configurator/QrvConfiguratorList.h"

#include "Components/ListView.h"
#include "Engine/World.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Kismet/GameplayStatics.h"
#include "TimerManager.h"

namespace
{
	/** How often the list looks again for a handler that the variant sets actor has not made yet. */
	constexpr float HandlerRetrySeconds = 0.1f;
}

void UQrvConfiguratorList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	CheckForLevelVariantActor();
}

void UQrvConfiguratorList::NativeConstruct()
{
	Super::NativeConstruct();
	// Construction can happen again each time the widget is put back on screen, while
	// initialisation happens once. The click binding is therefore made here and removed in
	// NativeDestruct, so that a click is not handled twice.
	if (ListDisplay)
	{
		ListDisplay->OnItemClicked().AddUObject(this, &UQrvConfiguratorList::ReceivedItemClick);
	}
}

void UQrvConfiguratorList::NativeDestruct()
{
	if (ListDisplay)
	{
		ListDisplay->OnItemClicked().RemoveAll(this);
	}
	Super::NativeDestruct();
}

void UQrvConfiguratorList::CheckForLevelVariantActor()
{
	QrvLevelVariantSetRef = Cast<AQuorvaneLevelVariantSetsActor>(UGameplayStatics::GetActorOfClass(this, AQuorvaneLevelVariantSetsActor::StaticClass()));
	if (QrvLevelVariantSetRef)
	{
		ResetToFirstLevel();
	}
}

void UQrvConfiguratorList::SetQuorvaneLevelVariantActor(AQuorvaneLevelVariantSetsActor* Actor)
{
	QrvLevelVariantSetRef = Actor;
	ResetToFirstLevel();
}

UQuorvaneVariantHandler* UQrvConfiguratorList::GetVariantHandler() const
{
	return QrvLevelVariantSetRef ? QrvLevelVariantSetRef->GetVariantWrapper() : nullptr;
}

void UQrvConfiguratorList::ResetToFirstLevel()
{
	if (QrvLevelVariantSetRef == nullptr)
	{
		return;
	}
	if (UQuorvaneVariantHandler* Handler = GetVariantHandler())
	{
		Handler->ClearSelections();
		CurrentElementType = EConfiguratorListElementType::ECLET_Category;
		RefreshDisplayList();
		return;
	}
	// The actor makes its handler when it begins play, which may come after this widget was initialised.
	if (UWorld* World = GetWorld())
	{
		// The timer fires once and each failed attempt sets another, so the attempts end as soon
		// as a handler is found or the actor reference is null. A handler made 0.25 seconds after
		// the first attempt is found by the third retry, at about 0.3 seconds.
		FTimerHandle Retry;
		World->GetTimerManager().SetTimer(Retry, this, &UQrvConfiguratorList::ResetToFirstLevel, HandlerRetrySeconds, false);
	}
}

void UQrvConfiguratorList::SetElementType(EConfiguratorListElementType ElementType)
{
	CurrentElementType = ElementType;
	RefreshDisplayList();
}

void UQrvConfiguratorList::RefreshDisplayList() const
{
	UQuorvaneVariantHandler* Handler = GetVariantHandler();
	if (Handler == nullptr || ListDisplay == nullptr)
	{
		return;
	}
	TArray<FQuorvaneItemOverrideData> Records;
	switch (CurrentElementType)
	{
	case EConfiguratorListElementType::ECLET_Category:
		Records = Handler->GetAllCategoryOverrideData();
		break;
	case EConfiguratorListElementType::ECLET_SubCategory:
		Records = Handler->GetSubCategoryOverrideData();
		break;
	case EConfiguratorListElementType::ECLET_Product:
		Records = Handler->GetProductOverrideData();
		break;
	}
	TArray<UObject*> Elements;
	for (const FQuorvaneItemOverrideData& Record : Records)
	{
		Elements.Add(UQrvConfiguratorListElement::Create(Record, CurrentElementType, Handler));
	}
	ListDisplay->SetListItems(Elements);
	int32 ActiveIndex = INDEX_NONE;
	// The index refers to the items just set, so it is applied after SetListItems, and only at the
	// product level.
	if (CurrentElementType == EConfiguratorListElementType::ECLET_Product && Handler->GetVariantActiveIndex(ActiveIndex))
	{
		ListDisplay->SetSelectedIndex(ActiveIndex);
	}
}

void UQrvConfiguratorList::ReceivedItemClick(UObject* Item)
{
	UQrvConfiguratorListElement* Element = Cast<UQrvConfiguratorListElement>(Item);
	if (Element == nullptr)
	{
		return;
	}
	// Only a category click changes the level here. For a sub-category or a product the list stays
	// as it is and the listeners decide what follows, for instance through SetElementType.
	if (Element->ConfiguratorElementType == EConfiguratorListElementType::ECLET_Category)
	{
		if (UQuorvaneVariantHandler* Handler = GetVariantHandler())
		{
			Handler->SetCategory(Element->ItemData.ItemID);
		}
		CurrentElementType = EConfiguratorListElementType::ECLET_SubCategory;
		RefreshDisplayList();
	}
	OnConfiguratorElementSelected(Element);
	if (OnElementSelected.IsBound())
	{
		OnElementSelected.Broadcast(Element);
	}
}
