// Shared by the benchmark programs: each states its target as the ratio of two benchmarks' times, measured interleaved.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

/** The benchmarks that failed in some run, with why: a ratio over the runs left would be no measurement. */
inline std::map<std::string, std::string>& FailedBenchmarks()
{
	static std::map<std::string, std::string> Failed;
	return Failed;
}

/**
 * A benchmark's failure that lasts for the rest of the program: every later run of the benchmark fails the same way,
 * inside the timing loop, and the program carries on with the next benchmark.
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

/** A ratio of two benchmarks: the median of its per-pair ratios, or why it was not measured. */
struct FMeasuredRatio
{
	bool bMeasured = false;
	double Median = 0.0;
	std::vector<double> PairRatios;
	std::string Why;
};

/**
 * Prints each run as usual and measures ratios interleaved: anchor, subject, anchor, subject …, each a run of its own
 * with the usual iteration count, and the ratio is the median of the per-pair ratios. Timed apart, a subject and its
 * anchor meet different loads on a busy machine; timed in turn, load that comes and goes falls on both alike.
 */
class FRatioReporter : public benchmark::ConsoleReporter
{
public:
	static constexpr int DefaultPairs = 5;

	/** The machine's description once, not once per run. */
	bool ReportContext(const Context& InContext) override
	{
		if (bContextShown)
		{
			return true;
		}
		bContextShown = true;
		const bool bOk = ConsoleReporter::ReportContext(InContext);
		name_field_width_ = std::max<size_t>(name_field_width_, 44);
		return bOk;
	}

	void ReportRuns(const std::vector<Run>& Runs) override
	{
		for (const Run& Result : Runs)
		{
			const std::string& Name = Result.run_name.function_name;
			if (Result.error_occurred)
			{
				FailedBenchmarks().emplace(Name, Result.error_message);
				LastSeconds[Name] = -1.0;
			}
			else if (Result.run_type == Run::RT_Iteration && Result.iterations > 0)
			{
				LastSeconds[Name] = Result.real_accumulated_time / static_cast<double>(Result.iterations);
			}
		}
		ConsoleReporter::ReportRuns(Runs);
	}

	/**
	 * One run of the benchmark registered as Name (its suffixes, such as "/real_time", aside): its wall-clock seconds
	 * per iteration, negative when it failed.
	 */
	double RunOnce(const std::string& Name)
	{
		LastSeconds.erase(Name);
		benchmark::RunSpecifiedBenchmarks(this, "^" + EscapeRegex(Name) + "(/.*)?$");
		const auto Found = LastSeconds.find(Name);
		return Found == LastSeconds.end() ? -1.0 : Found->second;
	}

	/**
	 * Runs Anchor then Subject, Pairs times over; each pair's ratio is Subject's time over Anchor's times AnchorScale
	 * (the sizes' quotient when a larger size is compared per item with a smaller one).
	 */
	FMeasuredRatio MeasureRatio(const std::string& Subject, const std::string& Anchor, double AnchorScale = 1.0, int Pairs = DefaultPairs)
	{
		FMeasuredRatio Result;
		for (int Pair = 0; Pair < Pairs; ++Pair)
		{
			const double AnchorSeconds = RunOnce(Anchor);
			const double SubjectSeconds = AnchorSeconds > 0.0 ? RunOnce(Subject) : -1.0;
			if (AnchorSeconds <= 0.0 || SubjectSeconds <= 0.0)
			{
				const std::string& Failed = AnchorSeconds <= 0.0 ? Anchor : Subject;
				const auto Why = FailedBenchmarks().find(Failed);
				Result.Why = Failed + " failed" + (Why == FailedBenchmarks().end() ? std::string() : ": " + Why->second);
				return Result;
			}
			Result.PairRatios.push_back(SubjectSeconds / (AnchorSeconds * AnchorScale));
		}
		std::vector<double> Sorted = Result.PairRatios;
		std::sort(Sorted.begin(), Sorted.end());
		const size_t Middle = Sorted.size() / 2;
		Result.Median = Sorted.size() % 2 ? Sorted[Middle] : (Sorted[Middle - 1] + Sorted[Middle]) / 2.0;
		Result.bMeasured = !Sorted.empty();
		return Result;
	}

	/**
	 * With --benchmark_filter, runs the benchmarks it names as the library does and returns true: the program then
	 * measures no ratio (for profiling one step).
	 */
	bool RunFilteredOnly()
	{
		const std::string Filter = benchmark::GetBenchmarkFilter();
		if (Filter.empty() || Filter == "." || Filter == "all")
		{
			return false;
		}
		benchmark::RunSpecifiedBenchmarks(this);
		return true;
	}

	/** Prints "Label (median of N interleaved pairs): ratio", and whether it meets Target when Target > 0. */
	static void PrintRatio(const FMeasuredRatio& Ratio, const std::string& Label, double Target = 0.0)
	{
		if (!Ratio.bMeasured)
		{
			std::printf("%s: not measured (%s)\n", Label.c_str(), Ratio.Why.empty() ? "no run" : Ratio.Why.c_str());
			return;
		}
		std::printf("%s (median of %zu interleaved pairs): %.2f", Label.c_str(), Ratio.PairRatios.size(), Ratio.Median);
		if (Target > 0.0)
		{
			std::printf(" (target at most %.1f: %s)", Target, Ratio.Median <= Target ? "met" : "MISSED");
		}
		std::printf("\n");
	}

	/** Measures Subject against Anchor interleaved and prints the ratio; see MeasureRatio. */
	FMeasuredRatio PrintRatio(const std::string& Subject, const std::string& Anchor, const std::string& Label, double Target = 0.0, double AnchorScale = 1.0)
	{
		const FMeasuredRatio Ratio = MeasureRatio(Subject, Anchor, AnchorScale);
		PrintRatio(Ratio, Label, Target);
		return Ratio;
	}

private:
	static std::string EscapeRegex(const std::string& Name)
	{
		std::string Escaped;
		for (const char Character : Name)
		{
			if (std::string(".^$|()[]{}*+?\\").find(Character) != std::string::npos)
			{
				Escaped += '\\';
			}
			Escaped += Character;
		}
		return Escaped;
	}

	std::map<std::string, double> LastSeconds;
	bool bContextShown = false;
};
