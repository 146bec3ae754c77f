/*
 * Checks the developer sign-in form and the panel that shows who is signed in, both built from
 * JSON widget trees. A click on the submit button makes the form bind itself to the developer
 * user's login event and start the request; the reply arrives while the engine ticks, and the form
 * passes it to its own result event, where a listener records it as text. The tests follow that
 * path through success, failure, retry and a change of current user, and check that the form has
 * unbound itself afterwards. They also cover what is kept between sign-ins and what the
 * information panel shows.
 */
#include "Components/EditableText.h"
#include "Components/TextBlock.h"
#include "EditorPanels/QrvEWDevInfo.h"
#include "EditorPanels/QrvEWLoginUser.h"
#include "EditorPanelsFixture.h"
#include "EditorPanelsTestTypes.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvImage.h"

#include <gtest/gtest.h>

namespace
{
	// There is no remember-me check box in this tree, so each test built on it also runs with that
	// optional widget missing. "Summit" is the identifier the tests broadcast to submit.
	const TCHAR* const LoginForm = TEXT(R"({ "Class": "VerticalBox", "Name": "Form", "Children": [
		{ "Class": "EditableText", "Name": "UserName" },
		{ "Class": "EditableText", "Name": "UserPassword" },
		{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "SummitButton", "Properties": { "ButtonID": "Summit" } } ] })");

	const TCHAR* const DevInfoWithLogout = TEXT(R"({ "Class": "VerticalBox", "Name": "Info", "Children": [
		{ "Class": "TextBlock", "Name": "DevName" },
		{ "Class": "TextBlock", "Name": "DevEmail" },
		{ "Class": "/Script/QuorvaneProUI.QrvImage", "Name": "DevImage" },
		{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "LogoutButton", "Properties": { "ButtonID": "Logout" } } ] })");

	// The same tree minus the logout button, for the test that the panel can be made without it.
	const TCHAR* const DevInfoWithoutLogout = TEXT(R"({ "Class": "VerticalBox", "Name": "Info", "Children": [
		{ "Class": "TextBlock", "Name": "DevName" },
		{ "Class": "TextBlock", "Name": "DevEmail" },
		{ "Class": "/Script/QuorvaneProUI.QrvImage", "Name": "DevImage" } ] })");

	const std::initializer_list<const TCHAR*> FormEvents = {TEXT("OnLoginInProcess"), TEXT("OnLoginResultReceived"), TEXT("OnRememberMeOption")};

	class FQrvEWLoginUserTest : public FEditorPanelsFixture
	{
	protected:
		// The fields are set after the panel exists, so they replace anything the form filled in
		// from a saved record. Returns null if the panel could not be made.
		UQrvEWLoginUser* MakeForm(const TCHAR* Email, const TCHAR* Password)
		{
			UQrvEWLoginUser* Form = MakePanel<UQrvEWLoginUser>(FString::Printf(TEXT("WBP_Login%d"), ++FormCount), LoginForm);
			if (Form)
			{
				Form->UserName->SetText(FText::FromString(Email));
				Form->UserPassword->SetText(FText::FromString(Password));
			}
			return Form;
		}

		UQrvLoginResultListener* Listen(UQrvEWLoginUser* Form)
		{
			UQrvLoginResultListener* Listener = NewObject<UQrvLoginResultListener>();
			// A dynamic delegate refers to its object weakly and the listener has no owner, so
			// without this strong pointer garbage collection could remove it before the reply
			// arrives.
			Held.Add(TStrongObjectPtr<UObject>(Listener));
			Form->OnLoginResult.AddDynamic(Listener, &UQrvLoginResultListener::ReceivedLoginResult);
			return Listener;
		}

		// Keeps blueprint names distinct when one test makes several forms.
		int32 FormCount = 0;
	};
}

