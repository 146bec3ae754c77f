/*
 * Runs the local service as a console program. Command-line arguments are turned into options, the
 * stop signals are blocked, and the service is started and its two root addresses printed; the
 * main thread then sleeps until a signal arrives and stops the service. The exit code is 0 after
 * help or a normal stop, 1 when the start fails and 2 for a bad argument.
 */
#include "QuorvaneLocal/LocalService.h"

#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace
{

void PrintUsage(std::FILE* To)
{
	std::fprintf(To,
		"Usage: QuorvaneLocalService [--port N] [--https [--cert FILE --key FILE]] [--data DIR] [--quiet]\n"
		"Serves the web service and CDN of the sample data on 127.0.0.1 until interrupted.\n"
		"  --port N     port to listen on (default: any free port)\n"
		"  --https      serve HTTPS; without --cert/--key, the build's test certificate\n"
		"  --data DIR   data folder (default: %s)\n"
		"  --quiet      do not print one line per request\n",
		QuorvaneLocal::DefaultDataDir().c_str());
}

bool ParsePort(std::string_view Text, int& Port)
{
	// The whole text must be consumed, so "80x" fails because End stops at the x. "70000" parses
	// but fails the range check, after Port has already been overwritten.
	const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Port);
	return Error == std::errc() && End == Text.data() + Text.size() && Port >= 0 && Port <= 65535;
}

} // namespace

int main(int Argc, char** Argv)
{
	QuorvaneLocal::ServiceOptions Options;
	Options.bLogRequests = true;
	for (int Index = 1; Index < Argc; ++Index)
	{
		const std::string_view Arg = Argv[Index];
		// A value option given last fails its bHasValue test and falls through to the final else,
		// which reports it as incomplete.
		const bool bHasValue = Index + 1 < Argc;
		if (Arg == "--help" || Arg == "-h")
		{
			PrintUsage(stdout);
			return 0;
		}
		if (Arg == "--https")
		{
			Options.bHttps = true;
		}
		else if (Arg == "--quiet")
		{
			Options.bLogRequests = false;
		}
		else if (Arg == "--port" && bHasValue)
		{
			if (!ParsePort(Argv[++Index], Options.Port))
			{
				std::fprintf(stderr, "QuorvaneLocalService: --port needs a number from 0 to 65535\n");
				return 2;
			}
		}
		else if (Arg == "--cert" && bHasValue)
		{
			Options.CertFile = Argv[++Index];
		}
		else if (Arg == "--key" && bHasValue)
		{
			Options.KeyFile = Argv[++Index];
		}
		else if (Arg == "--data" && bHasValue)
		{
			Options.DataDir = Argv[++Index];
		}
		else
		{
			std::fprintf(stderr, "QuorvaneLocalService: unknown or incomplete argument '%s'\n", Argv[Index]);
			PrintUsage(stderr);
			return 2;
		}
	}
#if defined(QUORVANE_TEST_CERT_FILE) && defined(QUORVANE_TEST_KEY_FILE)
	// The test pair is used only when neither file was given; a lone --cert or --key is passed on
	// unchanged.
	if (Options.bHttps && Options.CertFile.empty() && Options.KeyFile.empty())
	{
		Options.CertFile = QUORVANE_TEST_CERT_FILE;
		Options.KeyFile = QUORVANE_TEST_KEY_FILE;
	}
#endif

	// Blocked before any thread starts, so only sigwait below receives them.
	sigset_t Signals;
	sigemptyset(&Signals);
	sigaddset(&Signals, SIGINT);
	sigaddset(&Signals, SIGTERM);
	pthread_sigmask(SIG_BLOCK, &Signals, nullptr);

	QuorvaneLocal::LocalService Service(Options);
	std::string Error;
	if (!Service.Start(&Error))
	{
		return 1; // the service has already written the reason
	}
	std::printf("Quorvane local service: API root %s CDN root %s\n", Service.ApiRoot().c_str(), Service.CdnRoot().c_str());
	// Piped output is usually buffered, so without the flush a reader could wait for the roots
	// while this thread sits in sigwait.
	std::fflush(stdout);

	int Received = 0;
	sigwait(&Signals, &Received);
	std::fprintf(stderr, "QuorvaneLocalService: %s received, stopping\n", strsignal(Received));
	Service.Stop();
	return 0;
}
