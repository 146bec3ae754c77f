// Asset names made from the service's names: one plain package name, whatever the service sends.
#include "QuorvaneEditorAssetNames.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

// Each refused character becomes exactly one underscore, so a short name keeps its length: "../"
// turns into three, and the two-byte UTF-8 letter that opens the fourth case turns into one, not
// two.
TEST(QuorvaneEditorAssetNames, OnlyLettersDigitsUnderscoresAndDashesAreKept)
{
	struct FCase
	{
		const char* Name;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"Interior finishes", "Interior_finishes"},
		{"Penthouse-2_B", "Penthouse-2_B"},
		{"../Maps/Lobby.Lobby", "___Maps_Lobby_Lobby"},
		{"\xC3\x81tico 2\xC2\xBA", "_tico_2_"},
		{"a\tb\nc:d", "a_b_c_d"},
		{"", ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(FString(Case.Name)), FString(Case.Expected));
	}
	// An unset FName reads "None" as text, so this overload has to return an empty part rather
	// than that word.
	EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(FName()), FString());
	EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(FName(TEXT("Loft B"))), FString(TEXT("Loft_B")));
}

TEST(QuorvaneEditorAssetNames, LongNamesAreCutAtCreationAndStayApart)
{
	const FString Long = FString::ChrN(5000, TEXT('n'));
	const FString Part = QuorvaneEditorAssetNames::MakeAssetNamePart(Long);
	EXPECT_EQ(Part.Len(), QuorvaneEditorAssetNames::MaxAssetNamePartLength);
	EXPECT_TRUE(Part.StartsWith(TEXT("nnnnnnnn")));
	EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(Long), Part) << "the same name makes the same part";
	// A bare cut would give both names the same text, so the part must depend on the whole name.
	EXPECT_NE(QuorvaneEditorAssetNames::MakeAssetNamePart(Long + TEXT("x")), Part) << "names alike up to the cut still differ";
	// The limit is inclusive: a name of exactly that length is left alone.
	const FString Exact = FString::ChrN(QuorvaneEditorAssetNames::MaxAssetNamePartLength, TEXT('e'));
	EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(Exact), Exact);
}
