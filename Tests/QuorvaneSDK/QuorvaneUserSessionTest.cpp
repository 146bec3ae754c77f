/*
 * Drives login, guest sessions and logout against a local service and checks what the user object
 * announces, and in which order. A request returns at once; the test then ticks the engine until
 * the listener has recorded enough events, drains the remaining HTTP work and compares the
 * recorded lines. Each user event line also notes whether a token was held and whether the user
 * was a guest at that moment, which shows what was already stored when listeners were called.
 * Later tests cover which user the subsystem treats as current, and favourites, which need no
 * service.
 */
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneUserTestFixture.h"

namespace
{
	const FString VisitorEmail = TEXT("visitor@example.com");
	const FString VisitorPassword = TEXT("visitor-password");
	const FString VisitorName = TEXT("Vera Lindqvist");

	class FQuorvaneUserSessionTest : public FUserServiceFixture
	{
	protected:
		void SetUp() override
		{
			// The base has to run first: listening to a user needs the engine and subsystem it
			// sets up.
			FUserServiceFixture::SetUp();
			User = ListenToUser(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
			// A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use User
			// without checking it.
			ASSERT_NE(User, nullptr);
		}

		/** Logs the visitor in (or tries to, with another password) and waits for the outcome. */
		void LogIn(const FString& Password = VisitorPassword)
		{
			// Counted before the request, so a test that logs in twice waits for the new outcome
			// and is not satisfied by the earlier one.
			const int32 Before = Listener->UserEvents().Num();
			User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, Password));
			ASSERT_TRUE(HostTest::TickUntil(Engine, [&]() { return Listener->UserEvents().Num() > Before; }));
		}

		UQuorvaneUser* User = nullptr;
	};
}

TEST_F(FQuorvaneUserSessionTest, LoginStoresTheTokenBeforeAnnouncingTheProfile)
{
	FLogCapture Capture;
	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, VisitorPassword));
	EXPECT_FALSE(User->IsGuestUser());
	ASSERT_TRUE(WaitForEvents(3));
	// Lets outstanding requests finish before the comparison, so that a surplus event shows up as
	// a difference in the list.
	DrainHttp();

	// The token is saved before OnUserLogged fires, so a listener can make authorised calls from
	// inside that callback. The form is announced as saved even though this user did not ask to be
	// remembered.
	const TArray<FString> Expected = {
		TEXT("Notification: Save User data to USaveGame"),
		TEXT("Notification: Saved SessionToken to User"),
		TEXT("OnUserLogged(true, Vera Lindqvist) token guest=false"),
	};
	EXPECT_EQ(Listener->Events, Expected);
	EXPECT_TRUE(User->HasValidToken());
	EXPECT_FALSE(User->IsGuestUser());
	EXPECT_EQ(User->GetUserLoginInfo().displayname, VisitorName);
	EXPECT_EQ(User->GetUserLoginInfo().public_id, FString(TEXT("usr-5b81c0")));
	EXPECT_EQ(User->GetUserLoginInfo().token, User->GetUserToken()) << "the profile of a signed-in user holds its session token";
	EXPECT_EQ(User->GetUserInfo().UserDisplayName, VisitorName);
	EXPECT_TRUE(Service->IsSessionTokenValid(User->GetUserToken().ToStdString()));
	EXPECT_EQ(Subsystem()->GetSessionToken(), User->GetUserToken());

	// A visitor's login carries the API key alone.
	const std::vector<QuorvaneLocal::RecordedRequest> Logins = RequestsTo("/user/login");
	ASSERT_EQ(Logins.size(), 1u);
	// A missing header is compared as empty text and fails the check instead of throwing.
	EXPECT_EQ(Logins[0].Header("Apikey").value_or(""), ApiKey.ToStdString());
	EXPECT_FALSE(Logins[0].Header("Authorization").has_value());

	// Goes through every captured line, since neither the password nor the session token may reach
	// the log at any level.
	for (const FString& Line : Capture.GetFormattedLines())
	{
		EXPECT_FALSE(Line.Contains(VisitorPassword, ESearchCase::CaseSensitive)) << *Line;
		EXPECT_FALSE(Line.Contains(User->GetUserToken(), ESearchCase::CaseSensitive)) << *Line;
	}
}

