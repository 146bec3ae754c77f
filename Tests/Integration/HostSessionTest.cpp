/*
 * Runs the host program as a child process and checks its exit status, its printed text and the
 * files it wrote. The tests use two kinds of fixture: one gives every test a scratch folder of its
 * own and a local service when asked, so inputs can be changed per test; the other makes a single
 * run per suite, which its tests read and must not alter. Tests of one stage usually find that
 * stage's heading, take the output from there to the end, and pass the expected lines to
 * LinesInOrder. Because the cut reaches to the end of the run, the list can close with headings of
 * later stages or with "Session finished.".
 */
#include "HostProgramRunner.h"
#include "QuorvaneLocal/LocalService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace
{
	// A file that cannot be opened gives an empty string and no failure of its own. A test that
	// looks for text in the result then fails on that check, while one that looks for the absence
	// of text passes.
	std::string ReadFile(const std::filesystem::path& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		std::ostringstream Text;
		Text << File.rdbuf();
		return Text.str();
	}

	// Creates the missing parent folders and replaces the content of a file that exists. The
	// temporary stream is closed when the statement ends, so the host program or service started
	// next sees the complete file.
	void WriteFile(const std::filesystem::path& Path, const std::string& Text)
	{
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
	}

	// Each line found after the one before it, as a visitor reads them; a failure names the first line missing.
	::testing::AssertionResult LinesInOrder(const std::string& Text, const std::vector<std::string>& Lines)
	{
		size_t From = 0;
		for (const std::string& Line : Lines)
		{
			const size_t At = Text.find(Line, From);
			if (At == std::string::npos)
			{
				return ::testing::AssertionFailure() << "missing, or out of order: \"" << Line << "\"\nin:\n" << Text;
			}
			// Continues behind the match, so two equal entries need two occurrences. Other text
			// may stand between two entries; an entry that itself contains line breaks has to
			// match without a gap, which is how tests demand that lines follow each other
			// directly.
			From = At + Line.size();
		}
		return ::testing::AssertionSuccess();
	}

	bool Contains(const std::string& Text, const std::string& Part)
	{
		return Text.find(Part) != std::string::npos;
	}

	/** A picture the session wrote, as 8-bit RGBA. */
	struct FPicture
	{
		int Width = 0;
		int Height = 0;
		// Four bytes per pixel, row after row with no padding between rows.
		std::vector<unsigned char> Rgba;

		// The caller must keep X and Y inside the picture, as no range is checked here. In a
		// picture 300 wide, pixel (2, 1) starts at (1 * 300 + 2) * 4 = byte 1208. The cast makes
		// the whole product a size_t, so it does not overflow an int for large pictures.
		std::array<int, 4> At(int X, int Y) const
		{
			const size_t Offset = (size_t(Y) * Width + X) * 4;
			return {Rgba[Offset], Rgba[Offset + 1], Rgba[Offset + 2], Rgba[Offset + 3]};
		}
	};

	// Uses libpng's simplified interface in its two steps: the first reads the header, the second
	// decodes into the buffer. On false the contents of Out are not to be used, since its size may
	// have been set already.
	bool ReadPicture(const std::filesystem::path& Path, FPicture& Out)
	{
		// libpng requires the structure to be zeroed and its version filled in before the first
		// call.
		png_image Image = {};
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, Path.c_str()))
		{
			return false;
		}
		// Has to be set before the buffer is sized, because PNG_IMAGE_SIZE is computed from the
		// format. A 300 x 300 picture needs 300 * 300 * 4 = 360000 bytes in this one.
		Image.format = PNG_FORMAT_RGBA;
		Out.Width = int(Image.width);
		Out.Height = int(Image.height);
		Out.Rgba.resize(PNG_IMAGE_SIZE(Image));
		// The row stride of 0 asks for tightly packed rows, which is the layout that At counts
		// with.
		return png_image_finish_read(&Image, nullptr, Out.Rgba.data(), 0, nullptr) != 0;
	}

	/** A fresh scratch folder to run the host program in; empty when none could be made. */
	std::filesystem::path MakeScratchFolder()
	{
		char Template[] = "/tmp/QuorvaneHostTest-XXXXXX";
		return mkdtemp(Template) != nullptr ? std::filesystem::path(Template) : std::filesystem::path();
	}

	// Ignores an empty path, which is what MakeScratchFolder returns on failure, and drops removal
	// errors, so it can be called from any tear-down.
	void RemoveScratchFolder(const std::filesystem::path& Folder)
	{
		std::error_code Ignored;
		if (!Folder.empty())
		{
			std::filesystem::remove_all(Folder, Ignored);
		}
	}

	/** A local service of the test's own on loopback; null, with the reason as a test failure, when it did not start. */
	std::unique_ptr<QuorvaneLocal::LocalService> StartLocalService(bool bHttps = false, const std::string& DataDir = QV_LOCAL_SERVICE_DATA_DIR)
	{
		QuorvaneLocal::ServiceOptions Options;
		Options.DataDir = DataDir;
		Options.bHttps = bHttps;
		// The certificate and key are filled in for plain HTTP as well; bHttps decides which of
		// the two the service speaks.
		Options.CertFile = QV_TEST_CERT_FILE;
		Options.KeyFile = QV_TEST_KEY_FILE;
		auto Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
		std::string Error;
		if (!Service->Start(&Error))
		{
			// A non-fatal failure, because the fatal macros cannot be used in a function that
			// returns a value. The null result tells the caller to stop.
			ADD_FAILURE() << "the local service did not start: " << Error;
			return nullptr;
		}
		return Service;
	}

	/** The host program in WorkDir against the service at ApiRoot and CdnRoot, as the sample visitor, with a project that holds its key. */
	FHostRun RunVisitorSession(const std::filesystem::path& WorkDir, const std::string& ApiRoot, const std::string& CdnRoot, const std::string& ApiKey)
	{
		const std::filesystem::path Project = WorkDir / "project";
		// The session takes its key from the project's configuration, so this file has to exist
		// before the program starts.
		WriteFile(Project / "Config" / "DefaultQuorvane.ini", "[/Script/QuorvaneSDK.QuorvaneSDKSettings]\nProjectApiKey=" + ApiKey + "\n");
		return RunHostProgram({"--project", Project.string(), "--api-root", ApiRoot, "--cdn-root", CdnRoot, "--email", "visitor@example.com", "--output", (WorkDir / "out").string()},
			WorkDir.string(), {{"QUORVANE_PASSWORD", "visitor-password"}});
	}

	/** The headless editor's session in WorkDir, against the embedded service and its sample developer. */
	FHostRun RunEditorSession(const std::filesystem::path& WorkDir, const std::vector<std::string>& Extra = {})
	{
		// Passes no service address and no project, so the program supplies both itself. Extra
		// comes last and can add options such as --save-to.
		std::vector<std::string> Arguments = {"--editor", "--output", (WorkDir / "out").string()};
		Arguments.insert(Arguments.end(), Extra.begin(), Extra.end());
		return RunHostProgram(Arguments, WorkDir.string());
	}
}

/** A scratch folder and a local service of the test's own, for a run whose inputs are the test's own: faults, data, options. */
class FHostSessionTest : public ::testing::Test
{
protected:
	// If no folder could be made, the fatal failure keeps the test's body from running. TearDown
	// is still called, which is why it copes with a null Service and an empty WorkDir.
	void SetUp() override
	{
		WorkDir = MakeScratchFolder();
		ASSERT_FALSE(WorkDir.empty());
	}

	void TearDown() override
	{
		if (Service)
		{
			Service->Stop();
		}
		RemoveScratchFolder(WorkDir);
	}

	// Replaces the service held so far. Tests that go through several cases stop and reset the old
	// one first, so each case has a service without the faults of the case before.
	void StartService(bool bHttps = false, const std::string& DataDir = QV_LOCAL_SERVICE_DATA_DIR)
	{
		Service = StartLocalService(bHttps, DataDir);
		ASSERT_NE(Service, nullptr);
	}

	FHostRun RunAgainst(const std::string& ApiRoot, const std::string& CdnRoot, const std::string& ApiKey)
	{
		return RunVisitorSession(WorkDir, ApiRoot, CdnRoot, ApiKey);
	}

