/*
 * Checks the notification list: its order, what counts as the same item, saving and loading, and
 * the tags an item gets when it is made. A recorder attached to the manager writes down each
 * announcement as text, "bp" for the Blueprint event and "native" for the C++ one, so one
 * comparison covers both the kind and the order of events. Tests reset that record after their
 * preparation, so that only the step under test is compared.
 */
#include "NotificationRecorder.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "SDKTestFixture.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Every item gets an empty tag container and no payload. The description is what tells items
	// apart in the checks, while the time stamp is set when the item is made.
	FNotificationItem Item(const TCHAR* Description, ENotificationType Type = ENotificationType::ENT_Notification)
	{
		return FNotificationItem(TEXT("QuorvaneNotificationListTest"), Description, Type, FGameplayTagContainer(), nullptr);
	}

	// Keeps the list's own order, so a comparison checks the order as well as the content.
	TArray<FString> Descriptions(const UQuorvaneNotificationManager* Manager)
	{
		TArray<FString> Result;
		for (const FNotificationItem& Listed : Manager->GetNotificationList())
		{
			Result.Add(Listed.Description.ToString());
		}
		return Result;
	}

	TArray<FString> TagNames(const FNotificationItem& Listed)
	{
		TArray<FString> Result;
		for (const FGameplayTag& Tag : Listed.Tags.GetGameplayTagArray())
		{
			Result.Add(Tag.ToString());
		}
		return Result;
	}
}

/** A fresh list with a recorder on its events; the module is loaded, so the display-mode tags exist. */
class FQuorvaneNotificationListTest : public FSDKEngineFixture
{
protected:
	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		Manager.Reset(NewObject<UQuorvaneNotificationManager>(GetTransientPackage()));
		Recorder.Reset(NewObject<UNotificationRecorder>(GetTransientPackage()));
		Recorder->Attach(Manager.Get());
	}

	void TearDown() override
	{
		// The strong pointers let go before the base class takes the engine down, the recorder
		// ahead of the manager it listens to.
		Recorder.Reset();
		Manager.Reset();
		FSDKEngineFixture::TearDown();
	}

	// Strong pointers keep both objects from being collected, since the fixture's members are not
	// visible to the garbage collector.
	TStrongObjectPtr<UQuorvaneNotificationManager> Manager;
	TStrongObjectPtr<UNotificationRecorder> Recorder;
};

TEST_F(FQuorvaneNotificationListTest, TheNewestItemComesFirstAndEachAddIsAnnouncedToBlueprintsThenNativeListeners)
{
	Manager->AddNotification(Item(TEXT("A")));
	Manager->AddNotification(Item(TEXT("B"), ENotificationType::ENT_Warning));
	Manager->AddNotification(Item(TEXT("C"), ENotificationType::ENT_Error));
	EXPECT_EQ(Descriptions(Manager.Get()), TArray<FString>({TEXT("C"), TEXT("B"), TEXT("A")}));
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("bp add A"), TEXT("native add A"), TEXT("bp add B"), TEXT("native add B"), TEXT("bp add C"), TEXT("native add C")}));
}

TEST_F(FQuorvaneNotificationListTest, ItemsOfOneTypeStampedInTheSameClockTickAreOneItem)
{
	const FNotificationItem First = Item(TEXT("first"));
	FNotificationItem Twin = Item(TEXT("twin, other text"));
	// Copying the stamp makes the two equal in time and type although their texts differ.
	// OtherType shares only the stamp.
	Twin.TimeCreation = First.TimeCreation;
	FNotificationItem OtherType = Item(TEXT("same tick, other type"), ENotificationType::ENT_Warning);
	OtherType.TimeCreation = First.TimeCreation;
	FNotificationItem Later = Item(TEXT("later"));
	// A full second is added, so that this item differs in time however coarse the clock is.
	Later.TimeCreation = First.TimeCreation + FTimespan::FromSeconds(1.0);
	// Newest first, the list is now later, twin, other type, first.
	for (const FNotificationItem& Added : {First, OtherType, Twin, Later})
	{
		Manager->AddNotification(Added);
	}
	Recorder->Events.Reset();

	// Identity is the stamp and the type: removing one twin removes both, announced once with the item given.
	Manager->RemoveNotification(First);
	EXPECT_EQ(Descriptions(Manager.Get()), TArray<FString>({TEXT("later"), TEXT("same tick, other type")}));
	// Two entries left the list, but there is one announcement per kind of listener, and it names
	// the item passed in.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("bp remove first"), TEXT("native remove first")}));

	Recorder->Events.Reset();
	Manager->RemoveNotification(Twin);
	EXPECT_TRUE(Recorder->Events.IsEmpty()) << "removing what is not listed announces nothing";
	EXPECT_EQ(Manager->GetNotificationList().Num(), 2);
}

