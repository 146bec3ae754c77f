/*
 * Runs the engine subsystem inside a started engine and checks three things together: which user
 * is current, which context changes are announced, and which notifications are pushed. The main
 * fixture hooks a recorder to the context delegate and then empties the notification list, so a
 * test sees only the effects of its own calls. Tests switch users through EnsureUserContext or
 * through the static editor functions, and then compare the current user, the recorder and the
 * list. A second fixture starts the engine as an editor without a game world, to check which world
 * is offered for timers.
 */
#include "Engine/World.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "SDKTestFixture.h"
#include "UObject/StrongObjectPtr.h"
#include "UserContextRecorder.h"

#include <gtest/gtest.h>

class FQuorvaneSDKEngineSubsystemTest : public FSDKEngineFixture
{
protected:
	// The base set-up runs first, because the subsystem is fetched straight after it. A failed
	// ASSERT here leaves SetUp early and keeps the test body from running, so tests may use
	// Subsystem without checking it.
	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		Subsystem = UQuorvaneSDKEngineSubsystem::Get();
		ASSERT_NE(Subsystem, nullptr);
		// A dynamic delegate holds its target weakly, so the strong pointer is what keeps the
		// recorder from being garbage collected during a test.
		Recorder.Reset(NewObject<UUserContextRecorder>());
		Subsystem->OnUserChangedContext.AddDynamic(Recorder.Get(), &UUserContextRecorder::OnUserChangedContext);
		// Drops anything start-up may have pushed, so tests can expect exact counts such as 0, 2
		// or 3.
		Subsystem->GetNotificationManager()->ClearNotificationList();
	}

	void TearDown() override
	{
		// Lets go of the recorder before the base fixture tears down. Left to the destructor, the
		// strong pointer would outlive that step.
		Recorder.Reset();
		FSDKEngineFixture::TearDown();
	}

	// Counts the items whose title, description and type match together. The text comparisons use
	// FString equality, which ignores case.
	int32 CountNotifications(const TCHAR* Description) const
	{
		return Subsystem->GetNotificationManager()->GetNotificationList().FilterByPredicate([Description](const FNotificationItem& Item) {
			return Item.Main.ToString() == TEXT("UQuorvaneSDKEngineSubsystem") && Item.Description.ToString() == Description && Item.Type == ENotificationType::ENT_Notification;
		}).Num();
	}

	UQuorvaneSDKEngineSubsystem* Subsystem = nullptr;
	TStrongObjectPtr<UUserContextRecorder> Recorder;
};

TEST_F(FQuorvaneSDKEngineSubsystemTest, StartsWithARuntimeAndADeveloperUserAndNoneCurrent)
{
	EXPECT_EQ(Subsystem->GetQuorvaneUser(), nullptr);
	EXPECT_FALSE(Subsystem->HasValidUser());
	EXPECT_FALSE(Subsystem->IsUserValid());
	EXPECT_TRUE(Subsystem->GetSessionToken().IsEmpty());

	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	ASSERT_NE(Developer, nullptr);
	EXPECT_EQ(Developer->GetOuter(), Subsystem);
	EXPECT_EQ(Subsystem->GetQuorvaneUser(), nullptr) << "looking the developer up does not make it current";

	ASSERT_TRUE(Subsystem->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext));
	UQuorvaneUser* Runtime = Subsystem->GetQuorvaneUser();
	ASSERT_NE(Runtime, nullptr);
	// A failed cast shows that the default context holds a plain user, not the developer user
	// registered beside it.
	EXPECT_EQ(Cast<UQuorvaneDeveloperUser>(Runtime), nullptr);
	EXPECT_EQ(Runtime->GetOuter(), Subsystem);
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false), Developer) << "found while the runtime user is current";
}