TEST_F(FQrvEWLoginUserTest, TheFormIsPrefilledOnlyFromASavedRecordWithThePasswordMasked)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSaveRecord;
		bool bRemember;
		const TCHAR* ExpectedEmail;
		const TCHAR* ExpectedPassword;
		TArray<FString> ExpectedEvents;
	};
	// The order matters: the case without a record has to run before the other two save one.
	const FCase Cases[] = {
		{TEXT("no saved record"), false, false, TEXT(""), TEXT(""), {}},
		{TEXT("remembered sign-in"), true, true, TEXT("developer@example.com"), TEXT("developer-password"), {TEXT("OnRememberMeOption(true)")}},
		{TEXT("sign-in not remembered"), true, false, TEXT("developer@example.com"), TEXT(""), {TEXT("OnRememberMeOption(false)")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UQuorvaneDeveloperUser* User = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
		ASSERT_NE(User, nullptr);
		if (Case.bSaveRecord)
		{
			// A sign-in that is not remembered is saved with its email and an empty password, so
			// the form can still offer the email.
			User->SaveUserInfo(FQuorvaneUserInformation(Case.bRemember, TEXT("developer@example.com"), Case.bRemember ? TEXT("developer-password") : TEXT("")));
			ASSERT_TRUE(User->SaveUserData());
		}
		TakeEvents(User, {});
		// Made directly and not with MakeForm, which would overwrite the very prefill under test.
		UQrvEWLoginUser* Fresh = MakePanel<UQrvEWLoginUser>(FString::Printf(TEXT("WBP_Prefill%d"), ++FormCount), LoginForm);
		ASSERT_NE(Fresh, nullptr);
		EXPECT_EQ(Fresh->UserName->GetText().ToString(), FString(Case.ExpectedEmail));
		EXPECT_EQ(Fresh->UserPassword->GetText().ToString(), FString(Case.ExpectedPassword));
		EXPECT_TRUE(Fresh->UserPassword->IsPassword);
		EXPECT_EQ(TakeEvents(Fresh, FormEvents), Case.ExpectedEvents);
		// The form leaves its own remember flag to the content.
		EXPECT_FALSE(Fresh->GetRememberMeOption());
	}
}

TEST_F(FQrvEWLoginUserTest, RememberMeDecidesWhatTheSDKKeepsOfTheSignIn)
{
	for (const bool bRemember : {true, false})
	{
		SCOPED_TRACE(bRemember ? TEXT("remember") : TEXT("forget"));
		UQrvEWLoginUser* Form = MakeForm(TEXT("developer@example.com"), TEXT("developer-password"));
		ASSERT_NE(Form, nullptr);
		UQrvLoginResultListener* Listener = Listen(Form);
		Form->SetRememberMeOption(bRemember);
		// Drops whatever building the form and setting the flag raised, so the next check sees the
		// submit alone. In the second round the record saved by the first may already have caused
		// a prefill event.
		TakeEvents(Form, FormEvents);

		Form->SummitButton->OnClickWithID.Broadcast(FName(TEXT("Summit")));
		// Raised during the click itself, before any tick; the matching false comes with the
		// result.
		EXPECT_EQ(TakeEvents(Form, FormEvents), TArray<FString>({TEXT("OnLoginInProcess(true)")}));
		ASSERT_TRUE(HostTest::TickUntil(Engine, [Listener]() { return Listener->Results.Num() > 0; }));
		EXPECT_EQ(Listener->Results, TArray<FString>({TEXT("success Dario Okafor")}));
		EXPECT_EQ(TakeEvents(Form, FormEvents), TArray<FString>({TEXT("OnLoginInProcess(false)"), TEXT("OnLoginResultReceived(true)")}));

		UQuorvaneDeveloperUser* User = Developer();
		ASSERT_NE(User, nullptr);
		EXPECT_EQ(Subsystem()->GetQuorvaneUser(), User);
		EXPECT_EQ(User->GetUserInfo().bRememberUser, bRemember);
		EXPECT_EQ(User->GetUserInfo().UserPassword.IsEmpty(), !bRemember);
		// What a fresh form finds again.
		ASSERT_TRUE(User->LoadUserData());
		EXPECT_EQ(User->GetUserInfo().UserPassword.IsEmpty(), !bRemember);
		Settle();
	}
}

TEST_F(FQrvEWLoginUserTest, EachSubmitIsHandledExactlyOnce)
{
	// A failed sign-in whose listener submits again at once, then the SDK announcing the one success twice.
	UQrvEWLoginUser* Form = MakeForm(TEXT("developer@example.com"), TEXT("wrong-password"));
	ASSERT_NE(Form, nullptr);
	UQrvLoginResultListener* Listener = Listen(Form);
	Form->SummitButton->OnClickWithID.Broadcast(FName(TEXT("Summit")));
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Listener]() { return Listener->Results.Num() > 0; }));
	// The listener writes the outcome, a space and the user's name. Nobody has signed in yet, so
	// the name is empty and the trailing space remains.
	EXPECT_EQ(Listener->Results, TArray<FString>({TEXT("failure ")}));

	Listener->RetryForm = Form;
	Form->UserPassword->SetText(FText::FromString(TEXT("developer-password")));
	Form->SummitButton->OnClickWithID.Broadcast(FName(TEXT("Summit")));
	Listener->RetryForm = nullptr;
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Listener]() { return Listener->Results.Num() > 1; }));
	Settle();
	EXPECT_EQ(Listener->Results, TArray<FString>({TEXT("failure "), TEXT("success Dario Okafor")}));

	UQuorvaneDeveloperUser* User = Developer();
	// Announces the same success a second time. The form unbound itself when it handled the first,
	// so the listener's count must stay at two.
	User->OnUserLogged.Broadcast(true, User->GetUserLoginInfo());
	EXPECT_EQ(Listener->Results.Num(), 2);

	// A submit with a listener that retries from the failure: the retry's result is the one more handling.
	Listener->Results.Empty();
	Form->UserPassword->SetText(FText::FromString(TEXT("wrong-password")));
	Listener->RetryForm = Form;
	Form->SummitButton->OnClickWithID.Broadcast(FName(TEXT("Summit")));
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Listener]() { return Listener->Results.Num() > 1; }));
	Settle();
	// One more tick gives a surplus result the chance to show up before the exact comparison.
	Engine.Tick(0.1f);
	// The first failure makes the listener submit again, and the password is still wrong, so the
	// retry fails too: two entries, not three. The name is filled this time because the earlier
	// sign-in's information is still held by the user.
	EXPECT_EQ(Listener->Results, TArray<FString>({TEXT("failure Dario Okafor"), TEXT("failure Dario Okafor")}));
	EXPECT_FALSE(User->OnUserLogged.IsAlreadyBound(Form, &UQrvEWLoginUser::Received_LoginResult));
}

