#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <string_view>

namespace HostEngine::Private
{
	/** What one ini line holds; Op is the key's prefix ('+', '-', '.', '!', '@', '*', '^') or 0. */
	struct FIniLine
	{
		enum class EKind { Other, Section, Key };
		EKind Kind = EKind::Other;
		FString Section;
		TCHAR Op = 0;
		FString Key;
		FString Value;
	};

	/** Line without its terminator (a trailing '\r' is ignored). */
	FIniLine ParseIniLine(std::string_view Line);

	struct FIniKeyEdit
	{
		FString Key;
		TArray<FString> Values;
		bool bRemove = false;
	};

	struct FIniSectionEdit
	{
		FString Section;
		TArray<FIniKeyEdit> Keys;
		/** Drops every key line of the section first (comments and the header stay). */
		bool bEmptySection = false;
	};

	/**
	 * Applies the edits to the file at Path keeping every other byte; writes atomically, and not at all when nothing
	 * changes. bOwnerOnly writes a file only its owner can read (a user's own layer).
	 */
	bool ApplyIniEdits(const FString& Path, const TArray<FIniSectionEdit>& Edits, bool bOwnerOnly = false);
}
