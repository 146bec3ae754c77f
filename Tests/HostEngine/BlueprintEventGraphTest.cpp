// Event graphs of Blueprint packages: each node kind run through the reflected functions, events bound to components,
// child widgets and delegate parameters, and the errors of names that cannot be resolved, at load and when running.
#include "EngineFixture.h"
#include "GraphTestTypes.h"
#include "TestPrinters.h"

#include "Blueprint/UserWidget.h"
#include "Components/CheckBox.h"
#include "Components/TextBlock.h"
#include "HostEngineBlueprintEvents.h"
#include "Logging/HostEngineLog.h"

// The text and the counter let a test tell whose Describe answered: the Blueprint's override
// returns "graph", and the counter shows whether CallParent came through here on the way.
FString AGraphTestStage::Describe_Implementation()
{
	++NativeDescribeCalls;
	return TEXT("stage");
}

namespace
{
	const TCHAR* const StagePath = TEXT("/Game/Blueprints/BP_Stage.BP_Stage_C");

	/** A graph that cannot be read as it stands: the error line names the node; the event is left out. */
	struct FLoadErrorCase
	{
		// Completes the package name after BP_ and so the class name that some messages quote,
		// such as BP_UnknownFunction_C: renaming a case means changing its Message too.
		const TCHAR* Name;
		const TCHAR* Graph;
		// The middle of the expected log line; the test puts the package file before it and "; the
		// event is left out" after it, so neither belongs here.
		const TCHAR* Message;
	};

	// In most rows the fault sits in OnVisit itself, so leaving that event out is what keeps Lines
	// empty. The last three rows put the fault in another event at index 0 and add an OnVisit with
	// nothing to do.
	const FLoadErrorCase LoadErrorCases[] = {
		{TEXT("UnknownNode"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Jump": "x" } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0]: a node is one of Call, Set, Let, Branch, ForEach, Return or CallParent")},
		{TEXT("UnknownFunction"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Dance" } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Dance): BP_UnknownFunction_C has no function Dance")},
		{TEXT("NotCallable"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Hidden" } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Hidden): Hidden of BP_NotCallable_C cannot be called from a graph (not BlueprintCallable)")},
		{TEXT("UnknownArgument"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Say", "Args": { "Text": "hi" } } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Say): Say has no parameter Text")},
		{TEXT("UnknownParameter"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Say", "Args": { "Line": { "Param": "Guest" } } } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Say).Args.Line: the event has no parameter Guest")},
		{TEXT("UnknownMember"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Say", "Args": { "Line": { "Param": "InTicket.Row" } } } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Say).Args.Line: GraphTestTicket has no property Row")},
		{TEXT("UnknownChild"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Ring", "On": "Gong" } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Ring).On: BP_UnknownChild_C has no child widget, component or property Gong")},
		{TEXT("LocalNotSet"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Say", "Args": { "Line": { "Local": "Later" } } } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Say).Args.Line: no node before this one sets the local Later")},
		{TEXT("ReadOnly"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Set": "Rings", "On": "Bell", "To": 3 } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Set Rings): Rings of GraphTestBell cannot be set from a graph (not BlueprintReadWrite)")},
		{TEXT("NotStatic"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Call": "Say", "On": { "Class": "/Script/HostEngineTests.GraphTestStage" } } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Call Say): Say of GraphTestStage is not static: call it on an object")},
		{TEXT("ReturnFromVoid"), TEXT(R"([ { "Event": "OnVisit", "Do": [ { "Return": 1 } ] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnVisit).Do[0] (Return): the event returns nothing")},
		{TEXT("NotAnEvent"), TEXT(R"([ { "Event": "Say", "Do": [] }, { "Event": "OnVisit", "Do": [] } ])"),
			TEXT("Blueprint.EventGraph[0] (Say): Say is a function of GraphTestStage, not an event a graph can implement")},
		{TEXT("NoSuchEvent"), TEXT(R"([ { "Event": "OnLeave", "Do": [] }, { "Event": "OnVisit", "Do": [] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnLeave): OnLeave is no event of GraphTestStage, and no value of the graph binds it as a custom event")},
		{TEXT("NoSuchDelegate"), TEXT(R"([ { "Event": "OnHit", "Of": "Bell", "Do": [] }, { "Event": "OnVisit", "Do": [] } ])"),
			TEXT("Blueprint.EventGraph[0] (OnHit of Bell): GraphTestBell Bell has no Blueprint-assignable event OnHit")},
	};

