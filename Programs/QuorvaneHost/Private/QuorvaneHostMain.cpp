/*
 * Parses the command line and runs a host session, whose result becomes the exit code; bad options
 * give 2.
 */
#include "HostOptions.h"
#include "HostSession.h"

#include <cstdio>

int main(int Argc, char** Argv)
{
	FHostOptions Options;
	FString Error;
	if (!FHostOptions::Parse(Argc, Argv, Options, Error))
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n%s", *Error, *FHostOptions::Usage());
		return 2;
	}
	if (Options.bHelp)
	{
		std::printf("%s", *FHostOptions::Usage());
		return 0;
	}
	return FHostSession(Options).Run();
}
