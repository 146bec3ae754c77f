#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

class FJsonSerializer;

/**
 * Holds JSON text for FJsonSerializer::Deserialize, and the error of the last failed parse.
 * Text is UTF-8, so only one-byte character types are supported.
 */
template <class CharType = TCHAR>
class TJsonReader
{
	static_assert(sizeof(CharType) == 1, "JSON text is UTF-8 in this engine build");

public:
	explicit TJsonReader(const FString& InText) : Text(InText) {}
	explicit TJsonReader(FString&& InText) : Text(MoveTemp(InText)) {}

	/** Empty until a parse fails. */
	const FString& GetErrorMessage() const { return ErrorMessage; }

private:
	friend class FJsonSerializer;

	FString Text;
	FString ErrorMessage;
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(JsonString);
	}
	/** Takes the text over without copying it. */
	static TSharedRef<TJsonReader<CharType>> Create(FString&& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(MoveTemp(JsonString));
	}
	static TSharedRef<TJsonReader<CharType>> CreateFromView(std::string_view JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(FString(JsonString));
	}
};
