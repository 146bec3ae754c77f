#pragma once

#include "CoreMinimal.h"

namespace QuorvaneEditorAssetNames
{
	/** Longest name part made from service data: with its prefix and folder it stays far below any file name limit. */
	constexpr int32 MaxAssetNamePartLength = 48;

	/**
	 * The part of an asset name made from service data: letters, digits, "_" and "-" kept, any other character
	 * (spaces, dots, slashes, accented letters...) replaced by "_", so that the name stays one plain package name.
	 * A longer part is cut to MaxAssetNamePartLength, its end then standing for the whole name, so that two long names
	 * that only differ further on still make two parts. Empty for an empty text.
	 */
	inline FString MakeAssetNamePart(const FString& ServiceName)
	{
		FString Result;
		for (int32 Index = 0; Index < ServiceName.Len(); ++Index)
		{
			const TCHAR Char = ServiceName[Index];
			const bool bKept = (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9') || Char == '_' || Char == '-';
			// A character outside ASCII takes several code units; it becomes one "_".
			if (!bKept && (static_cast<uint8>(Char) & 0xC0) == 0x80)
			{
				continue;
			}
			Result.AppendChar(bKept ? Char : TCHAR('_'));
		}
		if (Result.Len() > MaxAssetNamePartLength)
		{
			const FString Whole = FString::Printf(TEXT("_%08x"), GetTypeHash(ServiceName));
			Result = Result.Left(MaxAssetNamePartLength - Whole.Len()) + Whole;
		}
		return Result;
	}

	/** The same for an engine name; empty for None. */
	inline FString MakeAssetNamePart(const FName& ServiceName)
	{
		return ServiceName.IsNone() ? FString() : MakeAssetNamePart(ServiceName.ToString());
	}
}
