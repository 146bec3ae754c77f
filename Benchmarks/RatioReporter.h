// Shared by the benchmark programs: each states its target as the ratio of two benchmarks' median times.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

/** The benchmarks that failed in some repetition, with why: a median of the repetitions left would be no measurement. */
inline std::map<std::string, std::string>& FailedBenchmarks()
{
	static std::map<std::string, std::string> Failed;
	return Failed;
}

/**
 * A benchmark's failure that lasts for the rest of the program. The library's statistics over repetitions abort
 * when a failed repetition comes first or stops at another iteration count than the good ones; failing every later
 * repetition the same way, inside the timing loop, keeps them alike, and the program carries on with the next benchmark.
 */
class FBenchmarkFailure
{
public:
	/** Name is the benchmark's function, as its ratio names it. */
	explicit FBenchmarkFailure(std::string InName) : Name(std::move(InName)) {}

	/** Call before the timing loop: true, with this run skipped, when an earlier run failed; then return. */
	bool Repeat(benchmark::State& State) const
	{
		if (Message.empty())
		{
			return false;
		}
		for (auto _ : State)
		{
			State.SkipWithError(Message.c_str());
			break;
		}
		return true;
	}

	/** Call inside the timing loop, then return: skips this run and every later one with InMessage. */
	void Skip(benchmark::State& State, const std::string& InMessage)
	{
		Message = InMessage.empty() ? std::string("failed") : InMessage;
		FailedBenchmarks().emplace(Name, Message);
		State.SkipWithError(Message.c_str());
	}

private:
	std::string Name;
	std::string Message;
};

/** Prints as usual and remembers each benchmark's median time (robust to a busy machine), for the ratio. */
class FRatioReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns(const std::vector<Run>& Runs) override
	{
		for (const Run& Result : Runs)
		{
			if (!Result.error_occurred && Result.run_type == Run::RT_Aggregate && Result.aggregate_name == "median")
			{
				Times[Result.run_name.function_name] = Result.GetAdjustedRealTime();
			}
		}
		ConsoleReporter::ReportRuns(Runs);
	}

	/** Prints "Label (medians): ratio", and whether it meets Target when Target > 0. */
	void PrintRatio(const std::string& Measured, const std::string& Anchor, const char* Label, double Target = 0.0) const
	{
		for (const std::string* Name : {&Measured, &Anchor})
		{
			const auto Failed = FailedBenchmarks().find(*Name);
			if (Failed != FailedBenchmarks().end())
			{
				std::printf("%s: not measured (%s failed: %s)\n", Label, Name->c_str(), Failed->second.c_str());
				return;
			}
		}
		const auto MeasuredTime = Times.find(Measured);
		const auto AnchorTime = Times.find(Anchor);
		if (MeasuredTime == Times.end() || AnchorTime == Times.end() || AnchorTime->second <= 0.0)
		{
			std::printf("%s: not measured\n", Label);
			return;
		}
		const double Ratio = MeasuredTime->second / AnchorTime->second;
		if (Target > 0.0)
		{
			std::printf("%s (medians): %.2f (target at most %.1f: %s)\n", Label, Ratio, Target, Ratio <= Target ? "met" : "MISSED");
		}
		else
		{
			std::printf("%s (medians): %.2f\n", Label, Ratio);
		}
	}

	std::map<std::string, double> Times;
};
