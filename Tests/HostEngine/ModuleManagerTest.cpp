/*
 * Checks how plug-ins are found, ordered and described, and how their modules load, bring
 * subsystems and native tags, and unload. One fixture starts the engine with the staged plug-in
 * already on the search path, so its module loads during start-up; the plain fixture starts
 * without it, and its tests add paths, write descriptors or load modules themselves. Order and
 * failures are read from captured log lines, so a capture must exist before the step it observes.
 * Descriptors written to the project after start-up count only once the plug-in list is refreshed.
 */
#include "EngineFixture.h"
#include "GameplayTagsManager.h"
#include "Interfaces/IPluginManager.h"
#include "Logging/HostEngineLog.h"
#include "Modules/ModuleManager.h"
#include "NativeGameplayTags.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

namespace
{
	const FName TestModuleName(TEXT("HostEngineTestModule"));
	const FString TestPluginDir = FString(TEXT(HOSTENGINE_TEST_PLUGINS_DIR)) / TEXT("HostEngineTestPlugin");

	// Looks the class up by path at run time, so the test needs neither the module's header nor a
	// link to its library. The result is null while no such class is registered, which callers
	// must allow for.
	UClass* FindTestModuleSubsystemClass()
	{
		return FindObject<UClass>(nullptr, TEXT("/Script/HostEngineTestModule.TestModuleSubsystem"));
	}

	/** Index of the first captured message containing Text; INDEX_NONE if none. */
	int32 FindMessage(const FLogCapture& Log, const TCHAR* Text)
	{
		// The lines are fetched once, so the index returned refers to one fixed list. Indices from
		// separate calls stay comparable as long as the log only grows.
		const TArray<FCapturedLogLine> Lines = Log.GetLines();
		for (int32 Index = 0; Index < Lines.Num(); ++Index)
		{
			if (Lines[Index].Message.Contains(Text, ESearchCase::CaseSensitive))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	/** The engine started with the staged test plug-in, whose module loads at its Default phase. */
	class FStagedPluginTest : public FEngineFixture
	{
	protected:
		// The search path has to be in the parameters before the engine starts, or the module
		// would miss its loading phase.
		void ConfigureEngine(FHostEngineParams& InOutParams) override
		{
			InOutParams.PluginSearchDirs.Add(TEXT(HOSTENGINE_TEST_PLUGINS_DIR));
		}
		void PrepareProject() override
		{
			// The capture has to be live before the module starts, or its StartupModule and
			// Initialize lines would be lost.
			Log = MakeUnique<FLogCapture>();
			// A same-named plug-in of the project, without binaries: the staged one must win.
			WriteProjectFile(TEXT("Plugins/HostEngineTestPlugin/HostEngineTestPlugin.uplugin"),
				TEXT(R"({ "FileVersion": 3, "VersionName": "source", "Modules": [ { "Name": "HostEngineTestModule", "Type": "Runtime" } ] })"));
		}

		// Owned by the fixture so that it outlives start-up and can still be read in the test body
		// after Engine.Exit.
		TUniquePtr<FLogCapture> Log;
	};
}

TEST_F(FStagedPluginTest, PluginModuleStartsBeforeItsSubsystemAndShutsDownAfterIt)
{
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	UClass* SubsystemClass = FindTestModuleSubsystemClass();
	ASSERT_NE(SubsystemClass, nullptr);
	EXPECT_NE(GEngine->GetEngineSubsystemBase(SubsystemClass), nullptr);

	// Exit is called in the body so that the shutdown lines are in the log before they are
	// searched for.
	Engine.Exit();
	const int32 Startup = FindMessage(*Log, TEXT("HostEngineTestModule: StartupModule"));
	const int32 Initialize = FindMessage(*Log, TEXT("HostEngineTestModule: Initialize subsystem"));
	const int32 Deinitialize = FindMessage(*Log, TEXT("HostEngineTestModule: Deinitialize subsystem"));
	const int32 Shutdown = FindMessage(*Log, TEXT("HostEngineTestModule: ShutdownModule"));
	// This one check covers all four lines. A missing line gives INDEX_NONE, which is -1, so once
	// Startup is 0 or more the rising chain below fails at whichever later line is absent.
	ASSERT_NE(Startup, INDEX_NONE);
	EXPECT_LT(Startup, Initialize);
	EXPECT_LT(Initialize, Deinitialize);
	EXPECT_LT(Deinitialize, Shutdown);
	// The module manager can still be asked after Exit, and must have dropped the module by then.
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
}

TEST_F(FStagedPluginTest, PluginReportsItsFoldersAndDescriptor)
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("HostEngineTestPlugin"));
	ASSERT_TRUE(Plugin.IsValid());
	// Paths are compared with IsSamePath and not as text, since the same folder can be spelled in
	// different ways.
	EXPECT_TRUE(FPaths::IsSamePath(Plugin->GetBaseDir(), TestPluginDir));
	EXPECT_TRUE(FPaths::IsSamePath(Plugin->GetContentDir(), TestPluginDir / TEXT("Content")));
	EXPECT_EQ(Plugin->GetMountedAssetPath(), FString(TEXT("/HostEngineTestPlugin/")));
	EXPECT_EQ(Plugin->GetFriendlyName(), FString(TEXT("HostEngine Test Plugin")));
	// This tells which of the two same-named plug-ins won: the project's descriptor says "source",
	// the staged one 2.1.
	EXPECT_EQ(Plugin->GetDescriptor().VersionName, FString(TEXT("2.1")));
	ASSERT_EQ(Plugin->GetDescriptor().Modules.Num(), 1);
	EXPECT_EQ(Plugin->GetDescriptor().Modules[0].Name, TestModuleName);
	EXPECT_EQ(Plugin->GetDescriptor().Modules[0].Type, EHostType::Runtime);
	EXPECT_EQ(Plugin->GetDescriptor().Modules[0].LoadingPhase, ELoadingPhase::Default);
	EXPECT_TRUE(Plugin->IsEnabled());
	// The lookup from the module's name must lead back to the very same plug-in object, since
	// shared pointers compare by address.
	EXPECT_EQ(IPluginManager::Get().FindPluginFromModule(TestModuleName), Plugin);
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("NoSuchPlugin")).IsValid());
}

