/*
 * Tests a chain of tag types: a group value with a context and items, a handler object that wraps
 * one group and matches tags against it, and a catalogue object that builds handlers from a JSON
 * reply. The group and the text splitter need no UObject and run as plain tests; the rest run on
 * the engine fixture. Expected lists come from one helper and are compared by another that
 * respects case, which lets a test tell a preserved spelling from a match that ignores case.
 */
#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "ParsedJson.h"
#include "QuorvaneAPI/DataModels/QuorvaneTagContainer.h"
#include "QuorvaneAPI/FeatureTags/FeaturesAvailableTagsHandler.h"
#include "QuorvaneAPI/FeatureTags/TagContainerHandler.h"
#include "SDKTestFixture.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <initializer_list>

namespace
{
	// Keeps order, duplicates, blanks and case exactly as written. An empty list gives an empty
	// array, which the cases without tags rely on.
	TArray<FString> Tags(std::initializer_list<const TCHAR*> Items)
	{
		TArray<FString> Result;
		for (const TCHAR* Item : Items)
		{
			Result.Add(Item);
		}
		return Result;
	}

	/** Byte-exact comparison: FString's own == ignores case. */
	::testing::AssertionResult SameExactly(const TArray<FString>& Actual, const TArray<FString>& Expected)
	{
		// Counts are compared first so that the loop can index both arrays up to Actual's length
		// without running past the end of Expected.
		if (Actual.Num() != Expected.Num())
		{
			return ::testing::AssertionFailure() << Actual.Num() << " tags, expected " << Expected.Num();
		}
		for (int32 Index = 0; Index < Actual.Num(); ++Index)
		{
			if (!Actual[Index].Equals(Expected[Index], ESearchCase::CaseSensitive))
			{
				// The quotes make a stray blank visible in the failure text, as in ' Garden'
				// against 'Garden'.
				return ::testing::AssertionFailure() << "tag " << Index << " is '" << *Actual[Index] << "', expected '" << *Expected[Index] << "'";
			}
		}
		return ::testing::AssertionSuccess();
	}
}

// One variation on the reference group Amenities {Pool, Garden}. Change names the difference and
// labels a failure.
struct FContainerEqualityCase
{
	const char* Change;
	FTagContainer Other;
	bool bExpectedEqual;
};

TEST(TagContainer, GroupsAreEqualByContextAndItemsInOrderIgnoringCase)
{
	const FTagContainer Group(TEXT("Amenities"), Tags({TEXT("Pool"), TEXT("Garden")}));
	const FContainerEqualityCase Cases[] = {
		{"same", FTagContainer(TEXT("Amenities"), Tags({TEXT("Pool"), TEXT("Garden")})), true},
		{"other case", FTagContainer(TEXT("AMENITIES"), Tags({TEXT("pool"), TEXT("GARDEN")})), true},
		{"other order", FTagContainer(TEXT("Amenities"), Tags({TEXT("Garden"), TEXT("Pool")})), false},
		{"one item less", FTagContainer(TEXT("Amenities"), Tags({TEXT("Pool")})), false},
		{"other context", FTagContainer(TEXT("Features"), Tags({TEXT("Pool"), TEXT("Garden")})), false},
		{"item with a blank", FTagContainer(TEXT("Amenities"), Tags({TEXT("Pool"), TEXT(" Garden")})), false},
	};
	for (const FContainerEqualityCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Change);
		EXPECT_EQ(Group == Case.Other, Case.bExpectedEqual);
		// Equality is asked from both sides because a comparison that walked only the left items
		// would accept {Pool} against {Pool, Garden} in one direction and reject it in the other.
		EXPECT_EQ(Case.Other == Group, Case.bExpectedEqual);
	}
	EXPECT_TRUE(Group.ContainsValue(TEXT("garden")));
	// The whole item has to match; a leading part such as "Gard" does not count as Garden.
	EXPECT_FALSE(Group.ContainsValue(TEXT("Gard")));
	EXPECT_FALSE(FTagContainer().ContainsValue(TEXT("")));
}

