// The login widget, the user display and the configurator's target unit against the local service: the order of what
// they tell their Blueprint and listeners, the binding to the user that a failed login with listeners keeps, remembered
// preferences without the password, the user's picture, and the target unit after the project's updates.
#include "QrvScreensTestFixture.h"

#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "HAL/PlatformCredentialStore.h"
#include "HostEngineWidgetSnapshot.h"
#include "ImageTestPixels.h"
#include "Misc/FileHelper.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "ScopedLocalService.h"
#include "TickUntil.h"
#include "User/QrvUserDataDisplay.h"
#include "User/QrvUserLogin.h"

#include <memory>

namespace
{
	// The tests expect this pair to sign in with a true result, and the same address with the
	// password "wrong" to end in a false one.
	const FString VisitorEmail = TEXT("visitor@example.com");
	const FString VisitorPassword = TEXT("visitor-password");
	// Class paths given to WidgetClass for the widget to build on. The remembered-preferences test
	// also passes LoginClass to Override, so the event it intercepts is the one raised by the
	// forms that MakeLogin creates.
	const TCHAR* const LoginClass = TEXT("/Script/QuorvaneProUI.QrvUserLogin");
	const TCHAR* const DisplayClass = TEXT("/Script/QuorvaneProUI.QrvUserDataDisplay");
	/** The SDK pointed at a local service, a current user, and remembered passwords kept in memory. */
	class FQrvUserScreensTest : public FQrvScreensFixture
	{
	protected:
		// The order matters: the credential store is replaced before anything can use it, the
		// service runs before a user exists to call it, and play starts last. A failed assertion
		// leaves SetUp and skips the test body, but TearDown still runs.
		void SetUp() override
		{
			FPlatformCredentialStore::SetBackend(MakeShared<FInMemoryCredentialStore>());
			FQrvScreensFixture::SetUp();
			ASSERT_TRUE(Service.Start()) << Service.GetError();
			// The context has to exist before the user is asked for; the assertion below stops the
			// test if there is still no user to dereference.
			UQuorvaneSDKEngineSubsystem::Get()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
			User = UQuorvaneSDKEngineSubsystem::Get()->GetQuorvaneUser();
			ASSERT_NE(User, nullptr);
			ASSERT_NE(StartPlay(), nullptr);
		}

		void TearDown() override
		{
			// Requests still in flight are finished while the service can answer them. Stopping it
			// first would leave their outcome to the connection, and a late answer could reach
			// widgets the base fixture is taking down.
			HostTest::DrainHttp(Engine);
			Service.Stop();
			FQrvScreensFixture::TearDown();
			// Undone last, so that a credential access during the teardown above still goes to the
			// in-memory store.
			FPlatformCredentialStore::SetBackend(nullptr);
		}

		// Unlike MakeDisplay, this also constructs the widget, so a test gets a form ready to take
		// requests.
		UQrvUserLogin* MakeLogin()
		{
			UQrvUserLogin* Login = MakeWidget<UQrvUserLogin>(WidgetClass(TEXT("WBP_Login"), LoginClass, LeafTree));
			if (Login)
			{
				Construct(Login);
			}
			return Login;
		}

		/** What the form told its Blueprint of the sign-in, without the widget's own life events. */
		TArray<FString> LoginEvents(const UQrvUserLogin* Login) const
		{
			TArray<FString> Events;
			for (const FString& Event : EventsOf(Login))
			{
				// The two prefixes let OnLoginInProcess and OnReceivedLoginResult through in the
				// order they were raised. OnLoadRememberOptions matches neither, so remembered
				// preferences don't disturb the event counts.
				if (Event.StartsWith(TEXT("OnLogin")) || Event.StartsWith(TEXT("OnReceived")))
				{
					Events.Add(Event);
				}
			}
			return Events;
		}

		UQrvUserDataDisplay* MakeDisplay() { return MakeWidget<UQrvUserDataDisplay>(WidgetClass(TEXT("WBP_UserDisplay"), DisplayClass, LeafTree)); }

		/** Ticks until the user has answered (a result of OnUserLogged) Count times since the test began. */
		bool WaitForResults(int32 Count)
		{
			// UserResults is a running total, so a test's second request waits for 2, not 1. The
			// wait can only succeed after CountResults has bound the recorder.
			return HostTest::TickUntil(Engine, [this, Count]() { return Recorder->UserResults >= Count; });
		}

