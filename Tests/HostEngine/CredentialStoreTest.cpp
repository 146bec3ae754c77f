/*
 * Checks the credential store's interface against two backends: an in-memory one for the fixture's
 * tests and the platform's own for the keyring test. SetBackend switches between them for the
 * whole process, so the fixture puts the platform's back after each test. The keyring test plays
 * two roles, chosen by an environment variable: the parent builds a private session and starts its
 * own executable there, and the child makes the store calls. The child's exit status and printed
 * output carry the result back to the parent.
 */
#include "CoreMinimal.h"
#include "HAL/PlatformCredentialStore.h"
#include "Logging/HostEngineLog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	/** Installs an in-memory store for the test and brings the platform's back afterwards. */
	class FCredentialStoreTest : public testing::Test
	{
	protected:
		void SetUp() override { FPlatformCredentialStore::SetBackend(Store); }
		void TearDown() override { FPlatformCredentialStore::SetBackend(nullptr); }

		// GoogleTest builds a new fixture object for each test, so every test starts with an empty
		// store. The reference is shared with the backend, which lets a test inspect entries and
		// switch availability behind the static interface.
		TSharedRef<FInMemoryCredentialStore> Store = MakeShared<FInMemoryCredentialStore>();
	};

	/** Runs a shell command, returning its exit status and everything it printed. */
	int RunShell(const std::string& Command, std::string& Output)
	{
		// popen reads standard output only; the redirection adds the errors to what a failing test
		// can show.
		FILE* Pipe = popen((Command + " 2>&1").c_str(), "r");
		if (!Pipe)
		{
			return -1;
		}
		std::array<char, 4096> Buffer;
		size_t Read = 0;
		// The pipe is drained before pclose, so a command with much output cannot block on a full
		// pipe. The buffer has no terminator, hence the append by count.
		while ((Read = fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
		{
			Output.append(Buffer.data(), Read);
		}
		// pclose returns an encoded wait status, not the exit code. An exit with 97 comes back as
		// 97, while death by a signal gives -1, the same as a failed start.
		const int Status = pclose(Pipe);
		return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	}

	// The shell's own "command -v" does the lookup, so no helper program is needed, and its exit
	// status is the answer.
	bool HasProgram(const char* Name)
	{
		std::string Ignored;
		return RunShell(std::string("command -v ") + Name + " >/dev/null", Ignored) == 0;
	}

	/** Set in the copy of this test that runs inside a private session bus with a keyring. */
	constexpr const char* SecretServiceChildVariable = "HOSTENGINE_SECRET_SERVICE_CHILD";
}

TEST_F(FCredentialStoreTest, KeepsReplacesAndDeletesSecretsByEntry)
{
	EXPECT_TRUE(FPlatformCredentialStore::IsAvailable());
	ASSERT_TRUE(FPlatformCredentialStore::SetSecret(TEXT("SlotA"), TEXT("first secret")));
	ASSERT_TRUE(FPlatformCredentialStore::SetSecret(TEXT("SlotB"), TEXT("other")));
	// Setting an entry again replaces its secret: three calls leave two entries.
	ASSERT_TRUE(FPlatformCredentialStore::SetSecret(TEXT("SlotA"), TEXT("second secret")));

	FString Secret;
	ASSERT_TRUE(FPlatformCredentialStore::GetSecret(TEXT("SlotA"), Secret));
	EXPECT_EQ(Secret, FString(TEXT("second secret")));
	EXPECT_EQ(Store->GetEntries().Num(), 2);

	EXPECT_TRUE(FPlatformCredentialStore::DeleteSecret(TEXT("SlotA")));
	// Filled beforehand so that the check for an empty string proves that a failed lookup clears
	// its output.
	Secret = TEXT("stale");
	EXPECT_FALSE(FPlatformCredentialStore::GetSecret(TEXT("SlotA"), Secret));
	EXPECT_TRUE(Secret.IsEmpty());
	// Deleting an entry that is already gone still succeeds, because the result is the one asked
	// for.
	EXPECT_TRUE(FPlatformCredentialStore::DeleteSecret(TEXT("SlotA")));
	ASSERT_TRUE(FPlatformCredentialStore::GetSecret(TEXT("SlotB"), Secret));
	EXPECT_EQ(Secret, FString(TEXT("other")));
}

TEST_F(FCredentialStoreTest, WithoutAStoreNothingIsKeptAndAWarningSaysSoWithoutTheSecret)
{
	Store->SetAvailable(false);
	// The capture has to exist before the calls whose warnings it counts. IsAvailable and
	// SetSecret together log exactly one.
	FLogCapture Capture;
	EXPECT_FALSE(FPlatformCredentialStore::IsAvailable());
	EXPECT_FALSE(FPlatformCredentialStore::SetSecret(TEXT("SlotA"), TEXT("hunter2")));
	ASSERT_EQ(Capture.Num(ELogVerbosity::Warning), 1);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogHAL: Warning: No protected credential storage answers; the secret of 'SlotA' is not kept")));
	EXPECT_FALSE(Capture.ContainsMessage(TEXT("hunter2")));

	FString Secret;
	EXPECT_FALSE(FPlatformCredentialStore::GetSecret(TEXT("SlotA"), Secret));
	EXPECT_TRUE(FPlatformCredentialStore::DeleteSecret(TEXT("SlotA")));

	// Once the store answers again it is still empty: the refused secret was not held back and
	// written later.
	Store->SetAvailable(true);
	EXPECT_TRUE(Store->GetEntries().IsEmpty());
}

// Runs itself again inside a private session bus holding a freshly unlocked keyring, and there goes through
// the platform's own store. Skipped where the bus or keyring programs are not installed.
TEST(CredentialStoreSecretService, RoundTripThroughAnUnlockedKeyring)
{
	if (std::getenv(SecretServiceChildVariable))
	{
		// This test does not use the fixture, so it selects the platform's store itself.
		FPlatformCredentialStore::SetBackend(nullptr);
		ASSERT_TRUE(FPlatformCredentialStore::IsAvailable());
		const FString Entry = TEXT("HostEngineTests.SecretServiceRoundTrip");
		// The bytes outside ASCII check that the text comes back from the keyring unchanged.
		ASSERT_TRUE(FPlatformCredentialStore::SetSecret(Entry, TEXT("first \xC3\xBC secret")));
		ASSERT_TRUE(FPlatformCredentialStore::SetSecret(Entry, TEXT("second \xC3\xBC secret")));
		// This name begins with the whole of the first one, so deleting the first shows that
		// entries match by full name and not by prefix.
		ASSERT_TRUE(FPlatformCredentialStore::SetSecret(Entry + TEXT(".Other"), TEXT("other")));
		FString Secret;
		ASSERT_TRUE(FPlatformCredentialStore::GetSecret(Entry, Secret));
		// FString's == ignores case, so an exact comparison has to be asked for.
		EXPECT_TRUE(Secret.Equals(TEXT("second \xC3\xBC secret"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(FPlatformCredentialStore::DeleteSecret(Entry));
		EXPECT_FALSE(FPlatformCredentialStore::GetSecret(Entry, Secret));
		ASSERT_TRUE(FPlatformCredentialStore::GetSecret(Entry + TEXT(".Other"), Secret));
		EXPECT_TRUE(Secret.Equals(TEXT("other"), ESearchCase::CaseSensitive));
		return;
	}

	for (const char* Program : {"timeout", "dbus-run-session", "gnome-keyring-daemon", "gdbus"})
	{
		if (!HasProgram(Program))
		{
			GTEST_SKIP() << Program << " is not installed";
		}
	}
	// mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
	// pointer to a literal.
	char Template[] = "/tmp/hostengine-keyring-XXXXXX";
	ASSERT_NE(mkdtemp(Template), nullptr);
	const std::string Home = Template;
	std::filesystem::create_directories(Home + "/run");
	// A runtime directory is required to be open to its owner only.
	std::filesystem::permissions(Home + "/run", std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
	// Resolved here because in the shell /proc/self would mean another process; the absolute path
	// also survives the cd.
	const std::string Self = std::filesystem::read_symlink("/proc/self/exe").string();
	const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
	const std::string Filter = std::string(Info->test_suite_name()) + "." + Info->name();

	// The keyring daemon unlocks (creating) a login keyring from the password on its input, becomes the
	// default collection, and is stopped before the bus goes; timeout bounds the whole run.
	const std::string Script =
		"printf %s throwaway-keyring-password | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 & "
		"keyring=$!; "
		"if gdbus wait --session --timeout 15 org.freedesktop.secrets; then \"$0\" --gtest_filter=\"$1\"; status=$?; else status=97; fi; "
		"kill $keyring 2>/dev/null; wait $keyring 2>/dev/null; exit $status";
	// The single quotes keep the outer shell from expanding the script, so the script may contain
	// none itself. The inner sh receives the executable as $0 and the filter as $1. Unsetting the
	// inherited bus address keeps the run off the user's own session, and timeout ends it after 90
	// seconds, killing it 5 seconds later if it is still there.
	const std::string Command = "cd '" + Home + "' && env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY "
		"HOME='" + Home + "' XDG_DATA_HOME='" + Home + "/data' XDG_CONFIG_HOME='" + Home + "/config' XDG_CACHE_HOME='" + Home + "/cache' "
		"XDG_RUNTIME_DIR='" + Home + "/run' " + SecretServiceChildVariable + "=1 "
		"timeout -k 5 90 dbus-run-session -- sh -c '" + Script + "' '" + Self + "' '" + Filter + "'";
	std::string Output;
	const int Status = RunShell(Command, Output);
	// Removed before the checks, since a failing ASSERT leaves the test at once.
	std::filesystem::remove_all(Home);
	// 97 is the script's own code for a bus name that did not appear within 15 seconds, kept apart
	// from the child's test result.
	ASSERT_NE(Status, 97) << "the keyring daemon never appeared on the bus:\n" << Output;
	EXPECT_EQ(Status, 0) << Output;
	// A zero status alone could also come from a filter that matched nothing, so the output must
	// report one passed test.
	EXPECT_NE(Output.find("[  PASSED  ] 1 test"), std::string::npos) << Output;
}