	// Needs a successful StartService before it, as it takes the addresses and the first key from
	// Service.
	FHostRun RunAgainstService() { return RunAgainst(Service->ApiRoot(), Service->CdnRoot(), Service->ApiKeys().front()); }

	std::filesystem::path WorkDir;
	// Null until StartService is called. Several tests leave it so, because a run without
	// --api-root uses the service embedded in the host program.
	std::unique_ptr<QuorvaneLocal::LocalService> Service;
};

/**
 * One run of the host program with unchanged inputs, shared by every test of a fixture: starting the program is most of
 * the suite's time, and these tests only read what that session printed and wrote. Each such fixture is one ctest entry
 * that runs its tests in one process (see CMakeLists.txt), so the run happens once per flavour, not once per test.
 * Session::Start makes the run in the scratch folder.
 */
template <typename Session>
class TSharedSessionTest : public ::testing::Test
{
protected:
	// What the one run leaves behind: the folder with its files and the result with its output.
	struct FShared
	{
		std::filesystem::path WorkDir;
		FHostRun Run;
	};

	// Called once before the suite's first test. A run that could not be made is recorded as a
	// result and not as an assertion: the exit status keeps its default of -1, and the check for 0
	// at the top of each test then fails and prints the reason stored in Output.
	static void SetUpTestSuite()
	{
		Shared = new FShared{MakeScratchFolder(), {}};
		if (Shared->WorkDir.empty())
		{
			Shared->Run.Output = "no scratch folder to run the session in";
			return;
		}
		Shared->Run = Session::Start(Shared->WorkDir);
	}

	// Waits until the last test of the suite, since the tests still open the pictures and files in
	// the folder.
	static void TearDownTestSuite()
	{
		RemoveScratchFolder(Shared->WorkDir);
		delete Shared;
		Shared = nullptr;
	}

	// One pointer per instantiation of the template. Each fixture passes itself as Session, so the
	// visitor's and the editor's suites have separate runs.
	static inline FShared* Shared = nullptr;
	// Bound when a test object is constructed, which happens after SetUpTestSuite, so Shared is
	// set by then. The const references let tests read the run without changing it for the tests
	// that follow.
	const FHostRun& Run = Shared->Run;
	const std::filesystem::path& WorkDir = Shared->WorkDir;
};

/** The sample visitor's session against a local service of the suite's own. */
class FVisitorSessionTest : public TSharedSessionTest<FVisitorSessionTest>
{
public:
	// The service lives just as long as the run. RunVisitorSession returns after the program has
	// ended, so the service can be stopped here, and the tests work from the text and files alone.
	static FHostRun Start(const std::filesystem::path& Folder)
	{
		const std::unique_ptr<QuorvaneLocal::LocalService> Service = StartLocalService();
		if (!Service)
		{
			// Builds a result by hand, with the status of a run that did not end normally and the
			// reason as its output, so that the tests report why there was no session.
			return {-1, "no local service to run the session with"};
		}
		FHostRun Session = RunVisitorSession(Folder, Service->ApiRoot(), Service->CdnRoot(), Service->ApiKeys().front());
		Service->Stop();
		return Session;
	}
};

/** The headless editor's session, without a service of the suite's own: the editor's registrations need none. */
class FEditorSessionTest : public TSharedSessionTest<FEditorSessionTest>
{
public:
	static FHostRun Start(const std::filesystem::path& Folder) { return RunEditorSession(Folder); }
};

// One way in which the very first request of a session can fail. The guest token is needed by what
// follows, so the run has to stop there.
struct FGuestFaultCase
{
	const char* Name;
	QuorvaneLocal::EFault Fault;
	// The number given to SetFault with the fault. In the table 401 comes back as the envelope's
	// code under HTTP 200, while 503 is both the HTTP status and the code in the reply; the rows
	// that need no number have 0.
	int Param;
	// Serves the case over HTTPS with the test's own certificate.
	bool bHttps;
	/** What the session says went wrong. */
	std::vector<std::string> Cause;
};

// Checks that the five kinds of failure are told apart in the message: a body that is not JSON, an
// error inside a successful reply, an HTTP error, a closed connection and a refused certificate.
TEST_F(FHostSessionTest, AFailedGuestSessionEndsTheRunWithItsCause)
{
	using QuorvaneLocal::EFault;
	// The last row sets no fault at all: the service works, and the failure comes from the client
	// refusing its certificate. Its cause has two parts, so that a connection failing for another
	// reason does not pass.
	const FGuestFaultCase Cases[] = {
		{"HTML page instead of the reply", EFault::HtmlBody, 0, false, {"the guest-token request failed: HTTP 200, -1 JSON could not be decoded!"}},
		{"error envelope", EFault::ErrorEnvelope, 401, false, {"the guest-token request failed: HTTP 200, 401 Internal service error || The service could not process the request"}},
		{"server error", EFault::ServerErrorJson, 503, false, {"the guest-token request failed: HTTP 503, 503"}},
		{"connection closed without a reply", EFault::CloseConnection, 0, false, {"the guest-token request failed: no reply from the service (ConnectionError: "}},
		{"certificate not trusted", EFault::None, 0, true, {"the guest-token request failed: no reply from the service (ConnectionError: ", "certificate"}},
	};
	for (const FGuestFaultCase& Case : Cases)
	{
		// Adds the case's name to every failure inside the loop, since the checks are on the same
		// lines for all cases.
		SCOPED_TRACE(Case.Name);
		StartService(Case.bHttps);
		Service->SetFault("/guest", Case.Fault, Case.Param);
		const FHostRun Run = RunAgainstService();
		Service->Stop();
		// Leaves nothing for the next case to inherit, and nothing for TearDown to stop a second
		// time.
		Service.reset();
		EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
		for (const std::string& Part : Case.Cause)
		{
			EXPECT_TRUE(Contains(Run.Output, Part)) << Run.Output;
		}
		// That text would describe a failed request as one without an error, so it must not appear
		// in a failed run.
		EXPECT_FALSE(Contains(Run.Output, "error=false code=0")) << Run.Output;
		EXPECT_FALSE(Contains(Run.Output, "Session finished.")) << Run.Output;
	}
}

// Uses the address of a service that has just been stopped, so nothing is expected to listen
// there. This gives a connection error without relying on a fixed port being free.
TEST_F(FHostSessionTest, AnUnreachableServiceIsReportedAsSuch)
{
	StartService();
	// The addresses and the key are copied while the service runs; the run after Stop then needs
	// nothing from the object.
	const std::string ApiRoot = Service->ApiRoot();
	const std::string CdnRoot = Service->CdnRoot();
	const std::string ApiKey = Service->ApiKeys().front();
	Service->Stop();
	const FHostRun Run = RunAgainst(ApiRoot, CdnRoot, ApiKey);
	EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
	EXPECT_TRUE(Contains(Run.Output, "the guest-token request failed: no reply from the service (ConnectionError: ")) << Run.Output;
}

// A fault met after the guest session exists, while the project's data is being fetched.
struct FLoadFaultCase
{
	const char* Name;
	std::string Route;
	QuorvaneLocal::EFault Fault;
	std::vector<std::string> Cause;
};

// Each of these requests is one of several made during the load. A single failing one must end the
// run with status 1 and its own message, and the session must not carry on with partial data.
TEST_F(FHostSessionTest, ARequestThatFailsWhileTheProjectLoadsFailsTheSession)
{
	using QuorvaneLocal::EFault;
	// The last row has no HTTP status to report, since the connection closes without a reply. Its
	// message therefore has to name the request's address and the connection error, and ends with
	// the client's own 503 for a server it could not contact.
	const FLoadFaultCase Cases[] = {
		{"company of the unit table", "/company/", EFault::ErrorEnvelope, {"the company request of ug-tilos-a failed: HTTP 200, 500 Internal service error"}},
		{"configurator list in the tree", "/configurator/ug", EFault::ErrorEnvelope,
			{"project tree: requests of the load failed: UQuorvaneConfiguratorRequest Get Configurator process failled: 500 Internal service error"}},
		{"configurator tree without a reply", "/configurator/u", EFault::CloseConnection,
			{"project tree: requests of the load failed: Request failed: ", "/integrations/configurator/u (ConnectionError: ", ": 503 Unable to contact server"}},
	};
	for (const FLoadFaultCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		StartService();
		Service->SetFault(Case.Route, Case.Fault, 500);
		const FHostRun Run = RunAgainstService();
		Service->Stop();
		Service.reset();
		EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
		for (const std::string& Part : Case.Cause)
		{
			EXPECT_TRUE(Contains(Run.Output, Part)) << Run.Output;
		}
		EXPECT_FALSE(Contains(Run.Output, "Session finished.")) << Run.Output;
	}
}