		/** Counts the user's results from now on. */
		void CountResults()
		{
			// Bind before the first request whose result is to be counted. The recorder listens to
			// the user directly, so results are counted whether or not a login form is bound as
			// well.
			User->OnUserLogged.AddDynamic(Recorder, &UQrvScreensRecorder::OnUserLogged);
		}

		HostTest::FScopedLocalService Service;
		// Obtained from the engine subsystem in SetUp; the fixture neither creates nor destroys
		// it.
		UQuorvaneUser* User = nullptr;
	};
}

// With a listener on OnLoginResult, the form stays bound to the user's OnUserLogged after a
// failure. The retry has to reuse that binding, and success has to release it; a second binding
// would report the successful login twice.
TEST_F(FQrvUserScreensTest, AFailedLoginWithAListenerKeepsTheBindingForTheRetry)
{
	UQrvUserLogin* Login = MakeLogin();
	Login->OnLoginResult.AddDynamic(Recorder, &UQrvScreensRecorder::OnLoginResult);
	CountResults();

	Login->RequestUserLogin(VisitorEmail, TEXT("wrong"));
	ASSERT_TRUE(WaitForResults(1));
	// The recorder writes the result and then the display name. A failed login has no name, which
	// is why the expected text ends in a space.
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("login false ")});
	EXPECT_TRUE(User->OnUserLogged.IsBoundToObject(Login)) << "the listener may retry";

	Login->RequestUserLogin(VisitorEmail, VisitorPassword);
	ASSERT_TRUE(WaitForResults(2));
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("login false "), TEXT("login true Vera Lindqvist")})) << "each result once: the retry bound nothing twice";
	EXPECT_FALSE(User->OnUserLogged.IsBoundToObject(Login));
	const TArray<FString> Events = LoginEvents(Login);
	// Three events for each attempt: 0 to 2 belong to the failure, 3 to 5 to the retry. Progress
	// is switched off before the result is delivered, so a Blueprint handling the result already
	// sees the form as idle.
	ASSERT_EQ(Events.Num(), 6);
	EXPECT_EQ(Events[0], TEXT("OnLoginInProcess(True)"));
	EXPECT_EQ(Events[1], TEXT("OnLoginInProcess(False)"));
	EXPECT_TRUE(Events[2].StartsWith(TEXT("OnReceivedLoginResult(False")));
	EXPECT_TRUE(Events[5].StartsWith(TEXT("OnReceivedLoginResult(True")));
}

// The counterpart of the kept binding: nobody listens to OnLoginResult, so the form unbinds from
// the user even though the login failed. The Blueprint still gets its three events: progress on,
// progress off and the result.
TEST_F(FQrvUserScreensTest, AFailedLoginWithoutListenersTellsOnlyTheBlueprintAndLetsGo)
{
	UQrvUserLogin* Login = MakeLogin();
	CountResults();
	Login->RequestUserLogin(VisitorEmail, TEXT("wrong"));
	ASSERT_TRUE(WaitForResults(1));
	EXPECT_EQ(LoginEvents(Login).Num(), 3);
	EXPECT_FALSE(User->OnUserLogged.IsBoundToObject(Login));
}

TEST_F(FQrvUserScreensTest, AGuestRequestAfterAKeptBindingIsHandledOnce)
{
	UQrvUserLogin* Login = MakeLogin();
	Login->OnLoginResult.AddDynamic(Recorder, &UQrvScreensRecorder::OnLoginResult);
	CountResults();
	Login->RequestUserLogin(VisitorEmail, TEXT("wrong"));
	ASSERT_TRUE(WaitForResults(1));
	// The binding left by the failed login now serves a different kind of request. Had the guest
	// path added its own, the recorder would hold three login lines instead of two.
	Login->RequestGuestLogin();
	ASSERT_TRUE(WaitForResults(2));
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("login false "), TEXT("login true ")}));
	EXPECT_TRUE(User->IsGuestUser());
	EXPECT_FALSE(User->OnUserLogged.IsBoundToObject(Login));
}

TEST_F(FQrvUserScreensTest, AnAnswerNotYetReportedLeavesTheFormInProgress)
{
	UQrvUserLogin* Login = MakeLogin();
	// Nothing ticks the engine between the request and the check, so only the synchronous part has
	// run: progress is on and no result has been delivered. The teardown drains the request.
	Login->RequestUserLogin(VisitorEmail, VisitorPassword);
	EXPECT_EQ(LoginEvents(Login), TArray<FString>{TEXT("OnLoginInProcess(True)")});
}

