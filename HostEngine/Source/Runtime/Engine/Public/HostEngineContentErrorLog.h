#pragma once

#include "CoreMinimal.h"
#include "Logging/LogCategory.h"

#include <cstdarg>

namespace HostEngine
{
	/**
	 * The error lines of reading one content package, "<file>: <path>: <message>". Damaged or hostile content can
	 * hold a million faults of one kind: the first few lines of each kind are written, the rest only counted, and one
	 * line at the end (when the log goes) says how many were left out. A kind is a message before its values are
	 * filled in.
	 */
	class ENGINE_API FContentErrorLog
	{
	public:
		/** Lines written of each kind before the rest are only counted. */
		static constexpr int32 LinesPerKind = 5;

		FContentErrorLog(const FLogCategoryBase& InCategory, const FString& InFileName, bool bInQuiet = false);
		~FContentErrorLog();
		FContentErrorLog(const FContentErrorLog&) = delete;
		FContentErrorLog& operator=(const FContentErrorLog&) = delete;

		/** One error about the value at Path; the message is its own kind. */
		void Error(const FString& Path, const FString& Message);
		/** One error about the value at Path, of the kind Format. */
		void Errorf(const FString& Path, const TCHAR* Format, ...) __attribute__((format(printf, 3, 4)));
		void ErrorV(const FString& Path, const TCHAR* Format, va_list Args) __attribute__((format(printf, 3, 0)));

		const FString& GetFileName() const { return FileName; }
		/** Every error reported, written or not. */
		int32 GetNumErrors() const { return NumErrors; }

	private:
		void Report(const FString& Path, const FString& Kind, const FString& Message);

		struct FKind
		{
			int32 Count = 0;
			FString First;
		};

		const FLogCategoryBase& Category;
		FString FileName;
		/** Counts without writing: the same content read again (another instance of one widget Blueprint). */
		bool bQuiet;
		int32 NumErrors = 0;
		TMap<FString, FKind> Kinds;
	};
}