TEST_F(FQuorvaneUserSessionTest, ARememberedLoginSavesTheFormAgainWithTheDisplayNameButNeverThePassword)
{
	FQuorvaneUserInformation Form(true, VisitorEmail, VisitorPassword);
	Form.bAutoLogin = true;
	User->RequestUserLogin(Form);
	ASSERT_TRUE(WaitForEvents(4));
	DrainHttp();

	// The form is saved twice: once when the login is requested and again after the reply, when
	// the display name is known. The second save comes after the token and before the profile is
	// announced.
	const TArray<FString> Expected = {
		TEXT("Notification: Save User data to USaveGame"),
		TEXT("Notification: Saved SessionToken to User"),
		TEXT("Notification: Save User data to USaveGame"),
		TEXT("OnUserLogged(true, Vera Lindqvist) token guest=false"),
	};
	EXPECT_EQ(Listener->Events, Expected);
	const FString File = ReadProjectFile(TEXT("Saved/SaveGames/QrvUserPreferences.sav"));
	EXPECT_TRUE(File.Contains(VisitorEmail)) << *File;
	EXPECT_FALSE(File.Contains(VisitorPassword, ESearchCase::CaseSensitive)) << *File;
	const TMap<FString, FString> Secrets = Credentials.Store->GetEntries();
	// Two saves leave one entry, so the second replaces the first.
	ASSERT_EQ(Secrets.Num(), 1);
	EXPECT_TRUE(Secrets.begin()->Value.Equals(VisitorPassword, ESearchCase::CaseSensitive));

	// A new object stands for the next start of the program and has only the slot and the store to
	// read from.
	UQuorvaneUser* NextSession = NewObject<UQuorvaneUser>();
	ASSERT_TRUE(NextSession->LoadUserData());
	EXPECT_EQ(NextSession->GetUserInfo().UserEmail, VisitorEmail);
	EXPECT_TRUE(NextSession->GetUserInfo().UserPassword.Equals(VisitorPassword, ESearchCase::CaseSensitive));
	EXPECT_TRUE(NextSession->GetUserInfo().bAutoLogin);
	EXPECT_TRUE(NextSession->GetUserInfo().bRememberUser);
}

TEST_F(FQuorvaneUserSessionTest, FailedLoginKeepsTokenAndProfileButNotTheGuestFlag)
{
	LogIn();
	const FString Token = OpenSession();
	// OpenSession leaves the user as a guest with a token but keeps the profile from the login.
	// All three are needed to see below which of them a failed login touches.
	ASSERT_TRUE(User->IsGuestUser());
	Listener->Events.Empty();

	FLogCapture Capture;
	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, TEXT("wrong-password")));
	// Checked before any tick: the guest flag is dropped when the request is made, not when the
	// reply arrives, and a failure does not bring it back.
	EXPECT_FALSE(User->IsGuestUser());
	ASSERT_TRUE(HostTest::TickUntil(Engine, [&]() { return Listener->UserEvents().Num() > 0; }));
	DrainHttp();

	// The failure still carries the old profile's name, so listeners have to look at the success
	// flag and not at the name.
	const TArray<FString> Expected = {TEXT("OnUserLogged(false, Vera Lindqvist) token guest=false")};
	EXPECT_EQ(Listener->UserEvents(), Expected);
	EXPECT_FALSE(Listener->Events.Contains(FString(TEXT("Notification: Saved SessionToken to User"))));
	EXPECT_EQ(User->GetUserToken(), Token);
	EXPECT_EQ(User->GetUserLoginInfo().displayname, VisitorName);
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("URequestLogin Login process failed")));
	EXPECT_FALSE(Capture.ContainsMessage(TEXT("wrong-password")));
}

