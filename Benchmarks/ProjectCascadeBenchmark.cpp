// A whole project loaded through the project request manager (project, unit groups, companies, units, configurator
// lists and configurators: 20 unit groups of 500 homes) from the local service, against the anchor: the same replies
// fetched serially with one reused libcurl handle and parsed with RapidJSON. Also reports the resident memory of the
// loaded tree against the total size of the replies.
#include "GeneratedProjectData.h"
#include "HostEngineLoop.h"
#include "Misc/HostEnginePaths.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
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
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	const QvBench::FGeneratedProject GProjectShape;
	std::string GApiRoot;
	std::string GSessionToken;
	FHostEngineLoop* GEngineLoop = nullptr;

	struct FCall
	{
		std::string Route;
		std::string Body;
	};
	/** Every request of one full cascade, as the wrappers build them. */
	std::vector<FCall> GCascadeCalls;

	size_t Append(char* Data, size_t Size, size_t Count, void* Out)
	{
		static_cast<std::string*>(Out)->append(Data, Size * Count);
		return Size * Count;
	}

	std::string BodyOf(const UQuorvaneRequestBuilder* Builder)
	{
		return Builder->GetRequestObject()->EncodeJson().ToStdString();
	}

	void BuildCascadeCalls()
	{
		GCascadeCalls.push_back({"/project", "{}"});
		for (int Group = 0; Group < GProjectShape.UnitGroups; ++Group)
		{
			char Keycode[32];
			std::snprintf(Keycode, sizeof(Keycode), "ug-bench-%02d", Group);
			GCascadeCalls.push_back({"/unitgroup/", BodyOf(UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(Keycode, {}))});
			GCascadeCalls.push_back({"/company/", BodyOf(UQuorvaneRequestCompany::CompanyFromUnitGroup(Keycode))});
			GCascadeCalls.push_back({"/unit/", BodyOf(UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(Keycode, nullptr, {}))});
			GCascadeCalls.push_back({"/configurator/ug", BodyOf(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(Keycode, true))});
			GCascadeCalls.push_back({"/configurator/u", BodyOf(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(QvBench::UnitKeycode(Group, 0).c_str(), (std::string("cfg-") + Keycode).c_str()))});
		}
	}

	/** POSTs one call on the handle; the reply body, or empty on failure. */
	std::string Post(CURL* Easy, curl_slist* Headers, const FCall& Call)
	{
		std::string Reply;
		const std::string URL = GApiRoot + Call.Route;
		curl_easy_setopt(Easy, CURLOPT_URL, URL.c_str());
		curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Call.Body.c_str());
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(Call.Body.size()));
		curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &Append);
		curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Reply);
		curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
		long Code = 0;
		if (curl_easy_perform(Easy) != CURLE_OK || curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &Code) != CURLE_OK || Code != 200)
		{
			return std::string();
		}
		return Reply;
	}

	curl_slist* MakeHeaders(bool bWithToken)
	{
		curl_slist* Headers = curl_slist_append(nullptr, "Content-Type: application/json");
		Headers = curl_slist_append(Headers, ("Apikey: " + GProjectShape.ApiKey).c_str());
		if (bWithToken)
		{
			Headers = curl_slist_append(Headers, ("Authorization: Bearer " + GSessionToken).c_str());
		}
		return Headers;
	}

	/** Fetches and parses every reply once; the total size of the replies, 0 when one failed. */
	size_t FetchAndParseAll(CURL* Easy, curl_slist* Headers)
	{
		size_t Bytes = 0;
		for (const FCall& Call : GCascadeCalls)
		{
			const std::string Reply = Post(Easy, Headers, Call);
			rapidjson::Document Document;
			Document.Parse(Reply.data(), Reply.size());
			if (Reply.empty() || Document.HasParseError() || !Document.IsObject())
			{
				return 0;
			}
			Bytes += Reply.size();
		}
		return Bytes;
	}

	/** Requests the whole project on a new rooted manager and ticks until it is ready. */
	UQuorvaneProjectRequestManager* LoadProject()
	{
		UQuorvaneProjectRequestManager* Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
		Manager->AddToRoot();
		Manager->CreateProjectFromSettings();
		Manager->RequestAllProjectInformation();
		while (Manager->GetStateProcess() != EProjectManagerState::EPMS_Ready)
		{
			GEngineLoop->Tick(0.f);
			// Leaves the core to the HTTP worker and the service when the machine is busy.
			std::this_thread::yield();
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
		Manager->RemoveFromRoot();
		CollectGarbage();
	}

	void ProjectCascade(benchmark::State& State)
	{
		for (auto _ : State)
		{
			UQuorvaneProjectRequestManager* Manager = LoadProject();
			State.PauseTiming();
			if (CountUnits(Manager) != GProjectShape.UnitGroups * GProjectShape.UnitsPerGroup)
			{
				State.SkipWithError("the loaded tree is incomplete");
			}
			ReleaseProject(Manager);
			State.ResumeTiming();
		}
	}
	BENCHMARK(ProjectCascade)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

	void RawCurlRapidJsonReplies(benchmark::State& State)
	{
		CURL* Easy = curl_easy_init();
		curl_slist* Headers = MakeHeaders(true);
		for (auto _ : State)
		{
			if (FetchAndParseAll(Easy, Headers) == 0)
			{
				State.SkipWithError("a reply failed");
				break;
			}
		}
		curl_slist_free_all(Headers);
		curl_easy_cleanup(Easy);
	}
	BENCHMARK(RawCurlRapidJsonReplies)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

	std::string OpenGuestSession()
	{
		CURL* Easy = curl_easy_init();
		curl_slist* Headers = MakeHeaders(false);
		const std::string Reply = Post(Easy, Headers, {"/guest", "{}"});
		curl_slist_free_all(Headers);
		curl_easy_cleanup(Easy);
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

	const std::filesystem::path DataDir = std::filesystem::temp_directory_path() / ("qv-cascade-bench-" + std::to_string(getpid()));
	if (!QvBench::WriteGeneratedProject(DataDir, GProjectShape))
	{
		std::fprintf(stderr, "cannot write the generated project under %s\n", DataDir.c_str());
		return 1;
	}
	pid_t Child = -1;
	const int Port = StartServiceProcess(DataDir, Child);
	int ExitCode = 1;
	if (Port != 0)
	{
		curl_global_init(CURL_GLOBAL_DEFAULT);
		GApiRoot = "http://127.0.0.1:" + std::to_string(Port) + "/integrations";
		GSessionToken = OpenGuestSession();

		HostEngine::FScopedTempProjectDir Project;
		FHostEngineLoop Engine;
		FHostEngineParams Params;
		Params.ProjectDir = Project.GetDir();
		Params.Modules.Add(TEXT("QuorvaneSDK"));
		if (!GSessionToken.empty() && Engine.Init(Params))
		{
			GEngineLoop = &Engine;
			UQuorvaneSDKSettings::ApiRootURL = GApiRoot.c_str();
			GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = GProjectShape.ApiKey.c_str();
			UQuorvaneSDKEngineSubsystem::Get()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
			UQuorvaneSDKEngineSubsystem::Get()->SaveSessionToken(GSessionToken.c_str(), true);
			BuildCascadeCalls();

			CURL* Easy = curl_easy_init();
			curl_slist* Headers = MakeHeaders(true);
			const size_t ReplyBytes = FetchAndParseAll(Easy, Headers);
			curl_slist_free_all(Headers);
			curl_easy_cleanup(Easy);

			// The tree's memory: resident set before, at the peak of the load (high-water mark reset first), and
			// after the requests and replies have been collected, with freed heap handed back each time.
			CollectGarbage();
			malloc_trim(0);
			const long BeforeKb = StatusKb("VmRSS");
			std::ofstream("/proc/self/clear_refs") << "5";
			UQuorvaneProjectRequestManager* Manager = LoadProject();
			const long PeakKb = StatusKb("VmHWM");
			const int32 Units = CountUnits(Manager);
			CollectGarbage();
			malloc_trim(0);
			const long RetainedKb = StatusKb("VmRSS");
			ReleaseProject(Manager);

			FRatioReporter Reporter;
			benchmark::RunSpecifiedBenchmarks(&Reporter);
			std::printf("Project: %d unit groups, %d units loaded; %zu requests, %.2f MB of replies\n", GProjectShape.UnitGroups, Units, GCascadeCalls.size(),
				static_cast<double>(ReplyBytes) / (1024.0 * 1024.0));
			Reporter.PrintRatio("ProjectCascade", "RawCurlRapidJsonReplies", "Project cascade / raw libcurl + RapidJSON", 1.5);
			if (ReplyBytes > 0 && BeforeKb > 0 && PeakKb > 0)
			{
				const double PeakRatio = static_cast<double>(PeakKb - BeforeKb) * 1024.0 / static_cast<double>(ReplyBytes);
				const double RetainedRatio = static_cast<double>(RetainedKb - BeforeKb) * 1024.0 / static_cast<double>(ReplyBytes);
				std::printf("Loaded tree peak resident memory / reply bytes: %.2f (target at most 4.0: %s)\n", PeakRatio, PeakRatio <= 4.0 ? "met" : "MISSED");
				std::printf("Loaded tree retained resident memory / reply bytes: %.2f\n", RetainedRatio);
			}
			else
			{
				std::printf("Loaded tree memory: not measured\n");
			}
			ExitCode = Units == GProjectShape.UnitGroups * GProjectShape.UnitsPerGroup && ReplyBytes > 0 ? 0 : 1;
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
