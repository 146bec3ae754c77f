// The whole session against a service whose routes fail one after another: each run ends with status 1 and the
// failing route's real cause (the HTTP status with the service's code and message, or the transport's error), in
// whichever stage meets the failure; a fault that starts after some requests of its route reaches the later stages.
// Each case is a run of its own, its input changed by the route's fault. A case whose route fails in a late stage runs
// that stage with the stages it needs (--stage), its count of requests answered first taken as those stages make them,
// so that the same request of the same stage fails.
#include "HostProgramRunner.h"
#include "QuorvaneLocal/LocalService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <ostream>

namespace
{
	using QuorvaneLocal::EFault;

	// One row of the fault table. The rows are brace-initialised in member order, so a new field
	// belongs at the end with a default, as Stages has; inserting one in the middle shifts the
	// values of the rows below.
	struct FRouteFault
	{
		// Becomes the last part of the generated test's name, so it must be unique in the table
		// and made of letters, digits and underscores, which is what GoogleTest accepts there.
		const char* Name;
		// Handed to SetFault as it stands, so it has to be written the way the local service names
		// its routes.
		const char* Route;
		EFault Fault;
		/** Requests of the route answered as usual first. */
		int AfterRequests;
		// Runs the editor's session with the developer's account in place of the visitor's, and
		// turns on the check that no project was reported as loaded.
		bool bEditor;
		/** The section the run failed in: the last heading printed before the failure; null when it is not checked. */
		const char* Stage;
		/** What the run says went wrong. */
		std::vector<std::string> Cause;
		/** The stages to run (--stage); null runs the whole session. */
		const char* Stages = nullptr;
	};

	// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
	// failing case would be shown as the raw bytes of the struct.
	void PrintTo(const FRouteFault& Case, std::ostream* Out) { *Out << Case.Name; }

	// The tail shared by the causes of an enveloped error. Such a reply arrives with HTTP status
	// 200 and carries its failure in the body, so the message has to give both numbers: 200 from
	// the transport and 500 from the service.
	const char* const EnvelopeCause = ": HTTP 200, 500 Internal service error";
	// The trailing space is part of the match. The printed heading goes on with the level's path,
	// and the test compares only as many characters as this text has.
	const char* const LevelConfigurator = "== Configurator in the sample level ";
	const char* const Screens = "== Visitor's screens in the sample level ";
	// The test tells the developer panel's rows from the other editor rows by comparing this
	// pointer, not the text. A row for the panel must therefore name this constant; an equal
	// literal written out in the row could have another address.
	const char* const DeveloperPanel = "== Editor: the developer panel";

