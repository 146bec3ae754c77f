/*
 * Runs configurator reads and saves from builder to delegate, checking both what is sent and what
 * is handed back. The fixture binds a request, activates it and waits until it is handled, while
 * the callbacks fill one shared FDelivery that is reset before each request. Where requests are
 * counted, the service's record is cleared first, after the session is opened. One test swaps the
 * local service for scripted replies to feed the readers malformed content. Request bodies and
 * null builders are checked without sending anything.
 */
#include "ConfiguratorListener.h"
#include "HttpModule.h"
#include "LocalServiceFixture.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "RequestBuilderParts.h"
#include "ScriptedHttpTransport.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	const TCHAR* const UnitKeycode = TEXT("tilos-a-1a");
	const TCHAR* const InteriorsKeycode = TEXT("cfg-tilos-a-interiors");
	const TCHAR* const PenthouseKeycode = TEXT("cfg-tilos-a-penthouse");
	// What the local service reports as selected for a unit that has saved nothing. Arrays compare
	// element by element, so the order counts as well as the ids: it must match both the selection
	// reply and the order of the tree walk.
	const TArray<int32> InteriorDefaults = {5001, 5011, 5021, 5031, 5041, 5051, 5061};

	/** Room names of a tree, in order. */
	TArray<FString> RoomNames(const FResultConfigurator& Tree)
	{
		TArray<FString> Names;
		for (const FQuorvaneConfigRoom& Room : Tree.data)
		{
			Names.Add(Room.displayname);
		}
		return Names;
	}

	/** The ids of the products marked selected in a tree, in tree order. */
	TArray<int32> SelectedIds(const FResultConfigurator& Tree)
	{
		TArray<int32> Ids;
		// Wraps the rooms in a unit only to borrow its walk over rooms, groups and products, so
		// this helper also depends on that walk keeping the tree's order.
		FQuorvaneConfigUnit(Tree.data).ForEachProductItems([&Ids](const FQuorvaneConfigProduct& Product) {
			if (Product.isSelected)
			{
				Ids.Add(Product.id);
			}
		});
		return Ids;
	}

	/** What a configurator request delivered: the delegate calls in order, and the data of the last handler. */
	struct FDelivery
	{
		TArray<FString> Calls;
		// Stays unset until the native delegate runs. Tests read it with the opposite of what they
		// expect as the fallback, so a delegate that never fired fails the check instead of
		// passing by default.
		TOptional<bool> bSuccess;
		EConfiguratorRequestType Type = EConfiguratorRequestType::ECRT_Unit;
		FResultConfigurator Tree;
		FResultConfiguratorUnitGroup List;
		TArray<int32> Selection;
		bool bValidData = false;
		FString ErrorMessage;
	};
}

class FQuorvaneConfiguratorApiTest : public FSDKServiceFixture
{
protected:
	void SetUp() override
	{
		FSDKServiceFixture::SetUp();
		Listener = NewObject<UConfiguratorListener>();
		// The fixture holds the listener through a plain pointer that the garbage collector does
		// not see, so it is rooted for the length of the test.
		Listener->AddToRoot();
		// The listener writes into the same array as the native lambda, which is what makes the
		// order between the two observable. Resetting Delivery assigns to the same object, so this
		// pointer stays good across resets.
		Listener->Log = &Delivery.Calls;
	}

	void TearDown() override
	{
		// Undoes the rooting from SetUp while the engine side of the fixture is still up; without
		// it the listener would outlive its test.
		Listener->RemoveFromRoot();
		FSDKServiceFixture::TearDown();
	}

public:
	/** Binds the native delegate, which copies out the handler's data, and the Blueprint pair. */
	void Bind(UQuorvaneConfiguratorRequest* Request)
	{
		// The lambda writes into the fixture, so a request has to be finished before the test
		// ends. Handler data is taken over here because the tests look at it only after the wait,
		// when the request is done with.
		Request->OnResultNative.BindLambda([this](bool bSuccess, UQuorvaneConfiguratorHandler* Result, UQuorvaneErrorHandler* Error) {
			Delivery.Calls.Add(UConfiguratorListener::Line(TEXT("native"), Result, Error));
			Delivery.bSuccess = bSuccess;
			// On failure there is no handler, and the data fields keep the defaults from the last
			// reset.
			if (Result)
			{
				Delivery.Type = Result->GetConfiguratorRequestType();
				Delivery.Tree = Result->GetRawData();
				Delivery.List = Result->GetRawDataUnitGroup();
				Delivery.Selection = Result->GetRawDataSelection();
				Delivery.bValidData = Result->IsValidData();
			}
			if (Error)
			{
				int32 Code = 0;
				Error->GetError(Code, Delivery.ErrorMessage);
			}
		});
		// Success and failure go to the same listener method; the result and error flags in the
		// logged line tell them apart.
		Request->OnSuccess.AddDynamic(Listener, &UConfiguratorListener::OnResult);
		Request->OnFail.AddDynamic(Listener, &UConfiguratorListener::OnResult);
	}