TEST_F(FHostSessionTest, ASlowServiceIsWaitedForAsLongAsARequestMayTake)
{
	// Slower than the whole load used to be allowed, well within one request's time.
	StartService();
	// Delays each reply of the configurator list by 5000 ms. The exit status alone would not show
	// that the late data was used, so the test also looks for a configurator from that list.
	Service->SetFault("/configurator/ug", QuorvaneLocal::EFault::SlowReply, 5000);
	const FHostRun Run = RunAgainstService();
	EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_TRUE(Contains(Run.Output, "configurator: Interior finishes (cfg-tilos-a-interiors)")) << Run.Output;
	EXPECT_TRUE(Contains(Run.Output, "Session finished.")) << Run.Output;
}

// Puts terminal control sequences into a unit's name in the service's data and checks that they
// come out as visible text. The raw bytes must be missing from the whole output, and not just from
// the line that shows the unit.
TEST_F(FHostSessionTest, ServiceTextReachesTheTerminalEscaped)
{
	const std::filesystem::path DataDir = WorkDir / "data";
	std::filesystem::copy(QV_LOCAL_SERVICE_DATA_DIR, DataDir, std::filesystem::copy_options::recursive);
	const std::filesystem::path UnitsPath = DataDir / "projects" / "los-tilos" / "units.json";
	nlohmann::ordered_json Units = nlohmann::ordered_json::parse(ReadFile(UnitsPath));
	// Holds a colour change, a sequence that sets the window title and ends with the bell
	// character, and a line break with text after it. Each could alter what the terminal shows or
	// imitate a line of the program.
	Units["units"][0]["displayname"] = "Bajo \x1b[31mA\x1b[0m\x1b]0;title\x07\r\nforged line";
	WriteFile(UnitsPath, Units.dump());
	StartService(false, DataDir.string());

	const FHostRun Run = RunAgainstService();
	EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_FALSE(Contains(Run.Output, "\x1b")) << "an escape character reached the terminal";
	EXPECT_FALSE(Contains(Run.Output, "\x07"));
	EXPECT_FALSE(Contains(Run.Output, "\r"));
	EXPECT_FALSE(Contains(Run.Output, "\nforged line")) << "service text started a line of its own";
	// The escape byte is printed as the four characters \x1b, so the name stays readable and
	// nothing of it is lost.
	EXPECT_TRUE(Contains(Run.Output, "Bajo \\x1b[31mA\\x1b[0m")) << Run.Output;
}

// Without --api-root the program works against its embedded service, whose key differs from the
// project's. The developer's session selects a project, which elsewhere writes the key into the
// configuration; with a project given by the user it must hold for the session alone.
TEST_F(FHostSessionTest, TheLocalServiceNeverWritesIntoAGivenProjectsConfig)
{
	const std::filesystem::path Project = WorkDir / "project";
	// The comment line is there on purpose: a rewrite that kept the key but dropped or moved
	// comments would still be noticed when the text is compared.
	const std::string Defaults = "[/Script/QuorvaneSDK.QuorvaneSDKSettings]\n; the key of the real service\nProjectApiKey=the-projects-real-key\n";
	const std::string UserLayer = "[/Script/QuorvaneSDK.QuorvaneSDKSettings]\nbUseRequestOut=False\n";
	WriteFile(Project / "Config" / "DefaultQuorvane.ini", Defaults);
	WriteFile(Project / "Saved" / "Config" / "Linux" / "Quorvane.ini", UserLayer);
	struct stat Before;
	ASSERT_EQ(::stat((Project / "Config" / "DefaultQuorvane.ini").c_str(), &Before), 0);

	const FHostRun Run = RunHostProgram({"--project", Project.string(), "--output", (WorkDir / "out").string(), "--developer"}, WorkDir.string());
	EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_TRUE(Contains(Run.Output, "Selected prj-los-tilos for this session")) << Run.Output;
	// Never written at all, not even put back afterwards: a session that dies halfway leaves no other key there.
	struct stat After;
	ASSERT_EQ(::stat((Project / "Config" / "DefaultQuorvane.ini").c_str(), &After), 0);
	// Looks for traces of a write that the content would not show. Replacing the file by a new one
	// changes the inode, and writing into the old one changes the modification time, even if the
	// same text is put back.
	EXPECT_EQ(After.st_ino, Before.st_ino);
	EXPECT_EQ(After.st_mtim.tv_nsec, Before.st_mtim.tv_nsec);
	EXPECT_EQ(ReadFile(Project / "Config" / "DefaultQuorvane.ini"), Defaults);
	EXPECT_EQ(ReadFile(Project / "Saved" / "Config" / "Linux" / "Quorvane.ini"), UserLayer);
}

// The counterpart of a session with a given project: here the program makes its own under the
// output folder, and selecting a project does write the key there. What the host switches on for
// its own request log must stay out of the user's saved settings.
TEST_F(FHostSessionTest, ADeveloperSessionSavesTheSelectedKeyButNotTheHostsLoggingSettings)
{
	const FHostRun Run = RunHostProgram({"--output", (WorkDir / "out").string(), "--developer"}, WorkDir.string());
	EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
	const std::filesystem::path Project = WorkDir / "out" / "HostProject";
	EXPECT_TRUE(Contains(ReadFile(Project / "Config" / "DefaultQuorvane.ini"), "ProjectApiKey=local-dev-api-key")) << "selecting a project keeps writing its key";
	// If no user layer was written, this is an empty string and both checks below pass, as there
	// is then nothing that could have been saved wrongly.
	const std::string UserLayer = ReadFile(Project / "Saved" / "Config" / "Linux" / "Quorvane.ini");
	EXPECT_FALSE(Contains(UserLayer, "bUseRequestOut=True")) << UserLayer;
	EXPECT_FALSE(Contains(UserLayer, (WorkDir / "out" / "RequestLog").string())) << UserLayer;
}

// Follows the sample level from the start of play to its end. The switch between the cameras is
// checked in both directions, so the expected events mirror each other.
TEST_F(FVisitorSessionTest, TheSampleLevelIsPlayedWithItsCameraPawnsSwitchedByTag)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Level = Run.Output.substr(Stage);
	// In the order a visitor goes through them.
	const std::vector<std::string> Lines = {
		"Play started; notifications set aside: ",
		"Level configuration: unit group ug-tilos-a",
		"  Showroom   Show flat ",
		"  Twin       Buildings and gardens ",
		"Registered pawns: Quorvane.Pawn.Orbital, Quorvane.Pawn.Walk",
		"Switch to Quorvane.Pawn.Walk:\n  WalkCamera: OnPrePossessSwitchPawn\n  OrbitalCamera: OnPreUnPossessSwitchPawn\n  possessed: WalkCamera",
		"Switch back:\n  OrbitalCamera: OnPrePossessSwitchPawn\n  WalkCamera: OnPreUnPossessSwitchPawn\n  possessed: OrbitalCamera",
		"  now playing SampleShowroom",
		"Play ended; notifications restored: ",
		"Session finished.",
	};
	// The entries for the two switches contain line breaks, so no other event may come between
	// their lines: the new pawn is prepared first, then the old one is released, and the new one
	// is possessed last.
	EXPECT_TRUE(LinesInOrder(Level, Lines));
	EXPECT_TRUE(Contains(Level, "before play, 0 now")) << "the visitor starts with an empty list";
}