TEST(TagContainer, TagTextSplitsAtCommasKeepingBlanks)
{
	struct FCase
	{
		const TCHAR* Text;
		TArray<FString> Expected;
	};
	// Empty pieces between commas are dropped, but the pieces that remain are not trimmed: "Pool,
	// Garden" gives "Pool" and " Garden", while ",Pool," gives one tag. A blank inside a tag does
	// not split it.
	const FCase Cases[] = {
		{TEXT("Tag1,,Tag2"), Tags({TEXT("Tag1"), TEXT("Tag2")})},
		{TEXT("Pool, Garden"), Tags({TEXT("Pool"), TEXT(" Garden")})},
		{TEXT(",Pool,"), Tags({TEXT("Pool")})},
		{TEXT(""), Tags({})},
		{TEXT(",,"), Tags({})},
		{TEXT("Air conditioning"), Tags({TEXT("Air conditioning")})},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		EXPECT_TRUE(SameExactly(UTagContainerHandler::TagArrayFromString(Case.Text), Case.Expected));
	}
}

class FTagContainerHandlerTest : public FSDKEngineFixture
{
};

// A question put to a handler holding Pool and Garden: the tags asked for, the match type and the
// answer expected.
struct FMatchCase
{
	TArray<FString> Input;
	EFilterMachtType MatchType;
	bool bExpected;
};

// AllTag needs every input tag in the group and AnyTag at least one. NotAllContain is true when
// none of the input is in the group, so {Gym, Pool} fails because of Pool. NotAnyContain is true
// when at least one input tag is missing, so the same {Gym, Pool} passes because of Gym. The last
// two are easily read the wrong way round from their names.
TEST_F(FTagContainerHandlerTest, MatchingFollowsTheMatchType)
{
	const UTagContainerHandler* Handler = UTagContainerHandler::Create(FTagContainer(TEXT("Amenities"), Tags({TEXT("Pool"), TEXT("Garden")})));
	// Empty input follows from the same rules: AllTag and NotAllContain find no tag that breaks
	// them and answer true, while AnyTag and NotAnyContain find no tag that fulfils them and
	// answer false. The cast values 4 and 200 match nothing, not even empty input.
	const FMatchCase Cases[] = {
		{Tags({TEXT("pool"), TEXT("GARDEN")}), EFilterMachtType::AllTag, true},
		{Tags({TEXT("Pool"), TEXT("Gym")}), EFilterMachtType::AllTag, false},
		{Tags({}), EFilterMachtType::AllTag, true},
		{Tags({TEXT("Gym")}), EFilterMachtType::AnyTag, false},
		{Tags({TEXT("Gym"), TEXT("garden")}), EFilterMachtType::AnyTag, true},
		{Tags({}), EFilterMachtType::AnyTag, false},
		{Tags({TEXT("Gym")}), EFilterMachtType::NotAllContain, true},
		{Tags({TEXT("Gym"), TEXT("Pool")}), EFilterMachtType::NotAllContain, false},
		{Tags({}), EFilterMachtType::NotAllContain, true},
		{Tags({TEXT("Gym"), TEXT("Pool")}), EFilterMachtType::NotAnyContain, true},
		{Tags({TEXT("Pool")}), EFilterMachtType::NotAnyContain, false},
		{Tags({}), EFilterMachtType::NotAnyContain, false},
		{Tags({TEXT("Pool")}), static_cast<EFilterMachtType>(4), false},
		{Tags({}), static_cast<EFilterMachtType>(200), false},
	};
	for (const FMatchCase& Case : Cases)
	{
		// The checks on Num keep the trace from indexing a tag that a case with no tags or one tag
		// does not have.
		SCOPED_TRACE(testing::Message() << "type " << static_cast<int32>(Case.MatchType) << ", " << Case.Input.Num() << " tags: "
			<< (Case.Input.Num() > 0 ? *Case.Input[0] : "") << (Case.Input.Num() > 1 ? " " : "") << (Case.Input.Num() > 1 ? *Case.Input[1] : ""));
		EXPECT_EQ(Handler->MatchTags(Case.Input, Case.MatchType), Case.bExpected);
	}
}

TEST_F(FTagContainerHandlerTest, ConcatenatedTagsKeepTheirBlanksWhenMatched)
{
	const UTagContainerHandler* Handler = UTagContainerHandler::Create(FTagContainer(TEXT("Amenities"), Tags({TEXT("Pool"), TEXT("Garden")})));
	// The text splits into "Pool" and " Garden"; the second keeps its blank and so is not in the
	// group, which is enough to fail AllTag.
	EXPECT_FALSE(Handler->MatchTagsFromConcatenation(TEXT("Pool, Garden"), EFilterMachtType::AllTag));
	EXPECT_TRUE(Handler->MatchTagsFromConcatenation(TEXT("pool,,GARDEN"), EFilterMachtType::AllTag));
	EXPECT_TRUE(Handler->MatchTagsFromConcatenation(TEXT(""), EFilterMachtType::AllTag));
	// True only because of the blank: neither "Gym" nor " Garden" is in the group. Written as
	// "Gym,Garden", the second tag would be found and the answer would be false.
	EXPECT_TRUE(Handler->MatchTagsFromConcatenation(TEXT("Gym, Garden"), EFilterMachtType::NotAllContain));
}