	void Bind(UQuorvaneConfiguratorSaveRequest* Request)
	{
		// Only the Blueprint pair is bound for a save, so bSuccess stays unset and the outcome has
		// to be read from Calls.
		Request->OnSuccess.AddDynamic(Listener, &UConfiguratorListener::OnSaveResult);
		Request->OnFail.AddDynamic(Listener, &UConfiguratorListener::OnSaveResult);
	}

	/** Sends a read and waits for its outcome; the request must leave the root set. */
	void Read(UQuorvaneRequestConfiguratorBuilder* Builder)
	{
		// Cleared before the request exists, so nothing from an earlier read can satisfy a later
		// expectation.
		Delivery = FDelivery();
		UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(Builder);
		// A fatal assertion leaves only this helper, not the calling test, which goes on with a
		// Delivery that is still empty.
		ASSERT_NE(Request, nullptr);
		Bind(Request);
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
	}

	// Saves for UnitKeycode and returns true only if the request was handled and exactly one
	// callback came, without an error. A successful save still logs result=0, since there is no
	// handler to pass. Failures are returned rather than asserted because gtest's fatal assertions
	// need a void function; Calls then shows what happened.
	bool Save(const TArray<int32>& ProductIds)
	{
		Delivery = FDelivery();
		UQuorvaneConfiguratorSaveRequest* Request = UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(UnitKeycode, ProductIds));
		Bind(Request);
		Request->Activate();
		return WaitUntilHandled(Request) && Delivery.Calls == TArray<FString>({TEXT("blueprint save result=0 error=0")});
	}

	UConfiguratorListener* Listener = nullptr;
	FDelivery Delivery;
};

