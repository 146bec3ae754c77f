// Asset names made from the service's names: one plain package name, whatever the service sends.
#include "QuorvaneEditorAssetNames.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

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
	EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(FName()), FString());
	EXPECT_EQ(QuorvaneEditorAssetNames::MakeAssetNamePart(FName(TEXT("Loft B"))), FString(TEXT("Loft_B")));
}
