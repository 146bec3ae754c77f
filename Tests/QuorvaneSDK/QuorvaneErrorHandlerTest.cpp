/*
 * Turns error records into handlers and checks the code and message they give back, then where
 * printing them ends up. MakeError builds the record with optional JSON content, and a log capture
 * collects what the handler prints while it is in scope. The handler's outer decides the reach of
 * PrintError: in the transient package it writes to the log, in a world it also adds an on-screen
 * message. On-screen messages are held by the shared engine object, so those tests clear them
 * before printing.
 */
#include "Engine/Engine.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "SDKTestFixture.h"
#include "TestStrings.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <string>

namespace
{
	/** An error record with code, message and, when ContentJson is given, that decoded object as content. */
	FQuorvaneError MakeError(int32 Code, const TCHAR* Message, const TCHAR* ContentJson)
	{
		FQuorvaneError Error;
		Error.error = true;
		Error.code = Code;
		Error.message = Message;
		// A null ContentJson leaves the content unset, which is a different case from a content
		// object that has no data field.
		if (ContentJson)
		{
			UQuorvaneJsonObject* Content = UQuorvaneJsonObject::ConstructJsonObject();
			// Reports undecodable test JSON together with its text, so a typo in a case is not
			// mistaken for a wrong message from the handler.
			EXPECT_TRUE(Content->DecodeJson(ContentJson)) << ContentJson;
			Error.content = Content->GetRootObject();
		}
		return Error;
	}

	// Counts lines that match both category and verbosity. Used beside a text check to show that a
	// message was logged once and not repeated.
	int32 CountLines(const FLogCapture& Capture, const TCHAR* Category, ELogVerbosity::Type Verbosity)
	{
		int32 Count = 0;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			Count += (Line.Category == FName(Category) && Line.Verbosity == Verbosity) ? 1 : 0;
		}
		return Count;
	}
}

class FQuorvaneErrorHandlerTest : public FSDKEngineFixture
{
};

TEST_F(FQuorvaneErrorHandlerTest, TheMessageCarriesTheDataDetailOfTheContent)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Content;
		const char* ExpectedMessage;
	};
	// A data field adds the separator and its value as text, so 12 gives "Not found || 12".
	// Objects, arrays and null have no text form here, yet the separator still appears. Without
	// the field, or without content, the message stands alone. The field name matches in either
	// letter case.
	const FCase Cases[] = {
		{"text data", TEXT(R"({"data":"short text"})"), "Not found || short text"},
		{"key with a capital D", TEXT(R"({"Data":"short text"})"), "Not found || short text"},
		{"number data", TEXT(R"({"data":12})"), "Not found || 12"},
		{"boolean data", TEXT(R"({"data":true})"), "Not found || true"},
		{"object data", TEXT(R"({"data":{"a":1}})"), "Not found || "},
		{"array data", TEXT(R"({"data":[1,2]})"), "Not found || "},
		{"null data", TEXT(R"({"data":null})"), "Not found || "},
		{"no data field", TEXT(R"({"other":"x"})"), "Not found"},
		{"no content", nullptr, "Not found"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FLogCapture Quiet; // object, array and null data make the engine's JSON reader log
		UQuorvaneErrorHandler* Handler = UQuorvaneErrorHandler::Create(MakeError(404, TEXT("Not found"), Case.Content));
		ASSERT_NE(Handler, nullptr);
		EXPECT_EQ(Handler->GetOuter(), GetTransientPackage());
		EXPECT_TRUE(Handler->HasError());
		int32 Code = 0;
		FString Message;
		Handler->GetError(Code, Message);
		EXPECT_EQ(Code, 404);
		EXPECT_EQ(Str(Message), Case.ExpectedMessage);
	}
}