TEST_F(FQuorvaneConfiguratorApiTest, BuildersWriteTheirBodyInOrderAndPickTheRoute)
{
	struct FBodyCase
	{
		const char* Name;
		std::function<UQuorvaneRequestBuilder*(int32& OutRoute)> Make;
		const TCHAR* Body;
		int32 Route;
	};
	using Builder = UQuorvaneRequestConfiguratorBuilder;
	using SaveBuilder = UQuorvaneRequestConfiguratorSaveBuilder;
	// Reads the route while the static type is still the concrete builder; the case table keeps
	// only the base pointer. Write does the same for save builders.
	auto Read = [](Builder* B, int32& OutRoute) { OutRoute = B->ApiRoute; return B; };
	auto Write = [](SaveBuilder* B, int32& OutRoute) { OutRoute = B->ApiRoute; return B; };
	const FBodyCase Cases[] = {
		{"tree of a unit", [&](int32& R) { return Read(Builder::ConfiguratorFromUnit(TEXT("u-1"), TEXT("cfg-1")), R); },
			TEXT(R"({"keycode":"u-1","configuratorKeycodes":["cfg-1"],"options":{"inverted":false}})"), FRouteExtensionAPI::EAPIR_ConfiguratorUnit},
		{"tree of nothing", [&](int32& R) { return Read(Builder::ConfiguratorFromUnit(TEXT(""), TEXT("")), R); },
			TEXT(R"({"keycode":"","configuratorKeycodes":[""],"options":{"inverted":false}})"), FRouteExtensionAPI::EAPIR_ConfiguratorUnit},
		{"list with homes", [&](int32& R) { return Read(Builder::ConfiguratorListFromUnitGroup(TEXT("ug-1")), R); },
			TEXT(R"({"keycode":"ug-1","options":{"homes":true}})"), FRouteExtensionAPI::EAPIR_ConfiguratorUnitGroup},
		{"list without homes", [&](int32& R) { return Read(Builder::ConfiguratorListFromUnitGroup(TEXT(""), false), R); },
			TEXT(R"({"keycode":"","options":{"homes":false}})"), FRouteExtensionAPI::EAPIR_ConfiguratorUnitGroup},
		{"selection", [&](int32& R) { return Read(Builder::ConfiguratorSelectionFromUnit(TEXT("u-1"), TEXT("cfg-1")), R); },
			TEXT(R"({"unit":"u-1","configuratorKeycodes":["cfg-1"]})"), FRouteExtensionAPI::EAPIR_ConfiguratorSelectedProducts},
		{"trees by keycodes", [&](int32& R) { return Read(Builder::ConfiguratorsFromKeycodes({TEXT("cfg-2"), TEXT("cfg-1")}), R); },
			TEXT(R"({"configuratorKeycodes":["cfg-2","cfg-1"]})"), FRouteExtensionAPI::EAPIR_ConfiguratorUnit},
		{"trees by no keycodes", [&](int32& R) { return Read(Builder::ConfiguratorsFromKeycodes({}), R); },
			TEXT(R"({"configuratorKeycodes":[]})"), FRouteExtensionAPI::EAPIR_ConfiguratorUnit},
		{"save", [&](int32& R) { return Write(SaveBuilder::ConfiguratorSaveSelection(TEXT("u-1"), {5002, 7, 5002}), R); },
			TEXT(R"({"home":"u-1","products":[5002,7,5002]})"), FRouteExtensionAPI::EAPIR_ConfiguratorSave},
		{"save of nothing", [&](int32& R) { return Write(SaveBuilder::ConfiguratorSaveSelection(TEXT("u-1"), {}), R); },
			TEXT(R"({"home":"u-1","products":[]})"), FRouteExtensionAPI::EAPIR_ConfiguratorSave},
	};
	for (const FBodyCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		int32 Route = -1;
		const UQuorvaneRequestBuilder* Made = Case.Make(Route);
		// The body is compared as exact text, so key order, empty strings and empty arrays are all
		// pinned. Product ids go out as given: {5002, 7, 5002} is neither sorted nor stripped of
		// its duplicate.
		EXPECT_EQ(BodyOf(Made), Case.Body);
		EXPECT_EQ(Route, Case.Route);
	}
	// A builder made without one of the factory functions points at the root route; choosing the
	// route is the factories' work.
	EXPECT_EQ(NewObject<Builder>()->ApiRoute, FRouteExtensionAPI::EAPIR_Root);
}

