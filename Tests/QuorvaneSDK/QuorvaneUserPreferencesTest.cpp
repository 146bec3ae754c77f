/*
 * Checks how a user object writes its login form to a save slot and reads it back, with the
 * password going to a credential store instead of the slot file. Round trips save through one
 * object and load through a new one, so the loaded values can come only from storage. The tests
 * also read the raw save file, the log and the notification list, to see where a password ends up
 * and what the user is told. Plain and developer users have separate slots.
 */
#include "Kismet/GameplayStatics.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneAPI/QuorvaneUserSaveData.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneUserTestFixture.h"

namespace
{
	const FString Email = TEXT("visitor@example.com");
	const FString Password = TEXT("pa55-w0rd-in-keyring");
	const FString UserSlot = TEXT("QrvUserPreferences");
	const FString EditorSlot = TEXT("QrvEditorUserPreferences");
	// Matched against the log as written, including the line break inside it, so this text has to
	// change together with the message.
	const FString NoSaveWarning = TEXT("LogQuorvaneSDK: Warning: UQuorvaneUser::SaveUserData Faild to load or create a new UQuorvaneEditorUserPreferences. This require a action \n Aborted save acction");

	class FQuorvaneUserPreferencesTest : public FSDKEngineFixture
	{
	protected:
		// Reads the raw file rather than going through the save game API, so that a test can
		// search it for text that should not be there.
		FString SlotFileText(const FString& Slot) const { return ReadProjectFile(FString(TEXT("Saved/SaveGames/")) + Slot + TEXT(".sav")); }

		TArray<FString> NotificationDescriptions() const
		{
			TArray<FString> Descriptions;
			for (const FNotificationItem& Item : UQuorvaneSDKEngineSubsystem::Get()->GetNotificationManager()->GetNotificationList())
			{
				// Inserting at the front turns the manager's list around, so descriptions come out
				// oldest first, in the order the expected lists are written.
				Descriptions.Insert(Item.Description.ToString(), 0);
			}
			return Descriptions;
		}

		TMap<FString, FString> StoredSecrets() const { return Credentials.Store->GetEntries(); }

		// GoogleTest builds a new fixture for each test, and this member is destroyed before the
		// engine fixture it sits on.
		FScopedMemoryCredentialStore Credentials;
	};

	// One save and reload: the state before, the form that is saved, and what the store and a new
	// user object should hold afterwards.
	struct FRememberCase
	{
		const TCHAR* Name;
		bool bStoreAvailable;
		bool bRememberFirst;   // a password remembered before the save under test
		bool bRemember;
		bool bAutoLogin;
		const TCHAR* ExpectedStoredPassword; // null: no entry
		const TCHAR* ExpectedLoadedEmail;
		const TCHAR* ExpectedLoadedPassword;
	};
}

