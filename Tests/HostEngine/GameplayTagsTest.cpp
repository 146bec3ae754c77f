/*
 * Checks how gameplay tags are registered, matched, held in containers, read and written as text,
 * and validated as strings. Tags come from three places: the native definitions below, the config
 * file written in PrepareProject, and one tag added at run time. The tests on the fixture turn
 * names into tags through Tag and Tags, which need the name or one of its children to be
 * registered. Many expectations sit in case tables, looped over with a scoped trace that names the
 * failing row. The last test needs no engine fixture, because it works on strings alone.
 */
#include "EngineFixture.h"
#include "EngineTestTypes.h"
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "Logging/HostEngineLog.h"
#include "NativeGameplayTags.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

// Registering this name also creates the parents HostEngineTest.Vehicle and HostEngineTest, which
// the parent cases below look up without defining them.
UE_DEFINE_GAMEPLAY_TAG(TAG_Test_Vehicle_Car, "HostEngineTest.Vehicle.Car");
// The text starts with the whole of "HostEngineTest.Vehicle.Car", so a match done by plain string
// prefix would fail the tests.
UE_DEFINE_GAMEPLAY_TAG_COMMENT(TAG_Test_Vehicle_Carriage, "HostEngineTest.Vehicle.Carriage", "Not a child of Car");
UE_DEFINE_GAMEPLAY_TAG_STATIC(TAG_Test_Color_Red, "HostEngineTest.Color.Red");

namespace
{
	// An unregistered name gives an invalid tag and logs an error, so tests that expect a miss
	// call RequestGameplayTag themselves.
	FGameplayTag Tag(const TCHAR* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}

	// Adds in list order; since AddTag drops duplicates and empty tags, the result can be shorter
	// than the list.
	FGameplayTagContainer Tags(std::initializer_list<const TCHAR*> Names)
	{
		FGameplayTagContainer Result;
		for (const TCHAR* Name : Names)
		{
			Result.AddTag(Tag(Name));
		}
		return Result;
	}

	/** Tags from the project's DefaultGameplayTags.ini besides the native ones. */
	class FGameplayTagsTest : public FEngineFixture
	{
	protected:
		void PrepareProject() override
		{
			// The second entry ends in a dot, which is not valid in a tag. A later lookup of "Bad
			// Tag" checks that it was not registered in a trimmed form either.
			WriteConfigFile(TEXT("DefaultGameplayTags.ini"),
				TEXT("[/Script/GameplayTags.GameplayTagsSettings]\n")
				TEXT("+GameplayTagList=(Tag=\"HostEngineTest.Config.Door\",DevComment=\"From config\")\n")
				TEXT("+GameplayTagList=(Tag=\"Bad Tag.\",DevComment=\"\")\n"));
		}
	};
}

TEST_F(FGameplayTagsTest, TagsMatchThemselvesAndTheirParents)
{
	struct FCase
	{
		const TCHAR* Tag;
		const TCHAR* Other;
		bool bMatches;
		bool bMatchesExact;
	};
	// Matching climbs from the left tag to its parents and never descends: Car matches Vehicle,
	// but Vehicle does not match Car. An empty tag matches nothing, not even itself, and letter
	// case is ignored.
	const FCase Cases[] = {
		{TEXT("HostEngineTest.Vehicle.Car"), TEXT("HostEngineTest.Vehicle.Car"), true, true},
		{TEXT("HostEngineTest.Vehicle.Car"), TEXT("HostEngineTest.Vehicle"), true, false},
		{TEXT("HostEngineTest.Vehicle.Car"), TEXT("HostEngineTest"), true, false},
		{TEXT("HostEngineTest.Vehicle"), TEXT("HostEngineTest.Vehicle.Car"), false, false},
		// A shared prefix is not a parent.
		{TEXT("HostEngineTest.Vehicle.Carriage"), TEXT("HostEngineTest.Vehicle.Car"), false, false},
		{TEXT("HostEngineTest.Color.Red"), TEXT("HostEngineTest.Vehicle"), false, false},
		{TEXT("HostEngineTest.Vehicle.Car"), TEXT(""), false, false},
		{TEXT(""), TEXT(""), false, false},
		{TEXT("hostenginetest.vehicle.CAR"), TEXT("HostEngineTest.Vehicle"), true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString::Printf(TEXT("%s vs %s"), Case.Tag, Case.Other).ToStdString());
		// An empty string in the table means EmptyTag and skips the lookup by name.
		const FGameplayTag A = *Case.Tag ? Tag(Case.Tag) : FGameplayTag::EmptyTag;
		const FGameplayTag B = *Case.Other ? Tag(Case.Other) : FGameplayTag::EmptyTag;
		EXPECT_EQ(A.MatchesTag(B), Case.bMatches);
		EXPECT_EQ(A.MatchesTagExact(B), Case.bMatchesExact);
		// A container holding just B must agree with the single-tag match, including when B is
		// empty.
		EXPECT_EQ(A.MatchesAny(FGameplayTagContainer(B)), Case.bMatches);
	}
}