TEST_F(FQuorvaneConfiguratorApiTest, EachReadGoesToItsRouteAndIsReadTheMatchingWay)
{
	struct FReadCase
	{
		const char* Name;
		// A function rather than a finished builder, so each builder is created inside the loop,
		// just before its own request.
		std::function<UQuorvaneRequestConfiguratorBuilder*()> Make;
		std::string Path;
		EConfiguratorRequestType Type;
		std::function<void(const FDelivery&)> Check;
	};
	const FReadCase Cases[] = {
		{"tree of a unit", [] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(UnitKeycode, InteriorsKeycode); },
			"/integrations/configurator/u", EConfiguratorRequestType::ECRT_Unit, [](const FDelivery& D) {
				EXPECT_EQ(RoomNames(D.Tree), TArray<FString>({TEXT("Kitchen"), TEXT("Bathroom"), TEXT("Living room")}));
				// Guards the indexing below. It leaves only this lambda, so the loop carries on
				// with the next case.
				ASSERT_EQ(D.Tree.data[0].groups.Num(), 3);
				EXPECT_EQ(D.Tree.data[0].id, 101);
				EXPECT_EQ(D.Tree.data[0].groups[0].displayname, TEXT("Worktop"));
				const FQuorvaneConfigProduct& Granite = D.Tree.data[0].groups[0].products[1];
				EXPECT_EQ(Granite.id, 5002);
				EXPECT_EQ(Granite.price, 1450.f);
				EXPECT_TRUE(Granite.thumbnail.url.EndsWith(TEXT("product-worktop-black-granite.png"))) << *Granite.thumbnail.url;
				EXPECT_EQ(SelectedIds(D.Tree), InteriorDefaults);
				// The tree's counters are not read.
				EXPECT_EQ(D.Tree.results, -1);
				EXPECT_TRUE(D.bValidData);
			}},
		{"trees by keycodes", [] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorsFromKeycodes({PenthouseKeycode, InteriorsKeycode}); },
			"/integrations/configurator/u", EConfiguratorRequestType::ECRT_Unit, [](const FDelivery& D) {
				// Rooms follow the order of the keycodes sent: three from the penthouse, then
				// three from the interiors. Rooms of the same name from two configurators stay
				// separate.
				EXPECT_EQ(RoomNames(D.Tree), TArray<FString>({TEXT("Kitchen"), TEXT("Bathroom"), TEXT("Terrace"), TEXT("Kitchen"), TEXT("Bathroom"), TEXT("Living room")}));
			}},
		{"list with homes", [] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(TEXT("ug-tilos-a")); },
			"/integrations/configurator/ug", EConfiguratorRequestType::ECRT_UnitGroup, [](const FDelivery& D) {
				ASSERT_EQ(D.List.data.Num(), 2);
				EXPECT_EQ(D.List.results, 2);
				EXPECT_EQ(D.List.data[0].keycode, InteriorsKeycode);
				EXPECT_EQ(D.List.data[0].name, TEXT("Interior finishes"));
				EXPECT_TRUE(D.List.data[0].isPublic);
				EXPECT_FALSE(D.List.data[1].isPublic);
				EXPECT_EQ(D.List.data[0].homes.Num(), 24);
				// This configurator's first home with a keycode is tilos-a-6a; tilos-a-1a is not
				// among its homes, which is why the unit check below refuses it.
				EXPECT_EQ(D.List.data[1].GetValidUnitData().keycode, TEXT("tilos-a-6a"));
				FUnitData Unit;
				// The keycode is enough, because homes are matched on it alone.
				Unit.keycode = UnitKeycode;
				EXPECT_TRUE(D.List.data[0].IsValidUnitForConfigurator(Unit));
				EXPECT_FALSE(D.List.data[1].IsValidUnitForConfigurator(Unit));
				EXPECT_TRUE(D.Tree.data.IsEmpty());
				EXPECT_TRUE(D.bValidData);
			}},
		{"list without homes", [] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(TEXT("ug-tilos-a"), false); },
			"/integrations/configurator/ug", EConfiguratorRequestType::ECRT_UnitGroup, [](const FDelivery& D) {
				ASSERT_EQ(D.List.data.Num(), 2);
				// Asking without homes still lists both configurators; only their home arrays come
				// back empty.
				EXPECT_TRUE(D.List.data[0].homes.IsEmpty());
			}},
		{"selection", [] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(UnitKeycode, InteriorsKeycode); },
			"/integrations/configurator/selected-products", EConfiguratorRequestType::ECRT_UnitSelection, [](const FDelivery& D) {
				EXPECT_EQ(D.Selection, InteriorDefaults);
				EXPECT_TRUE(D.Tree.data.IsEmpty());
				// A selection is delivered as a success and yet does not count as valid data, so
				// IsValidData cannot be used to tell whether a selection read worked.
				EXPECT_FALSE(D.bValidData);
			}},
	};
	for (const FReadCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Token = OpenSession("visitor@example.com");
		// Comes after OpenSession so that the count of one further down covers the configurator
		// request alone.
		Service->ClearRequests();
		UQuorvaneRequestConfiguratorBuilder* Builder = Case.Make();
		// Taken before the request is created, so the recorded body is compared with what the
		// builder held at the start.
		const FString ExpectedBody = BodyOf(Builder);
		Delivery = FDelivery();
		UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(Builder);
		ASSERT_NE(Request, nullptr);
		// The type is already settled by the builder's route before anything is sent; the handler
		// must report the same one afterwards.
		EXPECT_EQ(Request->GetConfiguratorRequestType(), Case.Type);
		EXPECT_TRUE(Request->IsRooted());
		// Binding comes before Activate, so the delegates are in place whenever the reply arrives.
		Bind(Request);
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));

		ASSERT_EQ(Service->Requests().size(), 1u);
		const QuorvaneLocal::RecordedRequest Recorded = Service->Requests()[0];
		EXPECT_EQ(Recorded.Path, Case.Path);
		EXPECT_EQ(FString(Recorded.Body.c_str()), ExpectedBody);
		EXPECT_EQ(FString(Recorded.Header("Apikey").value_or("").c_str()), ApiKey);
		EXPECT_EQ(FString(Recorded.Header("Authorization").value_or("").c_str()), TEXT("Bearer ") + Token);

		EXPECT_TRUE(Delivery.bSuccess.Get(false)) << *Delivery.ErrorMessage;
		// The native delegate is called before the Blueprint one, and each exactly once.
		EXPECT_EQ(Delivery.Calls, TArray<FString>({TEXT("native result=1 error=0"), TEXT("blueprint result=1 error=0")}));
		EXPECT_EQ(Delivery.Type, Case.Type);
		Case.Check(Delivery);
	}
}