TEST_F(FQuorvaneUserSessionTest, GuestSessionAnnouncesTheTokenThenAnEmptyProfile)
{
	LogIn();
	const FString LoginToken = User->GetUserToken();
	// Drops the login's own events so that the list below starts with the guest request.
	Listener->Events.Empty();

	User->RequestGuestUser();
	ASSERT_TRUE(WaitForEvents(3));
	DrainHttp();

	// A guest session reports twice: first the token, then a successful login with an empty name.
	// The guest flag is already set at the first of these.
	const TArray<FString> Expected = {
		TEXT("Notification: Saved SessionToken to User"),
		TEXT("OnUserTokenReceived(true) token guest=true"),
		TEXT("OnUserLogged(true, ) token guest=true"),
	};
	EXPECT_EQ(Listener->Events, Expected);
	EXPECT_TRUE(User->IsGuestUser());
	EXPECT_NE(User->GetUserToken(), LoginToken);
	// The previous visitor's profile has to be cleared, or a guest would appear under that name.
	EXPECT_TRUE(User->GetUserLoginInfo().displayname.IsEmpty());
	EXPECT_TRUE(User->GetUserLoginInfo().public_id.IsEmpty());
}

TEST_F(FQuorvaneUserSessionTest, FailedGuestRequestWarnsAndReportsOnlyTheToken)
{
	Service->SetFault("/guest", QuorvaneLocal::EFault::ErrorEnvelope);
	FLogCapture Capture;
	User->RequestGuestUser();
	ASSERT_TRUE(WaitForEvents(1));
	DrainHttp();
	// One more tick gives an unwanted OnUserLogged the chance to arrive before the events are
	// compared.
	Engine.Tick(0.1f);

	const TArray<FString> Expected = {TEXT("OnUserTokenReceived(false) no-token guest=false")};
	EXPECT_EQ(Listener->UserEvents(), Expected);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: Warning: Quorvane User RequestGuestUser Failed on get the Guest Token")));
	EXPECT_FALSE(User->HasValidToken());
}

TEST_F(FQuorvaneUserSessionTest, LogoutDropsTheTokenAndClearsTheManagerButKeepsTheProfile)
{
	LogIn();
	UQuorvaneProjectRequestManager* Manager = User->GetProjectRequestManager();
	ASSERT_NE(Manager, nullptr);
	Manager->CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_ProjectData);
	Listener->Events.Empty();

	FLogCapture Capture;
	User->RequestUserLogout();

	// No tick lies between the request and this check, so logout completes within the call. The
	// event reads no-token because the token is dropped before listeners hear of it.
	const TArray<FString> Expected = {TEXT("OnUserLogout no-token guest=false")};
	EXPECT_EQ(Listener->Events, Expected);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: QuorvaneUser Logout User")));
	EXPECT_FALSE(User->HasValidToken());
	EXPECT_FALSE(Subsystem()->IsUserValid());
	// The profile outlives the session, so a filled display name does not mean that someone is
	// signed in; HasValidToken does.
	EXPECT_EQ(User->GetUserLoginInfo().displayname, VisitorName);
	// The pointer was taken before the logout: the manager is reset in place, and code that holds
	// it sees the cleared state.
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_UnInit);
}

// In cached mode each login makes later manager updates announce the profile once more, so two
// logins followed by one update give two events. In dynamic mode the same steps give none.
TEST_F(FQuorvaneUserSessionTest, CachedManagerUpdatesAnnounceTheLoginAgainOncePerLogin)
{
	struct FCase
	{
		EProjectUpdateRequestType Mode;
		int32 ExpectedRepeats;
	};
	for (const FCase& Case : {FCase{EProjectUpdateRequestType::ERU_Dynamic, 0}, FCase{EProjectUpdateRequestType::ERU_Cached, 2}})
	{
		SCOPED_TRACE(static_cast<int>(Case.Mode));
		UQuorvaneUser* Fresh = NewObject<UQuorvaneUser>(Subsystem());
		// Puts a new user in the default context for each case, so that logins from the previous
		// case do not add to the count.
		Subsystem()->RegisterUserObjectByContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext, false, Fresh, true);
		User = ListenToUser(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
		ASSERT_EQ(User, Fresh);
		User->GetProjectRequestManager()->SetUpdateRequestType(Case.Mode);
		LogIn();
		LogIn();
		// The two logins have announced themselves already; only the repeats caused by the update
		// below are to be counted.
		Listener->Events.Empty();

		User->GetProjectRequestManager()->CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_Unit);

		TArray<FString> Expected;
		Expected.Init(TEXT("OnUserLogged(true, Vera Lindqvist) token guest=false"), Case.ExpectedRepeats);
		EXPECT_EQ(Listener->UserEvents(), Expected);
		// The next case starts with a listener that has an empty record and was never attached to
		// this case's user.
		Listener.Reset(NewObject<UQuorvaneUserTestListener>());
	}
}