// The program replays recorded touches and mouse moves, and each expected entry joins an input
// line to the reaction printed below it. An input that caused nothing, or something else first,
// would break the match.
TEST_F(FVisitorSessionTest, ARecordedInputStreamTapsDragsPinchesAndClicksTheSampleLevelsInfoPoint)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Recorded input in the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Level = Run.Output.substr(Stage);
	// The distances follow from the recorded points. The first finger went down at 300 and moves
	// to 330, which gives a move of 30.0 px; a touch that goes up where it went down counts as a
	// tap. The mouse focuses the info point at 640,360 and loses it again at 640,60.
	const std::vector<std::string> Lines = {
		"Player controller: BP_SamplePlayerController_C (input mode Game And UI, cursor shown)",
		"  0.100 touch 1 down 300,600\n        OnInputActive",
		"  0.200 touch 1 up 300,600\n        OnTouchTab at 300,600\n        OnInteractionPrimary",
		"  0.800 touch 1 move 330,600\n        OnOneTouchMove 30.0 px to 330,600",
		"  1.600 touch 2 move 740,400\n        OnTouchPinch -40.0 px around 620,400",
		"  2.200 mouse 640,360\n        InfoPoint: SetFocusActor(True)",
		"  2.500 button LeftMouseButton down\n        InfoPoint: DoPrimaryInteraction()\n        OnInteractionPrimary",
		"  2.900 mouse 640,60\n        InfoPoint: SetFocusActor(False)",
		"Play ended.",
		"Session finished.",
	};
	EXPECT_TRUE(LinesInOrder(Level, Lines));
}

// Goes through the orbital, walk and panoramic cameras in turn. Positions that depend on the
// stepping of the simulation are cut off after the opening bracket, while limits and starting
// values are given in full.
TEST_F(FVisitorSessionTest, TheCameraTourOrbitsWalksToATappedPointAndShowsA360PhotographFromTheCdn)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Camera tour of the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Tour = Run.Output.substr(Stage);
	// The arm goes from 2500 to 2500 - 2 * 300 = 1900, with the decimals left open. The walk
	// camera's height of 152 is the pawn's 88 plus the 64 up to the eye.
	const std::vector<std::string> Lines = {
		"Orbital camera:",
		"  possessed              camera OrbitalCamera at (",
		"arm 2500.0, pitch -60.0..10.0, yaw 0.0..359.0",
		// Two steps of 300 in, the orbital's zoom being inverted.
		"  zoomed in twice        camera OrbitalCamera at (",
		"arm 1900.",
		"  orbited to the right   camera OrbitalCamera at (",
		"  idle for 2 s: auto-orbit on",
		"  5 s of auto-orbit      camera OrbitalCamera at (",
		"Walk camera:",
		// The walk camera's eye, 64 above the pawn, looking where the pawn faces within its level's limits.
		"  possessed              camera WalkCamera at (350.0, 120.0, 152.0) looking P=0.0 Y=180.0, arm 0.0, pitch -60.0..60.0",
		"  tap at (",
		"  walking to (",
		", 120.0, 0.0)",
		"  arrived                camera WalkCamera at (",
		"Panoramic camera:",
		" spawned at X=0.000 Y=0.000 Z=-10000.000 showing img-tilos-living-360, 256 x 128",
		"  possessed              camera QuorvanePanoramicCharacter_0 at (",
		"pitch -85.0..85.0, yaw 0.0..358.0",
		"  looked right           camera QuorvanePanoramicCharacter_0 at (",
		"Tour ended.",
		"== Spot tour of the sample level",
		"== Signed-in visitor in the sample level",
	};
	// The list ends with the two headings that follow, so it also fixes that the tour comes before
	// the spot tour and the sign-in.
	EXPECT_TRUE(LinesInOrder(Tour, Lines));
}

// Covers the three parts of the spot tour: moving the view to a selected spot and back,
// teleporting under a fade, and opening a section cut. The times are exact values, so a change to
// a duration or a curve shows up here.
TEST_F(FVisitorSessionTest, TheSpotTourTeleportsUnderAFadeAndCutsTheKitchenOpen)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Spot tour of the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Tour = Run.Output.substr(Stage);
	// Half way from (350, 120, 88) to (400, 300, 170) is (375, 210, 129), and the pitch is half of
	// -35. The yaw turns from 180 to 0 through -90. In the teleport the view is covered for 0.20
	// s, stays covered for another 0.50 s after the move and is clear again at 1.00 s, so the jump
	// itself cannot be seen. A closed cut has no extent and lies at a height of -1000000.
	const std::vector<std::string> Lines = {
		"Interactive spots:",
		"  PoolAmenity     Quorvane.ISP.Amenities         payload \"Rooftop pool\" (Quorvane.ISP.Amenities)",
		"  WindowTeleport  Quorvane.Minimap.TeleportPoint payload \"Living room window\" (Quorvane.ISP.POI)",
		"A click on PoolAmenity:",
		"  before                 pawn at (350.0, 120.0, 88.0), view yaw 180.0 pitch 0.0",
		"  selection: [PoolAmenity]",
		// Half way along the smooth curve, half way from the pawn to the focus point 150 in front of the pool.
		"  after 0.50 s           pawn at (375.0, 210.0, 129.0), view yaw -90.0 pitch -17.5",
		"  the focus reached the spot",
		"  after 1.00 s           pawn at (400.0, 300.0, 170.0), view yaw 0.0 pitch -35.0",
		"  the spot's card (360x96) written to ",
		"  selection: []",
		"  unselected             pawn at (350.0, 120.0, 88.0), view yaw 180.0 pitch 0.0",
		"Teleport with fade of WalkCamera to WindowTeleport, from its minimap icon:",
		"  0.00 s start          at (350.0, 120.0, 88.0), view   0% covered",
		// The move happens with the view fully covered, and the fade back starts half a second later.
		"  0.20 s about to move  at (350.0, 120.0, 88.0), view 100% covered",
		"  0.20 s moved          at (120.0, -80.0, 90.0), view 100% covered",
		"  0.70 s fading back    at (120.0, -80.0, 90.0), view 100% covered",
		"  1.00 s done           at (120.0, -80.0, 90.0), view   0% covered",
		"  control rotation P=0.000000 Y=90.000000 R=0.000000",
		"Section cut:",
		"  at play start, slot 1 of SectionCuttingVolumeV2:\n    CutOffPosition1  (0.00, 0.00, -1000000.00, 1.00)\n    CutOffExtend1    (0.00, 0.00, 0.00, 1.00)",
		"  cutting, slot 1 of SectionCuttingVolumeV2:\n    CutOffPosition1  (400.00, 100.00, 150.00, 1.00)\n    CutOffExtend1    (400.00, 300.00, 300.00, 1.00)\n    CutOffRot1       (0.00, 0.00, 0.00, 1.00)",
		"  closed, slot 1 of SectionCuttingVolumeV2:\n    CutOffPosition1  (0.00, 0.00, -1000000.00, 1.00)\n    CutOffExtend1    (0.00, 0.00, 0.00, 1.00)",
		"Spot tour ended.",
		"== Signed-in visitor in the sample level",
	};
	EXPECT_TRUE(LinesInOrder(Tour, Lines));
	// The card's line in the output says that it was written; this checks that the picture is
	// really in the folder.
	EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / "spot-card.png"));
}