TEST_F(FQuorvaneConfiguratorApiTest, ASavedSelectionIsWhatTheUnitReadsBack)
{
	OpenSession("visitor@example.com");
	Service->ClearRequests();
	ASSERT_TRUE(Save({5002, 5062}));
	ASSERT_EQ(Service->Requests().size(), 1u);
	const QuorvaneLocal::RecordedRequest Recorded = Service->Requests()[0];
	EXPECT_EQ(Recorded.Path, "/integrations/configurator/save");
	EXPECT_EQ(Recorded.Body, R"({"home":"tilos-a-1a","products":[5002,5062]})");
	EXPECT_EQ(FString(Recorded.Header("Apikey").value_or("").c_str()), ApiKey);
	EXPECT_TRUE(Recorded.Header("Authorization").has_value());

	// The defaults with 5001 replaced by 5002 and 5061 by 5062. The save named two products; the
	// other five places keep their defaults, and the order does not change.
	const TArray<int32> Expected = {5002, 5011, 5021, 5031, 5041, 5051, 5062};
	Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(UnitKeycode, InteriorsKeycode));
	EXPECT_EQ(Delivery.Selection, Expected);
	// The same choice must show through both routes: as a list of ids and as isSelected marks in
	// the tree.
	Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(UnitKeycode, InteriorsKeycode));
	EXPECT_EQ(SelectedIds(Delivery.Tree), Expected);

	// Another unit keeps the defaults.
	Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(TEXT("tilos-a-1b"), InteriorsKeycode));
	EXPECT_EQ(Delivery.Selection, InteriorDefaults);
}

TEST_F(FQuorvaneConfiguratorApiTest, FailuresPrintTheClassLineAndReachEveryListener)
{
	struct FFailCase
	{
		const char* Name;
		// Written without the /integrations prefix that the recorded paths carry.
		std::string Route;
		// Takes the fixture because Bind is overloaded on the concrete request type, which is lost
		// once the base pointer is returned.
		std::function<UQuorvaneRequestCommonBase*(FQuorvaneConfiguratorApiTest&)> Make;
		const TCHAR* Text;
		TArray<FString> Calls;
	};
	const FFailCase Cases[] = {
		{"tree", "/configurator/u", [](FQuorvaneConfiguratorApiTest& T) {
			 UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(UnitKeycode, InteriorsKeycode));
			 T.Bind(Request);
			 return Request;
		 },
			TEXT("UQuorvaneConfiguratorRequest Get Configurator process failled"), {TEXT("native result=0 error=1"), TEXT("blueprint result=0 error=1")}},
		{"save", "/configurator/save", [](FQuorvaneConfiguratorApiTest& T) {
			 UQuorvaneConfiguratorSaveRequest* Request = UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(UnitKeycode, {5002}));
			 T.Bind(Request);
			 return Request;
		 },
			TEXT("UQuorvaneConfiguratorSaveRequest Error to save configuration"), {TEXT("blueprint save result=0 error=1")}},
	};
	for (const FFailCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		OpenSession("visitor@example.com");
		// Drops the fault of the previous case, so only the route under test fails.
		Service->ClearFaults();
		Service->SetFault(Case.Route, QuorvaneLocal::EFault::ErrorEnvelope, 500);
		Delivery = FDelivery();
		UQuorvaneRequestCommonBase* Request = Case.Make(*this);
		// Started before Activate so that the failure line falls within the capture.
		FLogCapture Capture;
		Request->Activate();
		ASSERT_TRUE(WaitUntilHandled(Request));
		EXPECT_EQ(Delivery.Calls, Case.Calls);
		bool bPrinted = false;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			// One matching line at Error level is enough; other captured lines do not matter.
			bPrinted |= Line.Verbosity == ELogVerbosity::Error && Line.Message.Contains(FString(TEXT("ExtraErrorMessage : ")) + Case.Text);
		}
		EXPECT_TRUE(bPrinted);
	}

	// A refused unit is the service's own error, handed on with its message.
	Service->ClearFaults();
	FLogCapture Quiet;
	Read(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(TEXT("nowhere"), InteriorsKeycode));
	EXPECT_FALSE(Delivery.bSuccess.Get(true));
	EXPECT_TRUE(Delivery.ErrorMessage.Contains(TEXT("Unit not found"))) << *Delivery.ErrorMessage;
	// With the faults cleared, this refusal is the service's own answer to the pair of products.
	// Save returning false does not say why, so the next line checks that an error was delivered.
	ASSERT_FALSE(Save({5002, 5003}));
	EXPECT_EQ(Delivery.Calls, TArray<FString>({TEXT("blueprint save result=0 error=1")}));
}

