/*
 * Builds masked copies of JSON and header text, going by names and not by what the values look
 * like. RedactJsonObject walks the fields and RedactValue the nested values, calling each other
 * down to any depth while the source stays unchanged. Plain values are shared with the source, so
 * code changing a copy must replace a value, not edit it.
 */
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRedaction.h"

#include "Dom/JsonValue.h"

namespace
{
	TSharedPtr<FJsonValue> RedactValue(const TSharedPtr<FJsonValue>& Value)
	{
		if (!Value.IsValid())
		{
			return Value;
		}
		if (Value->Type == EJson::Object)
		{
			return MakeShared<FJsonValueObject>(QuorvaneRedaction::RedactJsonObject(Value->AsObject()));
		}
		if (Value->Type == EJson::Array)
		{
			TArray<TSharedPtr<FJsonValue>> Elements;
			// Elements have no name of their own: strings under a field called list pass through,
			// while a field called tokens has been masked whole before this point.
			for (const TSharedPtr<FJsonValue>& Element : Value->AsArray())
			{
				Elements.Add(RedactValue(Element));
			}
			return MakeShared<FJsonValueArray>(Elements);
		}
		return Value;
	}
}

const TCHAR* const QuorvaneRedaction::Mark = TEXT("<redacted>");

bool QuorvaneRedaction::IsSecretName(const FString& Name)
{
	// By part of the name rather than a list of exact names: services spell the same secret many ways
	// (refresh_token, accessToken, X-Api-Key, Set-Cookie, session_id).
	static const TCHAR* const Parts[] = {
		TEXT("token"), TEXT("password"), TEXT("secret"), TEXT("apikey"), TEXT("api-key"), TEXT("api_key"), TEXT("authorization"), TEXT("cookie"), TEXT("session"),
	};
	for (const TCHAR* Part : Parts)
	{
		// Matches anywhere in the name, so tokenCount is masked as well.
		if (Name.Contains(Part, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

FString QuorvaneRedaction::RedactHeaderLine(const FString& Line)
{
	static const TCHAR* const LogPrefix = TEXT("::::-> ");
	// The prefix itself starts with colons. Searching from behind it makes Authorization the name
	// in "::::-> Authorization: abc", and only abc gives way to the mark.
	const int32 NameStart = Line.StartsWith(LogPrefix, ESearchCase::CaseSensitive) ? FCString::Strlen(LogPrefix) : 0;
	const int32 Separator = Line.Find(TEXT(":"), ESearchCase::CaseSensitive, ESearchDir::FromStart, NameStart);
	if (Separator == INDEX_NONE || !IsSecretName(Line.Mid(NameStart, Separator - NameStart)))
	{
		return Line;
	}
	return Line.Left(Separator + 1) + TEXT(" ") + Mark;
}

TSharedPtr<FJsonObject> QuorvaneRedaction::RedactJsonObject(const TSharedPtr<FJsonObject>& Object)
{
	if (!Object.IsValid())
	{
		return nullptr;
	}
	TSharedPtr<FJsonObject> Copy = MakeShared<FJsonObject>();
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
	{
		// Tested before the type, so an object under a secret name becomes the mark as a whole.
		if (IsSecretName(Field.Key))
		{
			Copy->SetStringField(Field.Key, Mark);
		}
		else
		{
			Copy->SetField(Field.Key, RedactValue(Field.Value));
		}
	}
	return Copy;
}