// Starts with the choices the visitor saved earlier in the same session, picks two others and
// reads them back from the service. The two products must appear twice, in the change list and in
// what the service returned, which shows that the save arrived.
TEST_F(FVisitorSessionTest, TheSampleLevelsConfiguratorFollowsAUnitSwitchesItsVariantsAndSavesTheChoice)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Configurator in the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Level = Run.Output.substr(Stage);
	const std::vector<std::string> Lines = {
		"Configurator Interior finishes (cfg-tilos-a-interiors) for unit ",
		// The visitor's earlier session chose granite and oak laminate for this unit; the level shows them.
		"Kitchen\n  Worktop\n    [ ] White quartz worktop                       0.00\n    [x] Black granite worktop                   1450.00",
		"    [x] Oak laminate kitchen floor               540.00",
		"Pick Kitchen / Worktop: White quartz worktop",
		"    KitchenWorktop   shows M_WhiteQuartz",
		"Pick Kitchen / Floor: Grey porcelain kitchen floor",
		"    KitchenFloor     shows M_GreyPorcelain",
		"Saved; waiting 5 s for the next poll of the selection...",
		"Change list:",
		"  Kitchen.Worktop              5001   White quartz worktop",
		"  Kitchen.Floor                5021   Grey porcelain kitchen floor",
		"Selection read back from the service:",
		"  5001 White quartz worktop",
		"  5021 Grey porcelain kitchen floor",
		"Play ended.",
		"== Unit volumes in the sample level /QuorvanePro/Samples/Maps/SampleTwin",
		"== Minimap of the sample level /QuorvanePro/Samples/Maps/SampleTwin",
		"== Widget style /QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle",
		"== Settings page /QuorvanePro/Samples/UI/WBP_SettingsSample.WBP_SettingsSample_C",
		"== Widgets: downloading image, movable widgets, zoomable area",
		"== Visitor's screens in the sample level /QuorvanePro/Samples/Maps/SampleTwin",
		"Session finished.",
	};
	// The headings after "Play ended." pin the order of the remaining stages, so moving a stage
	// makes this test fail as well.
	EXPECT_TRUE(LinesInOrder(Level, Lines));
}

// Prints colours in both notations, so a conversion applied twice or left out would show. For
// #7367F0 the red byte is 0x73 = 115, or 0.451 of 255, and decoding that from sRGB gives the
// linear 0.1714.
TEST_F(FVisitorSessionTest, TheDefaultWidgetStyleIsPrintedAndTheSamplePanelSnapshotWritten)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Widget style /QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Style = Run.Output.substr(Stage);
	// The colours come back to the hex a designer wrote: decoded to linear once, encoded once.
	const std::vector<std::string> Lines = {
		"Colour styles (regular / contrast):",
		"  Primary      #7367F0 (0.1714, 0.1356, 0.8714) / #DBDADE (0.7084, 0.7011, 0.7305)",
		"  Secondary    #4B465C (0.0704, 0.0612, 0.1070) / #7367F0 (0.1714, 0.1356, 0.8714)",
		"Simple colours:",
		"  Success      #28C76F (0.0212, 0.5711, 0.1590)",
		"  Warning      #FF9F43 (1.0000, 0.3467, 0.0561)",
		"  Danger       #EA5455 (0.8228, 0.0887, 0.0908)",
		"Font /QuorvanePro/Widgets/Fonts/Monserrat/Monserrat.Monserrat, schemas:",
		"  h1              48 regular",
		"  h2-b            26 bold",
		"  extra-small-b    8 bold",
		"Icon set FontAwesomeFree: font F_FontAwesomeFree (Regular, Solid), 20 icons",
		"  thumbs-up              \u261D  U+261D",
		"Sample panel (440x290) written to ",
		"== Widgets: downloading image, movable widgets, zoomable area",
		"== Visitor's screens in the sample level /QuorvanePro/Samples/Maps/SampleTwin",
		"Session finished.",
	};
	EXPECT_TRUE(LinesInOrder(Style, Lines));
	// The picture of the sample panel, drawn with the style listed above.
	EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / "ui-style-sample.png"));
}

// Reads back what the editor modules registered: the toolbar menu, asset types, definitions,
// factories and the placement category. Entries with several lines require that their parts are
// printed together, such as a menu section with its first command.
TEST_F(FEditorSessionTest, TheEditorShowsTheModulesRegistrationsAndCopiesTheVersion)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	// The expected version comes from the plugin's descriptor and is not written into the test, so
	// raising the version needs no change here.
	const std::string Version = nlohmann::json::parse(ReadFile(std::filesystem::path(QV_PRO_PLUGIN_DESCRIPTOR)))["VersionName"].get<std::string>();
	const std::vector<std::string> Lines = {
		"The headless editor has started.",
		"LevelEditor.LevelEditorToolBar.PlayToolBar/PluginTools: [Quorvane] Tools for Quorvane (icon QuorvaneEditorStyle.Quorvane.Editor.LogoGrey)",
		"[Quorvane User Options]\n  | Developer not registered | Login |",
		"[Quorvane Tools]\n  Static Mesh to UnitVolume Converter",
		"[Quorvane Settings]\n  Quorvane Pro Settings",
		"  Quorvane Pro UI Settings",
		"  Quorvane SDK Settings",
		"[About Quorvane]\n  Support Portal",
		"  Plugin Documentation",
		"[Quorvane Version]\n  Quorvane Version: " + Version,
		"QuorvaneAsset (\"Quorvane Assets\")",
		"  type actions: Maps Linker Asset for QuorvaneMapsLinkerConfig",
		"  type actions: Minimap Config Asset for MinimapConfigAsset",
		"  definition: InteractiveSpotPlacement Action for /Script/QuorvanePro.QrvISPActionsBase, under QuorvaneAsset / Actions\n"
		"  definition: UnitVolume Action for /Script/QuorvanePro.UnitVolumeAction, under QuorvaneAsset / Actions\n",
		"  factory: ISPActionBaseFactory makes QrvISPActionsBase\n  factory: UnitVolumeActionFactory makes UnitVolumeAction\n",
		"placement category \"Quorvane Actors\" (QuorvaneActors, sort order 10)\n  QuorvaneLevelConfiguration\n  QuorvaneLevelVariantSetsActor\n"
		"  QuorvaneOrbitalCharacter\n  QuorvaneWalkCharacter\n  QuorvanePanoramicCharacter\n  UnitVolumeActor\n  UnitVolumesManager\n"
		"  CuttingSectionScene\n  MinimapFloorAnchor\n  MinimapLevelController\n  QrvInteractiveSpot\n  QrvISPTeleportPoint\n",
		"Clipboard: " + Version + "\n",
		"Notification: Quorvane version " + Version + " copied to clipboard. [success, 4 s]",
		"Editor session finished.",
	};
	EXPECT_TRUE(LinesInOrder(Run.Output, Lines));
	EXPECT_FALSE(Contains(Run.Output, "Register User")) << "the menu shows only the three settings commands";
}

// Walks through the panel from signing in to browsing units and configurators. The figures in
// brackets are the lengths of the lists in the sample data, so they change when that data does.
TEST_F(FEditorSessionTest, TheEditorsDeveloperPanelSignsInSelectsAProjectAndBrowsesIt)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Editor: the developer panel");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Panel = Run.Output.substr(Stage);
	const std::vector<std::string> Lines = {
		"Opened /QuorvanePro/EditorHelpers/DeveloperPanel/QuorvaneDeveloperPanel.QuorvaneDeveloperPanel",
		"Sign-in as developer@example.com sent (password masked: yes)",
		"Signed in: Dario Okafor, Dario Okafor",
		"Projects:\n  No Selection\n  Residencial Los Tilos\n  Jardines del Mirador",
		"Selected: Residencial Los Tilos (prj-los-tilos)",
		"DefaultQuorvane.ini:",
		"  ProjectApiKey=(hidden; the selected project's key)",
		"Unit groups (2):\n  ug-tilos-a  Edificio Tilo (bloque A)\n  ug-tilos-b  Edificio Olmo (bloque B)",
		"Unit group target: Edificio Tilo (bloque A)",
		"Units (26):\n  tilos-a-0a  Bloque A Bajo A  (volume 101)",
		"Units matching \"1\" (4):",
		"Configurator unit groups (2):\n  cfg-tilos-a-interiors  Interior finishes\n  cfg-tilos-a-penthouse  Penthouse finishes",
		"Back to the unit groups (mode Promotion) (2):",
		"Developer panel (640x420) written to ",
		"Editor session finished.",
	};
	EXPECT_TRUE(LinesInOrder(Panel, Lines));
	// This and the next check search the whole run and not just the panel's part, because the
	// editor signs in and selects a project in an earlier stage too.
	EXPECT_FALSE(Contains(Run.Output, "developer-password"));
	EXPECT_FALSE(Contains(Run.Output, "local-dev-api-key"));
	EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / "editor-developer-panel.png"));
}

