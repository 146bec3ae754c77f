/*
 * Starts the host program as a child process, waits for it with a time limit and returns its
 * output and exit status. The environment, the arguments and the pointer arrays for execve are
 * built before fork; the child then only redirects its output, changes folder and executes. The
 * parent polls until the child ends or the limit passes, and reads the output file after the child
 * has been reaped, when nothing more of its own can arrive.
 */
#include "HostProgramRunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

FHostRun RunHostProgram(const std::vector<std::string>& Arguments, const std::string& WorkDir, const std::map<std::string, std::string>& Environment, int LimitSeconds)
{
	FHostRun Run;
	// Output goes to a file: a pipe would block the program once full while this side waits.
	const std::filesystem::path OutputPath = std::filesystem::path(WorkDir) / "host-output.txt";

	std::map<std::string, std::string> Merged;
	for (char** Entry = environ; *Entry != nullptr; ++Entry)
	{
		const std::string Text(*Entry);
		const size_t Equals = Text.find('=');
		if (Equals != std::string::npos)
		{
			Merged[Text.substr(0, Equals)] = Text.substr(Equals + 1);
		}
	}
	// Applied after the inherited variables, so a value given by the test wins over one of the
	// same name.
	for (const auto& [Name, Value] : Environment)
	{
		Merged[Name] = Value;
	}
	std::vector<std::string> EnvironmentText;
	for (const auto& [Name, Value] : Merged)
	{
		EnvironmentText.push_back(Name + "=" + Value);
	}
	// Points into EnvironmentText, which must not grow or move from here on. The closing null is
	// how execve finds the end.
	std::vector<char*> Envp;
	for (std::string& Entry : EnvironmentText)
	{
		Envp.push_back(Entry.data());
	}
	Envp.push_back(nullptr);
	std::vector<std::string> ArgumentText = Arguments;
	ArgumentText.insert(ArgumentText.begin(), QV_HOST_PROGRAM);
	std::vector<char*> Argv;
	for (std::string& Argument : ArgumentText)
	{
		Argv.push_back(Argument.data());
	}
	Argv.push_back(nullptr);

	const pid_t Child = fork();
	if (Child == 0)
	{
		// Opened before chdir, so a relative WorkDir is resolved from the same folder for both
		// calls.
		const int Output = open(OutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		if (Output < 0 || chdir(WorkDir.c_str()) != 0)
		{
			_exit(127);
		}
		dup2(Output, STDOUT_FILENO);
		dup2(Output, STDERR_FILENO);
		close(Output);
		execve(Argv[0], Argv.data(), Envp.data());
		// Reached when execve failed. _exit skips the parent's exit handlers and buffered output,
		// which the child holds a copy of.
		_exit(127);
	}
	if (Child < 0)
	{
		Run.Output = "fork failed";
		return Run;
	}

	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LimitSeconds);
	int Status = 0;
	for (;;)
	{
		const pid_t Done = waitpid(Child, &Status, WNOHANG);
		if (Done == Child)
		{
			break;
		}
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			Run.bTimedOut = true;
			kill(Child, SIGKILL);
			// Blocks until the killed child is reaped, so that no zombie is left.
			waitpid(Child, &Status, 0);
			break;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	Run.ExitCode = !Run.bTimedOut && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	std::ifstream File(OutputPath, std::ios::binary);
	std::ostringstream Text;
	Text << File.rdbuf();
	Run.Output = Text.str();
	return Run;
}
