// Classes from content: defaults and subobjects of their objects, events that Blueprints override, functions
// called by name.
#include "ContentTestTypes.h"
#include "EngineFixture.h"
#include "TestPrinters.h"

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Dom/JsonObject.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "GameFramework/Actor.h"
#include "HostEngineBlueprintEvents.h"
#include "Logging/HostEngineLog.h"
#include "Misc/OutputDevice.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StructOnScope.h"

// The native body, reached when no override takes the call. The cast drops the fraction: a width
// of 120 and a density of 0.5 give 60.
int32 UContentTestDoor::ComputeWeight_Implementation(float Density)
{
	return static_cast<int32>(Width * Density);
}

// Matches the signature of AddToWidth: an int32 result, an int32 argument and a string written
// through a reference. Binding by function name relies on this agreement.
DECLARE_DELEGATE_RetVal_TwoParams(int32, FWiden, int32, FString&);
DECLARE_DYNAMIC_DELEGATE(FOnReset);

namespace
{
	// The ending _C names the generated class and not the Blueprint asset beside it. The same path
	// is the key under which event overrides are registered.
	const TCHAR* const DoorClassPath = TEXT("/Game/Blueprints/BP_Door.BP_Door_C");

	/** Every string an output device is given. */
	class FTextSink : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type, const FName&) override { Lines.Add(V); }
		TArray<FString> Lines;
	};

	// Supplies a small family of door classes from content: BP_Door derives from the native door
	// and BP_RedDoor from BP_Door.
	class FBlueprintClassTest : public FEngineFixture
	{
	protected:
		void PrepareProject() override
		{
			// Changes one plain property, one property inside the existing Hinge subobject, and
			// adds a new subobject to Extras. Color is left out on purpose for the tests: it must
			// keep the native value.
			WriteContentPackage(TEXT("Blueprints/BP_Door"), TEXT(R"({
				"Blueprint": {
					"ParentClass": "/Script/HostEngineTests.ContentTestDoor",
					"Defaults": {
						"Width": 120,
						"Hinge": { "Properties": { "Note": "brass" } },
						"Extras": [ { "Class": "ContentTestSpecialPart", "Name": "Knocker", "Properties": { "bSpecial": true } } ]
					},
					"DesignerTree": { "Root": "CanvasPanel" }
				}
			})"));
			// Sets nothing but Color, so whatever else differs from the native door must have come
			// from BP_Door.
			WriteContentPackage(TEXT("Blueprints/BP_RedDoor"), TEXT(R"({
				"Blueprint": { "ParentClass": "/Game/Blueprints/BP_Door.BP_Door_C", "Defaults": { "Color": "red" } }
			})"));
		}

		void SetUp() override
		{
			// The base set-up comes first and the record is cleared afterwards, so tests can
			// address recorded calls by index from 0.
			FEngineFixture::SetUp();
			HostEngine::ClearRecordedBlueprintEvents();
		}

		UClass* DoorClass() { return LoadClass<UContentTestDoor>(nullptr, DoorClassPath); }
		// Objects go into the transient package, and nothing roots them here.
		UContentTestDoor* NewDoor(UClass* Class) { return NewObject<UContentTestDoor>(GetTransientPackage(), Class); }
	};
}