TEST_F(FQuorvaneConfiguratorApiTest, SuccessRepliesWithoutUsableContentGiveEmptyResults)
{
	// Lives to the end of the test, so the reads below are answered by the default response set on
	// this transport.
	const FScopedScriptedTransport Scripted;
	const TSharedRef<FScriptedHttpTransport>& Transport = Scripted.Transport;
	OpenSession("visitor@example.com");

	// All four are successes by envelope and differ only in content: missing, an array, an object
	// whose "data" is not an array, and an array holding no objects.
	const TCHAR* const Replies[] = {
		TEXT(R"({"error":false,"code":200,"message":"ok"})"),
		TEXT(R"({"error":false,"code":200,"message":"ok","content":[1,2]})"),
		TEXT(R"({"error":false,"code":200,"message":"ok","content":{"data":{"id":1}}})"),
		TEXT(R"({"error":false,"code":200,"message":"ok","content":{"data":[1,"two",null,[3]]}})"),
	};
	const std::function<UQuorvaneRequestConfiguratorBuilder*()> Builders[] = {
		[] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(UnitKeycode, InteriorsKeycode); },
		[] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(TEXT("ug-tilos-a")); },
		[] { return UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(UnitKeycode, InteriorsKeycode); },
	};
	for (const TCHAR* Reply : Replies)
	{
		for (const auto& MakeBuilder : Builders)
		{
			UQuorvaneRequestConfiguratorBuilder* Builder = MakeBuilder();
			SCOPED_TRACE(*(FString(Reply) + TEXT(" ") + FRouteExtensionAPI::GetRoute(Builder->ApiRoute)));
			Transport->SetDefaultResponse(FScriptedHttpResponse::Make(200, Reply));
			FLogCapture Quiet;
			Read(Builder);
			EXPECT_TRUE(Delivery.bSuccess.Get(false));
			EXPECT_EQ(Delivery.Calls, TArray<FString>({TEXT("native result=1 error=0"), TEXT("blueprint result=1 error=0")}));
			EXPECT_TRUE(Delivery.Tree.data.IsEmpty());
			EXPECT_TRUE(Delivery.List.data.IsEmpty());
			// Only the number elements of a selection's "data" count.
			const bool bNumbers = Builder->ApiRoute == FRouteExtensionAPI::EAPIR_ConfiguratorSelectedProducts && FString(Reply).Contains(TEXT("[1,\"two\""));
			EXPECT_EQ(Delivery.Selection, bNumbers ? TArray<int32>({1}) : TArray<int32>());
			// Holds for trees and lists too: a successful reply with no entries is not valid data.
			EXPECT_FALSE(Delivery.bValidData);
		}
	}
}

TEST_F(FQuorvaneConfiguratorApiTest, ANullBuilderMakesNoRequestAndSendsNothing)
{
	OpenSession("visitor@example.com");
	Service->ClearRequests();
	EXPECT_EQ(UQuorvaneConfiguratorRequest::CallRequestConfigurator(nullptr), nullptr);
	EXPECT_EQ(UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(nullptr), nullptr);
	// Lets outstanding HTTP work finish first, so that an empty record means nothing was sent
	// rather than not yet sent.
	DrainHttp();
	EXPECT_TRUE(Service->Requests().empty());
}
