// The developer panel's list displayer searching the units of a unit group of 1,000, 10,000 and 50,000 homes, loaded
// through the SDK from the local service as a signed-in developer does: one keystroke (the search over the keycodes and
// names, the list laid out) against the anchor, a plain loop of the same case-insensitive substring tests.
#include "Blueprint/UserWidget.h"
#include "Components/ListView.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EditorPanels/ListDisplayerItemBase.h"
#include "EditorPanels/QrvEWListDisplayer.h"
#include "EditorPanels/QrvEditorPanelInterface.h"
#include "GeneratedProjectData.h"
#include "HAL/PlatformCredentialStore.h"
#include "HAL/PlatformTime.h"
#include "HostEngineLoop.h"
#include "HostEngineSlate.h"
#include "HttpModule.h"
#include "Logging/HostEngineLog.h"
#include "Misc/HostEnginePaths.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "RatioReporter.h"
#include "Widgets/QrvEditableText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
	// Times a typed search in the list displayer at three project sizes. main writes one
	// single-group project per size, starts the local service and the engine, signs the developer
	// in, and has LoadDisplayer fill one displayer per size in GDisplayers. Both benchmarks read
	// that map, so all sizes must be loaded before measuring starts, and the map is emptied before
	// the engine exits. Waits on requests go through TickUntil, which drives the engine and HTTP
	// from this thread.
	const int Sizes[] = {1000, 10000, 50000};
	// The one size printed with a target ratio, 3.0; the others pass 0.0.
	constexpr int TargetSize = 10000;
	const TCHAR* const DisplayerClass = TEXT("/QuorvanePro/EditorHelpers/DeveloperPanel/WBP_ListDisplayer.WBP_ListDisplayer_C");
	const FVector2D DisplayerSize(640.0, 420.0);
	/** Two searches typed in turn, each keeping about a tenth of the homes. */
	const TCHAR* const Searches[] = {TEXT("u01"), TEXT("u012")};
	const char* const DeveloperEmail = "developer@bench.example";
	const char* const DeveloperPassword = "bench-developer-password";

	// Set once Init has succeeded. TickUntil uses it unchecked, so nothing may wait before then.
	FHostEngineLoop* GEngineLoop = nullptr;

	struct FDisplayerSize
	{
		// Kept alive by AddToRoot in LoadDisplayer until main calls RemoveFromRoot.
		UQrvEWListDisplayer* Displayer = nullptr;
		TSharedPtr<SWidget> Widget;
		/** The units' keycodes and names, as the items hold them. */
		TArray<TPair<FString, FString>> Units;
	};
	// Keyed by the number of homes. The benchmarks look sizes up with operator[], which would
	// insert an empty entry, with a null Displayer, for a size never loaded.
	std::map<int, FDisplayerSize> GDisplayers;

	// Tests Condition before each step, so one that already holds returns without a tick. Seconds
	// is real time, not the simulated time passed to Tick; false means the deadline passed.
	bool TickUntil(TFunction<bool()> Condition, double Seconds = 300.0)
	{
		const double Deadline = FPlatformTime::Seconds() + Seconds;
		while (!Condition())
		{
			if (FPlatformTime::Seconds() > Deadline)
			{
				return false;
			}
			GEngineLoop->Tick(1.f / 60.f);
			FHttpModule::Get().GetHttpManager().WaitForResults(0.01f);
		}
		return true;
	}

	// Asks for both an idle HTTP manager and a project manager that is not on a request, as either
	// alone could end a wait early. A missing developer or manager counts as nothing pending.
	bool Settled(const UQuorvaneDeveloperUser* Developer)
	{
		const UQuorvaneProjectRequestManager* Manager = Developer ? Developer->GetProjectRequestManager() : nullptr;
		return FHttpModule::Get().GetHttpManager().GetNumRequestsInProgress() == 0 && (!Manager || Manager->GetStateProcess() != EProjectManagerState::EPMS_OnRequest);
	}

	void Type(UQrvEWListDisplayer& Displayer, const TCHAR* Text)
	{
		// The text is set before the event, so a handler that reads the box finds what the event
		// carries.
		Displayer.SearchText->SetText(FText::FromString(Text));
		Displayer.SearchText->OnTextChanged.Broadcast(FText::FromString(Text));
	}

	/** The developer selects the project of Units homes; its unit group's units fill a new displayer. */
	bool LoadDisplayer(UQuorvaneDeveloperUser& Developer, const FProject& Project, int Units)
	{
		// The requests this sets off must finish before the displayer is activated, because the
		// unit group is read from its list right after.
		Developer.SetSelectedProject(Project, true);
		if (!TickUntil([&Developer]() { return Settled(&Developer); }))
		{
			return false;
		}
		UClass* Class = LoadClass<UUserWidget>(nullptr, DisplayerClass);
		UQrvEWListDisplayer* Displayer = Class ? CreateWidget<UQrvEWListDisplayer>(GEditor->GetEditorWorld(), Class) : nullptr;
		if (Displayer == nullptr)
		{
			return false;
		}
		// GDisplayers is a plain std::map that the garbage collector does not scan, so the root
		// reference is what keeps the widget.
		Displayer->AddToRoot();
		Displayer->Initialize();
		// Stored before the steps that can still fail, so main can unroot the displayer after an
		// early return.
		FDisplayerSize& Size = GDisplayers[Units];
		Size.Displayer = Displayer;
		Size.Widget = Displayer->TakeWidget();
		IQrvEditorPanelInterface::Execute_ActivateDataPanel(Displayer);
		// Each generated project has one unit group, so index 0 is the group to open.
		UObject* UnitGroup = Displayer->ItemList->GetItemAt(0);
		if (UnitGroup == nullptr)
		{
			return false;
		}
		Displayer->ItemList->ClickItem(UnitGroup);
		if (!TickUntil([&Developer]() { return Settled(&Developer); }))
		{
			return false;
		}
		// Comes after the wait, when the units asked for by the click have arrived.
		Displayer->DisplayUnitsFromUnitGroupTarget();
		for (const UListDisplayerItemBase* Item : Displayer->GetCurrentElements())
		{
			// Copied from the displayer's own items, so the plain loop searches the same text.
			Size.Units.Add(TPair<FString, FString>(Item->Keycode, Item->DisplayName));
		}
		// Lays the widget out once beforehand, so the first timed iteration doesn't pay for it.
		HostEngine::LayoutWidgetTree(Size.Widget.ToSharedRef(), DisplayerSize);
		// A partly loaded list would time a smaller search, so it counts as a failure.
		return Size.Units.Num() == Units;
	}

	void DisplayerSearch(benchmark::State& State, int Units)
	{
		FDisplayerSize& Size = GDisplayers[Units];
		int Turn = 0;
		for (auto _ : State)
		{
			// Alternates between the two searches, so each iteration brings a text different from
			// the one before.
			Type(*Size.Displayer, Searches[Turn++ % 2]);
			HostEngine::LayoutWidgetTree(Size.Widget.ToSharedRef(), DisplayerSize);
		}
		// The count left by the last search, so it depends on which of the two came last.
		State.counters["shown"] = static_cast<double>(Size.Displayer->ItemList->GetNumItems());
	}

	void PlainSearch(benchmark::State& State, int Units)
	{
		const FDisplayerSize& Size = GDisplayers[Units];
		int Turn = 0;
		for (auto _ : State)
		{
			const FString Search(Searches[Turn++ % 2]);
			int32 Found = 0;
			for (const TPair<FString, FString>& Unit : Size.Units)
			{
				// The name is tested only when the keycode doesn't match. The test is for a
				// contiguous run: u012 finds ug00-u0120 but not ug00-u0012.
				Found += Unit.Key.Contains(Search, ESearchCase::IgnoreCase) || Unit.Value.Contains(Search, ESearchCase::IgnoreCase) ? 1 : 0;
			}
			benchmark::DoNotOptimize(Found);
		}
	}

	// The keycodes must equal "prj-" plus the Shape.Name set in main, as in prj-bench-1000, for
	// the developer to be given those projects.
	std::string Users()
	{
		std::string Projects;
		for (const int Units : Sizes)
		{
			Projects += std::string(Projects.empty() ? "" : ",") + "\"prj-bench-" + std::to_string(Units) + "\"";
		}
		return std::string("[{\"email\":\"") + DeveloperEmail + "\",\"password\":\"" + DeveloperPassword + "\",\"developer\":true,\"projects\":[" + Projects +
			"],\"profile\":{\"name\":\"Bench\",\"surname\":\"Developer\",\"displayname\":\"Bench Developer\",\"public_id\":\"usr-bench\"}}]";
	}
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	std::vector<QvBench::FGeneratedProject> Shapes;
	for (const int Units : Sizes)
	{
		QvBench::FGeneratedProject Shape;
		Shape.UnitGroups = 1;
		Shape.UnitsPerGroup = Units;
		Shape.ApiKey = "bench-api-key-" + std::to_string(Units);
		Shape.Name = "bench-" + std::to_string(Units);
		Shapes.push_back(Shape);
	}
	// The process id keeps simultaneous runs in separate folders.
	const std::filesystem::path DataDir = std::filesystem::temp_directory_path() / ("qv-displayer-bench-" + std::to_string(getpid()));
	if (!QvBench::WriteGeneratedProjects(DataDir, Shapes, Users()))
	{
		std::fprintf(stderr, "cannot write the generated projects under %s\n", DataDir.c_str());
		return 1;
	}
	QuorvaneLocal::ServiceOptions Options;
	Options.DataDir = DataDir.string();
	Options.Log = [](const std::string&) {};
	QuorvaneLocal::LocalService Service(Options);
	std::string Error;
	// Stays 1 until the ratios are printed, so failures inside the branches below still reach the
	// cleanup and return an error.
	int ExitCode = 1;
	if (!Service.Start(&Error))
	{
		std::fprintf(stderr, "local service: %s\n", Error.c_str());
	}
	else
	{
		// Keeps the sign-in out of the platform's credential store; set before the engine starts
		// and reset after it exits.
		FPlatformCredentialStore::SetBackend(MakeShared<FInMemoryCredentialStore>());
		// Declared before Engine, so the folder is removed after the engine object is destroyed.
		HostEngine::FScopedTempProjectDir Project;
		FHostEngineLoop Engine;
		FHostEngineParams Params;
		Params.ProjectDir = Project.GetDir();
		Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
		Params.Modules = {TEXT("QuorvaneSDK"), TEXT("QuorvanePro"), TEXT("QuorvaneProUI"), TEXT("QuorvaneProEditor")};
		Params.bIsEditor = true;
		Params.bCreateGameWorld = false;
		if (Engine.Init(Params))
		{
			GEngineLoop = &Engine;
			HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Error);
			// Both addresses must be set before the login, which is the first request made here.
			UQuorvaneSDKSettings::ApiRootURL = Service.ApiRoot().c_str();
			UQuorvaneSDKSettings::CdnURL = Service.CdnRoot().c_str();
			UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
			UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
			bool bReady = Developer != nullptr;
			if (bReady)
			{
				Developer->RequestUserLogin(FQuorvaneUserInformation(false, DeveloperEmail, DeveloperPassword));
				bReady = TickUntil([Developer]() { return Developer->HasValidToken() && Settled(Developer); });
				if (bReady)
				{
					Developer->RequestEditorUserProjects();
					bReady = TickUntil([Developer]() { return Developer->GetEditorUserProjects().Num() == UE_ARRAY_COUNT(Sizes); });
				}
			}
			for (int Index = 0; bReady && Index < static_cast<int>(UE_ARRAY_COUNT(Sizes)); ++Index)
			{
				// Selected points into this local copy, which has to live through the
				// LoadDisplayer call.
				const TArray<FProject> Projects = Developer->GetEditorUserProjects();
				const FProject* Selected = Projects.FindByPredicate([Index](const FProject& Each) { return Each.keycode == FString::Printf(TEXT("prj-bench-%d"), Sizes[Index]); });
				bReady = Selected && LoadDisplayer(*Developer, *Selected, Sizes[Index]);
				if (!bReady)
				{
					std::fprintf(stderr, "the units of the project of %d homes did not reach the list displayer\n", Sizes[Index]);
				}
			}
			if (bReady)
			{
				FRatioReporter Reporter;
				std::vector<std::pair<std::string, FMeasuredRatio>> Ratios;
				for (const int Units : Sizes)
				{
					const std::string Name = std::to_string(Units);
					benchmark::RegisterBenchmark(("DisplayerSearch/" + Name).c_str(), &DisplayerSearch, Units)->Unit(benchmark::kMicrosecond)->UseRealTime();
					benchmark::RegisterBenchmark(("PlainSearch/" + Name).c_str(), &PlainSearch, Units)->Unit(benchmark::kMicrosecond)->UseRealTime();
				}
				for (const int Units : Sizes)
				{
					const std::string Name = std::to_string(Units);
					// Held back and printed together below, after the benchmarks' own output. The
					// order follows Sizes, which lets one index serve both.
					Ratios.emplace_back("List displayer search over " + Name + " units, laid out / plain substring loop", Reporter.MeasureRatio("DisplayerSearch/" + Name, "PlainSearch/" + Name));
				}
				std::printf("\n");
				for (size_t Index = 0; Index < Ratios.size(); ++Index)
				{
					FRatioReporter::PrintRatio(Ratios[Index].second, Ratios[Index].first, Sizes[Index] == TargetSize ? 3.0 : 0.0);
				}
				ExitCode = 0;
			}
			else
			{
				std::fprintf(stderr, "the developer could not sign in and list the projects\n");
			}
			for (const auto& [Units, Size] : GDisplayers)
			{
				if (Size.Displayer)
				{
					Size.Displayer->RemoveFromRoot();
				}
			}
			// Drops the shared widgets while the engine is still running, ahead of Exit.
			GDisplayers.clear();
			Engine.Exit();
		}
		FPlatformCredentialStore::SetBackend(nullptr);
		Service.Stop();
	}
	std::error_code Ignored;
	// The error_code overload doesn't throw, so a failed removal can't change the result. The
	// service is stopped by now and no longer needs the folder.
	std::filesystem::remove_all(DataDir, Ignored);
	benchmark::Shutdown();
	return ExitCode;
}
