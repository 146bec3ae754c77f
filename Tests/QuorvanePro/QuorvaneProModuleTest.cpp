// What the runtime module registers when it loads: console variables, the log gate, native tags.
#include "GameplayTagContainer.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/IPluginManager.h"
#include "Modules/ModuleManager.h"
#include "NativeGameplayTags.h"
#include "QuorvanePro.h"
#include "QuorvaneProConsoleVariables.h"
#include "QuorvaneProLog.h"
#include "QuorvaneProTestFixture.h"

namespace
{
	// Looks at what is in place once the runtime module has loaded: the module and the plugins it
	// needs, its console variables and its native gameplay tags, and how the verbosity variable
	// decides which log levels pass. Variables are set by name through the console manager and
	// read back through the module's own code, which shows that both reach the same variable.
	class FQuorvaneProModuleTest : public FQuorvaneProFixture
	{
	protected:
		void TearDown() override
		{
			// The other test expects to find 0 here, whichever of the two runs first.
			QuorvaneProConsoleVariables::CVarVerboseLevel->Set(TEXT("0"));
			FQuorvaneProFixture::TearDown();
		}
	};
}

TEST_F(FQuorvaneProModuleTest, TheGateLetsThroughLevelsAtLeastTheVerboseLevel)
{
	struct FCase
	{
		const TCHAR* Value;
		bool bLevel0;
		bool bLevel1;
		bool bLevel2;
	};
	// A level passes when it is at least the value: 1 stops level 0 and lets 1 and 2 through, 3
	// stops all three, and -1 behaves like 0.
	const FCase Cases[] = {
		{TEXT("0"), true, true, true},
		{TEXT("1"), false, true, true},
		{TEXT("2"), false, false, true},
		{TEXT("3"), false, false, false},
		{TEXT("-1"), true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvanePro.Log.VerboseLevel"))->Set(Case.Value);
		EXPECT_EQ(QuorvaneProLog::ShouldLog(0), Case.bLevel0);
		EXPECT_EQ(QuorvaneProLog::ShouldLog(1), Case.bLevel1);
		EXPECT_EQ(QuorvaneProLog::ShouldLog(2), Case.bLevel2);
	}
}

TEST_F(FQuorvaneProModuleTest, TheModuleItsVariablesAndItsTagsExistOnceItLoads)
{
	IModuleInterface* Module = FModuleManager::Get().GetModule(TEXT("QuorvanePro"));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	EXPECT_FALSE(Module->IsGameModule());
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("QuorvanePro"));
	ASSERT_TRUE(Plugin.IsValid());
	for (const TCHAR* Dependency : {TEXT("QuorvaneSDK"), TEXT("EnhancedInput"), TEXT("VariantManagerContent"), TEXT("ConsoleVariablesEditor")})
	{
		SCOPED_TRACE(Dependency);
		const TSharedPtr<IPlugin> Enabled = IPluginManager::Get().FindPlugin(Dependency);
		ASSERT_TRUE(Enabled.IsValid());
		EXPECT_TRUE(Enabled->IsEnabled());
	}

	IConsoleVariable* Verbose = IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvanePro.Log.VerboseLevel"));
	IConsoleVariable* WalkLine = IConsoleManager::Get().FindConsoleVariable(TEXT("Quorvane.Debug.EnableWalkGoToLine"));
	ASSERT_NE(Verbose, nullptr);
	ASSERT_NE(WalkLine, nullptr);
	EXPECT_EQ(Verbose->GetInt(), 0);
	EXPECT_FALSE(WalkLine->GetBool());
	// Set by name but read through the C++ object below, so a mismatch between the two would show.
	WalkLine->Set(TEXT("1"));
	EXPECT_TRUE(QuorvaneProConsoleVariables::CVarEnableWalkGoToLine.GetValueOnGameThread()) << "read at run time, no restart";
	// Put back by hand, since TearDown resets only the verbosity.
	WalkLine->Set(TEXT("0"));

	const TArray<const FNativeGameplayTag*> NativeTags = FNativeGameplayTag::GetRegisteredNativeTags();
	for (const TCHAR* Tag : {TEXT("Quorvane.Pawn.Orbital"), TEXT("Quorvane.Pawn.Panoramic"), TEXT("Quorvane.Pawn.Walk"), TEXT("Quorvane.MapLinker.Exterior"),
			 TEXT("Quorvane.MapLinker.Interior"), TEXT("Quorvane.MapLinker.Neutral")})
	{
		SCOPED_TRACE(Tag);
		// The false makes an unknown tag come back invalid instead of raising an error, so the
		// failure is reported here under the tag's name.
		EXPECT_TRUE(FGameplayTag::RequestGameplayTag(FName(Tag), false).IsValid());
		// The array holds pointers and the search returns a pointer to the element, hence the
		// double pointer. It is null when no native tag has that name, which is asserted before it
		// is followed.
		const FNativeGameplayTag* const* Native = NativeTags.FindByPredicate(
			[Tag](const FNativeGameplayTag* Candidate) { return Candidate->GetTag().GetTagName() == FName(Tag); });
		ASSERT_NE(Native, nullptr);
		EXPECT_EQ((*Native)->GetModuleName(), FName(TEXT("QuorvanePro")));
		EXPECT_EQ((*Native)->GetPluginName(), FName(TEXT("QuorvanePro")));
		EXPECT_TRUE((*Native)->GetDevComment().IsEmpty());
	}
}
