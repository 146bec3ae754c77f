#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

/**
 * The SDK's pretty form of JSON: a member or an element a line, four spaces a level, numbers with six decimals and text
 * as it is. The wrapper's printed form and the request log's come from this one writer; the log's also masks and
 * escapes on the way and stops at its size bound, so that a large reply is neither copied nor formatted whole only to
 * be left out.
 */
struct FQuorvaneJsonPrettyText
{
	/** Names whose values are shown as Mask, at any depth; unbound, nothing is masked. */
	TFunction<bool(const FString&)> IsMaskedName;
	const TCHAR* Mask = TEXT("");
	/** Writes names and strings with their control characters escaped. */
	bool bEscapeText = false;
	/** Stops, returning false, once the text is longer than this; no bound when 0 or less. */
	int64 MaxLength = 0;

	/** Appends the object at IndentLevel (a null one as an empty one); false when it stopped at MaxLength. */
	bool AppendObject(const TSharedPtr<FJsonObject>& Object, int32 IndentLevel, FString& Out) const;
	bool AppendArray(const TArray<TSharedPtr<FJsonValue>>& Array, int32 IndentLevel, FString& Out) const;

private:
	bool AppendValue(const TSharedPtr<FJsonValue>& Value, int32 IndentLevel, FString& Out) const;
	void AppendText(const FString& Text, FString& Out) const;
	bool Fits(const FString& Out) const { return MaxLength <= 0 || Out.Len() <= MaxLength; }
};
