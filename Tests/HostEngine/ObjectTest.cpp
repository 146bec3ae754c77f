/*
 * Checks how objects are created, named, found, cast, moved and collected, and how class defaults
 * get their config values. Tests create their objects mostly in a package of their own, which is
 * rooted during the test, then unrooted and collected. The class default objects are shared by the
 * whole process and outlast a test, so a test that needs a fresh one has to drop the old one
 * first. Requests that can't be met are expected to return null or false instead of stopping the
 * program.
 */
#include "ObjectTestTypes.h"
#include "ReflectionTestTypes.h"

#include "Templates/Casts.h"
#include "UObject/ObjectConfigHooks.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

namespace
{
	/** A rooted package per test, so names never collide across tests. */
	class FObjectTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Outer = NewObject<UPackage>(nullptr, UPackage::StaticClass(),
				FName(*FString::Printf(TEXT("/Temp/%s"), ::testing::UnitTest::GetInstance()->current_test_info()->name())));
			// The only holder is the raw pointer below, which does not keep the package alive, and
			// some tests collect garbage midway, so it needs a root.
			Outer->AddToRoot();
		}
		void TearDown() override
		{
			// The root must go first, or the collection would keep the package and its name would
			// stay taken.
			Outer->RemoveFromRoot();
			CollectGarbage();
		}

		UPackage* Outer = nullptr;
	};
}

TEST_F(FObjectTest, NewObjectNamesAreUniquePerOuter)
{
	UTestConstructed* First = NewObject<UTestConstructed>(Outer);
	UTestConstructed* Second = NewObject<UTestConstructed>(Outer);
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	// The generated name is the class name without its U prefix, followed by a number.
	EXPECT_TRUE(First->GetName().StartsWith(TEXT("TestConstructed_"), ESearchCase::CaseSensitive));
	EXPECT_NE(First->GetFName(), Second->GetFName());
	EXPECT_EQ(First->GetOuter(), Outer);
	// Unique names differ only in their number: no name entry is left behind per object.
	EXPECT_EQ(First->GetFName().GetComparisonIndex(), Second->GetFName().GetComparisonIndex());
	// The number is stored beside the name and not inside its text, which is what lets both
	// objects share one entry.
	EXPECT_EQ(First->GetFName().GetPlainNameString(), FString(TEXT("TestConstructed")));
	EXPECT_EQ(FindObject<UTestConstructed>(Outer, *Second->GetName()), Second);

	UTestConstructed* Named = NewObject<UTestConstructed>(Outer, FName(TEXT("Named")));
	EXPECT_EQ(Named->GetName(), FString(TEXT("Named")));
	// A taken name must give null and not replace or return the object that has it. Names are
	// unique within one outer, so the same name works inside Named itself.
	EXPECT_EQ(NewObject<UTestConstructed>(Outer, FName(TEXT("Named"))), nullptr) << "the name is taken in this outer";
	EXPECT_NE(NewObject<UTestConstructed>(Named, FName(TEXT("Named"))), nullptr) << "but free in another";

	// Marking alone frees the name; no collection has to run first. The marked object still exists
	// for now, so the lookup below must skip it and find its replacement.
	Named->MarkAsGarbage();
	UTestConstructed* Reused = NewObject<UTestConstructed>(Outer, FName(TEXT("Named")));
	ASSERT_NE(Reused, nullptr) << "a garbage object gives its name up";
	EXPECT_EQ(FindObject<UTestConstructed>(Outer, TEXT("Named")), Reused);
}

TEST_F(FObjectTest, ConstructorsSeeTheirIdentity)
{
	UTestConstructed* Object = NewObject<UTestConstructed>(Outer, FName(TEXT("Seen")));
	// The constructor recorded these values, so name, outer and class must be set before it runs
	// and not assigned afterwards.
	EXPECT_EQ(Object->NameSeenInConstructor, FString(TEXT("Seen")));
	EXPECT_EQ(Object->OuterSeenInConstructor, Outer);
	EXPECT_EQ(Object->ClassSeenInConstructor, UTestConstructed::StaticClass());
	EXPECT_FALSE(Object->bWasDefaultObjectInConstructor);
	EXPECT_EQ(Object->PostInitPropertiesCalls, 1);

	const UTestConstructed* Defaults = GetDefault<UTestConstructed>();
	// A default object is named after its class with Default__ in front, and its constructor can
	// already tell that it is building one.
	EXPECT_EQ(Defaults->NameSeenInConstructor, FString(TEXT("Default__TestConstructed")));
	EXPECT_TRUE(Defaults->bWasDefaultObjectInConstructor);
}

