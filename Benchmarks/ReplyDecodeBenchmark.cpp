// A unit-listing reply decoded and converted into unit records, against the raw RapidJSON SAX pass with a
// do-nothing handler over the same ~5 MB text: the SDK's path without UObjects (FJsonSerializer for the tree,
// FJsonObjectConverter for the "data" array of the reply's "content" into TArray<FUnitData>), so no engine is booted.
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "JsonObjectConverter.h"
#include "Logging/HostEngineLog.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"

#include "JsonSaxParse.h"
#include "UnitReplyGenerator.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
	constexpr int32 UnitCount = 10000;

	const std::string& UnitReply()
	{
		static const std::string Reply = QvBench::GenerateUnitReply(UnitCount);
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

	/** Decode of the reply body plus conversion of content.data into unit records; both freed inside the timing. */
	void DecodeReplyToUnitData(benchmark::State& State)
	{
		const std::string& Text = UnitReply();
		// The reader only holds the text; building it once keeps the 5 MB copy out of the loop (as in JsonBenchmark).
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(FString(std::string(Text)));
		for (auto _ : State)
		{
			TSharedPtr<FJsonObject> Reply;
			TArray<FUnitData> Units;
			bool bComplete = FJsonSerializer::Deserialize(Reader, Reply) && Reply.IsValid();
			const TSharedPtr<FJsonObject>* Content = nullptr;
			const TArray<TSharedPtr<FJsonValue>>* Data = nullptr;
			bComplete = bComplete && Reply->TryGetObjectField(TEXT("content"), Content) && (*Content)->TryGetArrayField(TEXT("data"), Data);
			if (bComplete)
			{
				// As the SDK's ToDataStruct: a value that does not fit (this reply's "rooms" is an object) ends that
				// record's conversion without failing the list, so each element is converted on its own.
				Units.SetNum(Data->Num());
				for (int32 Index = 0; Index < Data->Num(); ++Index)
				{
					const TSharedPtr<FJsonObject>* Entry = nullptr;
					if ((*Data)[Index].IsValid() && (*Data)[Index]->TryGetObject(Entry))
					{
						FJsonObjectConverter::JsonObjectToUStruct((*Entry).ToSharedRef(), &Units[Index]);
					}
				}
			}
			benchmark::DoNotOptimize(Units.GetData());
			if (!bComplete || Units.Num() != UnitCount || Units[0].keycode != TEXT("QV-000000") || Units.Last().keycode.IsEmpty())
			{
				State.SkipWithError("the reply was not decoded into 10,000 units");
				break;
			}
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Text.size()));
	}
	BENCHMARK(DecodeReplyToUnitData)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	// Every unit's "availability" word is not an enumerator name: the converter warns once per unit, which would flood
	// the console and time the console writes.
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Error);
	std::printf("Unit reply: %zu bytes\n", UnitReply().size());
	FRatioReporter Reporter;
	Reporter.PrintRatio("DecodeReplyToUnitData", "RapidJsonSaxNullHandler", "Reply decode into TArray<FUnitData> / RapidJSON SAX null handler", 6.0);
	benchmark::Shutdown();
	return 0;
}