// Makes assets from the service's configurator, places them in the sample level, assigns units to
// volumes and saves the result to another folder. The printed lines are checked first, then the
// saved files, because the output alone does not show what was stored.
TEST_F(FHostSessionTest, TheEditorTurnsTheConfiguratorIntoAssetsPlacesItAndGivesTheUnitsToTheVolumes)
{
	const std::filesystem::path Scratch = WorkDir / "scratch";
	// With --save-to the changed packages go into the scratch folder, so the sample content stays
	// as it was for other tests.
	const FHostRun Run = RunEditorSession(WorkDir, {"--save-to", Scratch.string()});
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	// The sample content already has the interior finishes' asset; the penthouse's is made (the configurators' replies
	// come in any order, so the skipped one may or may not be named before).
	const std::vector<std::string> Lines = {
		"== Editor: the developer signs in and selects a project",
		"Signed in: Dario Okafor",
		"Selected prj-los-tilos",
		"The project's data has loaded.",
		"== Editor: the configurator and the units in the sample level",
		"Create the data asset of \"Penthouse finishes\": the save-asset dialog proposed /Game/Quorvane/Configurator/Configurator_Penthouse_finishes\n"
		"  Notification: Success Configuration Creation [success, 7 s]\n"
		"  /Game/Quorvane/Configurator/Configurator_Penthouse_finishes.Configurator_Penthouse_finishes: 3 rooms, 5 groups, 10 products",
		"Create its level variant sets:\n  Notification: Success Configuration Create LevelVariantSet [success, 7 s]\n"
		"  /Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes.LevelVariant_Penthouse_finishes\n"
		"  Kitchen.Worktop: Penthouse white quartz worktop, Penthouse black granite worktop",
		"  Terrace.Decking: Composite decking, Teak decking",
		"Opened /QuorvanePro/Samples/Maps/SampleTwin in the editor.",
		"  Notification: Found LevelVariant at Current Level | Updated current Actor with Configurator Data [success, 7 s]",
		"  LevelVariantSets at X=0.000 Y=0.000 Z=0.000, selected; its level variant sets "
		"/Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes.LevelVariant_Penthouse_finishes",
		"  The active viewport moved to LevelVariantSets",
		"Selected the unit group ug-tilos-a (26 units).",
		"Units given to the level's unit volumes:\n  UnitVolume_TILOS_A_0A        unit 162 tilos-a-6b\n  UnitVolume_TILOS_A_0B        unit 161 tilos-a-6a",
		"Unsaved packages:\n  /Game/Quorvane/Configurator/Configurator_Penthouse_finishes\n  /Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes\n"
		"  /QuorvanePro/Samples/Maps/SampleTwin\n",
		"Signed out; the session token is gone.",
		"Editor session finished.",
	};
	EXPECT_TRUE(LinesInOrder(Run.Output, Lines));

	// The scratch copy holds what changed; the project's content has none of it.
	const nlohmann::json Asset = nlohmann::json::parse(ReadFile(Scratch / "Game/Quorvane/Configurator/Configurator_Penthouse_finishes.json"));
	// The counts have to agree with the lines printed earlier: 3 rooms in the asset, and 5 variant
	// sets in the second file, one for each of the 5 groups. The asset must also point to its
	// variant sets by their object path.
	EXPECT_EQ(Asset["Properties"]["ConfiguratorName"], "Penthouse finishes");
	EXPECT_EQ(Asset["Properties"]["LevelVariantSets"], "/Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes.LevelVariant_Penthouse_finishes");
	EXPECT_EQ(Asset["Properties"]["Room"].size(), 3u);
	const nlohmann::json Sets = nlohmann::json::parse(ReadFile(Scratch / "Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes.json"));
	EXPECT_EQ(Sets["Properties"]["VariantSets"].size(), 5u);
	const nlohmann::json Level = nlohmann::json::parse(ReadFile(Scratch / "QuorvanePro/Samples/Maps/SampleTwin.json"));
	int Volumes = 0;
	int Spots = 0;
	// Looks at the actors by name. The checks inside the branches run only for actors that are
	// found, so the two spots are counted as well and the count is compared after the loop.
	for (const nlohmann::json& Actor : Level["World"]["Actors"])
	{
		if (Actor["Name"] == "PoolAmenity" || Actor["Name"] == "WindowTeleport")
		{
			// The amenity shows its preset's own card; the teleport point the sample's.
			EXPECT_EQ(Actor["Properties"]["InstancedPayload"]["Properties"]["Widget3DClass"], Actor["Name"] == "PoolAmenity"
					? "/QuorvanePro/Features/InteractSpotPlacement/Widget/W_ISP_Amenities.W_ISP_Amenities_C"
					: "/QuorvanePro/Samples/UI/WBP_SpotCard.WBP_SpotCard_C")
				<< Actor.dump();
			++Spots;
		}
		if (Actor["Name"] == "LevelVariantSets")
		{
			// The placed actor has to refer to the new asset. Without this link in the saved
			// level, opening it again would bring back an actor without its configurator.
			EXPECT_EQ(Actor["Properties"]["ConfiguratorData"], "/Game/Quorvane/Configurator/Configurator_Penthouse_finishes.Configurator_Penthouse_finishes");
		}
		if (Actor["Name"] == "UnitVolume_TILOS_A_0A")
		{
			// The same pair as in the printed list: the volume named for flat 0A now carries unit
			// tilos-a-6b, which shows that the assignment was saved and not just displayed.
			EXPECT_EQ(Actor["Properties"]["UnitVolumeIdentifier"]["UnitVolumeKeycode"], "tilos-a-6b");
		}
		Volumes += Actor["Class"] == "/Script/QuorvanePro.UnitVolumeActor" ? 1 : 0;
	}
	// The unit group has 26 units, but the level also holds volumes of the other building, so
	// there must be more volumes than units. Losing the unassigned ones while saving would bring
	// the number down.
	EXPECT_GT(Volumes, 26);
	EXPECT_EQ(Spots, 2) << "the spots keep their cards";
	// The project's own content folder must not have received the new assets.
	EXPECT_FALSE(std::filesystem::exists(WorkDir / "out/HostProject/Content/Quorvane"));
}

// Checks that saving goes on after a package that cannot be written. The message has to sort all
// three packages into failed and saved, so that the user knows what is still missing.
TEST_F(FHostSessionTest, AnEditorSaveThatFailsPartWaySavesTheRestAndSaysWhichWereNotSaved)
{
	// A read-only copy of the first package is in the way; the two after it can be saved.
	const std::filesystem::path Scratch = WorkDir / "scratch";
	// A package's file is its path below the save folder with .json added, so a file put here
	// blocks exactly that package.
	const std::filesystem::path InTheWay = Scratch / "Game/Quorvane/Configurator/Configurator_Penthouse_finishes.json";
	std::filesystem::create_directories(InTheWay.parent_path());
	WriteFile(InTheWay, "{}");
	// Replaces all permission bits, which leaves the file readable by its owner and writable by
	// nobody. Removing it in TearDown still works, because deleting depends on the permissions of
	// the folder.
	std::filesystem::permissions(InTheWay, std::filesystem::perms::owner_read);
	const FHostRun Run = RunEditorSession(WorkDir, {"--save-to", Scratch.string()});
	// One package that was not saved is enough for status 1, even though the other two were.
	EXPECT_EQ(Run.ExitCode, 1) << Run.Output;
	EXPECT_TRUE(Contains(Run.Output, "1 of 3 packages could not be saved: /Game/Quorvane/Configurator/Configurator_Penthouse_finishes; saved: "
									 "/Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes, /QuorvanePro/Samples/Maps/SampleTwin"))
		<< Run.Output;
	// The file in the way keeps its content; the failed save neither replaced nor emptied it.
	EXPECT_EQ(ReadFile(InTheWay), "{}");
	EXPECT_TRUE(std::filesystem::exists(Scratch / "Game/Quorvane/Configurator/LevelVariant_Penthouse_finishes.json"));
	EXPECT_TRUE(std::filesystem::exists(Scratch / "QuorvanePro/Samples/Maps/SampleTwin.json"));
}

