/*
 * Writes JSON as indented text by walking the tree recursively: objects and arrays hand each child
 * to AppendValue, which calls back into them for nested containers. All of them append to the one
 * string the caller passes in. A false result means the length bound was passed, and it travels
 * straight up through every level, leaving the text cut where it stood.
 */
#include "QuorvaneCommon/Json/QuorvaneJsonPrettyText.h"

#include "Dom/JsonValue.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"

#include <cstdio>

namespace
{
	// A level of zero or less adds nothing, so callers can pass IndentLevel - 1 without checking
	// it.
	void AppendIndent(FString& Out, int32 Level)
	{
		for (int32 Index = 0; Index < Level; ++Index)
		{
			Out.Append(TEXT("    "), 4);
		}
	}
}

bool FQuorvaneJsonPrettyText::AppendObject(const TSharedPtr<FJsonObject>& Object, int32 IndentLevel, FString& Out) const
{
	Out.Append(TEXT("{\n"), 2);
	bool bAnyField = false;
	if (Object.IsValid())
	{
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
		{
			AppendIndent(Out, IndentLevel);
			Out.AppendChar(TEXT('"'));
			AppendText(Field.Key, Out);
			Out.Append(TEXT("\": "), 3);
			// Tested before the value is visited, so a masked object or array is replaced whole
			// and nothing inside it is written. The first test is needed because calling an
			// unbound TFunction asserts.
			if (IsMaskedName && IsMaskedName(Field.Key))
			{
				Out.AppendChar(TEXT('"'));
				Out.Append(Mask);
				Out.AppendChar(TEXT('"'));
			}
			else if (!AppendValue(Field.Value, IndentLevel, Out))
			{
				return false;
			}
			Out.Append(TEXT(",\n"), 2);
			bAnyField = true;
			// The length counts everything in Out, including text the caller put there beforehand.
			// The check follows the append, so Out can end up longer than MaxLength.
			if (!Fits(Out))
			{
				return false;
			}
		}
	}
	// Removes the single character before the final newline, turning "true,\n" into "true\n".
	// Without the flag an empty object would lose its opening brace, since Out would end in "{\n".
	if (bAnyField)
	{
		// The last member ends its line without a comma.
		Out.RemoveAt(Out.Len() - 2);
	}
	AppendIndent(Out, IndentLevel - 1);
	Out.AppendChar(TEXT('}'));
	return Fits(Out);
}

bool FQuorvaneJsonPrettyText::AppendArray(const TArray<TSharedPtr<FJsonValue>>& Array, int32 IndentLevel, FString& Out) const
{
	Out.Append(TEXT("[\n"), 2);
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		AppendIndent(Out, IndentLevel);
		if (!AppendValue(Array[Index], IndentLevel, Out))
		{
			return false;
		}
		// The comma is decided by index here, so nothing has to be taken back afterwards as in
		// AppendObject.
		if (Index < Array.Num() - 1)
		{
			Out.Append(TEXT(",\n"), 2);
		}
	}
	Out.AppendChar(TEXT('\n'));
	AppendIndent(Out, IndentLevel - 1);
	Out.AppendChar(TEXT(']'));
	return Fits(Out);
}

bool FQuorvaneJsonPrettyText::AppendValue(const TSharedPtr<FJsonValue>& Value, int32 IndentLevel, FString& Out) const
{
	if (!Value.IsValid())
	{
		Out.Append(TEXT("null"), 4);
		return Fits(Out);
	}
	switch (Value->Type)
	{
	case EJson::String:
		Out.AppendChar(TEXT('"'));
		AppendText(Value->AsString(), Out);
		Out.AppendChar(TEXT('"'));
		break;
	case EJson::Number:
	{
		// "%f" of the largest double is 316 characters.
		TCHAR Digits[512];
		const int Length = std::snprintf(Digits, sizeof(Digits), "%f", Value->AsNumber());
		Out.Append(Digits, FMath::Clamp(Length, 0, static_cast<int>(sizeof(Digits)) - 1));
		break;
	}
	case EJson::Boolean:
		Out.Append(Value->AsBool() ? TEXT("true") : TEXT("false"));
		break;
	case EJson::Object:
		return AppendObject(Value->AsObject(), IndentLevel + 1, Out);
	case EJson::Array:
		return AppendArray(Value->AsArray(), IndentLevel + 1, Out);
	// Covers JSON null as well as types with no text form of their own.
	default:
		Out.Append(TEXT("null"), 4);
		break;
	}
	return Fits(Out);
}

void FQuorvaneJsonPrettyText::AppendText(const FString& Text, FString& Out) const
{
	// Without escaping, quotes and line breaks inside text come out as they are, so this form is
	// meant for reading; EncodeJson gives the one to parse.
	Out.Append(bEscapeText ? QuorvaneSDKLog::EscapeControlCharacters(Text) : Text);
}