	/** A fault only a running event meets: the error line names the package, event and node; the nodes after it do not run. */
	struct FRunErrorCase
	{
		const TCHAR* Name;
		const TCHAR* Node;
		// Picks what the test passes as Item: the stage's own Bell, or null for the case that
		// needs a target of none.
		bool bItemIsBell;
		const TCHAR* Message;
	};

	// These graphs load without an error because the fault depends on a value: Nothing and Say are
	// looked up on the object that Item holds at that moment, and "many" is turned into an int32
	// when Twice is called.
	const FRunErrorCase RunErrorCases[] = {
		{TEXT("MemberOfAnObject"), TEXT(R"({ "Call": "Say", "Args": { "Line": { "Param": "Item.Nothing" } } })"), true,
			TEXT("event OnVisit, Do[0] (Call Say): the GraphTestBell Bell has no property Nothing")},
		{TEXT("NoneTarget"), TEXT(R"({ "Call": "Ring", "On": { "Param": "Item" } })"), false, TEXT("event OnVisit, Do[0] (Call Ring): the target is none, not an object")},
		{TEXT("FunctionOfAnObject"), TEXT(R"({ "Call": "Say", "On": { "Param": "Item" } })"), true,
			TEXT("event OnVisit, Do[0] (Call Say): GraphTestBell has no function Say")},
		{TEXT("BadLiteral"), TEXT(R"({ "Let": "N", "To": { "Call": "Twice", "Args": { "Value": "many" } } })"), true,
			TEXT("event OnVisit, Do[0] (Let N): parameter Value: \"many\" is not a int32")},
		{TEXT("NotAnArray"), TEXT(R"({ "ForEach": { "Param": "Item" }, "As": "X", "Do": [] })"), true,
			TEXT("event OnVisit, Do[0] (ForEach): ForEach goes through an array or a map, not the GraphTestBell Bell")},
	};

	// Extra is pasted between ParentClass and EventGraph, so it has to bring its own trailing
	// comma, as the Components text of BP_Stage does; the empty default keeps the JSON valid.
	// Graph is a Printf argument and not part of the format, so its text passes through untouched.
	FString StagePackage(const TCHAR* Name, const TCHAR* Graph, const TCHAR* Extra = TEXT(""))
	{
		return FString::Printf(TEXT(R"({ "Blueprint": { "ParentClass": "/Script/HostEngineTests.GraphTestStage",%s "EventGraph": %s } })"), Extra, Graph);
	}