	// The fourth value picks which stage meets the fault. With /unit/ and 0 the first request
	// fails, under the Project heading; with 2 the first two are answered and the third fails,
	// which in a full session is in the project tree. The same 2 in a run of "minimap" reaches the
	// loading of the level's units. If a stage starts to make more or fewer requests of a route,
	// the counts of the later rows have to move with it.
	const FRouteFault Cases[] = {
		{"GuestSession", "/guest", EFault::ErrorEnvelope, 0, false, nullptr, {"the guest-token request failed: HTTP 200, 500 Internal service error"}},
		{"Project", "/project", EFault::ErrorEnvelope, 0, false, "== Project", {"the project data request failed: HTTP 200, 500 Internal service error"}},
		{"UnitGroups", "/unitgroup/", EFault::HtmlBody, 0, false, "== Project", {"the unit-group request failed: HTTP 200, -1 JSON could not be decoded!"}},
		{"Company", "/company/", EFault::ErrorEnvelope, 0, false, "== Project", {"the company request of ug-tilos-a failed: HTTP 200, 500 Internal service error"}},
		{"UnitTable", "/unit/", EFault::ServerErrorJson, 0, false, "== Project", {"the unit request of ug-tilos-a failed: HTTP 500"}},
		{"ProjectTreeUnits", "/unit/", EFault::ErrorEnvelope, 2, false, nullptr, {"project tree: requests of the load failed: URequestUnit Unit process failled: 500 Internal service error"}},
		{"ConfiguratorList", "/configurator/ug", EFault::ErrorEnvelope, 0, false, nullptr,
			{"project tree: requests of the load failed: UQuorvaneConfiguratorRequest Get Configurator process failled: 500 Internal service error"}},
		{"ConfiguratorTree", "/configurator/u", EFault::CloseConnection, 0, false, nullptr,
			{"project tree: requests of the load failed: ", "/integrations/configurator/u (ConnectionError: Empty reply from server)"}},
		{"MediaFromTheCdn", "/cdn/", EFault::ServerErrorJson, 0, false, "== Media, pass 1", {"could not be downloaded", "(failed requests: GET /cdn/", ": HTTP 500"}, "media"},
		{"VisitorSignIn", "/user/login", EFault::ErrorEnvelope, 0, false, "== Signed-in visitor and the configurator",
			{"the login of visitor@example.com failed: URequestLogin Login process failed: 500 Internal service error"}, "configurator"},
		{"VisitorSelection", "/configurator/selected-products", EFault::ErrorEnvelope, 0, false, nullptr, {"the selected products request failed: HTTP 200, 500 Internal service error"}, "configurator"},
		{"VisitorSave", "/configurator/save", EFault::ErrorEnvelope, 0, false, nullptr, {"the save request failed: HTTP 200, 500 Internal service error"}, "configurator"},
		{"LevelSignIn", "/user/login", EFault::ErrorEnvelope, 0, false, "== Signed-in visitor in the sample level",
			{"the login of visitor@example.com failed: URequestLogin Login process failed: 500 Internal service error"}, "level-sign-in"},
		{"LevelConfiguratorTree", "/configurator/u", EFault::ErrorEnvelope, 2, false, LevelConfigurator,
			{std::string("loading the sample level's configurator failed: POST /configurator/u") + EnvelopeCause}, "configurator-level"},
		{"LevelSelection", "/configurator/selected-products", EFault::ErrorEnvelope, 0, false, LevelConfigurator,
			{std::string("loading the sample level's configurator failed: POST /configurator/selected-products") + EnvelopeCause}, "configurator-level"},
		{"LevelSave", "/configurator/save", EFault::ServerErrorJson, 0, false, LevelConfigurator, {"saving the picks failed: POST /configurator/save: HTTP 500"}, "configurator-level"},
		{"LevelSecondSave", "/configurator/save", EFault::HtmlBody, 1, false, LevelConfigurator,
			{"saving the picks failed: POST /configurator/save: HTTP 200, not the service's JSON reply (text/html"}, "configurator-level"},
		{"CameraTourPhotograph", "/cdn/images/tilos-living-360.jpg", EFault::ServerErrorJson, 0, false, "== Camera tour of the sample level ",
			{"the 360 photograph img-tilos-living-360 could not be shown", "(failed requests: GET /cdn/images/tilos-living-360.jpg: HTTP 500)"}, "camera-tour"},
		{"UnitVolumesUnits", "/unit/", EFault::ErrorEnvelope, 2, false, "== Unit volumes in the sample level ",
			{std::string("loading the sample level's units failed: POST /unit/") + EnvelopeCause}, "unit-volumes"},
		{"MinimapUnits", "/unit/", EFault::ErrorEnvelope, 2, false, "== Minimap of the sample level ", {std::string("loading the sample level's units failed: POST /unit/") + EnvelopeCause}, "minimap"},
		{"ScreensUnits", "/unit/", EFault::ServerErrorJson, 2, false, Screens, {"POST /unit/: HTTP 500"}, "screens"},
		{"ScreensSignIn", "/user/login", EFault::CloseConnection, 1, false, Screens,
			{"the sign-in through the login form failed: ", "POST /user/login: no reply from the service (ConnectionError: Empty reply from server)"}, "screens"},
		{"ScreensUserPicture", "/cdn/images/avatar-vera.png", EFault::ServerErrorJson, 0, false, Screens,
			{"showing the user's picture failed: GET /cdn/images/avatar-vera.png: HTTP 500"}, "screens"},
		{"ScreensSave", "/configurator/save", EFault::ErrorEnvelope, 0, false, Screens, {std::string("saving the choice failed: POST /configurator/save") + EnvelopeCause}, "screens"},
		{"EditorSignIn", "/user/login", EFault::ErrorEnvelope, 0, true, "== Editor: the developer signs in and selects a project",
			{"the login of developer@example.com failed: URequestLogin Login process failed: 500 Internal service error"}},
		{"EditorProjectList", "/", EFault::ErrorEnvelope, 0, true, "== Editor: the developer signs in and selects a project",
			{"the developer's projects could not be listed: URequestUserProjects User Projects process failled: 500 Internal service error"}},
		{"EditorProjectLoad", "/configurator/u", EFault::ErrorEnvelope, 0, true, "== Editor: the developer signs in and selects a project",
			{std::string("loading the selected project failed: POST /configurator/u") + EnvelopeCause}},
		{"DeveloperPanelSignIn", "/user/login", EFault::ErrorEnvelope, 0, true, DeveloperPanel, {std::string("the developer's sign-in failed: POST /user/login") + EnvelopeCause}, "developer-panel"},
		{"DeveloperPanelProjectLoad", "/project", EFault::ErrorEnvelope, 0, true, DeveloperPanel, {std::string("POST /project") + EnvelopeCause}, "developer-panel"},
		{"DeveloperPanelUnits", "/unit/", EFault::ErrorEnvelope, 0, true, DeveloperPanel, {std::string("POST /unit/") + EnvelopeCause}, "developer-panel"},
	};

