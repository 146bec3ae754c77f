/*
 * Represents a text as a shared data block with its string and, for localizable texts, a namespace
 * and key. A text without a block is valid and reads as empty and not localized. Number
 * conversion, both Format overloads and Join build a plain string and wrap it with FromString, so
 * their results carry no namespace or key. Both Format overloads use one pattern scanner and
 * differ only in how they look up a placeholder's name.
 */
#include "Internationalization/Text.h"

namespace
{
	const FString& EmptyString()
	{
		// The getters return references, so their fallback has to be an object that outlives the
		// call.
		static const FString Empty;
		return Empty;
	}

	/** Replaces {Name} or {0} placeholders; "`{" escapes a brace, an unknown argument stays as written. */
	template <typename LookupType>
	FString FormatPattern(const FString& Pattern, const LookupType& Lookup)
	{
		FString Result;
		const int32 Length = Pattern.Len();
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const TCHAR C = Pattern[Index];
			// Turns "`{x}" into "{x}". A backtick before another character, or at the very end, is
			// kept as it stands.
			if (C == '`' && Index + 1 < Length && (Pattern[Index + 1] == '{' || Pattern[Index + 1] == '}' || Pattern[Index + 1] == '`'))
			{
				Result.AppendChar(Pattern[++Index]);
				continue;
			}
			if (C == '{')
			{
				const int32 Close = Pattern.Find(TEXT("}"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Index + 1);
				if (Close != INDEX_NONE)
				{
					// For "{ab}" at index 0 the closing brace is at 3, which leaves two characters
					// for the name.
					const FString Name = Pattern.Mid(Index + 1, Close - Index - 1);
					if (const FString* Value = Lookup(Name))
					{
						Result += *Value;
						// Jumps past the placeholder, so braces inside an inserted value are not
						// expanded in turn.
						Index = Close;
						continue;
					}
				}
			}
			// After an unknown name only the brace is copied and scanning goes on inside it: with
			// "X" as argument 0, "{a{0}" still becomes "{aX".
			Result.AppendChar(C);
		}
		return Result;
	}
}

FFormatArgumentValue::FFormatArgumentValue(const FText& Value) : Text(Value.ToString()) {}
FFormatArgumentValue::FFormatArgumentValue(float Value) : Text(FText::AsNumber(static_cast<double>(Value)).ToString()) {}
FFormatArgumentValue::FFormatArgumentValue(double Value) : Text(FText::AsNumber(Value).ToString()) {}

FText FText::FromString(const FString& String)
{
	FText Result;
	Result.Data = MakeShared<FTextData>();
	Result.Data->Source = String;
	return Result;
}

FText FText::FromString(FString&& String)
{
	FText Result;
	Result.Data = MakeShared<FTextData>();
	Result.Data->Source = MoveTemp(String);
	return Result;
}

FText FText::AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String)
{
	FText Result = FromString(FString(String));
	// Writing to the block is fine here, because FromString has just made it and no other text
	// shares it.
	Result.Data->Namespace = Namespace;
	Result.Data->Key = Key;
	Result.Data->bLocalized = true;
	return Result;
}

FText FText::AsNumber(double Value)
{
	// Grouping as the invariant culture shows numbers: at most three fractional digits.
	FString Text = FString::Printf(TEXT("%.3f"), Value);
	// Takes the zeros off one by one, then a bare point: "1.500" gives "1.5" and "2.000" gives
	// "2". The point stops the loop, so "100.000" keeps the zeros of 100.
	while (Text.EndsWith(TEXT("0")))
	{
		Text.LeftChopInline(1);
	}
	if (Text.EndsWith(TEXT(".")))
	{
		Text.LeftChopInline(1);
	}
	// A tiny negative value such as -0.0001 prints as "-0.000" and would otherwise show as "-0".
	if (Text == TEXT("-0"))
	{
		Text = TEXT("0");
	}
	return FromString(Text);
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
	return FromString(FormatPattern(Pattern.ToString(), [&Arguments](const FString& Name) -> const FString* {
		// Atoi turns a word into 0, so without this test "{Name}" would be replaced by the first
		// argument.
		if (!Name.IsNumeric())
		{
			return nullptr;
		}
		const int32 Index = FCString::Atoi(*Name);
		// An index out of range gives null, which leaves the placeholder as written. The pointer
		// refers into Arguments, which lives through the whole scan.
		return Arguments.IsValidIndex(Index) ? &Arguments[Index].ToString() : nullptr;
	}));
}

FText FText::Format(const FText& Pattern, const FFormatNamedArguments& Arguments)
{
	return FromString(FormatPattern(Pattern.ToString(), [&Arguments](const FString& Name) -> const FString* {
		const FFormatArgumentValue* Value = Arguments.Find(Name);
		return Value ? &Value->ToString() : nullptr;
	}));
}

FText FText::Join(const FText& Delimiter, const TArray<FText>& Texts)
{
	FString Result;
	for (int32 Index = 0; Index < Texts.Num(); ++Index)
	{
		// Puts the delimiter before every text but the first, so one text gets none and an empty
		// array gives an empty text.
		if (Index > 0)
		{
			Result += Delimiter.ToString();
		}
		Result += Texts[Index].ToString();
	}
	return FromString(Result);
}

const FString& FText::ToString() const
{
	return Data ? Data->Source : EmptyString();
}

const FString& FText::GetNamespace() const
{
	return Data ? Data->Namespace : EmptyString();
}

const FString& FText::GetKey() const
{
	return Data ? Data->Key : EmptyString();
}

bool FText::IsLocalized() const
{
	return Data && Data->bLocalized;
}