TEST_F(FQuorvaneSDKEngineSubsystemTest, SwitchingContextAnnouncesOnlyAChangeOfUser)
{
	// One step in a sequence. The rows share a subsystem, so what a row should announce depends on
	// the user the row before it left current.
	struct FSwitchCase
	{
		const TCHAR* Context;
		bool bExpectedResult;
		TArray<FName> ExpectedAnnouncements;
	};
	const FName Runtime = UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext;
	const FName Editor = UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext;
	// The second row finds the same context because FName ignores case, and it announces nothing
	// because that user is already current. The last row announces the runtime user again, since
	// the editor user was current in between.
	const FSwitchCase Cases[] = {
		{TEXT("UserDefault"), true, {Runtime}},
		{TEXT("userdefault"), true, {}},
		{TEXT("NoSuchContext"), false, {}},
		{TEXT("UserEditorDefault"), true, {Editor}},
		{TEXT("UserEditorDefault"), true, {}},
		{TEXT("UserDefault"), true, {Runtime}},
	};
	for (const FSwitchCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Context);
		UQuorvaneUser* Before = Subsystem->GetQuorvaneUser();
		// Emptied for each row, so the comparison below covers one call and not the whole
		// sequence.
		Recorder->Contexts.Reset();
		EXPECT_EQ(Subsystem->EnsureUserContext(FName(Case.Context)), Case.bExpectedResult);
		EXPECT_EQ(Recorder->Contexts, Case.ExpectedAnnouncements);
		if (!Case.bExpectedResult)
		{
			EXPECT_EQ(Subsystem->GetQuorvaneUser(), Before) << "an unknown context leaves the current user";
		}
	}
	// The editor user did become current in the table, yet the list is empty: EnsureUserContext
	// does not notify by itself. The notification comes with EnsureUserEditorContext and
	// GetQuorvaneEditorUser(true), as the next test shows.
	EXPECT_TRUE(Subsystem->GetNotificationManager()->GetNotificationList().IsEmpty()) << "only the editor switch notifies";
}

TEST_F(FQuorvaneSDKEngineSubsystemTest, EveryEditorContextRequestNotifiesEvenWhenTheUserStays)
{
	// Three requests follow, two here and one look-up with true. The first alone changes the user,
	// so the recorder holds one context while the list holds three notifications.
	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	EXPECT_EQ(Subsystem->GetQuorvaneUser(), Developer);
	EXPECT_EQ(Recorder->Contexts, TArray<FName>({UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext}));
	EXPECT_EQ(CountNotifications(TEXT("Changed User Context to Developer")), 3);

	const FNotificationItem Newest = Subsystem->GetNotificationManager()->GetNotificationList()[0];
	EXPECT_EQ(Newest.Tags.Num(), 4) << "pushed without tags, so every display mode applies";
	EXPECT_EQ(Newest.Payload, nullptr);

	UQuorvaneDeveloperUser* Unchanged = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	EXPECT_EQ(Unchanged, Developer);
	EXPECT_EQ(CountNotifications(TEXT("Changed User Context to Developer")), 3) << "a plain look-up does not notify";
}

TEST_F(FQuorvaneSDKEngineSubsystemTest, AnEmptyTokenIsNotStoredButStillNotified)
{
	Subsystem->SaveSessionToken(TEXT("ignored: no current user"), false);
	EXPECT_EQ(CountNotifications(TEXT("Saved SessionToken to User")), 0);

	Subsystem->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
	Subsystem->SaveSessionToken(TEXT("visitor-token"), true);
	// The empty token leaves both the stored token and the guest flag as the previous call set
	// them, although this call passes false for the flag. It still adds the second notification.
	Subsystem->SaveSessionToken(FString(), false);
	EXPECT_EQ(Subsystem->GetSessionToken(), FString(TEXT("visitor-token")));
	EXPECT_TRUE(Subsystem->GetQuorvaneUser()->IsGuestUser());
	EXPECT_TRUE(Subsystem->IsUserValid());
	EXPECT_EQ(CountNotifications(TEXT("Saved SessionToken to User")), 2);
}

TEST_F(FQuorvaneSDKEngineSubsystemTest, RegisteringUnderATakenContextNeedsLeaveToReplace)
{
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	// The last argument is the permission to replace. With false the existing developer user stays
	// registered, so the look-up returns the same pointer.
	Subsystem->RegisterUserObjectByContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext, true, nullptr, false);
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false), Developer);

	// A plain user under the editor context is not a developer user, so the editor finds none.
	Subsystem->RegisterUserObjectByContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext, false, nullptr, true);
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false), nullptr);
}

TEST_F(FQuorvaneSDKEngineSubsystemTest, TimersUseTheGameWorldAndNeverAnEditorWorld)
{
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetWorldEngine(), GetGameWorld());
}

class FQuorvaneSDKEngineSubsystemEditorTest : public FSDKEngineFixture
{
protected:
	// The base settings are applied first, so that the two changes below are not overwritten by
	// them.
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		FSDKEngineFixture::ConfigureEngine(InOutParams);
		InOutParams.bIsEditor = true;
		InOutParams.bCreateGameWorld = false;
	}
};

TEST_F(FQuorvaneSDKEngineSubsystemEditorTest, AnEditorWithoutAPlaySessionHasNoWorldForTimers)
{
	// An editor world exists from here on and still must not be returned; the result changes only
	// once a play world has been created.
	CreateWorld(EWorldType::Editor);
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetWorldEngine(), nullptr);
	UWorld* Play = CreateWorld(EWorldType::PIE);
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetWorldEngine(), Play);
}