TEST_F(FGameplayTagsTest, ContainerQueriesSeeParentsUnlessExact)
{
	struct FCase
	{
		const char* Name;
		FGameplayTagContainer Other;
		bool bHasAny, bHasAnyExact, bHasAll, bHasAllExact;
	};
	const FGameplayTagContainer Container = Tags({TEXT("HostEngineTest.Vehicle.Car"), TEXT("HostEngineTest.Color.Red")});
	// An empty query is the edge case: no tag can be found in it, so both "any" answers are false,
	// yet nothing is missing, so both "all" answers are true. In "exact and parent", Red is held
	// itself but HostEngineTest only through its children, so HasAll passes and HasAllExact fails.
	const FCase Cases[] = {
		{"empty", FGameplayTagContainer(), false, false, true, true},
		{"parent", Tags({TEXT("HostEngineTest.Vehicle")}), true, false, true, false},
		{"exact and parent", Tags({TEXT("HostEngineTest.Color.Red"), TEXT("HostEngineTest")}), true, true, true, false},
		{"one missing", Tags({TEXT("HostEngineTest.Color.Red"), TEXT("HostEngineTest.Vehicle.Carriage")}), true, true, false, false},
		{"child of a held tag", Tags({TEXT("HostEngineTest.Vehicle.Car")}), true, true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Container.HasAny(Case.Other), Case.bHasAny);
		EXPECT_EQ(Container.HasAnyExact(Case.Other), Case.bHasAnyExact);
		EXPECT_EQ(Container.HasAll(Case.Other), Case.bHasAll);
		EXPECT_EQ(Container.HasAllExact(Case.Other), Case.bHasAllExact);
	}
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("HostEngineTest.Vehicle"))));
	EXPECT_FALSE(Container.HasTagExact(Tag(TEXT("HostEngineTest.Vehicle"))));
	EXPECT_FALSE(Container.HasTag(FGameplayTag::EmptyTag));
}

TEST_F(FGameplayTagsTest, ContainerKeepsInsertionOrderWithoutDuplicates)
{
	FGameplayTagContainer Container;
	Container.AddTag(TAG_Test_Vehicle_Carriage);
	Container.AddTag(TAG_Test_Color_Red);
	Container.AddTag(TAG_Test_Vehicle_Car);
	// The repeated tag and the empty one must both be ignored, leaving three tags with Red still
	// in second place.
	Container.AddTag(TAG_Test_Color_Red);
	Container.AddTag(FGameplayTag::EmptyTag);
	EXPECT_EQ(Container.ToStringSimple(), FString(TEXT("HostEngineTest.Vehicle.Carriage, HostEngineTest.Color.Red, HostEngineTest.Vehicle.Car")));
	EXPECT_EQ(Container.ToStringSimple(true), FString(TEXT("\"HostEngineTest.Vehicle.Carriage\", \"HostEngineTest.Color.Red\", \"HostEngineTest.Vehicle.Car\"")));
	EXPECT_EQ(Container.First(), TAG_Test_Vehicle_Carriage.GetTag());
	EXPECT_EQ(Container.Last(), TAG_Test_Vehicle_Car.GetTag());

	// The return value tells whether the tag was there, so the second removal gives false.
	EXPECT_TRUE(Container.RemoveTag(TAG_Test_Color_Red));
	EXPECT_FALSE(Container.RemoveTag(TAG_Test_Color_Red));
	// Red was the only tag under Color, so removing it must drop the implied parent too; a parent
	// list left as it was would still answer true.
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("HostEngineTest.Color"))));
	TArray<FGameplayTag> Iterated;
	for (const FGameplayTag& Each : Container)
	{
		Iterated.Add(Each);
	}
	EXPECT_EQ(Iterated, TArray<FGameplayTag>({TAG_Test_Vehicle_Carriage.GetTag(), TAG_Test_Vehicle_Car.GetTag()}));
	// Equality ignores order: the container holds Carriage then Car, and is compared with Car then
	// Carriage.
	EXPECT_EQ(Container, Tags({TEXT("HostEngineTest.Vehicle.Car"), TEXT("HostEngineTest.Vehicle.Carriage")}));

	// Filter keeps the tags that match the given ones, so Carriage drops out despite the shared
	// prefix.
	const FGameplayTagContainer Filtered = Container.Filter(Tags({TEXT("HostEngineTest.Vehicle.Car")}));
	EXPECT_EQ(Filtered.ToStringSimple(), FString(TEXT("HostEngineTest.Vehicle.Car")));
	Container.Reset();
	EXPECT_TRUE(Container.IsEmpty());
	EXPECT_FALSE(Container.HasTag(TAG_Test_Vehicle_Car));
}