	/** A scratch folder to run the host program in, beside a local service of the test's own. */
	class FHostFaultsFixture
	{
	protected:
		// Makes the scratch folder first and then the service, and leaves both in the members that
		// RunSession and StopService use. It returns void because the fatal ASSERT macros need a
		// function without a result.
		void StartService(const std::filesystem::path& DataDir = QV_LOCAL_SERVICE_DATA_DIR)
		{
			// A writable array and not a literal, because mkdtemp replaces the X characters in
			// place with the name it chose.
			char Template[] = "/tmp/QuorvaneHostFaults-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			WorkDir = Template;
			QuorvaneLocal::ServiceOptions Options;
			Options.DataDir = DataDir.string();
			Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
			std::string Error;
			ASSERT_TRUE(Service->Start(&Error)) << Error;
		}

		// Also called when StartService stopped half way, since GoogleTest runs TearDown after a
		// failed SetUp; hence the check for a null Service. The service is stopped before its
		// folder goes, and errors of the removal are dropped so that cleaning up does not turn a
		// passed test into a failed one.
		void StopService()
		{
			if (Service)
			{
				Service->Stop();
			}
			std::error_code Ignored;
			std::filesystem::remove_all(WorkDir, Ignored);
		}

		/** The session (or the editor's) against the service, signed in with the sample accounts, in a project that holds the service's key. */
		FHostRun RunSession(bool bEditor, const std::string& EngineIni = std::string(), const char* Stages = nullptr)
		{
			// May exist already: a test can put files below it before the run, as the image
			// cache's test does, and create_directories accepts folders that are there.
			const std::filesystem::path Project = WorkDir / "project";
			std::filesystem::create_directories(Project / "Config");
			// Without text no engine file is written at all, so the run keeps the timeouts it has
			// by default.
			if (!EngineIni.empty())
			{
				std::ofstream(Project / "Config" / "DefaultEngine.ini") << EngineIni;
			}
			// The stream is a temporary, closed at the end of the statement, so the key is on disk
			// before the host program starts and reads its project.
			std::ofstream(Project / "Config" / "DefaultQuorvane.ini") << "[/Script/QuorvaneSDK.QuorvaneSDKSettings]\nProjectApiKey=" << Service->ApiKeys().front() << "\n";
			std::vector<std::string> Arguments = {"--project", Project.string(), "--api-root", Service->ApiRoot(), "--cdn-root", Service->CdnRoot(), "--email",
				bEditor ? "developer@example.com" : "visitor@example.com", "--output", (WorkDir / "out").string()};
			if (bEditor)
			{
				Arguments.push_back("--editor");
			}
			if (Stages)
			{
				// Two separate arguments, the option and its comma-separated list. When Stages is
				// null the option is left out, which means the whole session.
				Arguments.insert(Arguments.end(), {"--stage", Stages});
			}
			// The password goes through the environment and not the argument list. The limit is
			// twice the runner's default of 110 seconds, because a whole session may include
			// replies that are slowed on purpose.
			return RunHostProgram(Arguments, WorkDir.string(), {{"QUORVANE_PASSWORD", bEditor ? "developer-password" : "visitor-password"}}, 220);
		}

		std::filesystem::path WorkDir;
		std::unique_ptr<QuorvaneLocal::LocalService> Service;
	};