TEST_F(FQuorvaneUserSessionTest, SubsystemStoresTheTokenOnTheCurrentUserAndHandsOutItsManager)
{
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	ASSERT_NE(Developer, nullptr);
	EXPECT_EQ(Subsystem()->GetUserRequestManager(), User->GetProjectRequestManager());
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager(), User->GetProjectRequestManager());

	// The subsystem takes no user argument: the token goes to whichever user is current, here the
	// visitor, and the developer's stays empty.
	Subsystem()->SaveSessionToken(TEXT("token-for-visitor"), false);
	EXPECT_EQ(User->GetUserToken(), FString(TEXT("token-for-visitor")));
	EXPECT_FALSE(Developer->HasValidToken());

	// Makes the developer current. From here on the subsystem hands out the developer's manager
	// and stores tokens on that user.
	Subsystem()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext);
	EXPECT_EQ(Subsystem()->GetUserRequestManager(), Developer->GetProjectRequestManager());
	EXPECT_NE(Developer->GetProjectRequestManager(), User->GetProjectRequestManager());
	Subsystem()->SaveSessionToken(TEXT("token-for-developer"), false);
	EXPECT_EQ(Developer->GetUserToken(), FString(TEXT("token-for-developer")));
	// Switching the context leaves the visitor's token where it was, so both sessions exist side
	// by side.
	EXPECT_EQ(User->GetUserToken(), FString(TEXT("token-for-visitor")));
}

// Runs without the engine fixture on purpose: the static accessor has to return null when there is
// no subsystem to ask.
TEST(QuorvaneUserRequestManager, NullWithoutAnEngineOrACurrentUser)
{
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager(), nullptr);
}

class FQuorvaneUserEngineTest : public FSDKEngineFixture
{
};

// The engine and its subsystem exist here but no user is current, so both accessors return null
// and callers have to check the result.
TEST_F(FQuorvaneUserEngineTest, SubsystemHasNoManagerBeforeAUserIsCurrent)
{
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	ASSERT_NE(Subsystem, nullptr);
	EXPECT_EQ(Subsystem->GetUserRequestManager(), nullptr);
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager(), nullptr);
}

TEST_F(FQuorvaneUserEngineTest, FavouritesIgnoreLetterCase)
{
	UQuorvaneUser* User = NewObject<UQuorvaneUser>();
	EXPECT_FALSE(User->IsUnitInFavorite(TEXT("A-101")));
	EXPECT_TRUE(User->AddUnitToFavorite(TEXT("A-101")));
	// Adding the same unit in another case succeeds as well, but it does not become a second
	// favourite that has to be removed separately.
	EXPECT_TRUE(User->AddUnitToFavorite(TEXT("a-101")));
	EXPECT_TRUE(User->AddUnitToFavorite(TEXT("B-202")));
	EXPECT_TRUE(User->IsUnitInFavorite(TEXT("A-101")));
	EXPECT_TRUE(User->RemoveUnitFromFavorite(TEXT("A-101")));
	// One removal clears both spellings, and a second attempt reports false because nothing is
	// left to remove.
	EXPECT_FALSE(User->IsUnitInFavorite(TEXT("a-101")));
	EXPECT_FALSE(User->RemoveUnitFromFavorite(TEXT("a-101")));
	EXPECT_TRUE(User->IsUnitInFavorite(TEXT("b-202")));
}
