// The "UnitVolume" collision profile check: its notifications, their answers, and what they leave in the project.
#include "Framework/Notifications/NotificationManager.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditorTestFixture.h"
#include "Styling/SlateStyle.h"
#include "UnitVolumeCollisionProfileFile.h"
#include "UnrealEdMisc.h"
#include "UObject/UObjectIterator.h"

#include <sys/stat.h>

namespace
{
	// Ends in a line break so that entries can be appended directly; every ini text in these tests
	// starts with it.
	const FString ProfileSection = TEXT("[/Script/Engine.CollisionProfile]\n");

	/** The project's DefaultEngine.ini is written before the editor starts, so the engine loads its profiles. */
	class FCollisionProfileCheckTest : public FQuorvaneProEditorFixture
	{
	protected:
		// Runs from the base class's SetUp, so the virtual GetStartingIni already reaches a
		// derived fixture's override. That is how a fixture chooses which profiles the engine
		// knows for the whole test.
		void PrepareEditorProject() override { WriteConfigFile(TEXT("DefaultEngine.ini"), GetStartingIni()); }
		// Has a profile, but not UnitVolume, so a check in this fixture asks its question.
		virtual FString GetStartingIni() const { return ProfileSection + TEXT("+Profiles=(Name=\"Doors\",CollisionEnabled=QueryOnly)\n"); }

		void SetUp() override
		{
			// The start of the editor happens in here and runs the check once by itself, so the
			// clean-up has to follow it.
			FQuorvaneProEditorFixture::SetUp();
			ForgetStartUpChecks();
		}

		void TearDown() override
		{
			// Releases objects a test left rooted. The permissions are then restored, since one
			// test leaves the file read-only, before the base class takes the project down.
			ForgetStartUpChecks();
			::chmod(*GetConfigPath(TEXT("DefaultEngine.ini")), 0600);
			FQuorvaneProEditorFixture::TearDown();
		}

		/** The editor's start-up ran the check already; its notifications and objects are not this test's. */
		static void ForgetStartUpChecks()
		{
			// The list is a finished copy, so taking objects off the root while walking it does
			// not disturb an object iterator.
			for (UCheckCollisionNotification* Check : GetPendingChecks())
			{
				Check->RemoveFromRoot();
			}
			FSlateNotificationManager::Get().Reset();
			FUnrealEdMisc::Get().ResetRestartRequests();
		}

		// A check counts as pending while it is rooted. The iterator can also meet objects that
		// were let go but not yet garbage collected, and the root test leaves those out.
		static TArray<UCheckCollisionNotification*> GetPendingChecks()
		{
			TArray<UCheckCollisionNotification*> Checks;
			for (TObjectIterator<UCheckCollisionNotification> It; It; ++It)
			{
				if (It->IsRooted())
				{
					Checks.Add(*It);
				}
			}
			return Checks;
		}

		static TArray<TSharedRef<SNotificationItem>> Shown() { return FSlateNotificationManager::Get().GetActiveNotifications(); }

		FString ReadIni() const
		{
			FString Text;
			FFileHelper::LoadFileToString(Text, *GetConfigPath(TEXT("DefaultEngine.ini")));
			return Text;
		}
	};

	// Starts the editor with both entries in the file, so the engine already has the profile and a
	// check's outcome depends on what the test writes to the file afterwards.
	class FCollisionProfileInstalledTest : public FCollisionProfileCheckTest
	{
	protected:
		FString GetStartingIni() const override
		{
			return ProfileSection + FUnitVolumeCollisionProfileFile::ProfileLine + TEXT("\n") + FUnitVolumeCollisionProfileFile::ChannelLine + TEXT("\n");
		}
	};
}