TEST_F(FBlueprintClassTest, AClassFromContentDerivesFromItsParentWithItsOwnDefaults)
{
	UClass* Class = DoorClass();
	ASSERT_NE(Class, nullptr);
	// Loading through a soft path must give the same class object and not a second copy.
	EXPECT_EQ(TSoftClassPtr<UContentTestDoor>(FSoftObjectPath(DoorClassPath)).LoadSynchronous(), Class);
	EXPECT_EQ(TSoftClassPtr<UContentTestPart>(FSoftObjectPath(DoorClassPath)).LoadSynchronous(), nullptr) << "not a part";
	EXPECT_TRUE(Class->IsChildOf(UContentTestDoor::StaticClass()));
	EXPECT_FALSE(Class->IsNative());
	EXPECT_TRUE(Class->ImplementsInterface(UContentTestKnockable::StaticClass()));
	UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(Class);
	ASSERT_NE(Generated, nullptr);
	// The check for null turns a missing designer tree into a failed comparison instead of a
	// crash.
	EXPECT_EQ(Generated->DesignerTree ? Generated->DesignerTree->GetStringField(TEXT("Root")) : FString(), FString(TEXT("CanvasPanel")));

	const UContentTestDoor* Defaults = GetDefault<UContentTestDoor>(Class);
	ASSERT_NE(Defaults, nullptr);
	// The default object lives in the package of its class, under the class name with Default__ in
	// front.
	EXPECT_EQ(Defaults->GetPathName(), FString(TEXT("/Game/Blueprints/BP_Door.Default__BP_Door_C")));
	EXPECT_EQ(Defaults->Width, 120);
	// Content gives no Color for this class, so the value comes from the native parent.
	EXPECT_EQ(Defaults->Color, FString(TEXT("white")));

	UContentTestDoor* Door = NewDoor(Class);
	ASSERT_NE(Door, nullptr);
	EXPECT_EQ(Door->GetClass(), Class);
	EXPECT_EQ(Door->Width, 120);
	ASSERT_NE(Door->Hinge, nullptr);
	EXPECT_EQ(Door->Hinge->GetOuter(), Door) << "its own default subobject, not the defaults'";
	EXPECT_NE(Door->Hinge, Defaults->Hinge);
	EXPECT_EQ(Door->Hinge->Note, FString(TEXT("brass")));
	ASSERT_EQ(Door->Extras.Num(), 1);
	EXPECT_EQ(Door->Extras[0]->GetOuter(), Door) << "instanced subobjects are copied for each object";
	EXPECT_EQ(Door->Extras[0]->GetFName(), FName(TEXT("Knocker")));
	// The content names the class ContentTestSpecialPart, and the copied element keeps that class
	// along with the property set on it.
	EXPECT_TRUE(CastChecked<UContentTestSpecialPart>(Door->Extras[0])->bSpecial);

	UClass* Red = LoadClass<UContentTestDoor>(nullptr, TEXT("/Game/Blueprints/BP_RedDoor.BP_RedDoor_C"));
	ASSERT_NE(Red, nullptr);
	UContentTestDoor* RedDoor = NewDoor(Red);
	EXPECT_EQ(RedDoor->Width, 120) << "a Blueprint of a Blueprint starts from its parent's defaults";
	EXPECT_EQ(RedDoor->Color, FString(TEXT("red")));
	// The note was set two levels up from this object: BP_Door changed it, BP_RedDoor did not
	// mention it, and the new door still receives it.
	EXPECT_EQ(RedDoor->Hinge->Note, FString(TEXT("brass")));
}

TEST_F(FBlueprintClassTest, ImplementableEventsRunTheRegisteredOverrideAndEveryCallIsRecorded)
{
	UContentTestDoor* Door = NewDoor(DoorClass());
	UContentTestDoor* Plain = NewDoor(UContentTestDoor::StaticClass());
	ASSERT_NE(Door, nullptr);

	int32 SeenAngle = 0;
	FString SeenBy;
	// Active until the object goes out of scope. It writes to SeenAngle and SeenBy by reference,
	// so it is declared after them and is destroyed before them.
	HostEngine::FScopedBlueprintEventOverride Opened(DoorClassPath, TEXT("OnOpened"), [&](HostEngine::FBlueprintEventCall& Call)
		{
			SeenAngle = Call.Param<int32>(TEXT("Angle"));
			SeenBy = Call.Param<FString>(TEXT("By"));
		});
	// An event with a result answers through SetReturnValue; here the answer depends on the
	// argument, so brass and iron give different results.
	HostEngine::FScopedBlueprintEventOverride CanOpen(DoorClassPath, TEXT("CanOpen"), [](HostEngine::FBlueprintEventCall& Call)
		{ Call.SetReturnValue(Call.Param<FName>(TEXT("Key")) == FName(TEXT("brass"))); });

	Door->OnOpened(90, TEXT("visitor"));
	EXPECT_EQ(SeenAngle, 90);
	EXPECT_EQ(SeenBy, FString(TEXT("visitor")));
	EXPECT_TRUE(Door->CanOpen(TEXT("brass")));
	EXPECT_FALSE(Door->CanOpen(TEXT("iron")));

	// The native class has no override: nothing runs and the result is the type's default.
	Plain->OnOpened(45, TEXT("nobody"));
	// Still 90 from the first door: the override belongs to the content class, so a call on the
	// native parent with 45 does not reach it.
	EXPECT_EQ(SeenAngle, 90);
	EXPECT_FALSE(Plain->CanOpen(TEXT("brass")));

	const TArray<HostEngine::FRecordedBlueprintEvent> Calls = HostEngine::GetRecordedBlueprintEvents();
	// Three calls on the content door and two on the plain one, in calling order: OnOpened,
	// CanOpen twice, OnOpened, CanOpen. Calls without an override are recorded too, with
	// bOverridden false.
	ASSERT_EQ(Calls.Num(), 5);
	EXPECT_EQ(Calls[0].EventName, FName(TEXT("OnOpened")));
	EXPECT_EQ(Calls[0].ObjectPath, Door->GetPathName());
	EXPECT_EQ(Calls[0].ClassPath, FString(DoorClassPath));
	// Arguments are recorded as text, so the number 90 is compared as a string.
	EXPECT_EQ(Calls[0].GetArgument(TEXT("Angle")), FString(TEXT("90")));
	EXPECT_EQ(Calls[0].GetArgument(TEXT("By")), FString(TEXT("visitor")));
	EXPECT_TRUE(Calls[0].bOverridden);
	EXPECT_EQ(Calls[2].GetArgument(TEXT("Key")), FString(TEXT("iron")));
	EXPECT_EQ(Calls[3].ClassPath, FString(TEXT("/Script/HostEngineTests.ContentTestDoor")));
	EXPECT_FALSE(Calls[3].bOverridden);
}

