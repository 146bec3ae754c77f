#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "HostEngineLoop.h"
#include "HttpModule.h"
#include "UObject/Object.h"

#include <chrono>
#include <cstdio>
#include <thread>

/** Terminal output and engine waits shared by the host session and its stages. */
namespace HostConsole
{
	inline void PrintLine(const FString& Line)
	{
		std::printf("%s\n", *Line);
		std::fflush(stdout);
	}

	inline void PrintSection(const FString& Title)
	{
		PrintLine(FString());
		PrintLine(FString::Printf(TEXT("== %s"), *Title));
	}

	/**
	 * Text from the service or a file as the terminal may show it: control characters (C0, DEL and C1) become
	 * escapes, so that service data can neither drive the terminal nor forge a line of the session's output.
	 */
	inline FString Escaped(const FString& Text)
	{
		FString Result;
		const char* Bytes = *Text;
		for (int32 Index = 0; Bytes[Index] != '\0'; ++Index)
		{
			const unsigned char Byte = static_cast<unsigned char>(Bytes[Index]);
			const unsigned char Next = static_cast<unsigned char>(Bytes[Index + 1]);
			if (Byte == 0xC2 && Next >= 0x80 && Next <= 0x9F)
			{
				Result += FString::Printf(TEXT("\\u%04x"), Next);
				++Index;
			}
			else if (Byte == '\n') { Result += TEXT("\\n"); }
			else if (Byte == '\r') { Result += TEXT("\\r"); }
			else if (Byte == '\t') { Result += TEXT("\\t"); }
			else if (Byte < 0x20 || Byte == 0x7F) { Result += FString::Printf(TEXT("\\x%02x"), Byte); }
			else { Result.AppendChar(static_cast<TCHAR>(Byte)); }
		}
		return Result;
	}

	/** Every request ends within the HTTP timeout, so a wait for the service lasts at least that long, plus time to handle the reply. */
	inline double ServiceWaitSeconds()
	{
		return FHttpModule::Get().GetHttpTimeout() + 10.0;
	}

	inline FString TimedOut(double Seconds)
	{
		return FString::Printf(TEXT("timed out after %d s"), static_cast<int32>(Seconds + 0.5));
	}

	/**
	 * Ticks the running engine until Done holds. False once Seconds of wall-clock time have passed without Done holding
	 * and, when Progress is given, without its value changing: replies come from real sockets in real time, however
	 * fast the engine ticks.
	 */
	inline bool WaitFor(const TFunction<bool()>& Done, double Seconds = ServiceWaitSeconds(), const TFunction<int32()>& Progress = nullptr)
	{
		FHostEngineLoop* Engine = FHostEngineLoop::GetRunning();
		if (Engine == nullptr)
		{
			return Done();
		}
		int32 LastProgress = Progress ? Progress() : 0;
		double Deadline = FPlatformTime::Seconds() + Seconds;
		while (!Done())
		{
			if (Progress && Progress() != LastProgress)
			{
				LastProgress = Progress();
				Deadline = FPlatformTime::Seconds() + Seconds;
			}
			if (FPlatformTime::Seconds() >= Deadline)
			{
				return false;
			}
			Engine->Tick(1.f / 60.f);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return true;
	}
}
