// Editor notifications: their defaults, how long they stay, their buttons per completion state; message boxes.
#include "EditorFixture.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Misc/MessageDialog.h"

#include <gtest/gtest.h>

namespace
{
	// The manager is one shared object, so it is reset on both sides of a test. The test that
	// switches notifications off does not switch them on again and leaves that to the reset.
	class FNotificationManagerTest : public FEditorFixture
	{
	protected:
		void SetUp() override
		{
			FEditorFixture::SetUp();
			FSlateNotificationManager::Get().Reset();
		}
		void TearDown() override
		{
			// The reset comes before the base class shuts the editor down, so that no item is left
			// in the manager during shutdown.
			FSlateNotificationManager::Get().Reset();
			FEditorFixture::TearDown();
		}
	};
}

TEST_F(FNotificationManagerTest, ANotificationStaysForItsExpiryAndFadeOut)
{
	struct FCase
	{
		const char* Name;
		float Expire;
		bool bFireAndForget;
		float After;
		bool bShown;
	};
	// The second and third rows bracket the default fade-out: an item expiring at 10 seconds is
	// still listed at 11.5 and gone at 12.5. The last row shows that expiry doesn't apply without
	// bFireAndForget: a one-second item is still there after 30.
	const FCase Cases[] = {
		{"before its expiry", 10.f, true, 9.f, true},
		{"fading out", 10.f, true, 11.5f, true},
		{"after the fade-out", 10.f, true, 12.5f, false},
		{"held by its owner", 1.f, false, 30.f, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Without this, items still active from an earlier row, such as the first, would be
		// counted in the next one.
		FSlateNotificationManager::Get().Reset();
		FNotificationInfo Info(FText::FromString(TEXT("Title")));
		Info.ExpireDuration = Case.Expire;
		Info.bFireAndForget = Case.bFireAndForget;
		ASSERT_TRUE(FSlateNotificationManager::Get().AddNotification(Info).IsValid());
		Engine.RunFor(Case.After, 0.25f);
		EXPECT_EQ(FSlateNotificationManager::Get().GetActiveNotifications().Num(), Case.bShown ? 1 : 0);
	}
}

TEST_F(FNotificationManagerTest, ButtonsShowInTheirStateOnly)
{
	FNotificationInfo Info(FText::FromString(TEXT("Profile missing")));
	int32 Clicks = 0;
	// No state is given for this button, so it takes the default, which turns out to be the
	// pending state. The lambda holds Clicks by reference, so the item must not be clicked after
	// this test's locals are gone.
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Add")), FText(), FSimpleDelegate::CreateLambda([&] { ++Clicks; })));
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Restart")), FText(), FSimpleDelegate(), SNotificationItem::CS_Success));
	const TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	ASSERT_TRUE(Item.IsValid());
	// A new item has no completion state yet, so neither button shows.
	EXPECT_TRUE(Item->GetVisibleButtonTexts().IsEmpty());
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	ASSERT_EQ(Item->GetVisibleButtonTexts().Num(), 1);
	// Clicking a hidden button is refused by the return value, so a test can't press what a user
	// could not see.
	EXPECT_FALSE(Item->ClickButton(TEXT("Restart")));
	EXPECT_TRUE(Item->ClickButton(TEXT("Add")));
	EXPECT_EQ(Clicks, 1);
	Item->SetCompletionState(SNotificationItem::CS_Success);
	// Add comes first in the list, so finding Restart at index 0 also proves that Add is hidden
	// again.
	EXPECT_EQ(Item->GetVisibleButtonTexts()[0].ToString(), FString(TEXT("Restart")));
}

TEST_F(FNotificationManagerTest, SwitchedOffNotificationsGiveNoItem)
{
	FSlateNotificationManager::Get().SetAllowNotifications(false);
	// Callers get a null pointer while notifications are off and must check it before using the
	// item.
	EXPECT_FALSE(FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("T")))).IsValid());
	EXPECT_TRUE(FSlateNotificationManager::Get().GetAllNotifications().IsEmpty());
}

TEST(MessageDialog, AnswersComeFromTheScriptInOrderThenFromTheFirstButton)
{
	// Answers and shown dialogs are kept between calls, so both are cleared at the start and again
	// at the end for the tests that follow.
	HostEngine::ResetMessageDialogs();
	HostEngine::PushMessageDialogAnswer(EAppReturnType::No);
	EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(TEXT("One"))), EAppReturnType::No);
	// The one scripted answer is used up by now, so the first button replies: Yes for YesNo, Ok
	// for Ok.
	EXPECT_EQ(FMessageDialog::Open(EAppMsgType::YesNo, FText::FromString(TEXT("Two"))), EAppReturnType::Yes);
	EXPECT_EQ(FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(TEXT("Three"))), EAppReturnType::Ok);
	const TArray<HostEngine::FShownMessageDialog> Shown = HostEngine::GetShownMessageDialogs();
	// Dialogs are recorded whether or not an answer was scripted, in the order in which they were
	// opened.
	ASSERT_EQ(Shown.Num(), 3);
	EXPECT_EQ(Shown[0].Message, FString(TEXT("One")));
	EXPECT_EQ(Shown[2].Type, EAppMsgType::Ok);
	HostEngine::ResetMessageDialogs();
}