	class FBlueprintEventGraphTest : public FEngineFixture
	{
	protected:
		void PrepareProject() override
		{
			// The order of the nodes matters. Split must come before the Branch and Say that read
			// its outputs through the locals bSplit and First. Note is set from Bell.Label before
			// the next node overwrites that label with Visitor, so it keeps the old text. Ring
			// comes after the loops, so the line that OnRung adds while OnVisit is still running
			// lands behind theirs. Answered is no event of the parent class; it counts as a custom
			// event because the Ask node hands it over as a value.
			WriteContentPackage(TEXT("Blueprints/BP_Stage"), StagePackage(TEXT("BP_Stage"), TEXT(R"json([
				{ "Event": "OnVisit", "Do": [
					{ "Call": "Say", "Args": { "Line": { "Format": "{Who} x{Times} in seat {Seat}",
						"Args": { "Who": { "Param": "Visitor" }, "Times": { "Param": "Times" }, "Seat": { "Param": "InTicket.Seat" } } } } },
					{ "Call": "Split", "Args": { "Text": { "Param": "Visitor" } }, "Out": { "Left": "First", "ReturnValue": "bSplit" } },
					{ "Branch": { "Local": "bSplit" },
					  "Then": [ { "Call": "Say", "Args": { "Line": { "Local": "First" } } } ],
					  "Else": [ { "Call": "Say", "Args": { "Line": "one word" } } ] },
					{ "Let": "Doubled", "To": { "Call": "Twice", "Args": { "Value": { "Param": "Times" } } } },
					{ "Branch": { "Equal": [ { "Local": "Doubled" }, 6 ] }, "Then": [ { "Call": "Say", "Args": { "Line": "six" } } ] },
					{ "Branch": { "Not": { "Param": "Item" } },
					  "Then": [ { "Call": "Say", "Args": { "Line": "no item" } } ],
					  "Else": [ { "Call": "Say", "Args": { "Line": { "Param": "Item.Label" } } } ] },
					{ "Set": "Note", "To": { "Call": "Shout", "On": { "Class": "/Script/HostEngineTests.GraphTestStage" }, "Args": { "Text": { "Get": "Bell.Label" } } } },
					{ "Set": "Label", "On": "Bell", "To": { "Param": "Visitor" } },
					{ "Set": "Ticket", "To": "(Holder=\"Box office\",Seat=12)" },
					{ "ForEach": { "Get": "Scores" }, "As": "Name", "Value": "Points",
					  "Do": [ { "Call": "Say", "Args": { "Line": { "Format": "{N}={P}", "Args": { "N": { "Local": "Name" }, "P": { "Local": "Points" } } } } } ] },
					{ "ForEach": [ "a", { "Call": "Twice", "Args": { "Value": 5 } } ], "As": "Each", "Do": [ { "Call": "Say", "Args": { "Line": { "Local": "Each" } } } ] },
					{ "Call": "Ring", "On": "Bell", "Args": { "Times": 2, "By": "graph" } },
					{ "Call": "Ask", "Args": { "OnAnswer": { "Event": "Answered" } } }
				] },
				{ "Event": "Answered", "Do": [
					{ "Branch": { "Param": "bYes" }, "Then": [ { "Call": "Say", "Args": { "Line": { "Format": "yes: {Why}", "Args": { "Why": { "Param": "Why" } } } } } ] }
				] },
				{ "Event": "Score", "Do": [ { "Return": { "Call": "Twice", "Args": { "Value": { "Param": "Base" } } } }, { "Call": "Say", "Args": { "Line": "after return" } } ] },
				{ "Event": "Describe", "Do": [ { "CallParent": true }, { "Return": "graph" } ] },
				{ "Event": "OnRung", "Of": "Bell", "Do": [
					{ "Call": "Say", "Args": { "Line": { "Format": "{By} rang the bell {Times} times", "Args": { "By": { "Param": "By" }, "Times": { "Param": "Times" } } } } } ] },
				{ "Event": "OnRung", "Of": "Chime", "Do": [ { "Call": "Say", "Args": { "Line": { "Format": "chime from {By}", "Args": { "By": { "Param": "By" } } } } } ] }
			])json"), TEXT(R"json( "Components": [ { "Class": "/Script/HostEngineTests.GraphTestBell", "Name": "Chime" } ],)json")));
			WriteContentPackage(TEXT("UI/WBP_Toggle"), TEXT(R"({
				"Blueprint": {
					"ParentClass": "/Script/UMG.UserWidget",
					"DesignerTree": { "Root": { "Class": "VerticalBox", "Name": "Root", "Children": [
						{ "Class": "CheckBox", "Name": "Toggle" }, { "Class": "TextBlock", "Name": "State" } ] } },
					"EventGraph": [
						{ "Event": "OnCheckStateChanged", "Of": "Toggle", "Do": [
							{ "Call": "SetText", "On": "State", "Args": { "InText": { "Format": "checked: {B}", "Args": { "B": { "Param": "bIsChecked" } } } } } ] }
					]
				}
			})"));
			for (const FLoadErrorCase& Case : LoadErrorCases)
			{
				WriteContentPackage(FString(TEXT("Blueprints/BP_")) + Case.Name, StagePackage(Case.Name, Case.Graph));
			}
			for (const FRunErrorCase& Case : RunErrorCases)
			{
				// The inner Printf result is a temporary that lives until the end of this
				// statement, long enough for StagePackage to copy its text. The added Say would
				// leave "after" in Lines if the event went on past the faulty node.
				WriteContentPackage(FString(TEXT("Blueprints/BP_")) + Case.Name,
					StagePackage(Case.Name, *FString::Printf(TEXT(R"([ { "Event": "OnVisit", "Do": [ %s, { "Call": "Say", "Args": { "Line": "after" } } ] } ])"), Case.Node)));
			}
		}

		void SetUp() override
		{
			FEngineFixture::SetUp();
			// Comes after the base set-up so that events recorded by earlier tests or during
			// start-up are dropped, and the first record belongs to the test itself.
			HostEngine::ClearRecordedBlueprintEvents();
		}

		// Loading the class is what reads its graph, so load errors are logged during this call.
		// Returns null when the path gives no class derived from AGraphTestStage; callers check
		// for that before use.
		AGraphTestStage* Spawn(const FString& ClassPath)
		{
			UClass* Class = LoadClass<AGraphTestStage>(nullptr, *ClassPath);
			return Class ? GetGameWorld()->SpawnActor<AGraphTestStage>(Class, FVector::ZeroVector, FRotator::ZeroRotator) : nullptr;
		}

		// "BadLiteral" gives /Game/Blueprints/BP_BadLiteral.BP_BadLiteral_C: the name is needed
		// twice, once for the package and once for the class.
		static FString PackageClass(const TCHAR* Name) { return FString::Printf(TEXT("/Game/Blueprints/BP_%s.BP_%s_C"), Name, Name); }

		static FGraphTestTicket Ticket(int32 Seat)
		{
			FGraphTestTicket Result;
			Result.Seat = Seat;
			return Result;
		}
	};
}

// Runs OnVisit twice with arguments that send the branches both ways, and compares Lines as a
// whole, which checks the order of the nodes as well as their results.
TEST_F(FBlueprintEventGraphTest, EachNodeKindRunsThroughTheReflectedFunctions)
{
	AGraphTestStage* Stage = Spawn(StagePath);
	ASSERT_NE(Stage, nullptr);
	Stage->Bell->Label = TEXT("brass");
	// The scores are added after the stage was spawned, so the ForEach has to read the map when it
	// runs.
	Stage->Scores.Add(TEXT("a"), 1);
	Stage->Scores.Add(TEXT("b"), 2);

	Stage->OnVisit(TEXT("Ann Lee"), 3, Stage->Bell, Ticket(7));

	// "Ann Lee" splits, so First is "Ann"; Twice of 3 is 6, so "six" is said; Item is the bell,
	// whose label is still "brass" at that node. The list loop turns its literal and its call
	// result, Twice of 5, into "a" and "10". The last line comes from OnRung, raised by the Ring
	// node.
	EXPECT_EQ(Stage->Lines, (TArray<FString>{TEXT("Ann Lee x3 in seat 7"), TEXT("Ann"), TEXT("six"), TEXT("brass"), TEXT("a=1"), TEXT("b=2"), TEXT("a"),
								TEXT("10"), TEXT("graph rang the bell 2 times")}));
	EXPECT_EQ(Stage->Note, FString(TEXT("BRASS!"))) << "a static function, called on its class";
	EXPECT_EQ(Stage->Bell->Label, FString(TEXT("Ann Lee")));
	EXPECT_EQ(Stage->Bell->Rings, 2);
	EXPECT_EQ(Stage->Ticket.Holder, FString(TEXT("Box office"))) << "a struct from its text form";
	EXPECT_EQ(Stage->Ticket.Seat, 12);

	Stage->Lines.Empty();
	// The other way through the branches: "Bob" has no second word, Twice of 1 is 2 and not 6, so
	// that Branch without an Else adds nothing, and a null Item makes the Not true.
	Stage->OnVisit(TEXT("Bob"), 1, nullptr, Ticket(0));
	EXPECT_EQ(Stage->Lines, (TArray<FString>{TEXT("Bob x1 in seat 0"), TEXT("one word"), TEXT("no item"), TEXT("a=1"), TEXT("b=2"), TEXT("a"), TEXT("10"),
								TEXT("graph rang the bell 2 times")}));

	const TArray<HostEngine::FRecordedBlueprintEvent> Calls = HostEngine::GetRecordedBlueprintEvents();
	ASSERT_FALSE(Calls.IsEmpty());
	EXPECT_EQ(Calls[0].EventName, FName(TEXT("OnVisit")));
	EXPECT_TRUE(Calls[0].bOverridden) << "the class's own graph ran";
}

TEST_F(FBlueprintEventGraphTest, AFunctionOverrideReturnsItsResultAndMayRunTheNativeImplementation)
{
	AGraphTestStage* Stage = Spawn(StagePath);
	ASSERT_NE(Stage, nullptr);
	EXPECT_EQ(Stage->Score(21), 42);
	EXPECT_TRUE(Stage->Lines.IsEmpty()) << "nothing runs after Return";
	// CallParent runs the native version, and the Return after it decides the result, so the text
	// is "graph" while the native counter goes to 1.
	EXPECT_EQ(Stage->Describe(), FString(TEXT("graph")));
	EXPECT_EQ(Stage->NativeDescribeCalls, 1);

	// Spawned from the C++ class itself, for the behaviour without a graph: Describe falls back to
	// its native body, and Score, for which no graph answers, gives 0.
	AGraphTestStage* Plain = GetGameWorld()->SpawnActor<AGraphTestStage>(FVector::ZeroVector, FRotator::ZeroRotator);
	EXPECT_EQ(Plain->Describe(), FString(TEXT("stage"))) << "the native class has no graph";
	EXPECT_EQ(Plain->Score(21), 0);
}

TEST_F(FBlueprintEventGraphTest, EventsOfComponentsAndChildWidgetsAreBoundWhenTheObjectIsMade)
{
	AGraphTestStage* First = Spawn(StagePath);
	AGraphTestStage* Second = Spawn(StagePath);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	// Chime comes from the package's Components list, so it is looked up by name among the objects
	// inside Second. The null class matches an object of any class; the Cast then checks the type.
	UGraphTestBell* Chime = Cast<UGraphTestBell>(StaticFindObjectFast(nullptr, Second, TEXT("Chime")));
	ASSERT_NE(Chime, nullptr) << "the Blueprint's component";

	First->Bell->Ring(3, TEXT("Ann"));
	Chime->Ring(1, TEXT("Bob"));
	// The single line in each array also shows that the two OnRung events are kept apart by their
	// Of: ringing the Bell does not run the graph of the Chime.
	EXPECT_EQ(First->Lines, TArray<FString>{TEXT("Ann rang the bell 3 times")});
	EXPECT_EQ(Second->Lines, TArray<FString>{TEXT("chime from Bob")}) << "each object hears its own children";

	UUserWidget* Widget = CreateWidget<UUserWidget>(GetGameWorld(), LoadClass<UUserWidget>(nullptr, TEXT("/Game/UI/WBP_Toggle.WBP_Toggle_C")));
	ASSERT_NE(Widget, nullptr);
	UCheckBox* Toggle = Cast<UCheckBox>(Widget->GetWidgetFromName(TEXT("Toggle")));
	ASSERT_NE(Toggle, nullptr);
	Toggle->OnCheckStateChanged.Broadcast(true);
	EXPECT_EQ(Cast<UTextBlock>(Widget->GetWidgetFromName(TEXT("State")))->GetText().ToString(), FString(TEXT("checked: true")));
}

TEST_F(FBlueprintEventGraphTest, ACustomEventHandedToADelegateParameterAnswersThroughIt)
{
	AGraphTestStage* Stage = Spawn(StagePath);
	ASSERT_NE(Stage, nullptr);
	// The visit is made for its last node, Ask, which hands Answered to the stage; the delegate is
	// then used after OnVisit has returned.
	Stage->OnVisit(TEXT("Ann"), 1, nullptr, Ticket(1));
	Stage->Lines.Empty();

	Stage->Answer(true, TEXT("because"));
	// Here bYes is false and the Branch has no Else, so no line is added, yet the call is counted
	// below.
	Stage->Answer(false, TEXT("never"));
	EXPECT_EQ(Stage->Lines, TArray<FString>{TEXT("yes: because")});
	int32 Answers = 0;
	for (const HostEngine::FRecordedBlueprintEvent& Call : HostEngine::GetRecordedBlueprintEvents())
	{
		Answers += Call.EventName == FName(TEXT("Answered")) ? 1 : 0;
	}
	EXPECT_EQ(Answers, 2) << "a custom event is an event call like any other";
}

TEST_F(FBlueprintEventGraphTest, AListenerHearsEachCallWithoutChangingIt)
{
	AGraphTestStage* Stage = Spawn(StagePath);
	ASSERT_NE(Stage, nullptr);
	// Declared outside the inner block because the listener's lambda holds it by reference, so it
	// has to outlive the listener.
	TArray<FString> Heard;
	{
		// Listens for as long as it is in scope: Score(4) is heard as the text "4", and Score(5),
		// called after the block, is not.
		HostEngine::FScopedBlueprintEventListener Listener(TEXT("/Script/HostEngineTests.GraphTestStage"), TEXT("Score"),
			[&Heard](const HostEngine::FBlueprintEventCall& Call) { Heard.Add(Call.GetParamText(TEXT("Base"))); });
		EXPECT_EQ(Stage->Score(4), 8) << "the graph still answers";
	}
	EXPECT_EQ(Stage->Score(5), 10);
	EXPECT_EQ(Heard, TArray<FString>{TEXT("4")});
}

TEST_F(FBlueprintEventGraphTest, NamesThatCannotBeResolvedAtLoadAreReportedWithTheirNodeAndTheEventIsLeftOut)
{
	for (const FLoadErrorCase& Case : LoadErrorCases)
	{
		SCOPED_TRACE(Case.Name);
		// Has to exist before Spawn, since the error is logged while the class is being loaded,
		// and is made anew for each case so that lines of the previous one cannot match.
		FLogCapture Log;
		AGraphTestStage* Stage = Spawn(PackageClass(Case.Name));
		ASSERT_NE(Stage, nullptr) << "the class loads without the faulty event";
		EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("LogLinker: Error: %s: %s; the event is left out"),
			*GetContentPackageFile(FString(TEXT("Blueprints/BP_")) + Case.Name), Case.Message)))
			<< (Log.GetFormattedLines().IsEmpty() ? TEXT("no line") : *Log.GetFormattedLines()[0]);
		Stage->OnVisit(TEXT("Ann"), 1, nullptr, Ticket(1));
		EXPECT_TRUE(Stage->Lines.IsEmpty());
	}
}

TEST_F(FBlueprintEventGraphTest, FaultsMetWhileRunningAreReportedWithTheirNodeAndStopTheEvent)
{
	for (const FRunErrorCase& Case : RunErrorCases)
	{
		SCOPED_TRACE(Case.Name);
		AGraphTestStage* Stage;
		{
			FLogCapture LoadLog;
			Stage = Spawn(PackageClass(Case.Name));
			ASSERT_NE(Stage, nullptr);
			EXPECT_EQ(LoadLog.Num(ELogVerbosity::Error), 0) << "nothing to find at load";
		}
		FLogCapture Log;
		Stage->OnVisit(TEXT("Ann"), 1, Case.bItemIsBell ? Stage->Bell : nullptr, Ticket(1));
		EXPECT_TRUE(Log.ContainsLine(FString::Printf(TEXT("LogScript: Error: /Game/Blueprints/BP_%s: %s; the rest of the event is skipped"), Case.Name, Case.Message)))
			<< (Log.GetFormattedLines().IsEmpty() ? TEXT("no line") : *Log.GetFormattedLines()[0]);
		// An entry here would be the "after" of the second node, so an empty list shows that the
		// event stopped.
		EXPECT_TRUE(Stage->Lines.IsEmpty());
	}
}