TEST_F(FQuorvaneUserPreferencesTest, RememberMeKeepsThePasswordOnlyInProtectedStorage)
{
	// The third case sets the rule for a missing keyring: the email is still saved, but the
	// password is dropped rather than written to the file.
	const FRememberCase Cases[] = {
		{TEXT("remembered"), true, false, true, true, *Password, *Email, *Password},
		{TEXT("forgotten after being remembered"), true, true, false, false, nullptr, TEXT(""), TEXT("")},
		{TEXT("remembered without a keyring"), false, false, true, false, nullptr, *Email, TEXT("")},
	};
	for (const FRememberCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UGameplayStatics::DeleteGameInSlot(UserSlot, 0);
		Credentials.Store->SetAvailable(true);
		if (Case.bRememberFirst)
		{
			NewObject<UQuorvaneUser>()->SaveUserInfo(FQuorvaneUserInformation(true, Email, Password));
			// The store is not emptied between cases, so the entry from the first case is still
			// present when the second one saves. A count of 1 shows that the password was replaced
			// and not added beside the old one.
			ASSERT_EQ(StoredSecrets().Num(), 1);
		}
		Credentials.Store->SetAvailable(Case.bStoreAvailable);

		FQuorvaneUserInformation Info = Case.bRemember ? FQuorvaneUserInformation(true, Email, Password) : FQuorvaneUserInformation();
		Info.bAutoLogin = Case.bAutoLogin;
		FLogCapture Capture;
		NewObject<UQuorvaneUser>()->SaveUserInfo(Info);

		const FString File = SlotFileText(UserSlot);
		// An empty text would pass the search for the password below without proving anything.
		ASSERT_FALSE(File.IsEmpty());
		EXPECT_FALSE(File.Contains(Password, ESearchCase::CaseSensitive)) << *File;
		EXPECT_EQ(File.Contains(Email), Case.bRemember) << *File;
		EXPECT_FALSE(Capture.ContainsMessage(Password));
		EXPECT_EQ(Capture.ContainsMessage(TEXT("is not kept")), !Case.bStoreAvailable);

		// Switched on again so that the count of entries does not depend on the availability the
		// case asked for.
		Credentials.Store->SetAvailable(true);
		const TMap<FString, FString> Secrets = StoredSecrets();
		if (Case.ExpectedStoredPassword)
		{
			ASSERT_EQ(Secrets.Num(), 1);
			EXPECT_TRUE(Secrets.begin()->Value.Equals(Case.ExpectedStoredPassword, ESearchCase::CaseSensitive));
		}
		else
		{
			EXPECT_EQ(Secrets.Num(), 0);
		}

		// Loading runs under the same availability as the save. In the third case LoadUserData
		// still succeeds and returns the email with an empty password.
		Credentials.Store->SetAvailable(Case.bStoreAvailable);
		UQuorvaneUser* Fresh = NewObject<UQuorvaneUser>();
		ASSERT_TRUE(Fresh->LoadUserData());
		const FQuorvaneUserInformation Loaded = Fresh->GetUserInfo();
		EXPECT_EQ(Loaded.UserEmail, FString(Case.ExpectedLoadedEmail));
		EXPECT_TRUE(Loaded.UserPassword.Equals(Case.ExpectedLoadedPassword, ESearchCase::CaseSensitive));
		EXPECT_EQ(Loaded.bRememberUser, Case.bRemember);
		EXPECT_EQ(Loaded.bAutoLogin, Case.bAutoLogin);
		EXPECT_TRUE(Loaded.UserDisplayName.IsEmpty());
	}
}

TEST_F(FQuorvaneUserPreferencesTest, ALegacyClearPasswordIsMovedIntoProtectedStorageOnFirstLoad)
{
	UQuorvaneUserSaveData* Legacy = Cast<UQuorvaneUserSaveData>(UGameplayStatics::CreateSaveGameObject(UQuorvaneUserSaveData::StaticClass()));
	ASSERT_NE(Legacy, nullptr);
	Legacy->UserEmail = Email;
	// Written straight into the save object's clear text field, which bypasses the user class and
	// its credential store.
	Legacy->UserPass = TEXT("legacy-clear-password");
	Legacy->bRememberMe = true;
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Legacy, UserSlot, 0));
	// Confirms the starting point: the password really is readable in the file, so its absence
	// later shows that loading rewrote the slot.
	ASSERT_TRUE(SlotFileText(UserSlot).Contains(TEXT("legacy-clear-password"), ESearchCase::CaseSensitive));

	UQuorvaneUser* User = NewObject<UQuorvaneUser>();
	// Loading has a side effect here: it returns the password, moves it to the store and saves the
	// slot without it.
	ASSERT_TRUE(User->LoadUserData());
	EXPECT_TRUE(User->GetUserInfo().UserPassword.Equals(TEXT("legacy-clear-password"), ESearchCase::CaseSensitive));
	EXPECT_FALSE(SlotFileText(UserSlot).Contains(TEXT("legacy-clear-password"), ESearchCase::CaseSensitive));
	ASSERT_EQ(StoredSecrets().Num(), 1);
	EXPECT_TRUE(StoredSecrets().begin()->Value.Equals(TEXT("legacy-clear-password"), ESearchCase::CaseSensitive));

	// The file no longer holds the password, so this second load can only get it from the store.
	UQuorvaneUser* Later = NewObject<UQuorvaneUser>();
	ASSERT_TRUE(Later->LoadUserData());
	EXPECT_TRUE(Later->GetUserInfo().UserPassword.Equals(TEXT("legacy-clear-password"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Later->GetUserInfo().UserEmail, Email);
}

TEST_F(FQuorvaneUserPreferencesTest, LoadingWithoutASaveWarnsAndNotifiesNothing)
{
	FLogCapture Capture;
	UQuorvaneUser* User = NewObject<UQuorvaneUser>();
	EXPECT_FALSE(User->LoadUserData());
	EXPECT_TRUE(Capture.ContainsLine(NoSaveWarning));
	EXPECT_TRUE(NotificationDescriptions().IsEmpty());
	// A failed load must not leave a new slot behind, or the next load would find a save that no
	// one made.
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(UserSlot, 0));
}

