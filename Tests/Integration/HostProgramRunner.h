#pragma once

#include <map>
#include <string>
#include <vector>

/** What one run of the host program printed and how it ended. */
struct FHostRun
{
	/** The exit status, or -1 when the program was killed (a signal, or the time limit). */
	int ExitCode = -1;
	/** Standard output and standard error, interleaved as written. */
	std::string Output;
	bool bTimedOut = false;
};

/**
 * Runs the host program with the given arguments in WorkDir, with Environment added to (or replacing in) the test's
 * own, and waits for it at most LimitSeconds before killing it.
 */
FHostRun RunHostProgram(const std::vector<std::string>& Arguments, const std::string& WorkDir, const std::map<std::string, std::string>& Environment = {},
	int LimitSeconds = 110);
