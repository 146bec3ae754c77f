// Play start and end: the editor's notifications set aside and restored, a current user, the lifecycle lines.
#include "HAL/IConsoleManager.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneProGameInstanceSubsystem.h"
#include "QuorvaneProTestFixture.h"

namespace
{
	// Starts and ends play sessions and compares the SDK's state before, during and after them.
	// The SDK subsystem belongs to the engine and outlives a session, while the game instance
	// subsystem under test comes and goes with it; that is why notifications and the current user
	// can be compared across play. Log capture starts before StartPlay so that the line written at
	// initialization is caught as well.
	class FQuorvaneProGameInstanceSubsystemTest : public FQuorvaneProFixture
	{
	protected:
		void TearDown() override
		{
			// The variable is process-wide and one test raises it to 2, which would silence the
			// lifecycle lines another test looks for.
			IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvanePro.Log.VerboseLevel"))->Set(TEXT("0"));
			FQuorvaneProFixture::TearDown();
		}

		UQuorvaneSDKEngineSubsystem& SDK() const { return *UQuorvaneSDKEngineSubsystem::Get(); }
		TArray<FString> NotificationTexts() const
		{
			// Copies the texts out, so the result stays as it was when the list itself is swapped.
			TArray<FString> Texts;
			for (const FNotificationItem& Item : SDK().GetNotificationManager()->GetNotificationList())
			{
				Texts.Add(Item.Description.ToString());
			}
			return Texts;
		}
	};
}

TEST_F(FQuorvaneProGameInstanceSubsystemTest, PlayStartsWithAnEmptyListAndACurrentUserAndEndsWithTheEditorsListBack)
{
	ASSERT_NE(UQuorvaneSDKEngineSubsystem::Get(), nullptr);
	// No user may be current yet; otherwise the one found after StartPlay would not prove that
	// play start provided it.
	ASSERT_EQ(SDK().GetQuorvaneUser(), nullptr);
	for (const TCHAR* Text : {TEXT("one"), TEXT("two"), TEXT("three")})
	{
		SDK().GetNotificationManager()->AddNotification(FNotificationItem(TEXT("Editor"), Text, ENotificationType::ENT_Notification, FGameplayTagContainer(), nullptr));
	}

	const TArray<FString> Before = NotificationTexts();
	ASSERT_EQ(Before.Num(), 3);
	FLogCapture Log;
	ASSERT_NE(StartPlay(), nullptr);
	EXPECT_NE(UQuorvaneProGameInstanceSubsystem::GetSubsystem(GetPlayWorld()), nullptr);
	EXPECT_TRUE(NotificationTexts().IsEmpty());
	ASSERT_NE(SDK().GetQuorvaneUser(), nullptr);
	EXPECT_FALSE(SDK().GetQuorvaneUser()->IsA<UQuorvaneDeveloperUser>()) << "the play user, registered under UserDefault";
	UQuorvaneUser* PlayUser = SDK().GetQuorvaneUser();
	// Must be gone after play, when the list is compared with the three editor texts.
	SDK().GetNotificationManager()->AddNotification(FNotificationItem(TEXT("Play"), TEXT("during play"), ENotificationType::ENT_Notification, FGameplayTagContainer(), nullptr));

	HostEngine::EndPlaySession();
	// The test ended the session itself, so the fixture's pointer to that session's game instance
	// is dropped too.
	GameInstance = nullptr;
	EXPECT_EQ(NotificationTexts(), Before);
	EXPECT_EQ(SDK().GetQuorvaneUser(), PlayUser) << "the user stays current after play";
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: QuorvaneProGameInstanceSubsystem INITIALIZED")));
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: QuorvaneProGameInstanceSubsystem DESINITIALIZED")));
	EXPECT_EQ(UQuorvaneProGameInstanceSubsystem::GetSubsystem(GetGameWorld()), nullptr) << "a world without a game instance";
}

TEST_F(FQuorvaneProGameInstanceSubsystemTest, AUserAlreadyCurrentStaysCurrentAndTheLinesFollowTheGate)
{
	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	UQuorvaneUser* Developer = SDK().GetQuorvaneUser();
	ASSERT_NE(Developer, nullptr);
	// Set before StartPlay, so the gate already applies to the line written at initialization.
	IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvanePro.Log.VerboseLevel"))->Set(TEXT("2"));

	FLogCapture Log;
	ASSERT_NE(StartPlay(), nullptr);
	HostEngine::EndPlaySession();
	GameInstance = nullptr;
	EXPECT_EQ(SDK().GetQuorvaneUser(), Developer);
	EXPECT_FALSE(Log.ContainsMessage(TEXT("QuorvaneProGameInstanceSubsystem"))) << "level-1 lines are gated at 2";
}
