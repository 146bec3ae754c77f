/*
 * Searches PATH for pdftoppm and runs it as a child process, without a shell, until it ends.
 * HasPdftoppm lets a caller skip when the tool is absent, since RunPdftoppm returns false both for
 * a failed start and for a failed run.
 */
#pragma once

// Runs poppler's own command-line renderer, the reference the tests and the benchmark compare against.

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace PdfiumCompatTest
{
	inline bool HasPdftoppm()
	{
		const char* Path = std::getenv("PATH");
		std::string Directories = Path != nullptr ? Path : "/usr/bin:/bin";
		size_t Start = 0;
		while (Start <= Directories.size())
		{
			// Without a further colon, find gives npos and min turns it into the end of the
			// string. For "/usr/bin:/bin" End is 8, then 13, and Start = 14 ends the loop.
			const size_t End = std::min(Directories.find(':', Start), Directories.size());
			const std::string Candidate = Directories.substr(Start, End - Start) + "/pdftoppm";
			if (access(Candidate.c_str(), X_OK) == 0)
			{
				return true;
			}
			Start = End + 1;
		}
		return false;
	}

	// pdftoppm with the given arguments, its output discarded; true when it exits with 0.
	inline bool RunPdftoppm(std::vector<std::string> Arguments)
	{
		Arguments.insert(Arguments.begin(), "pdftoppm");
		std::vector<char*> Argv;
		for (std::string& Argument : Arguments)
		{
			// Points into Arguments, which must not change until the spawn.
			Argv.push_back(Argument.data());
		}
		Argv.push_back(nullptr);
		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
		posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
		pid_t Child = 0;
		const int Error = posix_spawnp(&Child, "pdftoppm", &Actions, nullptr, Argv.data(), environ);
		posix_spawn_file_actions_destroy(&Actions);
		if (Error != 0)
		{
			return false;
		}
		int Status = 0;
		while (waitpid(Child, &Status, 0) < 0)
		{
		}
		return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
	}
}