TEST_F(FGameplayTagsTest, OnlyRegisteredTagsAndTheirParentsExist)
{
	FLogCapture Log;
	// Passing false makes a miss silent, which the empty log confirms; the next request leaves the
	// default in place and must log the error.
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(TEXT("HostEngineTest.Unknown"), false).IsValid());
	EXPECT_EQ(Log.Num(), 0);
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(TEXT("HostEngineTest.Unknown")).IsValid());
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogGameplayTags: Error: Requested Gameplay Tag HostEngineTest.Unknown was not found, tags must be loaded from config or registered as a native tag")));

	const FGameplayTag Parent = Tag(TEXT("HostEngineTest.Vehicle"));
	EXPECT_TRUE(Parent.IsValid());
	EXPECT_EQ(TAG_Test_Vehicle_Car.GetTag().RequestDirectParent(), Parent);
	// A top-level tag has no parent, so the result is an invalid tag.
	EXPECT_FALSE(Tag(TEXT("HostEngineTest")).RequestDirectParent().IsValid());
	EXPECT_TRUE(Tag(TEXT("HostEngineTest.Config.Door")).IsValid());
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(TEXT("Bad Tag"), false).IsValid());

	const FGameplayTag Added = UGameplayTagsManager::Get().AddNativeGameplayTag(TEXT("HostEngineTest.Runtime.Added"));
	EXPECT_EQ(Tag(TEXT("HostEngineTest.Runtime.Added")), Added);
	// Run-time and config tags go with the engine; native definitions stay.
	ASSERT_TRUE(RestartEngine());
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(TEXT("HostEngineTest.Runtime.Added"), false).IsValid());
	EXPECT_TRUE(FGameplayTag::RequestGameplayTag(TEXT("HostEngineTest.Vehicle.Car"), false).IsValid());
}

TEST_F(FGameplayTagsTest, TextFormsRoundTripThroughReflection)
{
	UTagHolder* Source = NewObject<UTagHolder>();
	Source->Tags.AddTag(TAG_Test_Vehicle_Car);
	Source->Tags.AddTag(TAG_Test_Color_Red);
	const FProperty* TagsProperty = FindFProperty<FProperty>(UTagHolder::StaticClass(), TEXT("Tags"));
	ASSERT_NE(TagsProperty, nullptr);
	FString Text;
	TagsProperty->ExportTextItem_InContainer(Text, Source, nullptr, Source, PPF_None);
	EXPECT_EQ(Text, FString(TEXT("(GameplayTags=((TagName=\"HostEngineTest.Vehicle.Car\"),(TagName=\"HostEngineTest.Color.Red\")))")));

	// The text lists only the explicit tags. The parent query after the import therefore passes
	// only if importing also rebuilds the parents.
	UTagHolder* Target = NewObject<UTagHolder>();
	ASSERT_NE(TagsProperty->ImportText_InContainer(*Text, Target, Target, PPF_None), nullptr);
	EXPECT_EQ(Target->Tags, Source->Tags);
	EXPECT_TRUE(Target->Tags.HasTag(Tag(TEXT("HostEngineTest.Vehicle"))));

	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Expected;
	};
	// A single tag can be read from a bare name, a quoted name or the struct form. The lower-case
	// row comes back in its registered spelling.
	const FCase Cases[] = {
		{TEXT("HostEngineTest.Vehicle.Car"), TEXT("HostEngineTest.Vehicle.Car")},
		{TEXT("\"HostEngineTest.Vehicle.Car\""), TEXT("HostEngineTest.Vehicle.Car")},
		{TEXT("(TagName=\"hostenginetest.vehicle.car\")"), TEXT("HostEngineTest.Vehicle.Car")},
		{TEXT("None"), TEXT("None")},
	};
	const FProperty* TagProperty = FindFProperty<FProperty>(UTagHolder::StaticClass(), TEXT("Tag"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		// Starting from a different valid tag shows that each import overwrites the old value,
		// above all for "None", which must clear it.
		Target->Tag = TAG_Test_Color_Red;
		ASSERT_NE(TagProperty->ImportText_InContainer(Case.Text, Target, Target, PPF_None), nullptr);
		EXPECT_EQ(Target->Tag.ToString(), FString(Case.Expected));
	}
	// A null result signals failed parsing, here because the struct has no such field.
	EXPECT_EQ(TagProperty->ImportText_InContainer(TEXT("(Unknown=1)"), Target, Target, PPF_None), nullptr);
}

TEST(GameplayTagString, ValidityRules)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bValid;
		const TCHAR* Fixed;
	};
	// Dots and spaces at the ends are stripped, a double dot collapses into one, and a forbidden
	// character becomes an underscore, so A."B" turns into A._B_. Valid input leaves the fixed
	// string empty, and so does empty input, which has nothing to repair.
	const FCase Cases[] = {
		{TEXT("A.B.C"), true, TEXT("")},
		{TEXT(""), false, TEXT("")},
		{TEXT(".A.B"), false, TEXT("A.B")},
		{TEXT("A.B."), false, TEXT("A.B")},
		{TEXT("A..B"), false, TEXT("A.B")},
		{TEXT("A,B"), false, TEXT("A_B")},
		{TEXT("A.\"B\""), false, TEXT("A._B_")},
		{TEXT(" A.B"), false, TEXT("A.B")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		FText Error;
		FString Fixed;
		EXPECT_EQ(FGameplayTag::IsValidGameplayTagString(Case.Text, &Error, &Fixed), Case.bValid);
		EXPECT_EQ(Error.IsEmpty(), Case.bValid);
		EXPECT_EQ(Fixed, FString(Case.Fixed));
	}
}
