// What the details panel shows of a setting dropdown: the option texts only where the item has quality levels.
#include "PropertyDetailsRows.h"
#include "QuorvaneProEditorTestFixture.h"
#include "Settings/QuorvaneSettingDropdown.h"

#include <gtest/gtest.h>

using FQuorvaneSettingDropdownDetailsTest = FQuorvaneProEditorFixture;

TEST_F(FQuorvaneSettingDropdownDetailsTest, TheOptionTextsAreHiddenForAResolutionItem)
{
	struct FCase
	{
		ESettingTypeDropdown Type;
		bool bShown;
	};
	const FCase Cases[] = {
		{ESettingTypeDropdown::ESTD_Resolution, false},
		{ESettingTypeDropdown::ESTD_General, true},
		{ESettingTypeDropdown::ESTD_Shadow, true},
	};
	// The defaults a widget Blueprint's class shows, as the details panel edits them.
	UQuorvaneSettingDropdown* Defaults = GetMutableDefault<UQuorvaneSettingDropdown>();
	const ESettingTypeDropdown Saved = Defaults->SettingType;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Type));
		Defaults->SettingType = Case.Type;
		FPropertyDetailsRows::FRow Row;
		Row.Handle = FPropertyDetailsRows::MakePropertyHandle({Defaults}, TEXT("OptionsToDisplay"));
		ASSERT_TRUE(Row.Handle.IsValid());
		EXPECT_EQ(Row.IsVisible(), Case.bShown);
	}
	Defaults->SettingType = Saved;
}