// Shows the same image twice to cover both sources, and then replays pointer input on the movable
// and zoomable widgets. The second showing has to be complete before the call returns, which a
// download could not be.
TEST_F(FVisitorSessionTest, TheWidgetsShowAUnitImageFromTheCdnThenTheCacheAndFollowThePointer)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Widgets: downloading image, movable widgets, zoomable area");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Widgets = Run.Output.substr(Stage);
	// The media pass fetched the medium size; the large one is new to the cache, so the first showing goes to the CDN.
	const std::vector<std::string> Lines = {
		"Downloading image img-tilos-plan-3bed, large (first): Downloading -> Downloaded, 200 x 150, after the CDN's reply",
		"Downloading image img-tilos-plan-3bed, large (again): Downloading -> Downloaded, 200 x 150, from the disk cache before the call returned",
		"Movable area \"Card\": dragged from (510, 28) by (-90, 70), render translation (-90, 70)",
		"Movable widget \"Badge\": canvas position (400, 180) -> (460, 220), released",
		"Zoomable area \"Gallery\": wheel up -> zoom 1.10, content scale 1.10 after easing",
		"Zoomable area \"Gallery\": wheel up -> zoom 1.20, content scale 1.20 after easing",
		"Zoomable area \"Gallery\": wheel up -> zoom 1.30, content scale 1.30 after easing",
		"Zoomable area \"Gallery\": wheel down -> zoom 1.20, content scale 1.20 after easing",
		"Zoomable area \"Gallery\": panned by (-40, -20), content translation (-40, -20)",
		"Widgets (640x280) written to ",
		"Session finished.",
	};
	// The numbers follow from the replayed input. Three wheel steps up of 0.10 each lead from 1.00
	// to 1.30 and one down leads back to 1.20; the badge moves by (60, 40), from (400, 180) to
	// (460, 220).
	EXPECT_TRUE(LinesInOrder(Widgets, Lines));
	EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / "ui-media-sample.png"));
}

// Changes a setting of each kind, confirms the changes and then looks at the lines of the saved
// file. Pending changes must be reported before the confirmation and be gone after it.
TEST_F(FVisitorSessionTest, TheSettingsPageConfirmsTheVisitorsChangesAndSavesThemUnderSavedConfig)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Settings page /QuorvanePro/Samples/UI/WBP_SettingsSample.WBP_SettingsSample_C");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Page = Run.Output.substr(Stage);
	// The quality names stand for the indices printed beside them: Epic is 3 and High is 2, and
	// the 2 also turns up in the saved shadow quality. Vertical sync is not touched and has to
	// stay off.
	const std::vector<std::string> Lines = {
		"current: 1280x720, overall quality 3, vertical sync off, screen percentage 100",
		"Resolution: 1280x720 -> 1920x1080",
		"Quality: Epic -> High",
		"ScreenPercentage: 100 -> 75",
		"Pending changes: yes",
		"Confirmed: 1920x1080, overall quality 2, vertical sync off (confirmed resolution 1920x1080); pending changes: no",
		"Saved/Config/Linux/GameUserSettings.ini):",
		"  sg.ShadowQuality=2",
		"  ResolutionSizeX=1920",
		"  ResolutionSizeY=1080",
		"Settings page (460x280) written to ",
		"Session finished.",
	};
	// The resolution is checked three times, as a pending change, as confirmed and as saved, so a
	// value lost between two of these steps is noticed.
	EXPECT_TRUE(LinesInOrder(Page, Lines));
	EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / "ui-settings-page.png"));
}

// Checks the colours of all volumes first and then the filters. The counts are tied to each other,
// so a change in the sample data usually moves several of them.
TEST_F(FVisitorSessionTest, TheSampleLevelsUnitVolumesShowTheirUnitsAvailabilityAndFollowTheFilters)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Unit volumes in the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Level = Run.Output.substr(Stage);
	// Building A's 26 units reach their volumes; building B's volumes belong to another unit group and stay grey.
	const std::vector<std::string> Lines = {
		"58 unit volume(s) in the level, 26 unit(s) received",
		"Volumes by availability colour:",
		"  Available (R=0.10,G=0.75,B=0.25)       16 volume(s)",
		"tilos-a-6a, tilos-a-6b",
		"  Reserved  (R=1.00,G=0.60,B=0.00)        4 volume(s)",
		"  Sold      (R=0.80,G=0.05,B=0.05)        5 volume(s)",
		"  Unvalid   (R=0.50,G=0.50,B=0.50)       33 volume(s)",
		"      tilos-a-3b, tilos-b-0a (no unit), ",
		"Filters: price 200000 to 320000, 2 to 3 rooms",
		"15 of 58 volume(s) pass; visible units:",
		"  tilos-a-0b   Bloque A Bajo B         277000.00  2 room(s)",
		"  tilos-a-5c   Bloque A 5º C          231500.00  2 room(s)",
		"Selected Bloque A Bajo B (highlighted)",
		"Filters cleared: 26 of 58 volume(s) visible",
		"Play ended.",
		"Signed out; the session token is gone.",
		"Session finished.",
	};
	// The four colours add up to the level's volumes: 16 + 4 + 5 + 33 = 58. The first three make
	// 25, one less than the 26 units received; the remaining unit, tilos-a-3b, is grey together
	// with the 32 volumes that have no unit. Clearing the filters shows the 26 volumes with units
	// again, not all 58.
	EXPECT_TRUE(LinesInOrder(Level, Lines));
	EXPECT_FALSE(Contains(Level, "tilos-a-0a   Bloque A Bajo A")) << "priced 329000, outside the range";
	EXPECT_FALSE(Contains(Level, "tilos-a-0d   Bloque A Bajo D")) << "one room";
}

// Goes through the screens as a visitor would: a refused and then an accepted sign-in, filters, a
// search, picking a unit and configuring it. The price and room ranges are those of the unit
// volumes' stage, and here too 15 of the 58 pass.
TEST_F(FVisitorSessionTest, TheVisitorSignsInThroughTheFormFiltersPicksAUnitAndConfiguresItOnTheSampleScreens)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Visitor's screens in the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Screens = Run.Output.substr(Stage);
	// The unit list stays empty when the units arrive: only the first filter change makes a filtering pass.
	const std::vector<std::string> Lines = {
		"Sign-in with a wrong password: \"URequestLogin Login process failed: 401 Invalid e-mail or password\"",
		"Password field after the submit: empty",
		"Signed in through the form; password field empty",
		"Login form (300x250) written to ",
		"User display: Vera Lindqvist (signed in: yes, guest: no)",
		"User picture: loaded ",
		"26 unit(s) received; the unit list shows 0 row(s) until the first filter change",
		"Filter panel: Price any (162500 to 471500), Rooms any (1 to 3)",
		"Price 200000 to 320000: ",
		"Rooms 2 to 3: 15 of 58 units; the list shows 15 unit(s)",
		"Search \"bajo\": 2 unit(s)",
		"    Bloque A Bajo B   277000",
		"Picked Bloque A Bajo B: its volume is selected",
		": the list selects its row",
		"Configurator list, categories:\n    Kitchen",
		"Clicked Kitchen:\n    Worktops\n    Floor",
		"Chose ",
		"[x] ",
		"Summary for Unit ",
		"    Kitchen: ",
		"Play ended.",
		"Signed out; the session token is gone.",
		"Session finished.",
	};
	// Some entries are just the beginning of a line, such as "Chose " and "Summary for Unit ", so
	// the test fixes the order of the steps without fixing which product was chosen.
	EXPECT_TRUE(LinesInOrder(Screens, Lines));
	// One picture for each screen that was shown; the file's name is added to the failure, as the
	// loop has a single check.
	for (const char* File : {"ui-screen-login.png", "ui-screen-user.png", "ui-screen-filters.png", "ui-screen-unit-list.png", "ui-screen-configurator.png", "ui-screen-summary.png"})
	{
		EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / File)) << File;
	}
	// Searched from this stage to the end of the run, which includes the form that the password is
	// typed into.
	EXPECT_FALSE(Contains(Screens, "visitor-password")) << "no password is printed";
}

