/*
 * Builds notification items from strings or texts. The constructors fill their fields first and
 * then call OnCreation, which gives an item without tags the default set and stamps its creation
 * time.
 */
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"

FNotificationItem::FNotificationItem()
{
	OnCreation();
}

FNotificationItem::FNotificationItem(const FString& InMain, const FString& InDescription, ENotificationType InType, const FGameplayTagContainer& InTags, UObject* InPayload)
	: Main(FText::FromString(InMain))
	, Description(FText::FromString(InDescription))
	, Type(InType)
	, Tags(InTags)
	, Payload(InPayload)
{
	OnCreation();
}

FNotificationItem::FNotificationItem(const FString& InMain, const FString& InDescription, ENotificationType InType, const TArray<FGameplayTag>& InTags, UObject* InPayload)
	: Main(FText::FromString(InMain))
	, Description(FText::FromString(InDescription))
	, Type(InType)
	, Payload(InPayload)
{
	for (const FGameplayTag& Tag : InTags)
	{
		Tags.AddTag(Tag);
	}
	// Has to follow the loop: run earlier, it would find Tags empty and add the defaults to the
	// caller's tags.
	OnCreation();
}

FNotificationItem::FNotificationItem(const FText& InMain, const FText& InDescription, ENotificationType InType, const FGameplayTagContainer& InTags, UObject* InPayload)
	: Main(InMain)
	, Description(InDescription)
	, Type(InType)
	, Tags(InTags)
	, Payload(InPayload)
{
	OnCreation();
}

void FNotificationItem::OnCreation()
{
	// Tags given by the caller are kept as they are; the defaults are not merged into them.
	if (Tags.IsEmpty())
	{
		Tags.AddTag(Tag_Popup);
		Tags.AddTag(Tag_List);
		Tags.AddTag(Tag_CacheLog);
		Tags.AddTag(Tag_Output);
	}
	SetCreationTime();
}

void FNotificationItem::SetCreationTime()
{
	TimeCreation = FDateTime::Now();
}

// The single tag keeps OnCreation from adding the defaults, so the item carries no popup, list or
// output tag.
FNotificationItem FNotificationItem::OnlyCacheList(const FText& InMain, const FText& InDescription, ENotificationType InType)
{
	FGameplayTagContainer CacheOnly;
	CacheOnly.AddTag(Tag_CacheLog);
	return FNotificationItem(InMain, InDescription, InType, CacheOnly, nullptr);
}