TEST_F(FTagContainerHandlerTest, AHandlerHoldsACopyOfItsGroupInTheTransientPackage)
{
	FTagContainer Group(TEXT("Amenities"), Tags({TEXT("Pool")}));
	UTagContainerHandler* Handler = UTagContainerHandler::Create(Group);
	// The caller's group is changed after the handler was made. The handler still has to report
	// Amenities and Pool, so it may not refer back to the struct it was given.
	Group.items.Add(TEXT("Gym"));
	Group.context = TEXT("Changed");

	EXPECT_EQ(Handler->GetOuter(), GetTransientPackage());
	EXPECT_TRUE(SameExactly(Handler->GetContainerTagsList(), Tags({TEXT("Pool")})));
	EXPECT_TRUE(Handler->GetContextTag().Equals(TEXT("Amenities"), ESearchCase::CaseSensitive));
	// A second call makes a separate object; handlers are not shared between calls.
	EXPECT_NE(UTagContainerHandler::Create(Group), Handler);
}

// A service reply and the number of groups the catalogue should build from it.
struct FCatalogueCase
{
	const char* Reply;
	const TCHAR* Json;
	int32 ExpectedGroups;
};

TEST_F(FTagContainerHandlerTest, TheCatalogueReadsTheNestedContentArrayAndNothingElse)
{
	const FCatalogueCase Cases[] = {
		{"two groups", TEXT(R"({"content": [{"context": "Amenities", "items": ["Pool"]}, {"CONTEXT": "Features", "Items": ["Terrace"]}]})"), 2},
		{"no content", TEXT(R"({"data": [{"context": "Amenities", "items": ["Pool"]}]})"), 0},
		{"content is an object", TEXT(R"({"content": {"context": "Amenities", "items": ["Pool"]}})"), 0},
		{"content is a string", TEXT(R"({"content": "Amenities"})"), 0},
		{"content is null", TEXT(R"({"content": null})"), 0},
		{"empty content", TEXT(R"({"content": []})"), 0},
	};
	for (const FCatalogueCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Reply);
		const UFeaturesAvailableTagsHandler* Catalogue = UFeaturesAvailableTagsHandler::Create(Parse(Case.Json));
		ASSERT_NE(Catalogue, nullptr);
		EXPECT_EQ(Catalogue->GetContainersList().Num(), Case.ExpectedGroups);
		// An unknown category gives an empty array, so the replies without groups expect 0 here,
		// and the one with groups expects the single tag Pool.
		EXPECT_EQ(Catalogue->GetTagsFromCategory(TEXT("Amenities")).Num(), Case.ExpectedGroups > 0 ? 1 : 0);
	}

	// A null JSON pointer still produces a catalogue object, one with no groups in it.
	const UFeaturesAvailableTagsHandler* NoObject = UFeaturesAvailableTagsHandler::Create(TSharedPtr<FJsonObject>());
	ASSERT_NE(NoObject, nullptr);
	EXPECT_EQ(NoObject->GetContainersList().Num(), 0);
	EXPECT_EQ(NoObject->GetTagsFromCategory(TEXT("")).Num(), 0);
}

// Reading stops at the string "Features", yet the list keeps one handler per array element. Slot 0
// is filled, while slots 1 and 2 stay empty although the third element is well formed, so a caller
// can meet groups with an empty context.
TEST_F(FTagContainerHandlerTest, AGroupThatIsNotAnObjectEmptiesItselfAndTheGroupsAfterIt)
{
	const UFeaturesAvailableTagsHandler* Catalogue = UFeaturesAvailableTagsHandler::Create(Parse(TEXT(R"({"content": [
		{"context": "Amenities", "items": ["Pool"]},
		"Features",
		{"context": "Orientation", "items": ["North"]}
	]})")));
	const TArray<UTagContainerHandler*> Groups = Catalogue->GetContainersList();
	ASSERT_EQ(Groups.Num(), 3);
	EXPECT_TRUE(SameExactly(Groups[0]->GetContainerTagsList(), Tags({TEXT("Pool")})));
	EXPECT_TRUE(Groups[1]->GetContextTag().IsEmpty());
	EXPECT_TRUE(Groups[2]->GetContextTag().IsEmpty());
	EXPECT_EQ(Catalogue->GetTagsFromCategory(TEXT("Orientation")).Num(), 0);
}

