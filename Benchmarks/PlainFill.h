// The anchor of the capture benchmarks: the memory-bandwidth floor of any capture, which must at least clear its target.
#pragma once

#include "CoreMinimal.h"

#include <benchmark/benchmark.h>

/** Fills Pixels with one colour an iteration, a new shade each time, in a plain loop. */
inline void FillPlainly(benchmark::State& State, TArray<FColor>& Pixels)
{
	uint8 Shade = 0;
	for (auto _ : State)
	{
		const FColor Color(Shade++, 0, 0, 255);
		FColor* Data = Pixels.GetData();
		for (int32 Index = 0, Count = Pixels.Num(); Index < Count; ++Index)
		{
			Data[Index] = Color;
		}
		benchmark::DoNotOptimize(Data);
		benchmark::ClobberMemory();
	}
}
