/*
 * Keeps display text behind a shared pointer, so copies of an FText share one record of source,
 * namespace and key. Format arguments become plain strings as they are constructed, so the Format
 * overloads see only strings, held either in order or by name. Case changes build a new text from
 * the shown string through FromString, which is given no namespace or key.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class FText;

/** An argument of FText::Format: text, string or number. */
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue() = default;
	/* Only declared, because FText is still an incomplete type at this point. */
	FFormatArgumentValue(const FText& Value);
	FFormatArgumentValue(const FString& Value) : Text(Value) {}
	FFormatArgumentValue(const TCHAR* Value) : Text(Value) {}
	FFormatArgumentValue(int32 Value) : Text(LexToString(Value)) {}
	FFormatArgumentValue(int64 Value) : Text(LexToString(Value)) {}
	FFormatArgumentValue(uint32 Value) : Text(LexToString(Value)) {}
	FFormatArgumentValue(float Value);
	FFormatArgumentValue(double Value);
	const FString& ToString() const { return Text; }
private:
	FString Text;
};

using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

/** Display text. Localised texts keep their namespace and key; there is one culture, so the source is shown. */
class CORE_API FText
{
public:
	FText() = default;

	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name) { return FromString(Name.ToString()); }
	static FText AsCultureInvariant(const FString& String) { return FromString(String); }
	static FText AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String);
	static FText AsNumber(int32 Value) { return FromString(LexToString(Value)); }
	static FText AsNumber(int64 Value) { return FromString(LexToString(Value)); }
	static FText AsNumber(double Value);
	static const FText& GetEmpty();

	static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
	static FText Format(const FText& Pattern, const FFormatNamedArguments& Arguments);
	/* The constraint keeps ready-made argument containers out of this overload. Without it, a
	   non-const array or map would match here better than the const reference overloads, and the
	   call in the body would recurse. */
	template <typename... ArgsType>
		requires (sizeof...(ArgsType) > 0 && (std::is_constructible_v<FFormatArgumentValue, ArgsType> && ...))
	static FText Format(const FText& Pattern, ArgsType&&... Args)
	{
		/* Filled left to right, so the first argument gets index 0. */
		FFormatOrderedArguments Arguments;
		(Arguments.Add(FFormatArgumentValue(Args)), ...);
		return Format(Pattern, Arguments);
	}
	static FText Join(const FText& Delimiter, const TArray<FText>& Texts);

	const FString& ToString() const;
	bool IsEmpty() const { return ToString().IsEmpty(); }
	bool IsEmptyOrWhitespace() const { return ToString().TrimStartAndEnd().IsEmpty(); }
	bool EqualTo(const FText& Other) const { return ToString().Equals(Other.ToString(), ESearchCase::CaseSensitive); }
	/* FString's == ignores case, hence the explicit case-sensitive comparison in EqualTo. */
	bool EqualToCaseIgnored(const FText& Other) const { return ToString() == Other.ToString(); }
	/* Compares the shared record, not the characters; two default-constructed texts match because
	   both pointers are null. */
	bool IdenticalTo(const FText& Other) const { return Data == Other.Data; }
	const FString& GetNamespace() const;
	const FString& GetKey() const;
	bool IsLocalized() const;
	FText ToUpper() const { return FromString(ToString().ToUpper()); }
	FText ToLower() const { return FromString(ToString().ToLower()); }

private:
	struct FTextData
	{
		FString Source;
		FString Namespace;
		FString Key;
		bool bLocalized = false;
	};
	TSharedPtr<FTextData> Data;
};

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText::AsLocalizable_Advanced(TEXT(InNamespace), TEXT(InKey), TEXT(InTextLiteral))
/* LOCTEXT_NAMESPACE is expanded where the macro is used, so it must be defined there as a string
   literal. */
#define LOCTEXT(InKey, InTextLiteral) FText::AsLocalizable_Advanced(TEXT(LOCTEXT_NAMESPACE), TEXT(InKey), TEXT(InTextLiteral))
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))

inline FString LexToString(const FText& Text) { return Text.ToString(); }