	// Starts a service for every row, so a fault set for one case and its count of answered
	// requests cannot reach the next.
	class FHostFaultRunTest : public ::testing::TestWithParam<FRouteFault>, protected FHostFaultsFixture
	{
	protected:
		void SetUp() override { StartService(); }
		void TearDown() override { StopService(); }
	};

	// Has no SetUp on purpose: each test first prepares its data or its fault and starts the
	// service itself, through ServeConfigurators or StartService. Only the ending is shared.
	class FHostHostileDataTest : public ::testing::Test, protected FHostFaultsFixture
	{
	protected:
		void TearDown() override { StopService(); }

		/** A copy of the sample data with the given change to a project's configurators, served. */
		void ServeConfigurators(const std::function<void(nlohmann::ordered_json&)>& Change)
		{
			char Template[] = "/tmp/QuorvaneHostData-XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			DataDir = Template;
			// The change is made in a copy, because the sample data is the input of the other
			// tests too.
			std::filesystem::copy(QV_LOCAL_SERVICE_DATA_DIR, DataDir, std::filesystem::copy_options::recursive);
			const std::filesystem::path Path = DataDir / "projects" / "los-tilos" / "configurators.json";
			std::ifstream In(Path);
			nlohmann::ordered_json Configurators = nlohmann::ordered_json::parse(In);
			// Edits the parsed document in place. The ordered JSON type keeps the members in the
			// order of the file, so what is written back differs from the sample in the change
			// alone.
			Change(Configurators);
			std::ofstream(Path, std::ios::trunc) << Configurators.dump();
			// Comes last, so that the service starts with the changed file already written and
			// closed.
			StartService(DataDir);
		}

		// Stays empty in the tests that serve the sample data unchanged; the destructor then has
		// nothing to remove.
		std::filesystem::path DataDir;

		// Runs after TearDown, so the service has already been stopped when the data folder it
		// serves from is deleted.
		~FHostHostileDataTest() override
		{
			std::error_code Ignored;
			std::filesystem::remove_all(DataDir, Ignored);
		}
	};
}

// Runs one session per row and reads the failure from the end of its output: first the reported
// reason, then the nearest heading above it, then the lines that must not be there.
TEST_P(FHostFaultRunTest, EndsWithTheFailingRoutesRealCause)
{
	const FRouteFault& Case = GetParam();
	// The 500 is the number the expected causes show: "HTTP 500" for a server error, and the code
	// inside the envelope for an enveloped one.
	Service->SetFault(Case.Route, Case.Fault, 500, Case.AfterRequests);
	const FHostRun Run = RunSession(Case.bEditor, std::string(), Case.Stages);
	EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
	// The last report counts, since the program's prefix may also stand in earlier lines. Reason
	// then reaches from there to the end of the output, and each part of the cause is looked for
	// in it on its own, in no set order.
	const size_t Reported = Run.Output.rfind("QuorvaneHost: ");
	ASSERT_NE(Reported, std::string::npos) << Run.Output;
	const std::string Reason = Run.Output.substr(Reported);
	for (const std::string& Part : Case.Cause)
	{
		EXPECT_NE(Reason.find(Part), std::string::npos) << "missing \"" << Part << "\" in: " << Reason;
	}
	if (Case.Stage)
	{
		// Searches backwards from the report, so it finds the heading of the stage that was
		// running. The match begins at the line break, hence the + 1 before the text is compared
		// with the expected beginning.
		const size_t Heading = Run.Output.rfind("\n== ", Reported);
		ASSERT_NE(Heading, std::string::npos) << Run.Output;
		EXPECT_EQ(Run.Output.compare(Heading + 1, std::strlen(Case.Stage), Case.Stage), 0) << Run.Output.substr(Heading + 1, 120);
	}
	// Covers both endings, "Session finished." and "Editor session finished.".
	EXPECT_EQ(Run.Output.find("finished."), std::string::npos);
	EXPECT_EQ(Run.Output.find("timed out"), std::string::npos) << "a failure is told when it happens, not after a wait";
	// Nothing reports as loaded what failed to load.
	if (Case.bEditor && Case.Stage != DeveloperPanel)
	{
		EXPECT_EQ(Run.Output.find("The project's data has loaded."), std::string::npos);
	}
}

