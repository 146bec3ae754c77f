#pragma once

#include "CoreMinimal.h"

namespace QuorvaneEditorAssetNames
{
	/**
	 * The part of an asset name made from service data: letters, digits, "_" and "-" kept, any other character
	 * (spaces, dots, slashes, accented letters...) replaced by "_", so that the name stays one plain package name.
	 * Empty for an empty text.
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
		return Result;
	}

	/** The same for an engine name; empty for None. */
	inline FString MakeAssetNamePart(const FName& ServiceName)
	{
		return ServiceName.IsNone() ? FString() : MakeAssetNamePart(ServiceName.ToString());
	}
}