TEST_F(FQrvEWLoginUserTest, TheFormLetsGoOfTheUserItBoundWhateverUserIsCurrentLater)
{
	UQrvEWLoginUser* Form = MakeForm(TEXT(""), TEXT(""));
	ASSERT_NE(Form, nullptr);
	UQrvLoginResultListener* Listener = Listen(Form);
	Form->SummitButton->OnClickWithID.Broadcast(FName(TEXT("Summit")));
	UQuorvaneDeveloperUser* User = Developer();
	ASSERT_NE(User, nullptr);
	// Establishes that the form is bound before the current user changes; without this the final
	// check could pass on a form that never bound at all.
	EXPECT_TRUE(User->OnUserLogged.IsAlreadyBound(Form, &UQrvEWLoginUser::Received_LoginResult));

	// The visitor's context becomes current before the developer's result comes back.
	Subsystem()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Listener]() { return Listener->Results.Num() > 0; }));
	Settle();
	EXPECT_EQ(Listener->Results, TArray<FString>({TEXT("failure ")}));
	// Asks the user that was bound at the click, not the current one. Unbinding through whichever
	// user is current would leave this binding in place.
	EXPECT_FALSE(User->OnUserLogged.IsAlreadyBound(Form, &UQrvEWLoginUser::Received_LoginResult));
}

TEST_F(FQrvEWLoginUserTest, TheDeveloperInformationShowsTheCurrentUser)
{
	UQrvEWDevInfo* Info = MakePanel<UQrvEWDevInfo>(TEXT("WBP_DevInfo"), DevInfoWithLogout);
	ASSERT_NE(Info, nullptr);
	// Taken before activation, so the check for a user without login information compares with the
	// widget's initial colour, not an assumed one.
	const FLinearColor Before = Info->DevImage->ColorAndOpacity;

	// Nobody signed in: an empty login information; the picture is left alone.
	UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Info);
	EXPECT_TRUE(Info->bDataPanelActivated);
	// Two empty name parts are still joined by a space, so the text is one space and not empty.
	EXPECT_EQ(Info->DevName->GetText().ToString(), FString(TEXT(" ")));
	EXPECT_EQ(Info->DevEmail->GetText().ToString(), FString());
	EXPECT_EQ(Info->DevImage->ColorAndOpacity, Before);

	ASSERT_TRUE(SignInDeveloper());
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Info);
	EXPECT_EQ(Info->DevName->GetText().ToString(), FString(TEXT("Dario Okafor")));
	EXPECT_EQ(Info->DevEmail->GetText().ToString(), FString(TEXT("Dario Okafor")));
	EXPECT_EQ(Info->DevImage->ColorAndOpacity, FLinearColor::White);
	Settle();

	EXPECT_FALSE(Info->GetDevUserInRuntime());
	Info->SetDevUserInRuntime(true);
	EXPECT_TRUE(Info->GetDevUserInRuntime());
	// The setter reaches the developer user itself; the panel's getter alone would not prove that.
	EXPECT_TRUE(Developer()->ShouldUseAtRuntime());

	Info->LogoutButton->OnClickWithID.Broadcast(FName(TEXT("Logout")));
	EXPECT_FALSE(Developer()->HasValidToken());
	// The panel does not refresh itself.
	EXPECT_EQ(Info->DevName->GetText().ToString(), FString(TEXT("Dario Okafor")));
}

TEST_F(FQrvEWLoginUserTest, ABlueprintWithoutTheOptionalWidgetsStillWorks)
{
	UQrvEWDevInfo* Info = MakePanel<UQrvEWDevInfo>(TEXT("WBP_DevInfoNoLogout"), DevInfoWithoutLogout);
	ASSERT_NE(Info, nullptr);
	// A widget missing from the tree leaves its member null, so code that uses the logout button
	// has to allow for that.
	EXPECT_EQ(Info->LogoutButton, nullptr);
	UQrvEWLoginUser* Form = MakeForm(TEXT("developer@example.com"), TEXT("developer-password"));
	ASSERT_NE(Form, nullptr);
	EXPECT_EQ(Form->RememberUserCheckBox, nullptr);
	// The option is held by the form, so it can be set and read back with no check box to show it.
	Form->SetRememberMeOption(true);
	EXPECT_TRUE(Form->GetRememberMeOption());
}