// Names each case after its row, for example
// EveryRouteInTurn/FHostFaultRunTest.EndsWithTheFailingRoutesRealCause/GuestSession, so that one
// fault can be run by a filter.
INSTANTIATE_TEST_SUITE_P(EveryRouteInTurn, FHostFaultRunTest, ::testing::ValuesIn(Cases), [](const ::testing::TestParamInfo<FRouteFault>& Info) { return std::string(Info.param.Name); });

// The new name differs from "Interior finishes" in case alone, and the run must still count the
// two as sharing a name. The picks are then checked inside the level's stage, to show that they
// went to the first configurator's tree.
TEST_F(FHostHostileDataTest, ConfiguratorsSharingANameKeepTheirOwnTreesAndTheLevelSavesItsPicks)
{
	// The penthouse's configurator takes the name of the interiors', which the sample level is made for.
	ServeConfigurators([](nlohmann::ordered_json& Data) { Data["configurators"][1]["name"] = "interior FINISHES"; });
	const FHostRun Run = RunSession(false);
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_NE(Run.Output.find("Unit group ug-tilos-a: 2 configurators are named \"Interior finishes\" (cfg-tilos-a-interiors, cfg-tilos-a-penthouse); each keeps its "
		"own tree, and a look-up by that name finds the first, cfg-tilos-a-interiors"), std::string::npos) << Run.Output;
	const size_t Level = Run.Output.find("== Configurator in the sample level ");
	ASSERT_NE(Level, std::string::npos) << Run.Output;
	// Cuts out this stage alone, because other stages print configurator lines too. If "Play
	// ended." is missing, find gives npos, the length becomes huge and substr simply takes the
	// rest of the output.
	const std::string Stage = Run.Output.substr(Level, Run.Output.find("Play ended.", Level) - Level);
	EXPECT_NE(Stage.find("Configurator Interior finishes (cfg-tilos-a-interiors) for unit "), std::string::npos) << Stage;
	EXPECT_EQ(Stage.find("(not in the configurator)"), std::string::npos) << Stage;
	EXPECT_NE(Stage.find("  Kitchen.Worktop              5001   White quartz worktop"), std::string::npos) << Stage;
	EXPECT_NE(Stage.find("  5021 Grey porcelain kitchen floor"), std::string::npos) << "the picks were saved and read back:\n" << Stage;
}

// Failing to store an image is a warning and not an error, so the exit status stays 0. The proof
// that nothing was kept is in the second pass: all 4 images are requested again, where a working
// cache would have served them.
TEST_F(FHostHostileDataTest, AnImageTheCacheCannotKeepIsShownWithAWarningAndTheSessionSucceeds)
{
	StartService();
	// A file where the image cache's folder would go: the cache can keep nothing.
	const std::filesystem::path Images = WorkDir / "project" / "Saved" / "QuorvaneCache" / "Images";
	std::filesystem::create_directories(Images.parent_path());
	std::ofstream(Images) << "not a folder";
	const FHostRun Run = RunSession(false);
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_NE(Run.Output.find("Warning: the cache folder "), std::string::npos) << Run.Output;
	EXPECT_NE(Run.Output.find(" could not keep 4 of the 4 images (the log says why); they are downloaded again"), std::string::npos) << Run.Output;
	EXPECT_NE(Run.Output.find("HTTP requests sent in pass 2: 4"), std::string::npos) << Run.Output;
	EXPECT_NE(Run.Output.find("Session finished."), std::string::npos);
}

TEST_F(FHostHostileDataTest, TwoSavesInARowEachHaveTheirOwnWait)
{
	// Each save takes most of the HTTP timeout, so the two of the level's picks take longer together than one wait allows.
	StartService();
	// The delay is in milliseconds and starts after one save has been answered as usual. Each
	// later save takes 11.5 s, below the 12 s timeout set in the next line, but two of them take
	// 23 s, which a single shared wait of 12 s would not cover.
	Service->SetFault("/configurator/save", EFault::SlowReply, 11500, 1);
	const FHostRun Run = RunSession(false, "[HTTP]\nHttpTimeout=12\n");
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t ReadBack = Run.Output.find("Selection read back from the service:");
	ASSERT_NE(ReadBack, std::string::npos) << Run.Output;
	// Searched from the read-back heading on, so that the same product listed earlier as a pick
	// does not count as saved.
	EXPECT_NE(Run.Output.find("  5021 Grey porcelain kitchen floor", ReadBack), std::string::npos) << Run.Output;
	EXPECT_NE(Run.Output.find("Session finished."), std::string::npos);
}