TEST_F(FObjectTest, ClassArgumentConstructsThatClass)
{
	// The class passed at run time decides what is built; the template type only sets the pointer
	// type and the base it must derive from.
	UTestConstructed* Object = NewObject<UTestConstructed>(Outer, UTestDerivedConstructed::StaticClass());
	ASSERT_NE(Object, nullptr);
	EXPECT_EQ(Object->GetClass(), UTestDerivedConstructed::StaticClass());
	// The value 5 shows that the derived constructor ran, and not merely that the class pointer
	// was set.
	EXPECT_EQ(CastChecked<UTestDerivedConstructed>(Object)->Extra, 5);
	EXPECT_EQ(Object->ClassSeenInConstructor, UTestDerivedConstructed::StaticClass());
	EXPECT_TRUE(Object->GetName().StartsWith(TEXT("TestDerivedConstructed_")));
}

TEST_F(FObjectTest, UnusableRequestsGiveNull)
{
	EXPECT_EQ(NewObject<UTestConstructed>(Outer, UTestSettings::StaticClass()), nullptr) << "not a subclass of T";
	EXPECT_EQ(NewObject<UTestAbstract>(Outer), nullptr) << "abstract class";
	// Packages are the exception: the fixture makes its own with a null outer.
	EXPECT_EQ(NewObject<UTestConstructed>(nullptr), nullptr) << "no outer";
	EXPECT_EQ(NewObject<UObject>(Outer, nullptr), nullptr) << "no class";
	EXPECT_NE(GetDefault<UTestAbstract>(), nullptr) << "abstract classes still have defaults";
}