TEST_F(FQrvUserScreensTest, TypedFormsOfAnyShapeEndInTheServicesAnswer)
{
	UQrvUserLogin* Login = MakeLogin();
	Login->OnLoginResult.AddDynamic(Recorder, &UQrvScreensRecorder::OnLoginResult);
	CountResults();
	const FString Long = FString::ChrN(20000, TEXT('x'));
	const struct
	{
		const char* Case;
		FString Email;
		FString Password;
	} Cases[] = {
		{"empty", TEXT(""), TEXT("")},
		{"very long", Long + TEXT("@example.com"), Long},
		{"non-ASCII", TEXT("vísitor@exämple.com"), TEXT("contraseña-ñ")},
		{"control characters", TEXT("visitor@example.com\r\n\t\x01"), TEXT("\x7f\x1b[2J")},
		{"quotes and braces", TEXT("\"}{\\"), TEXT("\",\"x\":\"")},
	};
	// Results accumulate over the loop, so the counter is raised before each wait: the first case
	// waits for 1, the fifth for 5. Even the empty form must produce a result, or its wait fails.
	int32 Expected = 0;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		Login->RequestUserLogin(Case.Email, Case.Password);
		ASSERT_TRUE(WaitForResults(++Expected));
		EXPECT_EQ(Recorder->Events.Last(), TEXT("login false "));
		EXPECT_FALSE(User->HasValidToken());
	}
}

TEST_F(FQrvUserScreensTest, RememberedPreferencesPrefillTheFormWithoutThePassword)
{
	UQrvUserLogin* First = MakeLogin();
	EXPECT_TRUE(EventsOf(First, TEXT("OnLoadRememberOptions")).IsEmpty()) << "nothing saved yet";
	CountResults();
	// Set before the request, because the sign-in that follows is the one whose preferences the
	// second form is expected to find.
	First->SetRememberMeOption(true);
	First->RequestUserLogin(VisitorEmail, VisitorPassword);
	ASSERT_TRUE(WaitForResults(1));
	HostTest::DrainHttp(Engine);

	FQuorvaneUserInformation Heard;
	bool bHeard = false;
	// Installed before the second form is made, since the event is raised while MakeLogin runs.
	// The lambda writes to the two locals by reference, so it must not be called after this test
	// returns.
	Override(LoginClass, TEXT("OnLoadRememberOptions"), [&](HostEngine::FBlueprintEventCall& Call) {
		Heard = Call.Param<FQuorvaneUserInformation>(TEXT("UserInfo"));
		bHeard = true;
	});
	MakeLogin();
	// Checked first because an untouched Heard could pass the empty-password check below without
	// the event ever having been raised.
	ASSERT_TRUE(bHeard);
	EXPECT_EQ(Heard.UserEmail, VisitorEmail);
	EXPECT_TRUE(Heard.bRememberUser);
	EXPECT_TRUE(Heard.UserPassword.IsEmpty()) << "the form never gets the remembered password back";
}

TEST_F(FQrvUserScreensTest, TheDisplayFollowsSignInAndOutAndKeepsTheLastSignedInUser)
{
	UQrvUserDataDisplay* Early = MakeDisplay();
	EXPECT_FALSE(Early->IsUserLogged());
	EXPECT_TRUE(EventsOf(Early, TEXT("OnUserLogged")).IsEmpty());
	CountResults();
	// The requests go straight to the user, with no login form involved, so the display must
	// follow the user itself.
	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, TEXT("wrong")));
	ASSERT_TRUE(WaitForResults(1));
	EXPECT_TRUE(EventsOf(Early, TEXT("OnUserLogged")).IsEmpty()) << "a failed sign-in changes nothing";

	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, VisitorPassword));
	ASSERT_TRUE(WaitForResults(2));
	EXPECT_EQ(EventsOf(Early, TEXT("OnUserLogged")).Num(), 1);
	UQrvUserDataDisplay* Late = MakeDisplay();
	EXPECT_EQ(EventsOf(Late, TEXT("OnUserLogged")).Num(), 1) << "a display made after the sign-in hears of it at once";
	FLoginInfo Info;
	EXPECT_TRUE(Late->GetUserData(Info)) << "a real sign-in counts as signed in";
	EXPECT_EQ(Info.displayname, TEXT("Vera Lindqvist"));
	EXPECT_TRUE(Late->IsUserLogged());
	EXPECT_FALSE(Late->IsGuestUser());

	// No tick follows, so the display has to report the logout within this call. Being signed in
	// and having user data are separate from here on: IsUserLogged turns false while GetUserData
	// still succeeds.
	User->RequestUserLogout();
	EXPECT_EQ(EventsOf(Late, TEXT("OnUserLogout")).Num(), 1);
	EXPECT_FALSE(Late->IsUserLogged());
	EXPECT_TRUE(Late->GetUserData(Info)) << "the last signed-in user's information stays";
	EXPECT_EQ(Info.displayname, TEXT("Vera Lindqvist"));

	User->RequestGuestUser();
	ASSERT_TRUE(WaitForResults(3));
	EXPECT_TRUE(Late->IsGuestUser());
	// Info still holds the name from the previous call, so the empty name checked next shows that
	// GetUserData overwrites its output even when it returns false.
	EXPECT_FALSE(Late->GetUserData(Info)) << "a guest's login information is empty";
	EXPECT_TRUE(Info.displayname.IsEmpty());
}