TEST_F(FQuorvaneErrorHandlerTest, EmptyAndUnsetHandlers)
{
	struct FCase
	{
		const char* Name;
		UQuorvaneErrorHandler* Handler;
		bool bHasError;
	};
	// Both handlers lack a filled record but differ in HasError: a plainly constructed one counts
	// as an error, while CreateEmptyError gives one that does not.
	const FCase Cases[] = {
		{"empty error", UQuorvaneErrorHandler::CreateEmptyError(), false},
		{"constructed without a record", NewObject<UQuorvaneErrorHandler>(GetTransientPackage()), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_NE(Case.Handler, nullptr);
		EXPECT_EQ(Case.Handler->HasError(), Case.bHasError);
		int32 Code = 0;
		// Starts with text so that the empty result proves GetError writes its output even when
		// there is nothing to report. The code likewise moves from 0 to -1.
		FString Message = TEXT("unchanged");
		Case.Handler->GetError(Code, Message);
		EXPECT_EQ(Code, -1);
		EXPECT_EQ(Str(Message), "");
		EXPECT_FALSE(Case.Handler->GetErrorRecord().content.IsValid());
	}
	EXPECT_EQ(Cases[0].Handler->GetOuter(), GetTransientPackage());
}

TEST_F(FQuorvaneErrorHandlerTest, TheConsoleLogLineIsAnErrorWhateverTheDisplayMode)
{
	UQuorvaneErrorHandler* Handler = UQuorvaneErrorHandler::Create(MakeError(404, TEXT("Not found"), TEXT(R"({"data":"short text"})")));
	// The line breaks are part of one message, so the capture counts this text as a single line.
	const FString Expected = TEXT("LogQuorvaneSDK: Error: Quorvane HTTP ERROR CODE : 404 \n ERROR MESSAGE : Not found || short text \n ExtraErrorMessage : extra");
	for (const EErrorDisplayMode Mode : {EErrorDisplayMode::EEDM_Log, EErrorDisplayMode::EEDM_Warning, EErrorDisplayMode::EEDM_Error})
	{
		SCOPED_TRACE(static_cast<int32>(Mode));
		// A fresh capture for each mode keeps the count at one; a shared one would add up over the
		// three modes.
		FLogCapture Capture;
		Handler->PrintErrorOnConsoleLog(Mode, TEXT("extra"));
		EXPECT_TRUE(Capture.ContainsLine(Expected));
		EXPECT_EQ(Capture.Num(), 1);
		EXPECT_EQ(CountLines(Capture, TEXT("LogQuorvaneSDK"), ELogVerbosity::Error), 1);
	}
}

TEST_F(FQuorvaneErrorHandlerTest, PrintErrorOfATransientHandlerOnlyLogs)
{
	UQuorvaneErrorHandler* Handler = UQuorvaneErrorHandler::Create(MakeError(503, TEXT("Unable to contact server"), nullptr));
	// Messages left by earlier code would make the zero counts below fail.
	GEngine->ClearOnScreenDebugMessages();
	FLogCapture Capture;
	Handler->PrintError();
	// With no extra text the label and its trailing space remain, and the expected string must end
	// the same way.
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: Error: Quorvane HTTP ERROR CODE : 503 \n ERROR MESSAGE : Unable to contact server \n ExtraErrorMessage : ")));
	EXPECT_EQ(CountLines(Capture, TEXT("LogQuorvaneSDK"), ELogVerbosity::Error), 1);
	EXPECT_EQ(GEngine->PriorityScreenMessages.Num(), 0);
	EXPECT_EQ(GEngine->ScreenMessages.Num(), 0);
}

TEST_F(FQuorvaneErrorHandlerTest, PrintErrorOfAHandlerInAWorldAlsoShowsItOnScreen)
{
	ASSERT_NE(GetGameWorld(), nullptr);
	// The world as outer is what separates this handler from the transient one above. No record is
	// set, so the printed code is -1 and the message part is empty.
	UQuorvaneErrorHandler* Handler = NewObject<UQuorvaneErrorHandler>(GetGameWorld());
	GEngine->ClearOnScreenDebugMessages();
	FLogCapture Capture;
	Handler->PrintError(5.f, EErrorDisplayMode::EEDM_Error, TEXT("extra"));

	const char* const Text = "Quorvane HTTP ERROR CODE : -1 \n ERROR MESSAGE :  \n ExtraErrorMessage : extra";
	EXPECT_TRUE(Capture.ContainsLine(FString(TEXT("LogQuorvaneSDK: Error: ")) + Text));
	// Fatal because the next line takes the first element.
	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 1);
	const FScreenMessageString& Shown = GEngine->PriorityScreenMessages[0];
	EXPECT_EQ(Str(Shown.ScreenMessage), Text);
	// The first argument of PrintError arrives as the display time in seconds, and the text is
	// shown in opaque red.
	EXPECT_FLOAT_EQ(Shown.TimeToDisplay, 5.f);
	EXPECT_EQ(Shown.DisplayColor, FColor(255, 0, 0, 255));

	Handler->PrintErrorOnScreen(2.f, TEXT("second"));
	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 2);
	// The newest message sits at index 0, so the second text is looked up there and not at the
	// end.
	EXPECT_NE(Str(GEngine->PriorityScreenMessages[0].ScreenMessage).find("second"), std::string::npos);
}