TEST_F(FObjectTest, ClassDefaultObjectIsCreatedOnce)
{
	const UTestConstructed* Defaults = GetDefault<UTestConstructed>();
	ASSERT_NE(Defaults, nullptr);
	EXPECT_EQ(GetDefault<UTestConstructed>(), Defaults);
	EXPECT_EQ(UTestConstructed::StaticClass()->GetDefaultObject(), Defaults);
	EXPECT_EQ(GetMutableDefault<UTestConstructed>(), Defaults);
	EXPECT_TRUE(Defaults->HasAllFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
	EXPECT_EQ(Defaults->GetPathName(), FString(TEXT("/Script/HostEngineTests.Default__TestConstructed")));
	EXPECT_EQ(Defaults->GetWorld(), nullptr);
	// The class argument picks whose defaults come back, typed as T. It works for a derived class
	// and gives null the other way round, since a base object is not a derived one.
	EXPECT_EQ(GetDefault<UTestConstructed>(UTestDerivedConstructed::StaticClass()), GetDefault<UTestDerivedConstructed>());
	EXPECT_EQ(GetDefault<UTestDerivedConstructed>(UTestConstructed::StaticClass()), nullptr) << "not a T";
	int32 Count = 0;
	// The iterator leaves out class default objects unless told otherwise, so RF_NoFlags is needed
	// to see them here.
	for (TObjectIterator<UTestConstructed> It(RF_NoFlags); It; ++It)
	{
		// The exact class is compared because the iterator also visits derived classes, which have
		// default objects of their own.
		Count += It->HasAnyFlags(RF_ClassDefaultObject) && It->GetClass() == UTestConstructed::StaticClass() ? 1 : 0;
	}
	EXPECT_EQ(Count, 1);
}

TEST_F(FObjectTest, DefaultSubobjectsBelongToTheObjectUnderConstruction)
{
	UTestWithSubobject* Object = NewObject<UTestWithSubobject>(Outer, FName(TEXT("Owner")));
	ASSERT_NE(Object->Part, nullptr);
	EXPECT_EQ(Object->Part->GetOuter(), Object);
	EXPECT_EQ(Object->Part->GetName(), FString(TEXT("Part")));
	EXPECT_TRUE(Object->Part->HasAnyFlags(RF_DefaultSubObject));
	EXPECT_EQ(Object->Part->GetClass(), UTestConstructed::StaticClass());
	// A colon separates the object directly in the package from what lies inside it; the other
	// steps use a dot.
	EXPECT_EQ(Object->Part->GetPathName(), Outer->GetPathName() + TEXT(".Owner:Part"));
	EXPECT_EQ(FindObject<UTestConstructed>(nullptr, *Object->Part->GetPathName()), Object->Part);

	UTestWithSubobject* Derived = NewObject<UTestWithDerivedSubobject>(Outer);
	// The static type is the base, yet the part has the derived class, so the choice was made
	// while the base was being constructed.
	EXPECT_EQ(Derived->Part->GetClass(), UTestDerivedConstructed::StaticClass()) << "the derived class chose the subobject's class";

	const UTestWithSubobject* Defaults = GetDefault<UTestWithSubobject>();
	EXPECT_TRUE(Defaults->Part->HasAnyFlags(RF_ArchetypeObject));
	// The defaults have a part of their own, which serves as a template; instances must not share
	// it.
	EXPECT_NE(Defaults->Part, Object->Part);

	// Outside construction there is no object being built for the subobject to join, so the call
	// gives null.
	EXPECT_EQ(Object->CreateDefaultSubobject<UTestConstructed>(TEXT("Late")), nullptr) << "only from a constructor";
}

TEST_F(FObjectTest, PathsNamesAndLookups)
{
	UTestConstructed* Object = NewObject<UTestConstructed>(Outer, FName(TEXT("Thing")));
	UTestConstructed* Inner = NewObject<UTestConstructed>(Object, FName(TEXT("Inner")));
	UTestConstructed* Deeper = NewObject<UTestConstructed>(Inner, FName(TEXT("Deeper")));
	const FString Package = Outer->GetPathName();
	EXPECT_EQ(Object->GetPathName(), Package + TEXT(".Thing"));
	EXPECT_EQ(Deeper->GetPathName(), Package + TEXT(".Thing:Inner.Deeper"));
	// With a stop object the path starts below it and has no colon, since the package boundary
	// isn't part of it. The same short form works for FindObject with that outer.
	EXPECT_EQ(Deeper->GetPathName(Object), FString(TEXT("Inner.Deeper")));
	EXPECT_EQ(Object->GetFullName(), TEXT("TestConstructed ") + Package + TEXT(".Thing"));
	EXPECT_EQ(Deeper->GetPackage(), Outer);
	EXPECT_EQ(Deeper->GetTypedOuter<UPackage>(), Outer);
	// The search begins at the outer and takes the nearest match, so it gives Inner, neither
	// Deeper itself nor Object further up.
	EXPECT_EQ(Deeper->GetTypedOuter<UTestConstructed>(), Inner);
	EXPECT_TRUE(Deeper->IsIn(Object));
	EXPECT_EQ(FindObject<UTestConstructed>(nullptr, *(Package + TEXT(".Thing:Inner.Deeper"))), Deeper);
	EXPECT_EQ(FindObject<UTestConstructed>(Object, TEXT("Inner.Deeper")), Deeper);
	EXPECT_EQ(FindObject<UTestSettings>(nullptr, *(Package + TEXT(".Thing"))), nullptr) << "wrong class";
	EXPECT_EQ(FindObject<UObject>(nullptr, TEXT("/No/Such.Thing")), nullptr);
	EXPECT_EQ(NewObject<UTestConstructed>(GetTransientPackage(), FName(TEXT("InTransient")))->GetPathName(), FString(TEXT("/Engine/Transient.InTransient")));

	TArray<UObject*> Children;
	GetObjectsWithOuter(Object, Children, false);
	EXPECT_EQ(Children, TArray<UObject*>{Inner});
	GetObjectsWithOuter(Object, Children, true);
	// The call appends and does not clear: Inner is still there from the call before, and the
	// nested search adds Inner and Deeper, which makes 3. The array is therefore reset before it
	// is used again.
	EXPECT_EQ(Children.Num(), 3);

	// A rename with a second argument also moves the object. Inner now sits directly in the
	// package, so the colon in its child's path moves up behind it.
	EXPECT_TRUE(Inner->Rename(TEXT("Renamed"), Outer));
	EXPECT_EQ(Deeper->GetPathName(), Package + TEXT(".Renamed:Deeper"));
	// Inner now shares an outer with Object, whose name is Thing; before the move this name would
	// have been free.
	EXPECT_FALSE(Inner->Rename(TEXT("Thing"))) << "name taken";
	Children.Reset();
	GetObjectsWithOuter(Object, Children, true);
	EXPECT_TRUE(Children.IsEmpty()) << "the renamed child left its old outer, with its own child";
	GetObjectsWithOuter(Outer, Children, false);
	EXPECT_TRUE(Children.Contains(Inner));
	// Deeper moved along with Inner but is not a direct child of the package, and this search was
	// not nested.
	EXPECT_FALSE(Children.Contains(Deeper));
}

namespace
{
	// The last flag stands for implementing the interface, which is independent of the two class
	// flags.
	struct FCastCase
	{
		const char* Label;
		UObject* Object;
		bool bIsConstructed;
		bool bIsDerived;
		bool bIsSwitch;
	};
}

TEST_F(FObjectTest, CastAndIsAFollowTheClassHierarchy)
{
	const FCastCase Cases[] = {
		{"base", NewObject<UTestConstructed>(Outer), true, false, false},
		{"derived", NewObject<UTestDerivedConstructed>(Outer), true, true, false},
		{"interface implementer", NewObject<UTestSwitchable>(Outer), false, false, true},
		{"null", nullptr, false, false, false},
	};
	for (const FCastCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		EXPECT_EQ(Cast<UTestConstructed>(Case.Object) != nullptr, Case.bIsConstructed);
		EXPECT_EQ(Cast<UTestDerivedConstructed>(Case.Object) != nullptr, Case.bIsDerived);
		EXPECT_EQ(Cast<ITestSwitchInterface>(Case.Object) != nullptr, Case.bIsSwitch);
		// Cast accepts null, but IsA and Implements are member calls, so the pointer is tested
		// first and the null row expects false.
		EXPECT_EQ(Case.Object && Case.Object->IsA<UTestConstructed>(), Case.bIsConstructed);
		EXPECT_EQ(Case.Object && Case.Object->Implements<UTestSwitchInterface>(), Case.bIsSwitch);
		// ExactCast turns derived classes away, so of the four rows only the base one passes.
		EXPECT_EQ(ExactCast<UTestConstructed>(Case.Object) != nullptr, Case.bIsConstructed && !Case.bIsDerived);
	}
	EXPECT_TRUE(UTestDerivedConstructed::StaticClass()->IsChildOf(UTestConstructed::StaticClass()));
	EXPECT_FALSE(UTestConstructed::StaticClass()->IsChildOf(UTestDerivedConstructed::StaticClass()));
}

TEST_F(FObjectTest, CollectedObjectsLeaveTheirOuter)
{
	UTestConstructed* Parent = NewObject<UTestConstructed>(Outer);
	UTestConstructed* Kept = NewObject<UTestConstructed>(Parent);
	// Parent is not rooted itself. It survives because a living object keeps its outer alive, so
	// rooting the child is enough.
	Kept->AddToRoot();
	UTestConstructed* Dropped = NewObject<UTestConstructed>(Parent);
	// A child inside the dropped object must go with it; the nested search below would otherwise
	// find it.
	NewObject<UTestConstructed>(Dropped);
	Dropped->MarkAsGarbage();
	CollectGarbage();
	TArray<UObject*> Children;
	GetObjectsWithOuter(Parent, Children, true);
	EXPECT_EQ(Children, TArray<UObject*>{Kept});
	// The slots freed go to the next objects made, which start without children.
	UTestConstructed* First = NewObject<UTestConstructed>(Outer);
	UTestConstructed* Second = NewObject<UTestConstructed>(Outer);
	Children.Reset();
	GetObjectsWithOuter(First, Children, true);
	// Both results are added to one array, so a stale child of either object would make it
	// non-empty.
	GetObjectsWithOuter(Second, Children, true);
	EXPECT_TRUE(Children.IsEmpty());
	// Without this the object, and Parent through it, would outlive the collection in TearDown.
	Kept->RemoveFromRoot();
}

TEST_F(FObjectTest, GarbageObjectsAreNotValid)
{
	UTestConstructed* Object = NewObject<UTestConstructed>(Outer);
	EXPECT_TRUE(IsValid(Object));
	EXPECT_TRUE(Object->IsValidLowLevel());
	EXPECT_FALSE(IsValid(nullptr));
	// The mark changes validity at once, and it can be taken back as long as no collection has run
	// in between.
	Object->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Object));
	EXPECT_TRUE(Object->IsGarbage());
	Object->ClearGarbage();
	EXPECT_TRUE(IsValid(Object));
}

