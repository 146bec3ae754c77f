// The host program's whole visitor session against a large development: the local service's sample project (the one
// the sample level, its configurator and its volumes belong to) with generated units added to its two buildings, at
// 1,000 and 10,000 units. The service runs in this process; the host runs as a program of its own, as a person runs
// it, so that its wall time and its peak resident memory are its own. What each size adds to the session of the sample
// project as it is, is compared per added unit, at 10,000 against 1,000.
//
// SessionBenchmark --write-data DIR --units N writes such a data folder and stops, for a session run by hand:
//   QuorvaneLocalService --https --data DIR, then QuorvaneHost --api-root ... --cdn-root ... --ca-bundle ...
//   --project P --email visitor@example.com (P/Config/DefaultQuorvane.ini holding ProjectApiKey=local-dev-api-key).
#include "GeneratedProjectData.h"
#include "QuorvaneLocal/LocalService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
	using Json = nlohmann::ordered_json;
	namespace fs = std::filesystem;

	/** The sample project the host's level and configurator stages are made for, and how its API key reads. */
	const char* const SampleProject = "los-tilos";
	const char* const SampleApiKey = "local-dev-api-key";
	const char* const VisitorEmail = "visitor@example.com";
	const char* const VisitorPassword = "visitor-password";

	constexpr int SmallUnits = 1000;
	constexpr int LargeUnits = 10000;
	constexpr double TimeTarget = 1.3;
	constexpr double MemoryTarget = 1.2;

	bool ReadJson(const fs::path& File, Json& Out)
	{
		std::ifstream Stream(File);
		Out = Json::parse(Stream, nullptr, false);
		return !Out.is_discarded();
	}

	bool WriteJson(const fs::path& File, const Json& Value)
	{
		std::ofstream Stream(File);
		Stream << Value.dump();
		return static_cast<bool>(Stream);
	}

	/**
	 * Copies the service's sample data to Folder and grows the sample project to Units units: the generator's units,
	 * spread over its buildings, each building listing its new homes. Their ids and volume ids lie outside the sample's,
	 * so no volume of the sample level takes one of them for its own.
	 */
	bool WriteSessionData(const fs::path& Folder, int Units, int& OutUnits, std::string& Error)
	{
		std::error_code Failure;
		fs::remove_all(Folder, Failure);
		fs::create_directories(Folder, Failure);
		fs::copy(QuorvaneLocal::DefaultDataDir(), Folder, fs::copy_options::recursive, Failure);
		if (Failure)
		{
			Error = "cannot copy the sample data to " + Folder.string() + ": " + Failure.message();
			return false;
		}
		const fs::path ProjectFolder = Folder / "projects" / SampleProject;
		Json Project, UnitList;
		if (!ReadJson(ProjectFolder / "project.json", Project) || !ReadJson(ProjectFolder / "units.json", UnitList))
		{
			Error = "cannot read the sample project under " + ProjectFolder.string();
			return false;
		}
		Json& Groups = Project["unitGroups"];
		Json& Existing = UnitList["units"];
		const int Extra = Units - static_cast<int>(Existing.size());
		OutUnits = static_cast<int>(Existing.size());
		if (Extra <= 0)
		{
			return true;
		}
		// A unit as it refers to its building: the sample's own reference, taken from its first unit there.
		std::vector<Json> GroupRefs;
		for (const Json& Group : Groups)
		{
			for (const Json& Unit : Existing)
			{
				if (Unit["homeGroup"]["keycode"] == Group["keycode"])
				{
					GroupRefs.push_back(Unit["homeGroup"]);
					break;
				}
			}
		}
		if (GroupRefs.size() != Groups.size() || Groups.empty())
		{
			Error = "the sample project has a building without units";
			return false;
		}

		const fs::path Scratch = Folder / "generated";
		QvBench::FGeneratedProject Shape;
		Shape.UnitGroups = static_cast<int>(Groups.size());
		Shape.UnitsPerGroup = (Extra + Shape.UnitGroups - 1) / Shape.UnitGroups;
		Shape.ConfiguratorHomes = 0;
		Shape.Name = "generated";
		Json Generated;
		if (!QvBench::WriteGeneratedProject(Scratch, Shape) || !ReadJson(Scratch / "projects" / Shape.Name / "units.json", Generated))
		{
			Error = "cannot generate the units under " + Scratch.string();
			return false;
		}
		fs::remove_all(Scratch, Failure);
		int Added = 0;
		for (Json& Unit : Generated["units"])
		{
			if (Added == Extra)
			{
				break;
			}
			const size_t Building = static_cast<size_t>(Added / Shape.UnitsPerGroup);
			Unit["id"] = 1000000 + Added;
			Unit["volumeId"] = 1000000 + Added;
			Unit["homeGroup"] = GroupRefs[Building];
			Groups[Building]["homes"].push_back(
				Json{{"keycode", Unit["keycode"]}, {"displayname", Unit["displayname"]}, {"reference", Unit["reference"]}});
			Existing.push_back(std::move(Unit));
			++Added;
		}
		OutUnits += Added;
		if (!WriteJson(ProjectFolder / "project.json", Project) || !WriteJson(ProjectFolder / "units.json", UnitList))
		{
			Error = "cannot write the grown project under " + ProjectFolder.string();
			return false;
		}
		return true;
	}

	struct FSessionRun
	{
		bool bOk = false;
		double Seconds = 0.0;
		double PeakMegabytes = 0.0;
		std::string Why;
	};

	/** One whole session of the host program against the service, its output in Folder. */
	FSessionRun RunSession(const QuorvaneLocal::LocalService& Service, const fs::path& Folder)
	{
		FSessionRun Run;
		const fs::path Project = Folder / "project";
		const fs::path Output = Folder / "out";
		fs::create_directories(Project / "Config");
		fs::create_directories(Output);
		std::error_code Failure;
		fs::copy_file(fs::path(QV_SAMPLE_PROJECT_CONFIG_DIR) / "DefaultEngine.ini", Project / "Config" / "DefaultEngine.ini",
			fs::copy_options::overwrite_existing, Failure);
		std::ofstream(Project / "Config" / "DefaultQuorvane.ini") << "[/Script/QuorvaneSDK.QuorvaneSDKSettings]\nProjectApiKey=" << SampleApiKey << "\n";

		const std::string ApiRoot = Service.ApiRoot(), CdnRoot = Service.CdnRoot(), ProjectDir = Project.string(), OutputDir = Output.string();
		std::vector<const char*> Arguments = {QV_HOST_PROGRAM, "--api-root", ApiRoot.c_str(), "--cdn-root", CdnRoot.c_str(), "--ca-bundle",
			QV_TEST_CA_FILE, "--project", ProjectDir.c_str(), "--output", OutputDir.c_str(), "--email", VisitorEmail, nullptr};
		std::vector<std::string> Environment;
		for (char** Entry = environ; *Entry; ++Entry)
		{
			if (std::string(*Entry).rfind("QUORVANE_PASSWORD=", 0) != 0)
			{
				Environment.emplace_back(*Entry);
			}
		}
		Environment.push_back(std::string("QUORVANE_PASSWORD=") + VisitorPassword);
		std::vector<char*> EnvironmentPointers;
		for (std::string& Entry : Environment)
		{
			EnvironmentPointers.push_back(Entry.data());
		}
		EnvironmentPointers.push_back(nullptr);

		const std::string Transcript = (Folder / "session.txt").string();
		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, Transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_adddup2(&Actions, STDOUT_FILENO, STDERR_FILENO);
		const auto Start = std::chrono::steady_clock::now();
		pid_t Child = 0;
		const int Spawned = posix_spawn(&Child, QV_HOST_PROGRAM, &Actions, nullptr, const_cast<char* const*>(Arguments.data()), EnvironmentPointers.data());
		posix_spawn_file_actions_destroy(&Actions);
		if (Spawned != 0)
		{
			Run.Why = std::string("cannot start ") + QV_HOST_PROGRAM;
			return Run;
		}
		int Status = 0;
		rusage Usage{};
		if (wait4(Child, &Status, 0, &Usage) != Child)
		{
			Run.Why = "lost the host program";
			return Run;
		}
		Run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
		Run.PeakMegabytes = static_cast<double>(Usage.ru_maxrss) / 1024.0;
		Run.bOk = WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
		if (!Run.bOk)
		{
			Run.Why = "the session failed (its output: " + Transcript + ")";
		}
		return Run;
	}

	/** Writes the data, serves it and runs one session; the folder is removed unless the session failed. */
	FSessionRun MeasureSession(const fs::path& Root, int Units, int& OutUnits)
	{
		const fs::path Folder = Root / std::to_string(Units);
		FSessionRun Run;
		if (!WriteSessionData(Folder / "data", Units, OutUnits, Run.Why))
		{
			return Run;
		}
		QuorvaneLocal::ServiceOptions Options;
		Options.DataDir = (Folder / "data").string();
		Options.bHttps = true;
		Options.CertFile = QV_TEST_CERT_FILE;
		Options.KeyFile = QV_TEST_KEY_FILE;
		Options.Log = [](const std::string&) {};
		QuorvaneLocal::LocalService Service(Options);
		if (!Service.Start(&Run.Why))
		{
			Run.Why = "the local service did not start: " + Run.Why;
			return Run;
		}
		Run = RunSession(Service, Folder);
		Service.Stop();
		if (Run.bOk)
		{
			std::error_code Ignored;
			fs::remove_all(Folder, Ignored);
		}
		return Run;
	}

	void PrintRatio(const char* Label, double Ratio, double Target)
	{
		std::printf("%s: %.2f (target at most %.1f: %s)\n", Label, Ratio, Target, Ratio <= Target ? "met" : "MISSED");
	}
}