// Both contexts are equal when case is ignored, so the earlier group answers for each spelling and
// Garden is never returned.
TEST_F(FTagContainerHandlerTest, CategoriesAreFoundIgnoringCaseFirstMatchFirst)
{
	const UFeaturesAvailableTagsHandler* Catalogue = UFeaturesAvailableTagsHandler::Create(Parse(TEXT(R"({"content": [
		{"context": "Amenities", "items": ["Pool", "Gym"]},
		{"context": "amenities", "items": ["Garden"]}
	]})")));
	for (const TCHAR* Category : {TEXT("Amenities"), TEXT("amenities"), TEXT("AMENITIES")})
	{
		SCOPED_TRACE(Category);
		EXPECT_TRUE(SameExactly(Catalogue->GetTagsFromCategory(Category), Tags({TEXT("Pool"), TEXT("Gym")})));
	}
	// The category is not trimmed: a trailing blank makes it a different name.
	EXPECT_EQ(Catalogue->GetTagsFromCategory(TEXT("Amenities ")).Num(), 0);

	// A catalogue built by a caller may hold an empty slot; it is passed over.
	const UFeaturesAvailableTagsHandler* WithGap = UFeaturesAvailableTagsHandler::Create(TArray<UTagContainerHandler*>{
		nullptr, UTagContainerHandler::Create(FTagContainer(TEXT("Features"), Tags({TEXT("Terrace")})))});
	// The null slot stays in the list, so code that walks GetContainersList on such a catalogue
	// has to check each entry.
	EXPECT_EQ(WithGap->GetContainersList().Num(), 2);
	EXPECT_TRUE(SameExactly(WithGap->GetTagsFromCategory(TEXT("features")), Tags({TEXT("Terrace")})));
}

TEST_F(FTagContainerHandlerTest, TheCatalogueKeepsItsGroupsAliveThroughCollection)
{
	UFeaturesAvailableTagsHandler* Catalogue = UFeaturesAvailableTagsHandler::Create(Parse(TEXT(R"({"content": [{"context": "Amenities", "items": ["Pool"]}]})")));
	// Only the catalogue is rooted. Its groups have no other owner here, so they survive the
	// collection only if the catalogue's own references are visible to the garbage collector.
	Catalogue->AddToRoot();
	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(SameExactly(Catalogue->GetTagsFromCategory(TEXT("Amenities")), Tags({TEXT("Pool")})));
	// The root set is global to the process; without this call the catalogue would outlive the
	// test.
	Catalogue->RemoveFromRoot();
}

TEST_F(FTagContainerHandlerTest, TheSampleProjectsFeatureTagsBecomeTheCatalogue)
{
	FString ProjectText;
	ASSERT_TRUE(FFileHelper::LoadFileToString(ProjectText, TEXT(QV_LOCAL_SERVICE_DATA_DIR "/projects/los-tilos/project.json")));
	const TSharedPtr<FJsonObject> Project = Parse(ProjectText);
	// Project is dereferenced below, so a file that does not parse has to end the test here.
	ASSERT_TRUE(Project.IsValid());
	// The service answers the feature-tag call with the project's groups under content.content.
	const TSharedPtr<FJsonObject> Content = MakeShared<FJsonObject>();
	Content->SetField(TEXT("content"), Project->TryGetField(TEXT("featureTags")));

	const UFeaturesAvailableTagsHandler* Catalogue = UFeaturesAvailableTagsHandler::Create(Content);
	const TArray<UTagContainerHandler*> Groups = Catalogue->GetContainersList();
	// Fatal on purpose: the checks below index up to Groups[3].
	ASSERT_EQ(Groups.Num(), 4);
	EXPECT_TRUE(Groups[0]->GetContextTag().Equals(TEXT("Amenities"), ESearchCase::CaseSensitive));
	// The file spells this context in lower case, and the spelling has to arrive unchanged even
	// though lookups ignore case.
	EXPECT_TRUE(Groups[3]->GetContextTag().Equals(TEXT("view"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Groups[0]->MatchTags(Tags({TEXT("pool"), TEXT("gym")}), EFilterMachtType::AllTag));
	EXPECT_EQ(Catalogue->GetTagsFromCategory(TEXT("orientation")).Num(), 8);
}