TEST_F(FObjectTest, ConfigClassesLoadTheirDefaultsThroughTheConfigLayer)
{
	// Static, so that the hook can use it without capturing a local.
	static TArray<FString> Loaded;
	FObjectConfigHooks& Hooks = GetObjectConfigHooks();
	// The hooks are shared by the whole process, so a copy is kept and put back at the end. The
	// checks in between are EXPECTs, so a failed one still reaches the restore.
	const FObjectConfigHooks Saved = Hooks;
	Hooks.LoadConfig = [](UObject* Object, UClass*, const TCHAR*, uint32, FProperty*) {
		Loaded.Add(Object->GetName());
		if (UTestSettings* Settings = Cast<UTestSettings>(Object))
		{
			Settings->ApiKey = TEXT("from-ini");
			Settings->Retries = 9;
		}
	};
	Hooks.GetDefaultConfigFilename = [](const UObject* Object) -> FString { return FString(TEXT("Config/Default")) + Object->GetClass()->ClassConfigName.ToString() + TEXT(".ini"); };
	// Another test may have created the defaults already (engine start-up creates every class's): start over.
	if (UObject* Existing = UTestSettings::StaticClass()->GetDefaultObject(false))
	{
		// With the old default object marked and collected, the next GetDefault has to build a new
		// one, which then loads through the hook installed above.
		Existing->MarkAsGarbage();
		CollectGarbage();
	}

	const UTestSettings* Defaults = GetDefault<UTestSettings>();
	EXPECT_EQ(Defaults->ApiKey, FString(TEXT("from-ini")));
	EXPECT_EQ(Loaded, TArray<FString>{FString(TEXT("Default__TestSettings"))}) << "only the class default object loads config";
	// The file name is Config/Default, the class's config name, here Test, and the .ini extension.
	EXPECT_EQ(Defaults->GetDefaultConfigFilename(), FString(TEXT("Config/DefaultTest.ini")));

	// Changes a property that is not config on the defaults, to tell copying from construction:
	// the instance must still have the constructor's 1 and not 77.
	GetMutableDefault<UTestSettings>()->NotConfig = 77;
	UTestSettings* Instance = NewObject<UTestSettings>(Outer);
	EXPECT_EQ(Instance->ApiKey, FString(TEXT("from-ini"))) << "config values flow from the defaults";
	EXPECT_EQ(Instance->Retries, 9);
	EXPECT_EQ(Instance->NotConfig, 1) << "other values keep the constructor's";
	EXPECT_FALSE(Instance->TryUpdateDefaultConfigFile()) << "no writer installed";

	Hooks = Saved;
	// With the saved hooks back the name is empty, which shows that it came from the hook and was
	// not stored in the object.
	EXPECT_EQ(Instance->GetDefaultConfigFilename(), FString());
}