int main(int Argc, char** Argv)
{
	std::string DataDir;
	int Units = LargeUnits;
	for (int Index = 1; Index < Argc; ++Index)
	{
		const std::string Argument = Argv[Index];
		if (Argument == "--write-data" && Index + 1 < Argc)
		{
			DataDir = Argv[++Index];
		}
		else if (Argument == "--units" && Index + 1 < Argc)
		{
			Units = std::atoi(Argv[++Index]);
		}
		else if (Argument.rfind("--benchmark_", 0) != 0)
		{
			std::fprintf(stderr, "usage: SessionBenchmark [--write-data DIR [--units N]]\n");
			return 2;
		}
	}
	if (!DataDir.empty())
	{
		std::string Error;
		int Written = 0;
		if (Units <= 0 || !WriteSessionData(DataDir, Units, Written, Error))
		{
			std::fprintf(stderr, "%s\n", Units <= 0 ? "--units needs a positive number" : Error.c_str());
			return 1;
		}
		std::printf("Wrote a data folder of %d units to %s (project key %s)\n", Written, DataDir.c_str(), SampleApiKey);
		return 0;
	}

	// The sample project as it is (its own units only) gives the session's cost that does not grow with the units;
	// what each size adds to it is compared per added unit, where a step that is not linear shows.
	const fs::path Root = fs::temp_directory_path() / ("qv-session-bench-" + std::to_string(getpid()));
	const int Sizes[3] = {0, SmallUnits, LargeUnits};
	FSessionRun Runs[3];
	int Counts[3] = {};
	for (int Index = 0; Index < 3; ++Index)
	{
		Runs[Index] = MeasureSession(Root, Sizes[Index], Counts[Index]);
		if (!Runs[Index].bOk)
		{
			std::printf("Session of %d units: not measured (%s)\n", Sizes[Index], Runs[Index].Why.c_str());
			return 1;
		}
		std::printf("Session of %d units: %.1f s, peak resident memory %.0f MB\n", Counts[Index], Runs[Index].Seconds, Runs[Index].PeakMegabytes);
	}
	std::error_code Ignored;
	fs::remove_all(Root, Ignored);
	const auto PerAddedUnit = [&Runs, &Counts](int Index, double FSessionRun::*Figure) {
		return (Runs[Index].*Figure - Runs[0].*Figure) / static_cast<double>(Counts[Index] - Counts[0]);
	};
	for (int Index = 1; Index < 3; ++Index)
	{
		std::printf("Beyond the sample project's %d units, at %d: %.2f ms and %.1f KB of peak memory per added unit\n", Counts[0], Counts[Index],
			PerAddedUnit(Index, &FSessionRun::Seconds) * 1000.0, PerAddedUnit(Index, &FSessionRun::PeakMegabytes) * 1024.0);
	}
	PrintRatio("Session time per added unit at 10,000 / at 1,000", PerAddedUnit(2, &FSessionRun::Seconds) / PerAddedUnit(1, &FSessionRun::Seconds), TimeTarget);
	PrintRatio("Session peak memory per added unit at 10,000 / at 1,000",
		PerAddedUnit(2, &FSessionRun::PeakMegabytes) / PerAddedUnit(1, &FSessionRun::PeakMegabytes), MemoryTarget);
	return 0;
}
