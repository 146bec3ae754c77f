// The headless editor's start-up and exit: its engine and world, the order of its start-up events, its modules.
#include "Editor.h"
#include "EditorFixture.h"
#include "HostEngineLoop.h"
#include "Misc/DelayedAutoRegister.h"
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"

#include <gtest/gtest.h>

namespace
{
	// One list for the whole process, which lets the callbacks below reach it without capturing
	// the fixture.
	TArray<FString>& GetStartupEvents()
	{
		static TArray<FString> Events;
		return Events;
	}

	/** Listens to every start-up event before the engine starts, so that the test sees their order. */
	class FEditorStartupOrderTest : public FEditorFixture
	{
	protected:
		void PrepareProject() override
		{
			// The list outlives each test, so events from an earlier engine start have to be
			// cleared before this one.
			GetStartupEvents().Empty();
			UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateLambda([] { GetStartupEvents().Add(TEXT("menus")); }));
			MapLoadHandle = FEditorDelegates::OnMapLoad.AddLambda([](const FString& Map, FCanLoadMap&) { GetStartupEvents().Add(TEXT("map ") + Map); });
			InitializedHandle = FEditorDelegates::OnEditorInitialized.AddLambda([](double) { GetStartupEvents().Add(TEXT("initialized")); });
			// Constructing the helper is what registers the callback, so the temporary need not be
			// kept.
			FDelayedAutoRegisterHelper(EDelayedRegisterRunPhase::EndOfEngineInit, [] { GetStartupEvents().Add(TEXT("delayed")); });
		}

		FDelegateHandle MapLoadHandle;
		FDelegateHandle InitializedHandle;
	};
}

TEST_F(FEditorStartupOrderTest, DelayedRegistrationsMenusMapLoadThenInitialised)
{
	// The project names no map here, yet a map load is still announced, under the name Untitled,
	// before the editor reports that it is initialized.
	EXPECT_EQ(GetStartupEvents(), (TArray<FString>{TEXT("delayed"), TEXT("menus"), TEXT("map Untitled"), TEXT("initialized")}));
	ASSERT_NE(GEditor, nullptr);
	// Both globals must point to the same object, so code that knows GEngine alone still works
	// with the editor's engine.
	EXPECT_EQ(GEngine, GEditor);
	EXPECT_EQ(GEditor->GetEditorWorldContext().WorldType, EWorldType::Editor);
	EXPECT_NE(GEditor->GetEditorWorld(), nullptr);

	// Late comers run at once: the menus have started, the end of engine init has passed.
	GetStartupEvents().Empty();
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateLambda([] { GetStartupEvents().Add(TEXT("late menus")); }));
	FDelayedAutoRegisterHelper(EDelayedRegisterRunPhase::EndOfEngineInit, [] { GetStartupEvents().Add(TEXT("late delayed")); });
	EXPECT_EQ(GetStartupEvents(), (TArray<FString>{TEXT("late menus"), TEXT("late delayed")}));
}

TEST_F(FEditorStartupOrderTest, AListenerCanVetoAMapLoad)
{
	// Listeners share one answer object passed by reference, so a single SetFalse is enough to
	// refuse the load.
	const FDelegateHandle Veto = FEditorDelegates::OnMapLoad.AddLambda([](const FString&, FCanLoadMap& CanLoad) { CanLoad.SetFalse(); });
	EXPECT_FALSE(GEditor->NotifyMapLoad(TEXT("/Game/Maps/Other")));
	// The delegate is global, so a veto left behind would also block the next call and any later
	// test.
	FEditorDelegates::OnMapLoad.Remove(Veto);
	EXPECT_TRUE(GEditor->NotifyMapLoad(TEXT("/Game/Maps/Other")));
}

using FEditorModulesTest = FEditorFixture;

TEST_F(FEditorModulesTest, TheEditorModulesLoadWithTheEditorAndGoAtExit)
{
	for (const TCHAR* Module : {TEXT("UnrealEd"), TEXT("ToolMenus"), TEXT("PropertyEditor"), TEXT("AssetTools"), TEXT("Settings"), TEXT("PlacementMode"),
			 TEXT("AssetRegistry"), TEXT("Blutility")})
	{
		SCOPED_TRACE(Module);
		EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(Module));
	}
	ASSERT_NE(UToolMenus::Get(), nullptr);
	// Exits inside the test so that the globals and the module list can be checked afterwards.
	// Module lookups must still work at that point.
	Engine.Exit();
	EXPECT_EQ(GEditor, nullptr);
	EXPECT_EQ(UToolMenus::Get(), nullptr);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("UnrealEd")));
}

TEST(EditorEngine, AGameStartsWithoutTheEditor)
{
	// Declared before the loop, so the project folder is destroyed after it.
	HostEngine::FScopedTempProjectDir Project;
	FHostEngineParams Params;
	Params.ProjectDir = Project.GetDir();
	FHostEngineLoop Loop;
	// Uses a plain engine loop instead of the editor fixture, because the fixture would start the
	// editor whose absence is checked here.
	ASSERT_TRUE(Loop.Init(Params));
	EXPECT_EQ(GEditor, nullptr);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("UnrealEd")));
	EXPECT_EQ(UToolMenus::Get(), nullptr);
	Loop.Exit();
}