TEST_F(FQrvUserScreensTest, PictureRequestsAnswerThroughTheLatestDelegate)
{
	UQrvUserDataDisplay* Display = MakeDisplay();
	UQrvUserDataDisplay::FOnUserImageRequestFinished First, Second;
	First.BindDynamic(Recorder, &UQrvScreensRecorder::OnOtherUserImage);
	Second.BindDynamic(Recorder, &UQrvScreensRecorder::OnUserImage);
	// Without a signed-in user the delegate is called before GetUserImage returns; the check below
	// runs without a tick.
	Display->GetUserImage(Second);
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("image false none")}) << "no signed-in user, no picture";

	CountResults();
	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, VisitorPassword));
	ASSERT_TRUE(WaitForResults(1));
	Recorder->Events.Empty();
	Display->GetUserImage(First);
	// Asked for before the first answer can arrive. Both answers then use the text that Second's
	// handler recorded earlier, so the later delegate has replaced First for the pending request
	// too.
	Display->GetUserImage(Second);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [this]() { return Recorder->Events.Num() >= 2; }));
	// Leaves time for a surplus answer to arrive, which the comparison of the whole array would
	// then reveal.
	HostTest::DrainHttp(Engine);
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("image true texture"), TEXT("image true texture")}));
}

TEST_F(FQrvUserScreensTest, TheShippedUserDisplayShowsTheSignedInUsersNameAndPicture)
{
	CountResults();
	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, VisitorPassword));
	ASSERT_TRUE(WaitForResults(1));
	UQrvUserDataDisplay* Display = MakeWidget<UQrvUserDataDisplay>(
		LoadClass<UUserWidget>(nullptr, TEXT("/QuorvanePro/Samples/UI/Screens/WBP_UserDisplaySample.WBP_UserDisplaySample_C")));
	ASSERT_NE(Display, nullptr);
	Construct(Display);
	// The display's graph asks for the picture once it hears of the user, and puts the answer into its image.
	ASSERT_TRUE(HostTest::TickUntil(Engine, [this, Display]() { return !EventsOf(Display, TEXT("OnUserPicture")).IsEmpty(); }));
	EXPECT_EQ(Cast<UTextBlock>(Display->GetWidgetFromName(TEXT("UserName")))->GetText().ToString(), FString(TEXT("Vera Lindqvist")));
	const UImage* Avatar = Cast<UImage>(Display->GetWidgetFromName(TEXT("Avatar")));
	ASSERT_NE(Avatar, nullptr);
	const UTexture2D* Picture = Cast<UTexture2D>(Avatar->Brush.GetResourceObject());
	ASSERT_NE(Picture, nullptr);
	EXPECT_EQ(FIntPoint(Picture->GetSizeX(), Picture->GetSizeY()), FIntPoint(75, 75));

	// The picture is drawn 48 x 48 at the panel's padding (8, 6): the face, grey above the head, the green shirt.
	const FString File = GetProjectDir() / TEXT("Saved/Snapshots/UserDisplay.png");
	ASSERT_TRUE(HostEngine::PaintWidgetSnapshot(Display, FIntPoint(260, 60), File));
	TArray<uint8> Png;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Png, *File));
	TSharedPtr<IImageWrapper> Decoder = ImageTest::GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Decoder->SetCompressed(Png.GetData(), Png.Num()));
	TArray64<uint8> Bgra;
	ASSERT_TRUE(Decoder->GetRaw(ERGBFormat::BGRA, 8, Bgra));
	// Rows are 260 pixels wide, as in the snapshot above, with 4 bytes a pixel in BGRA order,
	// while FColor takes red first. Pixel (32, 32) starts at (32 * 260 + 32) * 4 = 33408, and its
	// red is at 33410.
	const auto Pixel = [&Bgra](int32 X, int32 Y) {
		const int64 At = (int64(Y) * 260 + X) * 4;
		return FColor(Bgra[At + 2], Bgra[At + 1], Bgra[At], Bgra[At + 3]);
	};
	// Less the padding (8, 6), the two samples lie at (24, 26) and (24, 44) of the 48 x 48
	// picture: near its centre and close to its lower edge. Only the order of the channels is
	// compared, which tolerates the scaling from 75 x 75.
	const FColor Face = Pixel(32, 32);
	const FColor Shirt = Pixel(32, 50);
	EXPECT_TRUE(Face.R > Face.G && Face.G > Face.B && Face.R > 200) << *Face.ToString();
	EXPECT_TRUE(Shirt.G > Shirt.R && Shirt.G > Shirt.B) << *Shirt.ToString();
}