TEST_F(FStagedPluginTest, NativeTagOfTheModuleKeepsItsOrigin)
{
	// Passing false keeps a missing tag from being reported as an error here; it comes back
	// invalid and the ASSERT stops the test.
	const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(TEXT("HostEngineTest.Module.Loaded"), false);
	ASSERT_TRUE(Tag.IsValid());
	FString Comment;
	FName Source;
	bool bExplicit = false, bRestricted = false, bAllowChildren = false;
	ASSERT_TRUE(UGameplayTagsManager::Get().GetTagEditorData(Tag.GetTagName(), Comment, Source, bExplicit, bRestricted, bAllowChildren));
	EXPECT_EQ(Comment, FString(TEXT("Defined by the test module")));
	// Explicit means that the tag itself was registered, and not merely implied as the parent of a
	// longer one.
	EXPECT_TRUE(bExplicit);

	const TArray<const FNativeGameplayTag*> Natives = FNativeGameplayTag::GetRegisteredNativeTags();
	// The array holds pointers and FindByPredicate returns a pointer to the matching element,
	// hence the double pointer. It is null when nothing matches, so it must be checked before
	// (*Found) is used.
	const FNativeGameplayTag* const* Found = Natives.FindByPredicate([&Tag](const FNativeGameplayTag* Native) { return Native->GetTag() == Tag; });
	ASSERT_NE(Found, nullptr);
	EXPECT_EQ((*Found)->GetModuleName(), TestModuleName);
	EXPECT_EQ((*Found)->GetPluginName(), FName(TEXT("HostEngineTestPlugin")));
}

using FModuleManagerTest = FEngineFixture;