TEST_F(FQuorvaneUserPreferencesTest, SavingAndLoadingAreAnnounced)
{
	UQuorvaneUser* User = NewObject<UQuorvaneUser>();
	User->SaveUserInfo(FQuorvaneUserInformation(true, Email, Password));
	ASSERT_TRUE(NewObject<UQuorvaneUser>()->LoadUserData());
	const TArray<FString> Expected = {TEXT("Save User data to USaveGame"), TEXT("Loaded User data from USaveGame")};
	EXPECT_EQ(NotificationDescriptions(), Expected);
}

TEST_F(FQuorvaneUserPreferencesTest, DeveloperPreferencesKeepTheRuntimeFlagInTheirOwnSlot)
{
	UQuorvaneDeveloperUser* Developer = NewObject<UQuorvaneDeveloperUser>();
	Developer->SaveUserInfo(FQuorvaneUserInformation(true, TEXT("developer@example.com"), TEXT("developer-password")));
	// No explicit save follows, yet a new object reads the flag back below, so the setter has to
	// store it itself.
	Developer->SetDevAsRuntimeUser(true);
	EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(UserSlot, 0));
	EXPECT_FALSE(SlotFileText(EditorSlot).Contains(TEXT("developer-password")));
	// Cleared so that the list compared below holds only what LoadUserData announces.
	UQuorvaneSDKEngineSubsystem::Get()->GetNotificationManager()->ClearNotificationList();

	UQuorvaneDeveloperUser* Fresh = NewObject<UQuorvaneDeveloperUser>();
	ASSERT_TRUE(Fresh->LoadUserData());
	EXPECT_TRUE(Fresh->ShouldUseAtRuntime());
	EXPECT_EQ(Fresh->GetUserInfo().UserEmail, FString(TEXT("developer@example.com")));
	EXPECT_TRUE(Fresh->GetUserInfo().UserPassword.Equals(TEXT("developer-password"), ESearchCase::CaseSensitive));
	// Loading developer preferences announces a save before the load, unlike a plain user's load,
	// which announces the load alone.
	const TArray<FString> Expected = {TEXT("Save User data to USaveGame"), TEXT("Loaded User data from USaveGame")};
	EXPECT_EQ(NotificationDescriptions(), Expected);

	// A plain user's save in the editor slot is not the developer's.
	UQuorvaneUserSaveData* Plain = Cast<UQuorvaneUserSaveData>(UGameplayStatics::CreateSaveGameObject(UQuorvaneUserSaveData::StaticClass()));
	// The slot now holds an object of the plain save class. Both loading and saving have to refuse
	// it, so a foreign save is not overwritten.
	ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Plain, EditorSlot, 0));
	EXPECT_FALSE(Fresh->LoadUserData());
	EXPECT_FALSE(Fresh->SaveUserData());
}