TEST_F(FQrvUserScreensTest, TheTargetUnitIsReportedWhenTheProjectIsLoadedAndAfterEachConfiguratorUpdateOnly)
{
	CountResults();
	User->RequestUserLogin(FQuorvaneUserInformation(false, VisitorEmail, VisitorPassword));
	ASSERT_TRUE(WaitForResults(1));
	UQuorvaneProjectRequestManager* Manager = UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager();
	ASSERT_NE(Manager, nullptr);
	User->RequestSelectedProject();
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Manager]() { return Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready; }));
	HostTest::DrainHttp(Engine);
	UProjectWrapper* Project = Manager->GetProjectWrapper();
	const TArray<UConfiguratorWrapper*> Configurators = Project->GetConfigurators();
	ASSERT_FALSE(Configurators.IsEmpty());
	UConfiguratorWrapper* Configurator = Configurators[0];
	// The target unit is looked up through the project's target unit group, so that group must be
	// the one owning the configurator changed below.
	Project->SetUnitGroupTarget(Configurator->GetOwnerUnitGroup());
	ASSERT_EQ(Project->GetUnitGroupTarget()->GetConfiguratorWrapper(), Configurator);
	UClass* Class = WidgetClass(TEXT("WBP_TargetUnit"), TEXT("/Script/QuorvaneProUI.QrvConfiguratorTargetUnit"), LeafTree);

	// Cleared explicitly so that the first widget starts without a target, whatever loading the
	// project selected.
	Configurator->ClearUnitTarget();
	UUserWidget* WithoutTarget = MakeWidget<UUserWidget>(Class);
	EXPECT_TRUE(EventsOf(WithoutTarget, TEXT("OnConfiguratorUnitTarget")).IsEmpty()) << "no target unit, nothing to show";

	FUnitData Unit;
	Unit.keycode = TEXT("tilos-a-6a");
	Unit.displayname = TEXT("Bloque A Atico A");
	Configurator->SetUnitConfiguratorTarget(Unit);
	UUserWidget* Target = MakeWidget<UUserWidget>(Class);
	EXPECT_EQ(EventsOf(Target, TEXT("OnConfiguratorUnitTarget")).Num(), 1) << "the project is loaded: at once";
	// Updates are broadcast by hand, so nothing but the data type differs between the two: the
	// unit group leaves the count at 1, the configurator raises it to 2.
	Manager->OnManagerDataUpdated.Broadcast(EUpdateRequestDataType::EURP_UnitGroup, EUpdateRequestType::EURT_Background);
	EXPECT_EQ(EventsOf(Target, TEXT("OnConfiguratorUnitTarget")).Num(), 1) << "a unit-group update alone reports nothing";
	Manager->OnManagerDataUpdated.Broadcast(EUpdateRequestDataType::EURP_Configurator, EUpdateRequestType::EURT_Background);
	EXPECT_EQ(EventsOf(Target, TEXT("OnConfiguratorUnitTarget")).Num(), 2);
}