TEST_F(FBlueprintClassTest, NativeEventsRunTheOverrideWhichMayCallTheParent)
{
	UContentTestDoor* Door = NewDoor(DoorClass());
	UContentTestDoor* Red = NewDoor(LoadClass<UContentTestDoor>(nullptr, TEXT("/Game/Blueprints/BP_RedDoor.BP_RedDoor_C")));
	UContentTestDoor* Plain = NewDoor(UContentTestDoor::StaticClass());
	// Has to run before the override below is registered, since it measures the native result: 120
	// times 0.5.
	EXPECT_EQ(Door->ComputeWeight(0.5f), 60) << "no override: the native implementation";

	HostEngine::FScopedBlueprintEventOverride Weight(DoorClassPath, TEXT("ComputeWeight"), [](HostEngine::FBlueprintEventCall& Call)
		{
			// Runs the native implementation and leaves its result in ReturnValue. The next line
			// reads it back, so the order matters: 60 becomes 61.
			Call.CallParent();
			Call.SetReturnValue(Call.Param<int32>(TEXT("ReturnValue")) + 1);
		});
	EXPECT_EQ(Door->ComputeWeight(0.5f), 61);
	EXPECT_EQ(Red->ComputeWeight(0.5f), 61) << "a subclass inherits the override";
	// The native door has its own width and no override, so neither the 120 of the content class
	// nor the added 1 shows up.
	EXPECT_EQ(Plain->ComputeWeight(0.5f), 40);

	HostEngine::FScopedBlueprintEventOverride Knock(DoorClassPath, TEXT("Knock"), [](HostEngine::FBlueprintEventCall& Call)
		{ Call.SetReturnValue(FString::Printf(TEXT("come in (%d)"), Call.Param<int32>(TEXT("Times")))); });
	EXPECT_EQ(IContentTestKnockable::Execute_Knock(Door, 3), FString(TEXT("come in (3)")));
	// The plain door answers with the native implementation of the interface, although an override
	// exists for its content subclass.
	EXPECT_EQ(IContentTestKnockable::Execute_Knock(Plain, 2), FString(TEXT("knock x2")));
	EXPECT_EQ(IContentTestKnockable::Execute_Knock(NewObject<UContentTestPart>(), 2), FString()) << "not implemented: the default";
	// Goes from the interface pointer back to the object; the two addresses need not be equal, so
	// the object is asked for explicitly.
	EXPECT_EQ(Cast<IContentTestKnockable>(Door)->_getUObject(), Door);
}

