// Json module parse against the raw RapidJSON SAX pass it is built on: both read the same ~5 MB unit reply with the
// same flags and end-of-text rule; the module additionally builds the FJsonObject tree.
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include "JsonSaxParse.h"
#include "UnitReplyGenerator.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
	const std::string& UnitReply()
	{
		static const std::string Reply = QvBench::GenerateUnitReply(10000);
		return Reply;
	}

	void RapidJsonSaxNullHandler(benchmark::State& State)
	{
		const std::string& Text = UnitReply();
		for (auto _ : State)
		{
			rapidjson::BaseReaderHandler<> Handler;
			HostEngine::Json::FSaxParseError Error;
			const bool bParsed = HostEngine::Json::ParseSax<HostEngine::Json::DefaultParseFlags>(Text, Handler, Error);
			benchmark::DoNotOptimize(bParsed);
			if (!bParsed)
			{
				State.SkipWithError("RapidJSON rejected the reply");
				break;
			}
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Text.size()));
	}
	BENCHMARK(RapidJsonSaxNullHandler)->Unit(benchmark::kMillisecond);

	/** The module's parse of the reply; the tree is freed inside the timing only when bTimeRelease is set. */
	void DeserializeReply(benchmark::State& State, bool bTimeRelease)
	{
		const std::string& Text = UnitReply();
		// The reader only holds the text; building it once keeps the 5 MB copy out of the loop.
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(std::string(Text)));
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Object;
			const bool bParsed = FJsonSerializer::Deserialize(Reader, Object);
			benchmark::DoNotOptimize(Object.Get());
			if (!bTimeRelease)
			{
				State.PauseTiming();
			}
			const bool bComplete = bParsed && Object->GetObjectField(TEXT("content"))->GetArrayField(TEXT("data")).Num() == 10000;
			Object.Reset();
			if (!bTimeRelease)
			{
				State.ResumeTiming();
			}
			if (!bComplete)
			{
				State.SkipWithError("the Json module rejected the reply");
				break;
			}
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Text.size()));
	}

	void JsonSerializerDeserialize(benchmark::State& State) { DeserializeReply(State, false); }
	BENCHMARK(JsonSerializerDeserialize)->Unit(benchmark::kMillisecond);

	/** For information: the same parse plus freeing the tree, the whole cost a caller pays. */
	void JsonSerializerDeserializeAndRelease(benchmark::State& State) { DeserializeReply(State, true); }
	BENCHMARK(JsonSerializerDeserializeAndRelease)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	std::printf("Unit reply: %zu bytes\n", UnitReply().size());
	FRatioReporter Reporter;
	Reporter.PrintRatio("JsonSerializerDeserialize", "RapidJsonSaxNullHandler", "FJsonSerializer::Deserialize / RapidJSON SAX null handler", 3.0);
	Reporter.PrintRatio("JsonSerializerDeserializeAndRelease", "RapidJsonSaxNullHandler", "  for information, Deserialize plus freeing the tree / SAX null handler");
	benchmark::Shutdown();
	return 0;
}
