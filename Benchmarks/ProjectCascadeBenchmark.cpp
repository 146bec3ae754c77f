// A whole project loaded through the project request manager (project, unit groups, companies, units, configurator
// lists and configurators; unit groups of 500 homes) from the local service, against the anchor: the same requests
// through one raw libcurl multi handle with as many in flight (each sent once the reply it depends on has arrived, at
// most as many connections to the service as the HTTP module opens), each reply parsed with RapidJSON. At 1,000,
// 10,000 and 50,000 units, with the loaded tree's memory against the total size of the replies: the resident peak
// of a load, and the heap still in use after collection with a second load in place of the first. Then the configurator
// refresh of every unit group (one configurator each) on the loaded project, per configurator at 10,000 and 50,000 units
// against 1,000.
#include "GeneratedProjectData.h"
#include "HAL/PlatformTime.h"
#include "HostEngineLoop.h"
#include "HttpModule.h"
#include "Misc/HostEnginePaths.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "RatioReporter.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <rapidjson/document.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
	constexpr int UnitsPerGroup = 500;
	const int UnitCounts[] = {1000, 10000, 50000};
	/** The size the targets are stated at. */
	constexpr int TargetUnits = 10000;
	/** A load that takes longer has stalled (a failed request never completes it). */
	constexpr double LoadTimeoutSeconds = 300.0;

	std::string GApiRoot;
	FHostEngineLoop* GEngineLoop = nullptr;

	struct FCall
	{
		std::string Route;
		std::string Body;
		/** Indices of the calls sent once this one's reply has arrived. */
		std::vector<size_t> Next;
	};

	struct FProjectSize
	{
		QvBench::FGeneratedProject Shape;
		std::string SessionToken;
		/** Every request of one full cascade, as the wrappers build them; the first is the root. */
		std::vector<FCall> Calls;
		size_t ReplyBytes = 0;
		int32 UnitsLoaded = 0;
		double PeakRatio = -1.0;
		double HeapRatio = -1.0;
	};
	std::vector<FProjectSize> GSizes;

	size_t Append(char* Data, size_t Size, size_t Count, void* Out)
	{
		static_cast<std::string*>(Out)->append(Data, Size * Count);
		return Size * Count;
	}

	std::string BodyOf(const UQuorvaneRequestBuilder* Builder)
	{
		return Builder->GetRequestObject()->EncodeJson().ToStdString();
	}

	void BuildCascadeCalls(FProjectSize& Size)
	{
		std::vector<FCall>& Calls = Size.Calls;
		Calls.push_back({"/project", "{}", {}});
		for (int Group = 0; Group < Size.Shape.UnitGroups; ++Group)
		{
			char Keycode[32];
			std::snprintf(Keycode, sizeof(Keycode), "ug-bench-%02d", Group);
			const size_t First = Calls.size();
			// The unit group and its company follow the project; units and configurator list follow the unit group; the
			// configurator follows its list.
			Calls[0].Next.insert(Calls[0].Next.end(), {First, First + 1});
			Calls.push_back({"/unitgroup/", BodyOf(UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(Keycode, {})), {First + 2, First + 3}});
			Calls.push_back({"/company/", BodyOf(UQuorvaneRequestCompany::CompanyFromUnitGroup(Keycode)), {}});
			Calls.push_back({"/unit/", BodyOf(UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(Keycode, nullptr, {})), {}});
			Calls.push_back({"/configurator/ug", BodyOf(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(Keycode, true)), {First + 4}});
			Calls.push_back({"/configurator/u", BodyOf(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(QvBench::UnitKeycode(Group, 0).c_str(), (std::string("cfg-") + Keycode).c_str())), {}});
		}
	}

	curl_slist* MakeHeaders(const FProjectSize& Size, bool bWithToken)
	{
		curl_slist* Headers = curl_slist_append(nullptr, "Content-Type: application/json");
		Headers = curl_slist_append(Headers, ("Apikey: " + Size.Shape.ApiKey).c_str());
		if (bWithToken)
		{
			Headers = curl_slist_append(Headers, ("Authorization: Bearer " + Size.SessionToken).c_str());
		}
		return Headers;
	}

	/** One transfer of the anchor: its call, its handle and the reply as it arrives. */
	struct FTransfer
	{
		size_t Call = 0;
		CURL* Easy = nullptr;
		std::string Reply;
	};

	/**
	 * Sends the cascade through Multi, each call once the reply it depends on has arrived, and parses every reply.
	 * The total size of the replies, 0 when one failed.
	 */
	size_t FetchAndParseAll(CURLM* Multi, curl_slist* Headers, const FProjectSize& Size)
	{
		std::vector<std::unique_ptr<FTransfer>> Transfers;
		const auto Start = [&](size_t Call)
		{
			auto Transfer = std::make_unique<FTransfer>();
			Transfer->Call = Call;
			Transfer->Easy = curl_easy_init();
			const std::string URL = GApiRoot + Size.Calls[Call].Route;
			curl_easy_setopt(Transfer->Easy, CURLOPT_URL, URL.c_str());
			curl_easy_setopt(Transfer->Easy, CURLOPT_HTTPHEADER, Headers);
			curl_easy_setopt(Transfer->Easy, CURLOPT_POSTFIELDS, Size.Calls[Call].Body.c_str());
			curl_easy_setopt(Transfer->Easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(Size.Calls[Call].Body.size()));
			curl_easy_setopt(Transfer->Easy, CURLOPT_WRITEFUNCTION, &Append);
			curl_easy_setopt(Transfer->Easy, CURLOPT_WRITEDATA, &Transfer->Reply);
			curl_easy_setopt(Transfer->Easy, CURLOPT_PRIVATE, Transfer.get());
			curl_easy_setopt(Transfer->Easy, CURLOPT_NOSIGNAL, 1L);
			curl_multi_add_handle(Multi, Transfer->Easy);
			Transfers.push_back(std::move(Transfer));
		};
		Start(0);
		size_t Bytes = 0;
		size_t Done = 0;
		bool bFailed = false;
		while (Done < Transfers.size() && !bFailed)
		{
			int Running = 0;
			curl_multi_perform(Multi, &Running);
			int Left = 0;
			while (CURLMsg* Message = curl_multi_info_read(Multi, &Left))
			{
				if (Message->msg != CURLMSG_DONE)
				{
					continue;
				}
				FTransfer* Transfer = nullptr;
				curl_easy_getinfo(Message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&Transfer));
				long Code = 0;
				curl_easy_getinfo(Message->easy_handle, CURLINFO_RESPONSE_CODE, &Code);
				rapidjson::Document Document;
				Document.Parse(Transfer->Reply.data(), Transfer->Reply.size());
				if (Message->data.result != CURLE_OK || Code != 200 || Document.HasParseError() || !Document.IsObject())
				{
					bFailed = true;
				}
				Bytes += Transfer->Reply.size();
				std::string().swap(Transfer->Reply);
				curl_multi_remove_handle(Multi, Transfer->Easy);
				curl_easy_cleanup(Transfer->Easy);
				Transfer->Easy = nullptr;
				++Done;
				for (const size_t Next : Size.Calls[Transfer->Call].Next)
				{
					Start(Next);
				}
			}
			if (Done < Transfers.size())
			{
				curl_multi_poll(Multi, nullptr, 0, 100, nullptr);
			}
		}
		for (const std::unique_ptr<FTransfer>& Transfer : Transfers)
		{
			if (Transfer->Easy)
			{
				curl_multi_remove_handle(Multi, Transfer->Easy);
				curl_easy_cleanup(Transfer->Easy);
			}
		}
		return bFailed ? 0 : Bytes;
	}

	CURLM* MakeMulti()
	{
		CURLM* Multi = curl_multi_init();
		curl_multi_setopt(Multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(FHttpModule::Get().GetHttpMaxConnectionsPerServer()));
		return Multi;
	}

	void UseProject(const FProjectSize& Size)
	{
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Size.Shape.ApiKey.c_str();
		UQuorvaneSDKEngineSubsystem::Get()->SaveSessionToken(Size.SessionToken.c_str(), true);
	}

	/** Requests the whole project on a new rooted manager and ticks until it is ready; null when it stalled. */
	UQuorvaneProjectRequestManager* LoadProject()
	{
		UQuorvaneProjectRequestManager* Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
		Manager->AddToRoot();
		Manager->CreateProjectFromSettings();
		Manager->RequestAllProjectInformation();
		const double Deadline = FPlatformTime::Seconds() + LoadTimeoutSeconds;
		while (Manager->GetStateProcess() != EProjectManagerState::EPMS_Ready)
		{
			if (FPlatformTime::Seconds() > Deadline)
			{
				Manager->RemoveFromRoot();
				return nullptr;
			}
			GEngineLoop->Tick(0.f);
			// Idles until a reply is in, as the engine loop does between frames, rather than spinning: a spinning game
			// thread takes the core the HTTP worker needs on a busy machine.
			FHttpModule::Get().GetHttpManager().WaitForResults(0.01f);
		}
		return Manager;
	}

	int32 CountUnits(UQuorvaneProjectRequestManager* Manager)
	{
		int32 Units = 0;
		for (const UUnitGroupWrapper* UnitGroup : Manager->GetProjectWrapper()->GetUnitGroupWrapperCollection())
		{
			Units += UnitGroup->GetUnitListData().Num();
		}
		return Units;
	}

	void ReleaseProject(UQuorvaneProjectRequestManager* Manager)
	{
		if (Manager)
		{
			Manager->RemoveFromRoot();
		}
		CollectGarbage();
	}

	void ProjectCascade(benchmark::State& State, size_t SizeIndex)
	{
		const FProjectSize& Size = GSizes[SizeIndex];
		UseProject(Size);
		for (auto _ : State)
		{
			UQuorvaneProjectRequestManager* Manager = LoadProject();
			State.PauseTiming();
			const bool bComplete = Manager && CountUnits(Manager) == Size.Shape.UnitGroups * Size.Shape.UnitsPerGroup;
			ReleaseProject(Manager);
			State.ResumeTiming();
			if (!bComplete)
			{
				State.SkipWithError("the loaded tree is incomplete");
				break;
			}
		}
	}

	/** Each size's project, loaded once and kept for its configurator refreshes. */
	std::map<size_t, UQuorvaneProjectRequestManager*> GLoaded;

	/** Every unit group's configurator refreshed (the list, then each configurator's rooms) until the replies are in. */
	void ConfiguratorRefresh(benchmark::State& State, size_t SizeIndex)
	{
		const FProjectSize& Size = GSizes[SizeIndex];
		UseProject(Size);
		UQuorvaneProjectRequestManager*& Manager = GLoaded[SizeIndex];
		if (Manager == nullptr)
		{
			Manager = LoadProject();
		}
		if (Manager == nullptr)
		{
			State.SkipWithError("the project did not load");
			return;
		}
		const TArray<UUnitGroupWrapper*> UnitGroups = Manager->GetProjectWrapper()->GetUnitGroupWrapperCollection();
		for (auto _ : State)
		{
			for (UUnitGroupWrapper* UnitGroup : UnitGroups)
			{
				UnitGroup->UpdateConfigurator();
			}
			const double Deadline = FPlatformTime::Seconds() + LoadTimeoutSeconds;
			while (Manager->GetStateProcess() != EProjectManagerState::EPMS_Ready || FHttpModule::Get().GetHttpManager().GetNumRequestsInProgress() > 0)
			{
				if (FPlatformTime::Seconds() > Deadline)
				{
					break;
				}
				GEngineLoop->Tick(0.f);
				FHttpModule::Get().GetHttpManager().WaitForResults(0.01f);
			}
			State.PauseTiming();
			int32 Stored = 0;
			for (const UUnitGroupWrapper* UnitGroup : UnitGroups)
			{
				Stored += UnitGroup->GetConfiguratorWrapper() ? UnitGroup->GetConfiguratorWrapper()->GetConfigtorUnitCollection().Num() : 0;
			}
			State.ResumeTiming();
			if (Stored != Size.Shape.UnitGroups)
			{
				State.SkipWithError("a configurator was not refreshed");
				break;
			}
		}
		State.counters["configurators"] = static_cast<double>(Size.Shape.UnitGroups);
	}

	void RawCurlMultiRapidJson(benchmark::State& State, size_t SizeIndex)
	{
		const FProjectSize& Size = GSizes[SizeIndex];
		CURLM* Multi = MakeMulti();
		curl_slist* Headers = MakeHeaders(Size, true);
		for (auto _ : State)
		{
			if (FetchAndParseAll(Multi, Headers, Size) == 0)
			{
				State.SkipWithError("a reply failed");
				break;
			}
		}
		curl_slist_free_all(Headers);
		curl_multi_cleanup(Multi);
	}

	/** A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unreadable. */
	long StatusKb(const char* Field)
	{
		std::ifstream Status("/proc/self/status");
		std::string Line;
		const std::string Prefix = std::string(Field) + ":";
		while (std::getline(Status, Line))
		{
			if (Line.rfind(Prefix, 0) == 0)
			{
				return std::strtol(Line.c_str() + Prefix.size(), nullptr, 10);
			}
		}
		return -1;
	}

	/** Bytes the allocator has handed out and not had back (the game thread allocates the tree). */
	double HeapInUse()
	{
		const struct mallinfo2 Info = mallinfo2();
		return static_cast<double>(Info.uordblks) + static_cast<double>(Info.hblkhd);
	}

	/**
	 * The resident peak of a load above what was resident before it, then the heap still in use after a second load
	 * has replaced the first and everything else has been collected, both against the reply bytes.
	 */
	void MeasureMemory(FProjectSize& Size)
	{
		UseProject(Size);
		CollectGarbage();
		malloc_trim(0);
		const long BeforeKb = StatusKb("VmRSS");
		const double BeforeHeap = HeapInUse();
		std::ofstream("/proc/self/clear_refs") << "5";
		UQuorvaneProjectRequestManager* First = LoadProject();
		const long PeakKb = StatusKb("VmHWM");
		Size.UnitsLoaded = First ? CountUnits(First) : 0;
		ReleaseProject(First);

		UQuorvaneProjectRequestManager* Second = LoadProject();
		CollectGarbage();
		malloc_trim(0);
		const double AfterHeap = HeapInUse();
		if (!Second || CountUnits(Second) != Size.UnitsLoaded)
		{
			Size.UnitsLoaded = 0;
		}
		ReleaseProject(Second);
		if (Size.ReplyBytes > 0 && BeforeKb > 0 && PeakKb > 0 && Size.UnitsLoaded > 0)
		{
			Size.PeakRatio = static_cast<double>(PeakKb - BeforeKb) * 1024.0 / static_cast<double>(Size.ReplyBytes);
			Size.HeapRatio = (AfterHeap - BeforeHeap) / static_cast<double>(Size.ReplyBytes);
		}
	}

	void PrintMemory(const char* Label, double Ratio, double Target, bool bWithTarget)
	{
		if (Ratio < 0.0)
		{
			std::printf("  %s: not measured\n", Label);
		}
		else if (bWithTarget)
		{
			std::printf("  %s: %.2f (target at most %.1f: %s)\n", Label, Ratio, Target, Ratio <= Target ? "met" : "MISSED");
		}
		else
		{
			std::printf("  %s: %.2f\n", Label, Ratio);
		}
	}

	/** The service in a child process, so that its memory stays out of the measurements. Returns its port, or 0. */
	int StartServiceProcess(const std::filesystem::path& DataDir, pid_t& OutChild)
	{
		int Pipe[2];
		if (pipe(Pipe) != 0)
		{
			return 0;
		}
		OutChild = fork();
		if (OutChild == 0)
		{
			prctl(PR_SET_PDEATHSIG, SIGTERM);
			close(Pipe[0]);
			QuorvaneLocal::ServiceOptions Options;
			Options.DataDir = DataDir.string();
			Options.Log = [](const std::string&) {};
			QuorvaneLocal::LocalService Service(Options);
			std::string Error;
			int Port = Service.Start(&Error) ? Service.Port() : 0;
			if (Port == 0)
			{
				std::fprintf(stderr, "local service: %s\n", Error.c_str());
			}
			[[maybe_unused]] const ssize_t Written = write(Pipe[1], &Port, sizeof(Port));
			close(Pipe[1]);
			while (Port != 0)
			{
				pause();
			}
			_exit(1);
		}
		close(Pipe[1]);
		int Port = 0;
		if (OutChild < 0 || read(Pipe[0], &Port, sizeof(Port)) != static_cast<ssize_t>(sizeof(Port)))
		{
			Port = 0;
		}
		close(Pipe[0]);
		return Port;
	}

	std::string OpenGuestSession(const FProjectSize& Size)
	{
		CURL* Easy = curl_easy_init();
		curl_slist* Headers = MakeHeaders(Size, false);
		std::string Reply;
		const std::string URL = GApiRoot + "/guest";
		curl_easy_setopt(Easy, CURLOPT_URL, URL.c_str());
		curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, "{}");
		curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &Append);
		curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Reply);
		curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
		const CURLcode Result = curl_easy_perform(Easy);
		curl_slist_free_all(Headers);
		curl_easy_cleanup(Easy);
		if (Result != CURLE_OK)
		{
			return std::string();
		}
		rapidjson::Document Document;
		Document.Parse(Reply.c_str());
		if (Document.HasParseError() || !Document.IsObject() || !Document.HasMember("content") || !Document["content"].HasMember("data")
			|| !Document["content"]["data"].HasMember("token") || !Document["content"]["data"]["token"].IsString())
		{
			return std::string();
		}
		return Document["content"]["data"]["token"].GetString();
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
	for (const int Units : UnitCounts)
	{
		FProjectSize Size;
		Size.Shape.UnitGroups = Units / UnitsPerGroup;
		Size.Shape.UnitsPerGroup = UnitsPerGroup;
		Size.Shape.ApiKey = "bench-api-key-" + std::to_string(Units);
		Size.Shape.Name = "bench-" + std::to_string(Units);
		Shapes.push_back(Size.Shape);
		GSizes.push_back(Size);
	}
	const std::filesystem::path DataDir = std::filesystem::temp_directory_path() / ("qv-cascade-bench-" + std::to_string(getpid()));
	if (!QvBench::WriteGeneratedProjects(DataDir, Shapes))
	{
		std::fprintf(stderr, "cannot write the generated projects under %s\n", DataDir.c_str());
		return 1;
	}
	pid_t Child = -1;
	const int Port = StartServiceProcess(DataDir, Child);
	int ExitCode = 1;
	if (Port != 0)
	{
		curl_global_init(CURL_GLOBAL_DEFAULT);
		GApiRoot = "http://127.0.0.1:" + std::to_string(Port) + "/integrations";
		bool bSessions = true;
		for (FProjectSize& Size : GSizes)
		{
			Size.SessionToken = OpenGuestSession(Size);
			bSessions &= !Size.SessionToken.empty();
		}

		HostEngine::FScopedTempProjectDir Project;
		FHostEngineLoop Engine;
		FHostEngineParams Params;
		Params.ProjectDir = Project.GetDir();
		Params.Modules.Add(TEXT("QuorvaneSDK"));
		if (bSessions && Engine.Init(Params))
		{
			GEngineLoop = &Engine;
			UQuorvaneSDKSettings::ApiRootURL = GApiRoot.c_str();
			UQuorvaneSDKEngineSubsystem::Get()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
			for (size_t Index = 0; Index < GSizes.size(); ++Index)
			{
				FProjectSize& Size = GSizes[Index];
				BuildCascadeCalls(Size);
				CURLM* Multi = MakeMulti();
				curl_slist* Headers = MakeHeaders(Size, true);
				Size.ReplyBytes = FetchAndParseAll(Multi, Headers, Size);
				curl_slist_free_all(Headers);
				curl_multi_cleanup(Multi);
				MeasureMemory(Size);
				const std::string Units = std::to_string(Size.Shape.UnitGroups * Size.Shape.UnitsPerGroup);
				benchmark::RegisterBenchmark(("ProjectCascade/" + Units).c_str(), &ProjectCascade, Index)
					->UseRealTime()->Unit(benchmark::kMillisecond);
				benchmark::RegisterBenchmark(("RawCurlMultiRapidJson/" + Units).c_str(), &RawCurlMultiRapidJson, Index)
					->UseRealTime()->Unit(benchmark::kMillisecond);
				benchmark::RegisterBenchmark(("ConfiguratorRefresh/" + Units).c_str(), &ConfiguratorRefresh, Index)
					->UseRealTime()->Unit(benchmark::kMillisecond);
			}

			FRatioReporter Reporter;
			ExitCode = 0;
			for (const FProjectSize& Size : GSizes)
			{
				const int Units = Size.Shape.UnitGroups * Size.Shape.UnitsPerGroup;
				const bool bTarget = Units == TargetUnits;
				std::printf("Project of %d units (%d unit groups): %d loaded; %zu requests, %.2f MB of replies%s\n", Units, Size.Shape.UnitGroups, Size.UnitsLoaded,
					Size.Calls.size(), static_cast<double>(Size.ReplyBytes) / (1024.0 * 1024.0), bTarget ? " (the targets' size)" : "");
				const std::string Label = "  Project cascade / raw libcurl multi + RapidJSON";
				Reporter.PrintRatio("ProjectCascade/" + std::to_string(Units), "RawCurlMultiRapidJson/" + std::to_string(Units), Label.c_str(), bTarget ? 1.5 : 0.0);
				PrintMemory("Peak resident memory of a load / reply bytes", Size.PeakRatio, 4.0, bTarget);
				PrintMemory("Heap in use after collection, second load / reply bytes", Size.HeapRatio, 2.5, bTarget);
				if (Size.UnitsLoaded != Units || Size.ReplyBytes == 0)
				{
					ExitCode = 1;
				}
			}
			// Refreshed per configurator (one a unit group): at 10,000 units as at 1,000, and at 50,000 for the growth.
			const int SmallUnits = UnitCounts[0];
			for (const int Units : {TargetUnits, 50000})
			{
				const std::string Label = "Configurator refresh, per configurator, " + std::to_string(Units) + " units / " + std::to_string(SmallUnits);
				Reporter.PrintRatio("ConfiguratorRefresh/" + std::to_string(Units), "ConfiguratorRefresh/" + std::to_string(SmallUnits), Label,
					Units == TargetUnits ? 1.3 : 0.0, static_cast<double>(Units) / SmallUnits);
			}
			for (const auto& [Index, Manager] : GLoaded)
			{
				ReleaseProject(Manager);
			}
			GLoaded.clear();
			Engine.Exit();
		}
		else
		{
			std::fprintf(stderr, "no guest session or the engine did not start\n");
		}
		curl_global_cleanup();
	}
	if (Child > 0)
	{
		kill(Child, SIGTERM);
		waitpid(Child, nullptr, 0);
	}
	std::error_code Ignored;
	std::filesystem::remove_all(DataDir, Ignored);
	benchmark::Shutdown();
	return ExitCode;
}