TEST_F(FBlueprintClassTest, FunctionsAreCalledByNameWithTheirParameters)
{
	UContentTestDoor* Door = NewDoor(DoorClass());
	// Differs from the default, so that the reset has something to undo.
	Door->Color = TEXT("green");

	UFunction* Reset = Door->FindFunction(TEXT("ResetColor"));
	ASSERT_NE(Reset, nullptr);
	EXPECT_TRUE(Reset->GetBoolMetaData(TEXT("CallInEditor")));
	// A function without parameters needs no parameter block, so null is passed.
	Door->ProcessEvent(Reset, nullptr);
	EXPECT_EQ(Door->Color, FString(TEXT("white")));
	EXPECT_EQ(Door->ResetCalls, 1);

	UFunction* Add = Door->FindFunction(TEXT("AddToWidth"));
	ASSERT_NE(Add, nullptr);
	// Counts the return value as well: Delta, OutDescription and ReturnValue.
	EXPECT_EQ(Add->NumParms, 3);
	// Allocates a parameter block laid out for the function and constructs its members, then
	// destroys them at the end of the scope. The string output needs this, as raw memory would not
	// hold a valid FString.
	FStructOnScope Parms(Add);
	*Add->FindPropertyByName(TEXT("Delta"))->ContainerPtrToValuePtr<int32>(Parms.GetStructMemory()) = 5;
	Door->ProcessEvent(Add, Parms.GetStructMemory());
	// The call writes its results into the same block. Delta was 5 and the width 120, hence 125,
	// and the output string describes the new width.
	EXPECT_EQ(*Add->GetReturnProperty()->ContainerPtrToValuePtr<int32>(Parms.GetStructMemory()), 125);
	EXPECT_EQ(*Add->FindPropertyByName(TEXT("OutDescription"))->ContainerPtrToValuePtr<FString>(Parms.GetStructMemory()),
		FString(TEXT("white door, 125 wide")));

	FTextSink Sink;
	// The argument is parsed from text: 125 minus 25 leaves 100. The final true forces the call
	// for a function that is not marked Exec; the next call leaves it out and is refused.
	EXPECT_TRUE(Door->CallFunctionByNameWithArguments(TEXT("AddToWidth -25"), Sink, nullptr, true));
	EXPECT_EQ(Door->Width, 100);
	EXPECT_FALSE(Door->CallFunctionByNameWithArguments(TEXT("AddToWidth -25"), Sink, nullptr)) << "not an Exec function";
	EXPECT_FALSE(Door->CallFunctionByNameWithArguments(TEXT("AddToWidth lots"), Sink, nullptr, true));
	EXPECT_FALSE(Door->CallFunctionByNameWithArguments(TEXT("Slam"), Sink, nullptr, true));
	// None of the three refused calls ran the function, so the width has not moved since the
	// successful one.
	EXPECT_EQ(Door->Width, 100);
	// One line for each refusal, in calling order; the successful call adds none. The object name
	// in the last line is the automatic one for the first unnamed door of this class in the
	// package.
	EXPECT_EQ(Sink.Lines, (TArray<FString>{TEXT("AddToWidth is not an Exec function"), TEXT("AddToWidth: bad value for parameter Delta: lots"),
		TEXT("BP_Door_C_0 has no function Slam")}));
}

TEST_F(FBlueprintClassTest, DelegatesBoundByFunctionNameCallThroughReflection)
{
	UContentTestDoor* Door = NewDoor(DoorClass());

	FWiden Widen = FWiden::CreateUFunction(Door, TEXT("AddToWidth"));
	FString Description;
	// The result and the string output both travel back through the delegate: 120 plus 10 gives
	// 130.
	EXPECT_EQ(Widen.Execute(10, Description), 130);
	EXPECT_EQ(Description, FString(TEXT("white door, 130 wide")));

	int32 SeenAngle = 0;
	HostEngine::FScopedBlueprintEventOverride Opened(DoorClassPath, TEXT("OnOpened"), [&](HostEngine::FBlueprintEventCall& Call)
		{ SeenAngle = Call.Param<int32>(TEXT("Angle")); });
	// The delegate itself passes no arguments, so both parameters of OnOpened come from the
	// payload stored at binding time. Reaching the override shows that calls by name also go
	// through Blueprint events.
	FSimpleDelegate WithPayload = FSimpleDelegate::CreateUFunction(Door, TEXT("OnOpened"), 30, FString(TEXT("timer")));
	WithPayload.Execute();
	EXPECT_EQ(SeenAngle, 30);

	FOnReset OnReset;
	OnReset.BindUFunction(Door, TEXT("ResetColor"));
	EXPECT_EQ(OnReset.GetFunctionName(), FName(TEXT("ResetColor")));
	OnReset.Execute();
	EXPECT_EQ(Door->ResetCalls, 1);

	// Starts after the successful calls, so the single error counted below belongs to the
	// mismatched one.
	FLogCapture Log;
	// Binding succeeds; the mismatch shows on execution. The first payload value is a string where
	// AddToWidth takes an int32, so the function is not run and one error is logged.
	FSimpleDelegate Mismatched = FSimpleDelegate::CreateUFunction(Door, TEXT("AddToWidth"), FString(TEXT("wide")), FString());
	Mismatched.Execute();
	EXPECT_EQ(Door->Width, 130) << "arguments that do not fit are not passed";
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
}