TEST_F(FQuorvaneNotificationListTest, ClearingAnnouncesEvenAnEmptyListAndLoadingRestoresTheSavedItemsSilently)
{
	Manager->AddNotification(Item(TEXT("editor 1")));
	Manager->AddNotification(Item(TEXT("editor 2")));
	Manager->SaveEditorNotifications();
	// The saved items are a separate list, so clearing does not touch them.
	Manager->ClearNotificationList();
	Manager->ClearNotificationList();
	EXPECT_TRUE(Manager->GetNotificationList().IsEmpty());

	Manager->AddNotification(Item(TEXT("during play")));
	Recorder->Events.Reset();
	Manager->LoadEditorNotifications();
	// Loading replaces the list: "during play" is gone, and the two saved items are back in their
	// order, newest first.
	EXPECT_EQ(Descriptions(Manager.Get()), TArray<FString>({TEXT("editor 2"), TEXT("editor 1")}));
	EXPECT_TRUE(Recorder->Events.IsEmpty());

	// Saving is a copy: later changes of the list do not reach the saved items.
	Manager->AddNotification(Item(TEXT("after load")));
	Manager->LoadEditorNotifications();
	EXPECT_EQ(Descriptions(Manager.Get()), TArray<FString>({TEXT("editor 2"), TEXT("editor 1")}));
}

TEST_F(FQuorvaneNotificationListTest, ClearIsAnnouncedToBlueprintsThenNativeListenersEveryTime)
{
	Manager->ClearNotificationList();
	Manager->AddNotification(Item(TEXT("A")));
	Manager->ClearNotificationList();
	// The first clear meets an empty list and is announced just like the last one.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("bp clear"), TEXT("native clear"), TEXT("bp add A"), TEXT("native add A"), TEXT("bp clear"), TEXT("native clear")}));
}

TEST_F(FQuorvaneNotificationListTest, AnUntaggedItemGetsEveryDisplayModeInOrderAndATaggedOneKeepsItsTags)
{
	struct FTagCase
	{
		const char* Name;
		FNotificationItem Built;
		TArray<FString> Expected;
	};
	// The order matters, because the tag names are compared as arrays.
	const TArray<FString> Everything = {TEXT("Quorvane.Notification.Popup"), TEXT("Quorvane.Notification.List"), TEXT("Quorvane.Notification.CacheLog"), TEXT("Quorvane.Notification.Output")};
	FGameplayTagContainer OnlyList;
	OnlyList.AddTag(FNotificationItem::Tag_List);
	// An empty container and an empty array both count as untagged and get all four modes. With
	// tags given, nothing is added or sorted: Output before Popup stays so, although the default
	// order has Popup first.
	const FTagCase Cases[] = {
		{"default constructed", FNotificationItem(), Everything},
		{"strings, empty container", Item(TEXT("x")), Everything},
		{"texts, empty container", FNotificationItem(FText::FromString(TEXT("m")), FText::FromString(TEXT("d")), ENotificationType::ENT_Error, FGameplayTagContainer(), nullptr), Everything},
		{"strings, empty array", FNotificationItem(TEXT("m"), TEXT("d"), ENotificationType::ENT_Warning, TArray<FGameplayTag>(), nullptr), Everything},
		{"one tag in a container", FNotificationItem(TEXT("m"), TEXT("d"), ENotificationType::ENT_Warning, OnlyList, nullptr), {TEXT("Quorvane.Notification.List")}},
		{"tags in an array keep their order", FNotificationItem(TEXT("m"), TEXT("d"), ENotificationType::ENT_Warning, TArray<FGameplayTag>({FNotificationItem::Tag_Output, FNotificationItem::Tag_Popup}), nullptr),
			{TEXT("Quorvane.Notification.Output"), TEXT("Quorvane.Notification.Popup")}},
		{"only the cache list", FNotificationItem::OnlyCacheList(FText::FromString(TEXT("m")), FText::FromString(TEXT("d")), ENotificationType::ENT_Warning), {TEXT("Quorvane.Notification.CacheLog")}},
	};
	for (const FTagCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(TagNames(Case.Built), Case.Expected);
		EXPECT_NE(Case.Built.TimeCreation, FDateTime()) << "every item is stamped when it is made";
	}
	const FNotificationItem CacheOnly = FNotificationItem::OnlyCacheList(FText::FromString(TEXT("m")), FText::FromString(TEXT("d")), ENotificationType::ENT_Error);
	EXPECT_EQ(CacheOnly.Payload, nullptr);
	EXPECT_EQ(CacheOnly.Type, ENotificationType::ENT_Error);
}