TEST_F(FCollisionProfileInstalledTest, TheCheckAsksExactlyWhenAddingWouldWrite)
{
	// The engine loaded the profile at start-up; only the file varies.
	const FString Profile = FUnitVolumeCollisionProfileFile::ProfileLine;
	const FString Channel = FUnitVolumeCollisionProfileFile::ChannelLine;
	// The same channel and name as ChannelLine, with the fields in another order and no spaces, so
	// a plain text comparison would miss it.
	const FString SettingsPageChannel =
		TEXT("+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=True,Name=\"UnitVolume\")");
	struct FCase
	{
		const TCHAR* Name;
		FString Ini;
		bool bAsked;
	};
	// The first three rows have both entries in different spellings and must stay silent. The
	// others lack the profile, lack the channel, or have the eighteenth channel under a different
	// name, and must ask.
	const FCase Cases[] = {
		{TEXT("the lines as written"), ProfileSection + Profile + TEXT("\n") + Channel + TEXT("\n"), false},
		{TEXT("the channel as the settings page writes it"), ProfileSection + Profile + TEXT("\n") + SettingsPageChannel + TEXT("\n"), false},
		{TEXT("the channel in another letter case"), ProfileSection + Profile + TEXT("\n") + Channel.ToLower() + TEXT("\n"), false},
		{TEXT("no channel"), ProfileSection + Profile + TEXT("\n"), true},
		{TEXT("no profile in the file"), ProfileSection + SettingsPageChannel + TEXT("\n"), true},
		{TEXT("the eighteenth channel under another name"), ProfileSection + Profile + TEXT("\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,Name=\"Doors\")\n"), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A case that asks leaves notifications and possibly a rooted object behind, which would
		// spoil the counts of the next case.
		ForgetStartUpChecks();
		ASSERT_TRUE(WriteConfigFile(TEXT("DefaultEngine.ini"), Case.Ini));
		FLogCapture Log;
		UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
		EXPECT_EQ(Log.ContainsLine(TEXT("LogQuorvaneProEditor: Checked UnitVolume DefaultChannelResponses and profile exist.")), !Case.bAsked);
		ASSERT_EQ(Shown().Num(), Case.bAsked ? 1 : 0);
		if (!Case.bAsked)
		{
			EXPECT_EQ(GetPendingChecks().Num(), 0);
			continue;
		}
		// The answer changes the file, or says why it cannot: never a success that wrote nothing.
		ASSERT_TRUE(Shown()[0]->ClickButton(TEXT("Add to Project Config")));
		// Derived from the file itself, so the message is held against what really happened. With
		// "no channel" the file gains a line, and the success text and the restart prompt make 2
		// notifications; an unchanged file must give the failure text alone, so 1.
		const bool bWritten = ReadIni() != Case.Ini;
		EXPECT_EQ(Shown()[0]->GetText().ToString(),
			FString(bWritten ? TEXT("UnitVolume Collision Profiles Added") : TEXT("Failed to Add UnitVolume Collision Profile")));
		// The restart prompt may be on screen, but nobody has pressed its button, so no restart
		// has been requested.
		EXPECT_EQ(FUnrealEdMisc::Get().GetRestartRequests().Num(), 0);
		EXPECT_EQ(Shown().Num(), bWritten ? 2 : 1) << "a restart is asked for only after a write";
	}
}

TEST_F(FCollisionProfileCheckTest, AMissingProfileIsOfferedAddedAndARestartAskedFor)
{
	UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
	TArray<TSharedRef<SNotificationItem>> Items = Shown();
	ASSERT_EQ(Items.Num(), 1);
	// Refers to an item that Items keeps alive, so it must not be used once Items is assigned
	// again after the click.
	const SNotificationItem& Missing = *Items[0];
	EXPECT_EQ(Missing.GetText().ToString(), FString(TEXT("Quorvane: Missing UnitVolume Profile")));
	EXPECT_EQ(Missing.GetSubText().ToString(), FString(TEXT("The UnitVolume profile was not found. This profile is required for UnitVolumes. Make sure to add it to your project ")
		TEXT("to avoid issues. \n\n Do you want to add this configuration to the project?")));
	EXPECT_EQ(Missing.GetImage(), FQuorvaneEditorStyle::Get().GetBrush(TEXT("Quorvane.Editor.LogoGrey")));
	EXPECT_NE(Missing.GetImage(), nullptr);
	// Together with the zero fade-out and the pending state, this makes the question wait for an
	// answer; the thirty simulated seconds below confirm it.
	EXPECT_FALSE(Missing.IsFireAndForget());
	EXPECT_FALSE(Missing.UsesThrobber());
	EXPECT_EQ(Missing.GetWidthOverride().Get(0.f), 450.f);
	EXPECT_EQ(Missing.GetFadeOutDuration(), 0.f);
	EXPECT_EQ(Missing.GetCompletionState(), SNotificationItem::CS_Pending);
	EXPECT_EQ(Missing.GetVisibleButtonTexts().Num(), 2);
	ASSERT_EQ(GetPendingChecks().Num(), 1);
	// The rooted object holds the notification it is asking with, which ties the object's lifetime
	// to the question.
	EXPECT_EQ(GetPendingChecks()[0]->GetCurrentNotification().Get(), &Missing);
	// Nobody answers: it stays, and so does its object.
	Engine.RunFor(30.f, 1.f);
	EXPECT_EQ(Shown().Num(), 1);
	EXPECT_EQ(GetPendingChecks().Num(), 1);

	ASSERT_TRUE(Missing.ClickButton(TEXT("Add to Project Config")));
	// Kept for the second round below, where adding again must leave exactly this text.
	const FString Written = ReadIni();
	EXPECT_TRUE(Written.Contains(FUnitVolumeCollisionProfileFile::ChannelLine));
	EXPECT_TRUE(Written.Contains(FUnitVolumeCollisionProfileFile::ProfileLine));
	Items = Shown();
	ASSERT_EQ(Items.Num(), 2) << "the question is gone; the confirmation and the restart prompt are shown";
	// The confirmation comes first and expires by itself; the restart prompt follows it and waits
	// for an answer.
	EXPECT_EQ(Items[0]->GetText().ToString(), FString(TEXT("UnitVolume Collision Profiles Added")));
	EXPECT_EQ(Items[0]->GetCompletionState(), SNotificationItem::CS_Success);
	EXPECT_EQ(Items[0]->GetExpireDuration(), 2.f);
	EXPECT_TRUE(Items[0]->IsFireAndForget());
	EXPECT_EQ(Items[1]->GetText().ToString(), FString(TEXT("Restart Editor Required")));
	EXPECT_EQ(Items[1]->GetSubText().ToString(),
		FString(TEXT("A restart is required to apply the changes properly. Save your work and restart the project. \n\n Do you want to restart the editor now?")));
	EXPECT_EQ(Items[1]->GetCompletionState(), SNotificationItem::CS_Pending);
	EXPECT_EQ(Items[1]->GetVisibleButtonTexts().Num(), 2);
	// The object that asked the first question now holds the restart prompt, so one object serves
	// both steps and stays rooted between them.
	EXPECT_EQ(GetPendingChecks()[0]->GetCurrentNotification(), Items[1].ToSharedPtr());

	ASSERT_TRUE(Items[1]->ClickButton(TEXT("Restart Editor")));
	EXPECT_EQ(FUnrealEdMisc::Get().GetRestartRequests(), TArray<bool>{false}) << "no prompt of its own";

	// Before the restart the engine still lacks the profile: asked again. Adding again writes nothing, says so, and asks
	// for no restart.
	FSlateNotificationManager::Get().Reset();
	// ForgetStartUpChecks is not used here on purpose of the last count: it would unroot the first
	// object, which must still be there as the one pending check.
	FUnrealEdMisc::Get().ResetRestartRequests();
	UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
	ASSERT_EQ(Shown().Num(), 1);
	ASSERT_TRUE(Shown()[0]->ClickButton(TEXT("Add to Project Config")));
	EXPECT_EQ(ReadIni(), Written);
	Items = Shown();
	ASSERT_EQ(Items.Num(), 1);
	EXPECT_EQ(Items[0]->GetText().ToString(), FString(TEXT("UnitVolume Collision Profiles Already Present")));
	// The third outcome besides added and failed: the file is complete, although the running
	// engine has not loaded it. The text names the file and points to the next start.
	EXPECT_EQ(Items[0]->GetSubText().ToString(), GetConfigPath(TEXT("DefaultEngine.ini")) +
		TEXT(" already has the UnitVolume channel and profile; nothing was written. The editor loads the profile when it next starts."));
	EXPECT_EQ(Items[0]->GetCompletionState(), SNotificationItem::CS_Success);
	EXPECT_TRUE(Items[0]->GetVisibleButtonTexts().IsEmpty());
	EXPECT_EQ(GetPendingChecks().Num(), 1) << "the restarted one is kept until the editor goes; the second is let go";
	EXPECT_EQ(FUnrealEdMisc::Get().GetRestartRequests().Num(), 0);
}

TEST_F(FCollisionProfileCheckTest, SkipLetsTheQuestionGoAndTheNextCheckAsksAgain)
{
	UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
	UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
	// Each call makes its own object and notification, so skipping one below must leave the other
	// untouched: 2, then 1, then 0.
	ASSERT_EQ(Shown().Num(), 2) << "each check asks on its own";
	ASSERT_TRUE(Shown()[0]->ClickButton(TEXT("Skip")));
	EXPECT_EQ(Shown().Num(), 1);
	EXPECT_EQ(GetPendingChecks().Num(), 1);
	ASSERT_TRUE(Shown()[0]->ClickButton(TEXT("Skip")));
	EXPECT_EQ(Shown().Num(), 0);
	EXPECT_EQ(GetPendingChecks().Num(), 0);
	const FString Before = ReadIni();
	// Skipping is not remembered: the check asks again, and the unchanged file shows that neither
	// asking nor skipping writes.
	UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
	EXPECT_EQ(Shown().Num(), 1);
	EXPECT_EQ(ReadIni(), Before);
}

TEST_F(FCollisionProfileCheckTest, AFileThatCannotBeWrittenIsAFailureWithoutARestartPrompt)
{
	const FString Before = ReadIni();
	// Made read-only after the editor has started; the check just reads, so it still asks, and the
	// failure appears when the button is pressed.
	ASSERT_EQ(::chmod(*GetConfigPath(TEXT("DefaultEngine.ini")), 0400), 0);
	UQuorvaneEditorUtilitiesLibrary::CheckForUnitVolumeCollisionProfile();
	ASSERT_EQ(Shown().Num(), 1);
	// Opened after the check, so the single error counted below comes from the click.
	FLogCapture Log;
	ASSERT_TRUE(Shown()[0]->ClickButton(TEXT("Add to Project Config")));
	EXPECT_EQ(ReadIni(), Before);
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
	const TArray<TSharedRef<SNotificationItem>> Items = Shown();
	ASSERT_EQ(Items.Num(), 1);
	EXPECT_EQ(Items[0]->GetText().ToString(), FString(TEXT("Failed to Add UnitVolume Collision Profile")));
	EXPECT_EQ(Items[0]->GetSubText().ToString(), GetConfigPath(TEXT("DefaultEngine.ini")) + TEXT(" could not be written: the file is read-only"));
	EXPECT_TRUE(Log.ContainsMessage(TEXT("could not be written: the file is read-only")));
	EXPECT_EQ(Items[0]->GetCompletionState(), SNotificationItem::CS_Fail);
	// With no restart to ask about, a failed write ends the exchange and the object is let go.
	EXPECT_EQ(GetPendingChecks().Num(), 0);
	EXPECT_EQ(FUnrealEdMisc::Get().GetRestartRequests().Num(), 0);
}

TEST_F(FCollisionProfileCheckTest, AChannelNamedOtherwiseIsNeverDefinedTwice)
{
	const FString Conflicting = ProfileSection + TEXT("+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,Name=\"Doors\",DefaultResponse=ECR_Block)\n");
	ASSERT_TRUE(WriteConfigFile(TEXT("DefaultEngine.ini"), Conflicting));
	// Called directly, without a question first: the return value, the unchanged file and the
	// failure notification must all agree on the refusal.
	EXPECT_FALSE(UQuorvaneEditorUtilitiesLibrary::AddUnitVolumeCollisionProfile());
	EXPECT_EQ(ReadIni(), Conflicting);
	ASSERT_EQ(Shown().Num(), 1);
	EXPECT_EQ(Shown()[0]->GetCompletionState(), SNotificationItem::CS_Fail);
	EXPECT_TRUE(Shown()[0]->GetSubText().ToString().Contains(TEXT("ECC_GameTraceChannel18")));
}