TEST_F(FBlueprintClassTest, ExitDestroysAClassFromContentAfterItsObjectsWhereverItsSlotIs)
{
	// In a child process: exit takes every object of the process with it.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The block runs in the child and must end the process itself. It reports through its exit
	// code whether the class really landed above its default object, so an unexpected slot order
	// fails the test instead of letting it pass without testing anything. That comparison is made
	// before StaticExit, while both objects still exist.
	EXPECT_EXIT(
		{
			// Slots freed in ascending order are reused from the highest down, so the class lands above its default
			// object, and exit, going down the registry, meets the class first.
			for (int32 Index = 0; Index < 16; ++Index)
			{
				// Nothing refers to these parts, so the collection that follows frees their slots
				// for the class and its default object.
				NewObject<UContentTestPart>();
			}
			CollectGarbage();
			UClass* Class = DoorClass();
			NewDoor(Class)->AddToRoot();
			const bool bAbove = Class && Class->GetUniqueID() > Class->GetDefaultObject()->GetUniqueID();
			StaticExit();
			std::exit(bAbove ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

TEST_F(FBlueprintClassTest, AnActorBlueprintImplementsInterfacesInItsGraphsAndAddsItsComponents)
{
	// The raw string needs the json delimiter because the box extent contains a closing bracket
	// followed by a quote, which would end a plain raw string early.
	ASSERT_TRUE(WriteContentPackage(TEXT("Blueprints/BP_Crate"), TEXT(R"json({
		"Blueprint": {
			"ParentClass": "/Script/Engine.Actor",
			"Interfaces": [ "/Script/HostEngineTests.ContentTestKnockable" ],
			"Components": [
				{ "Class": "/Script/Engine.BoxComponent", "Name": "Body", "Properties": { "BoxExtent": "(X=10,Y=20,Z=30)" } },
				{ "Class": "/Script/Engine.SphereComponent", "Name": "Marker" }
			]
		}
	})json")));
	// The child adds one sphere and repeats neither the interface nor the components, so Body,
	// Marker and the interface must be inherited.
	ASSERT_TRUE(WriteContentPackage(TEXT("Blueprints/BP_TallCrate"), TEXT(R"json({
		"Blueprint": { "ParentClass": "/Game/Blueprints/BP_Crate.BP_Crate_C", "Components": [ { "Class": "/Script/Engine.SphereComponent", "Name": "Top" } ] }
	})json")));
	// Started before the load, so errors from the parent package, loaded on the way, are caught as
	// well.
	FLogCapture Log;
	UClass* Crate = LoadClass<AActor>(nullptr, TEXT("/Game/Blueprints/BP_TallCrate.BP_TallCrate_C"));
	ASSERT_NE(Crate, nullptr);
	EXPECT_EQ(Log.Num(ELogVerbosity::Error), 0);
	EXPECT_TRUE(Crate->ImplementsInterface(UContentTestKnockable::StaticClass())) << "inherited from the parent Blueprint";

	AActor* First = GetGameWorld()->SpawnActor<AActor>(Crate, FVector(100, 0, 0), FRotator::ZeroRotator);
	// A second actor of the same class shows that components are copied per actor; it also serves
	// for the overridden event at the end.
	AActor* Second = GetGameWorld()->SpawnActor<AActor>(Crate, FVector(-100, 0, 0), FRotator::ZeroRotator);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	UBoxComponent* Body = Cast<UBoxComponent>(First->GetRootComponent());
	ASSERT_NE(Body, nullptr) << "the parent's first scene component is the root";
	EXPECT_EQ(Body->GetFName(), FName(TEXT("Body")));
	EXPECT_EQ(Body->GetOwner(), First);
	EXPECT_EQ(Body->GetUnscaledBoxExtent(), FVector(10, 20, 30));
	// The location given to the spawn ends up on the root component taken from content.
	EXPECT_EQ(First->GetActorLocation(), FVector(100, 0, 0));
	TArray<USphereComponent*> Spheres;
	First->GetComponents(Spheres);
	// Components of the parent Blueprint come before those of the child: Marker, then Top.
	ASSERT_EQ(Spheres.Num(), 2);
	EXPECT_EQ(Spheres[0]->GetFName(), FName(TEXT("Marker")));
	EXPECT_EQ(Spheres[1]->GetFName(), FName(TEXT("Top")));
	// Top names no parent in its content, so it is attached to the root, which was created by the
	// parent Blueprint.
	EXPECT_EQ(Spheres[1]->GetAttachParent(), Body);
	EXPECT_NE(Second->GetRootComponent(), Body) << "each actor has its own components";

	// Implemented in graphs only: no native interface to cast to, the events go through the Blueprint.
	EXPECT_EQ(Cast<IContentTestKnockable>(First), nullptr);
	EXPECT_EQ(IContentTestKnockable::Execute_Knock(First, 2), FString()) << "no graph for the event: the default";
	// Registered for the parent Blueprint while the actors are of the child class, so the lookup
	// has to climb from child to parent.
	HostEngine::FScopedBlueprintEventOverride Knock(TEXT("/Game/Blueprints/BP_Crate.BP_Crate_C"), TEXT("Knock"), [](HostEngine::FBlueprintEventCall& Call) {
		Call.SetReturnValue(FString(TEXT("hollow")));
	});
	EXPECT_EQ(IContentTestKnockable::Execute_Knock(Second, 2), FString(TEXT("hollow")));
}

// Loads Blueprints with one bad entry each. The bad entry is dropped with a single error line that
// gives its place in the content, and the class still loads.
TEST_F(FBlueprintClassTest, InterfacesAndComponentsThatCannotBeTakenAreLeftOutWithAnErrorLine)
{
	struct FCase
	{
		const TCHAR* Name;
		// The inside of the Blueprint object without its braces; the loop adds the surrounding
		// JSON.
		const TCHAR* Blueprint;
		const TCHAR* Error;
	};
	const FCase Cases[] = {
		{TEXT("BP_NotAnInterface"), TEXT(R"json("ParentClass": "/Script/Engine.Actor", "Interfaces": [ "/Script/Engine.Actor" ])json"),
			TEXT("Blueprint.Interfaces[0]: /Script/Engine.Actor is not an interface class; left out")},
		{TEXT("BP_NotAComponent"), TEXT(R"json("ParentClass": "/Script/Engine.Actor", "Components": [ { "Class": "/Script/Engine.Actor", "Name": "Thing" } ])json"),
			TEXT("Blueprint.Components[0].Class: /Script/Engine.Actor is not a component class that can be created; left out")},
		{TEXT("BP_TwoBoxes"), TEXT(R"json("ParentClass": "/Script/Engine.Actor", "Components": [ { "Class": "/Script/Engine.BoxComponent", "Name": "Box" }, { "Class": "/Script/Engine.BoxComponent", "Name": "Box" } ])json"),
			TEXT("Blueprint.Components[1].Name: the Blueprint holds a component named Box already; left out")},
		{TEXT("BP_DoorWithBox"), TEXT(R"json("ParentClass": "/Script/HostEngineTests.ContentTestDoor", "Components": [ { "Class": "/Script/Engine.BoxComponent", "Name": "Box" } ])json"),
			TEXT("Blueprint.Components: only actor Blueprints hold components, not a ContentTestDoor; ignored")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The case name serves as package name, as asset name and, with _C added, as class name,
		// so it has to be unique within the table.
		ASSERT_TRUE(WriteContentPackage(FString(TEXT("Blueprints/")) + Case.Name, FString(TEXT("{ \"Blueprint\": { ")) + Case.Blueprint + TEXT(" } }")));
		FLogCapture Log;
		UClass* Class = LoadClass<UObject>(nullptr, *FString::Printf(TEXT("/Game/Blueprints/%s.%s_C"), Case.Name, Case.Name));
		ASSERT_NE(Class, nullptr) << "the rest of the Blueprint loads";
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
		EXPECT_TRUE(Log.ContainsMessage(Case.Error));
		// BP_TwoBoxes keeps its first Box and loses the duplicate, which leaves 1 template. The
		// other cases have no valid component and end with 0.
		EXPECT_EQ(Cast<UBlueprintGeneratedClass>(Class)->ComponentTemplates.Num(), FString(Case.Name) == TEXT("BP_TwoBoxes") ? 1 : 0);
	}
}