TEST_F(FModuleManagerTest, ModuleLoadedAfterInitBringsAndTakesItsSubsystem)
{
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModuleName));
	// The library may already be mapped from an earlier test: its subsystem still waits for the module.
	if (UClass* SubsystemClass = FindTestModuleSubsystemClass())
	{
		// A known class is not enough: the engine must not create the subsystem until the module
		// itself is loaded.
		EXPECT_EQ(GEngine->GetEngineSubsystemBase(SubsystemClass), nullptr);
	}
	// Without this path the module manager could not find the module, because this fixture does
	// not configure it at start-up.
	IPluginManager::Get().AddPluginSearchPath(TEXT(HOSTENGINE_TEST_PLUGINS_DIR));
	ASSERT_NE(FModuleManager::Get().LoadModule(TestModuleName), nullptr);
	UClass* SubsystemClass = FindTestModuleSubsystemClass();
	ASSERT_NE(SubsystemClass, nullptr);
	// Loading a module after start-up must create its subsystems at once, with no restart of the
	// engine.
	EXPECT_NE(GEngine->GetEngineSubsystemBase(SubsystemClass), nullptr);

	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TestModuleName));
	// SubsystemClass is used again after the unload, so the class object has to outlive its
	// module. What goes away is the subsystem instance.
	EXPECT_EQ(GEngine->GetEngineSubsystemBase(SubsystemClass), nullptr);
}

TEST_F(FModuleManagerTest, ModulesThatCannotLoadGiveNullAndALogLine)
{
	// The descriptor names a module for which the test writes no binary, so the module is known
	// but can't be loaded.
	ASSERT_TRUE(WriteProjectFile(TEXT("Plugins/Broken/Broken.uplugin"), TEXT(R"({ "FileVersion": 3, "Modules": [ { "Name": "BrokenModule", "Type": "Runtime" } ] })")));
	IPluginManager::Get().RefreshPluginsList();
	FLogCapture Log;

	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("NoSuchModule")), nullptr);
	// The two failures are told apart by their text. A module that no plug-in declares gets the
	// plain message, while a declared one without its library gets "because the file", which
	// points at the missing binary.
	EXPECT_TRUE(Log.ContainsMessage(TEXT("Unable to load module 'NoSuchModule'")));
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("BrokenModule")), nullptr);
	EXPECT_TRUE(Log.ContainsMessage(TEXT("Unable to load module 'BrokenModule' because the file")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("BrokenModule")));
}

TEST_F(FModuleManagerTest, RequestedModuleThatCannotLoadFailsInit)
{
	// The fixture has already started the engine, so it is shut down before Init runs again with
	// changed parameters.
	Engine.Exit();
	Params.Modules = {TEXT("NoSuchModule")};
	FLogCapture Log;
	EXPECT_FALSE(Engine.Init(Params));
	// ContainsLine matches the category and verbosity along with the text, so this also fixes the
	// failure as an error under LogInit.
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogInit: Error: Unable to load module 'NoSuchModule'.")));
	EXPECT_NE(GEngine, nullptr) << "the engine still runs, for Exit to undo";
}