// Checks the captured floors and the choice of the active floor by the pawn's height, and then
// compares the printed position of the player's icon with the pixels of the written picture.
TEST_F(FVisitorSessionTest, TheSampleLevelsFloorsAreCapturedAndTheMinimapFollowsThePawn)
{
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	const size_t Stage = Run.Output.find("== Minimap of the sample level /QuorvanePro/Samples/Maps/SampleTwin");
	ASSERT_NE(Stage, std::string::npos) << Run.Output;
	const std::string Level = Run.Output.substr(Stage);
	// Building A's volumes carry units and show; building B's have none and stay hidden, so they are not drawn.
	const std::vector<std::string> Lines = {
		"7 floor(s), captured 512x512 over 5000 units:",
		"  floor 0 at Z=0: 4 of 4 unit volume(s) shown in their availability colour, written to ",
		"  floor 6 at Z=1800: 2 of 2 unit volume(s) shown in their availability colour, written to ",
		"Minimap widget W_Minimap_C, 300x300:",
		"  WalkCamera at Z=90: active floor 0 (anchor at Z=0), 2 icon(s)",
		"    dynamic icon of WalkCamera (Quorvane.Minimap.Player) at (-22.8, -12.6)",
		"    static icon of WindowTeleport (Quorvane.Minimap.TeleportPoint) at (-34.8, 1.2)",
		"  WalkCamera at Z=990: active floor 3 (anchor at Z=900), 1 icon(s)",
		"  WalkCamera at Z=390: active floor 1 (anchor at Z=300), 1 icon(s)",
		"Minimap widget (300x300) written to ",
		"Play ended.",
		"Signed out; the session token is gone.",
	};
	// The anchors are 300 apart, so the 7 floors reach from 0 to 1800. A pawn 90 above an anchor
	// belongs to that floor: a height of 990 gives floor 3 at 900, and 390 gives floor 1 at 300.
	// The teleport point's icon is there on floor 0 and gone on the others, which lowers the count
	// from 2 to 1.
	EXPECT_TRUE(LinesInOrder(Level, Lines));
	for (const char* File : {"minimap-floor-0.png", "minimap-floor-6.png", "minimap-widget.png"})
	{
		EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / File)) << File;
	}

	// The player's icon is drawn in the widget's picture where the last floor placed it, from the centre of the map.
	const std::string IconLine = "dynamic icon of WalkCamera (Quorvane.Minimap.Player) at (";
	// Takes the last printed position, because the icon is listed for each floor the pawn visits
	// and the picture was written after the last of them.
	const size_t Icon = Level.rfind(IconLine);
	ASSERT_NE(Icon, std::string::npos);
	double IconX = 0.0;
	double IconY = 0.0;
	// Reads the two numbers right behind the opening bracket. Anything but 2 means that the line's
	// format has changed, and the comparison below would then use zeros.
	ASSERT_EQ(std::sscanf(Level.c_str() + Icon + IconLine.size(), "%lf, %lf", &IconX, &IconY), 2);
	FPicture Widget;
	ASSERT_TRUE(ReadPicture(WorkDir / "out" / "minimap-widget.png", Widget));
	FPicture IconTexture;
	// The icon's source picture lies in the plugin's content, found from the folder of its
	// descriptor, so the expected colour is not written into the test.
	ASSERT_TRUE(ReadPicture(std::filesystem::path(QV_PRO_PLUGIN_DESCRIPTOR).parent_path() / "Content/Features/Minimap/Icons/Minimap-User-Location.png", IconTexture));
	const std::array<int, 4> IconColour = IconTexture.At(IconTexture.Width / 2, IconTexture.Height / 2);
	// A precondition of the exact comparison below: a translucent pixel would be mixed with the
	// floor behind it and have another colour in the widget.
	ASSERT_EQ(IconColour[3], 255) << "the icon's middle is opaque";
	// The printed position counts from the middle of the map, while pixels count from the top left
	// corner. In a widget 300 wide and high, (-22.8, -12.6) becomes 150 - 22.8 = 127.2 and 150 -
	// 12.6 = 137.4, so pixel (127, 137).
	const int X = int(Widget.Width / 2 + IconX);
	const int Y = int(Widget.Height / 2 + IconY);
	EXPECT_EQ(Widget.At(X, Y), IconColour) << "at (" << X << ", " << Y << ")";
	// Without this check, a picture filled entirely with the icon's colour would pass. 20 pixels
	// to the right the floor has to be visible.
	EXPECT_NE(Widget.At(X + 20, Y), IconColour) << "the floor beside the icon";
}

// Asks for a single stage and expects its prerequisites to run before it, in order. The checks for
// absent headings then show that the remaining stages were left out and not merely printed later.
TEST_F(FHostSessionTest, AChosenStageRunsWithTheStagesItNeedsAndNoOther)
{
	const FHostRun Run = RunHostProgram({"--output", (WorkDir / "out").string(), "--stage", "media"}, WorkDir.string());
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	// The media need the project's units, which need a guest session.
	EXPECT_TRUE(LinesInOrder(Run.Output, {"== Guest session", "== Project", "== Media, pass 1", "Session finished."}));
	EXPECT_FALSE(Contains(Run.Output, "== Module")) << Run.Output;
	EXPECT_FALSE(Contains(Run.Output, "Signed-in visitor")) << Run.Output;
	// The words are part of the headings of all the stages that play in the level, so one search
	// covers them together.
	EXPECT_FALSE(Contains(Run.Output, "sample level")) << Run.Output;
	// The chosen stage did its work and did not just print its heading.
	EXPECT_TRUE(std::filesystem::exists(WorkDir / "out" / "brochure-page-1.png"));
}

// A wrong stage name has to be caught while the arguments are read, with a message that lists the
// names valid for that session.
TEST_F(FHostSessionTest, AnUnknownStageIsRefusedWithTheStagesThereAre)
{
	struct FCase
	{
		std::vector<std::string> Arguments;
		std::string Refusal;
	};
	// In the first row a valid name stands before the unknown one, and the whole list must still
	// be refused. In the second the name exists, but belongs to the visitor's session and not to
	// the editor's.
	const FCase Cases[] = {
		{{"--stage", "guest,nowhere"}, "QuorvaneHost: unknown stage \"nowhere\"; the visitor's stages are: module, guest, project, project-tree, media,"},
		{{"--editor", "--stage", "media"}, "QuorvaneHost: unknown stage \"media\"; the editor's stages are: editor, developer-project, editor-content,"},
	};
	for (const FCase& Case : Cases)
	{
		// The expected message serves as the label of the case, since these cases have no name of
		// their own.
		SCOPED_TRACE(Case.Refusal);
		std::vector<std::string> Arguments = {"--output", (WorkDir / "out").string()};
		Arguments.insert(Arguments.end(), Case.Arguments.begin(), Case.Arguments.end());
		const FHostRun Run = RunHostProgram(Arguments, WorkDir.string());
		// Status 2 stands for refused arguments, apart from the 1 of a session that started and
		// failed.
		EXPECT_EQ(Run.ExitCode, 2) << Run.Output;
		EXPECT_TRUE(Contains(Run.Output, Case.Refusal)) << Run.Output;
		// Every stage begins with such a heading, so its absence shows that not even the valid
		// stage "guest" was started.
		EXPECT_FALSE(Contains(Run.Output, "== ")) << "nothing ran";
	}
}

// Needs neither a project nor a service, as the program prints its help and ends with status 0.
TEST_F(FHostSessionTest, HelpListsTheStagesOfBothSessions)
{
	const FHostRun Run = RunHostProgram({"--help"}, WorkDir.string());
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	// The line break and two spaces before a name make sure that it opens an entry of the list and
	// is not a word inside a description. "(needs project)" has to follow the media entry, which
	// shows that the help names a stage's prerequisites too.
	EXPECT_TRUE(LinesInOrder(Run.Output, {"  --stage NAME[,NAME]\n", "Stages of the visitor's session", "\n  module ", "\n  guest ", "\n  media ",
		" (needs project)\n", "\n  minimap ", "\n  screens ", "Stages of the editor's session", "\n  editor ", "\n  converter-tool "}));
}
