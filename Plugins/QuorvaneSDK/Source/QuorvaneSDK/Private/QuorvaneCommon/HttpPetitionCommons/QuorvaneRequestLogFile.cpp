#include "QuorvaneRequestLogFile.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

namespace
{
	/** Set while the log cannot be written, so that a full disk gives one line rather than one per request. */
	bool bFailureReported = false;

	void ReportFailure(const FString& Path, const TCHAR* What)
	{
		if (!bFailureReported)
		{
			bFailureReported = true;
			UE_LOG(LogQuorvaneSDK, Warning, TEXT("The request log %s %s; requests go on without it (the file error is logged above)"), *Path, What);
		}
	}
}

const TCHAR* const QuorvaneRequestLogFile::FileName = TEXT("LogQuorvaneHttpPetition.txt");
const TCHAR* const QuorvaneRequestLogFile::PreviousFileName = TEXT("LogQuorvaneHttpPetition.1.txt");

int64 QuorvaneRequestLogFile::GetMaxBytes()
{
	return static_cast<int64>(FMath::Max(1, GetDefault<UQuorvaneSDKSettings>()->MaxRequestLogMegabytes)) * 1024 * 1024;
}

bool QuorvaneRequestLogFile::AppendEntry(const TArray<FString>& Lines, const FString& Directory)
{
	int64 EntryBytes = 0;
	for (const FString& Line : Lines)
	{
		EntryBytes += Line.Len() + FCString::Strlen(LINE_TERMINATOR);
	}
	IFileManager& FileManager = IFileManager::Get();
	const FString Path = FPaths::Combine(Directory, FileName);
	const int64 Size = FileManager.FileSize(*Path);
	if (Size > 0 && Size + EntryBytes > GetMaxBytes())
	{
		// The file stays within its bound even when it cannot move aside: the entry is then left out.
		if (!FileManager.Move(*FPaths::Combine(Directory, PreviousFileName), *Path, true, true))
		{
			ReportFailure(Path, TEXT("could not be moved aside to start anew"));
			return false;
		}
	}
	if (!UQuorvaneUtilsCommon::AppendStringToFileLog(Lines, FileName, Directory))
	{
		ReportFailure(Path, TEXT("could not be written"));
		return false;
	}
	bFailureReported = false;
	return true;
}