TEST_F(FModuleManagerTest, EnabledPluginsLoadDependenciesFirstThenByName)
{
	// Each row is a plug-in name and its descriptor. Gamma drops out because its dependency
	// doesn't exist, and Delta because it is off by default and no other row asks for it.
	const TCHAR* const Descriptors[][2] = {
		{TEXT("Zeta"), TEXT(R"({ "FileVersion": 3 })")},
		{TEXT("Alpha"), TEXT(R"({ "FileVersion": 3, "Plugins": [ { "Name": "Zeta", "Enabled": true } ] })")},
		{TEXT("Beta"), TEXT(R"({ "FileVersion": 3 })")},
		{TEXT("Gamma"), TEXT(R"({ "FileVersion": 3, "Plugins": [ { "Name": "Missing", "Enabled": true } ] })")},
		{TEXT("Delta"), TEXT(R"({ "FileVersion": 3, "EnabledByDefault": false })")},
		{TEXT("Epsilon"), TEXT(R"({ "FileVersion": 3, "EnabledByDefault": false })")},
		{TEXT("Eta"), TEXT(R"({ "FileVersion": 3, "Plugins": [ { "Name": "Epsilon", "Enabled": true } ] })")},
	};
	for (const auto& Descriptor : Descriptors)
	{
		// The extra Group folder checks that the search goes deeper than the direct children of
		// Plugins.
		ASSERT_TRUE(WriteProjectFile(FString(TEXT("Plugins/Group/")) + Descriptor[0] + TEXT("/") + Descriptor[0] + TEXT(".uplugin"), Descriptor[1]));
	}
	IPluginManager::Get().RefreshPluginsList();

	TArray<FString> Names;
	for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetEnabledPlugins())
	{
		Names.Add(Plugin->GetName());
	}
	// Epsilon is off by default, but Eta needs it.
	const TArray<FString> Expected = {TEXT("Beta"), TEXT("Epsilon"), TEXT("Eta"), TEXT("Zeta"), TEXT("Alpha")};
	// The order is compared exactly. Alpha sorts first by name but must wait for Zeta, so it ends
	// up last; the others keep name order, with Epsilon already ahead of Eta, which needs it.
	EXPECT_EQ(Names, Expected);
	int32 ProjectPlugins = 0;
	for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetDiscoveredPlugins())
	{
		// Discovered plug-ins include those not enabled, and could include some from outside the
		// project, so the project's own are counted apart.
		ProjectPlugins += Plugin->GetLoadedFrom() == EPluginLoadedFrom::Project ? 1 : 0;
	}
	// Seven descriptors were written and five are enabled; Gamma and Delta are still discovered.
	EXPECT_EQ(ProjectPlugins, 7);
}

TEST(PluginDescriptor, ReadsTheDescriptorFormatAndRefusesMalformedOnes)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Text;
		bool bValid;
	};
	// FileVersion and Modules may both be left out, as the first two rows show between them. A
	// value that is present but of the wrong kind, or an unknown phase or type name, makes the
	// whole read fail instead of falling back to a default.
	const FCase Cases[] = {
		{"minimal", TEXT(R"({ "FileVersion": 3 })"), true},
		{"every phase name", TEXT(R"({ "Modules": [ { "Name": "A", "LoadingPhase": "PostEngineInit" }, { "Name": "B", "LoadingPhase": "EarliestPossible", "Type": "Editor" } ] })"), true},
		{"not JSON", TEXT("FileVersion = 3"), false},
		{"not an object", TEXT("[1, 2]"), false},
		{"module without name", TEXT(R"({ "Modules": [ { "Type": "Runtime" } ] })"), false},
		{"unknown phase", TEXT(R"({ "Modules": [ { "Name": "A", "LoadingPhase": "Whenever" } ] })"), false},
		{"unknown type", TEXT(R"({ "Modules": [ { "Name": "A", "Type": "Sometimes" } ] })"), false},
		{"modules not a list", TEXT(R"({ "Modules": { "Name": "A" } })"), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FPluginDescriptor Descriptor;
		FText Reason;
		EXPECT_EQ(Descriptor.Read(Case.Text, Reason), Case.bValid);
		// A reason must be given exactly when the read fails, so callers can show it without a
		// further check.
		EXPECT_EQ(Reason.IsEmpty(), Case.bValid);
	}

	FPluginDescriptor Descriptor;
	FText Reason;
	// Takes the second row by its index, so a case added above it would break the checks that
	// follow.
	ASSERT_TRUE(Descriptor.Read(Cases[1].Text, Reason));
	EXPECT_EQ(Descriptor.Modules[0].LoadingPhase, ELoadingPhase::PostEngineInit);
	EXPECT_EQ(Descriptor.Modules[1].LoadingPhase, ELoadingPhase::EarliestPossible);
	EXPECT_EQ(Descriptor.Modules[1].Type, EHostType::Editor);
}
