/*
 * Calls two test panels through the interface's Execute_ functions and reads back their flags. One
 * panel's activation flag goes true and stays true through a refresh, while the other panel's two
 * flags stay false. The second test also inspects the reflected class and interface functions,
 * without creating an instance of the abstract base.
 */
#include "EditorPanels/QrvEWPanelData.h"
#include "EditorPanels/QrvEditorPanelInterface.h"
#include "QuorvaneProEditorTestFixture.h"
#include "QuorvaneProEditorTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	class FQrvEditorPanelsTest : public FQuorvaneProEditorFixture
	{
	};
}

TEST_F(FQrvEditorPanelsTest, TheDefaultActivationIsRecordedAndNeverCleared)
{
	UQrvTestSubPanel* Panel = NewObject<UQrvTestSubPanel>();
	EXPECT_FALSE(Panel->bDataPanelActivated);
	IQrvEditorPanelInterface::Execute_RefreshPanelData(Panel);
	EXPECT_FALSE(Panel->bDataPanelActivated);
	// The second pass activates a panel that is already active, so an implementation that toggled
	// the flag would fail at Call 1.
	for (int32 Call = 0; Call < 2; ++Call)
	{
		SCOPED_TRACE(Call);
		IQrvEditorPanelInterface::Execute_ActivateDataPanel(Panel);
		EXPECT_TRUE(Panel->bDataPanelActivated);
	}
	IQrvEditorPanelInterface::Execute_RefreshPanelData(Panel);
	EXPECT_TRUE(Panel->bDataPanelActivated);
}

TEST_F(FQrvEditorPanelsTest, ADataPanelKeepingTheBaseActivationChangesNothing)
{
	UQrvTestDataPanel* Panel = NewObject<UQrvTestDataPanel>();
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Panel);
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Panel);
	EXPECT_FALSE(Panel->bDataPanelActivated);
	EXPECT_FALSE(Panel->bRefreshOnActivation);

	UClass* Base = UQrvEWPanelData::StaticClass();
	EXPECT_TRUE(Base->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(Base->ImplementsInterface(UQrvEditorPanelInterface::StaticClass()));
	EXPECT_EQ(Base->ClassConfigName, FName(TEXT("Editor")));
	for (const TCHAR* Event : {TEXT("ActivateDataPanel"), TEXT("RefreshPanelData")})
	{
		SCOPED_TRACE(Event);
		const UFunction* Function = UQrvEditorPanelInterface::StaticClass()->FindFunctionByName(FName(Event));
		// Must stop here on null, as the next line dereferences the function.
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->GetBoolMetaData(TEXT("CallInEditor")));
	}
}
