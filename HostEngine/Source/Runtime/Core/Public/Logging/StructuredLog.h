/*
 * Turns the values of a UE_LOGFMT call into strings and passes them with the format to the
 * structured log functions. The preprocessor walks the argument list one value at a time, choosing
 * MakeLogField for a parenthesized name and value and MakeLogPositional for the rest. Both use
 * FormatLogValue, which picks the conversion from the type at compile time. The values are
 * formatted only after the verbosity checks pass, except for Fatal, which has none.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "Logging/LogMacros.h"
#include "UObject/NameTypes.h"

#include <charconv>
#include <initializer_list>
#include <type_traits>

namespace HostEngine::Private
{
	/** One value of a structured log line, already formatted; Name is null for positional values. */
	struct FLogField
	{
		const TCHAR* Name = nullptr;
		FString Value;
	};

	template <typename T>
	struct TIsLogArray : std::false_type {};
	template <typename T>
	struct TIsLogArray<TArray<T>> : std::true_type {};

	// The order of the branches matters: bool and TCHAR are integral types too, so they must be
	// handled before the integral branch or they would print as numbers.
	template <typename T>
	FString FormatLogValue(const T& Value)
	{
		if constexpr (std::is_same_v<T, bool>)
		{
			return FString(Value ? TEXT("true") : TEXT("false"));
		}
		else if constexpr (std::is_same_v<T, FString>)
		{
			return Value;
		}
		else if constexpr (std::is_same_v<T, FName> || std::is_same_v<T, FText>)
		{
			return Value.ToString();
		}
		else if constexpr (std::is_convertible_v<const T&, const TCHAR*>)
		{
			// String literals arrive here as arrays and decay to a pointer; a null pointer prints
			// as "null".
			const TCHAR* Text = Value;
			return FString(Text ? Text : TEXT("null"));
		}
		else if constexpr (std::is_same_v<T, TCHAR>)
		{
			return FString::Chr(Value);
		}
		else if constexpr (std::is_integral_v<T>)
		{
			return FString(std::to_string(Value));
		}
		else if constexpr (std::is_floating_point_v<T>)
		{
			char Buffer[64];
			// Writes the shortest digits that read back to the same value, without a terminator,
			// so the length comes from Result.ptr: 0.5 fills three characters.
			const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
			return FString(int32(Result.ptr - Buffer), Buffer);
		}
		else if constexpr (std::is_enum_v<T>)
		{
			return FString(std::to_string(static_cast<std::underlying_type_t<T>>(Value)));
		}
		else if constexpr (TIsLogArray<T>::value)
		{
			FString Result(TEXT("["));
			for (int32 Index = 0; Index < Value.Num(); ++Index)
			{
				Result += Index > 0 ? TEXT(", ") : TEXT("");
				// Recurses, so nested arrays work: 1, 2 gives "[1, 2]" and an empty array "[]".
				Result += FormatLogValue(Value[Index]);
			}
			return Result + TEXT("]");
		}
		else if constexpr (requires { { Value.ToString() } -> std::convertible_to<FString>; })
		{
			return Value.ToString();
		}
		else if constexpr (requires { { LexToString(Value) } -> std::convertible_to<FString>; })
		{
			return LexToString(Value);
		}
		else
		{
			// Depends on T so that it fires only when an unsupported type reaches this branch.
			static_assert(sizeof(T) == 0, "UE_LOGFMT can't format this type: give it ToString() or LexToString()");
		}
	}

	template <typename T>
	FLogField MakeLogField(const TCHAR* Name, const T& Value)
	{
		return FLogField{Name, FormatLogValue(Value)};
	}

	template <typename T>
	FLogField MakeLogPositional(const T& Value)
	{
		return FLogField{nullptr, FormatLogValue(Value)};
	}

	/**
	 * Fills "{Name}" fields: by name when the value has one, else by position (a repeated field repeats its value).
	 * "{{" and "}}" are literal braces;
	 * a field without a value is left as written.
	 */
	CORE_API FString FormatStructuredLog(const TCHAR* Format, std::initializer_list<FLogField> Fields);
	// Fields refers to temporaries of the calling expression, so it must not be kept after the
	// call.
	CORE_API void LogStructured(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format,
		std::initializer_list<FLogField> Fields);
	[[noreturn]] CORE_API void LogStructuredFatal(const FLogCategoryBase& Category, const TCHAR* Format, std::initializer_list<FLogField> Fields);
}

// Each argument is either ("Name", Value) or a positional value; the parenthesized form is told apart by the preprocessor.
#define HE_LOGFMT_CAT(A, B) HE_LOGFMT_CAT_I(A, B)
// The extra step lets arguments expand before ## joins them; pasted directly, the paren test would
// never become 0 or 1.
#define HE_LOGFMT_CAT_I(A, B) A##B
#define HE_LOGFMT_CHECK_N(X, N, ...) N
#define HE_LOGFMT_CHECK(...) HE_LOGFMT_CHECK_N(__VA_ARGS__, 0, )
#define HE_LOGFMT_PROBE_PAREN(...) ~, 1,
// For ("Count", Num) the probe becomes "~, 1," and the second item, 1, is picked. For plain Num
// the probe stays unexpanded and the appended 0 is picked. Only the opening parenthesis counts, so
// a positional value must not start with one.
#define HE_LOGFMT_IS_PAREN(X) HE_LOGFMT_CHECK(HE_LOGFMT_PROBE_PAREN X)
// X brings its own parentheses, which become the call's argument list.
#define HE_LOGFMT_FIELD_1(X) ::HostEngine::Private::MakeLogField X
#define HE_LOGFMT_FIELD_0(X) ::HostEngine::Private::MakeLogPositional(X)
#define HE_LOGFMT_FIELD(X) HE_LOGFMT_CAT(HE_LOGFMT_FIELD_, HE_LOGFMT_IS_PAREN(X))(X)

#define HE_LOGFMT_PARENS ()
// Forces repeated rescans, since each one releases only the next value; the three nested levels of
// four give 64 innermost passes.
#define HE_LOGFMT_EXPAND(...) HE_LOGFMT_EXPAND3(HE_LOGFMT_EXPAND3(HE_LOGFMT_EXPAND3(HE_LOGFMT_EXPAND3(__VA_ARGS__))))
#define HE_LOGFMT_EXPAND3(...) HE_LOGFMT_EXPAND2(HE_LOGFMT_EXPAND2(HE_LOGFMT_EXPAND2(HE_LOGFMT_EXPAND2(__VA_ARGS__))))
#define HE_LOGFMT_EXPAND2(...) HE_LOGFMT_EXPAND1(HE_LOGFMT_EXPAND1(HE_LOGFMT_EXPAND1(HE_LOGFMT_EXPAND1(__VA_ARGS__))))
#define HE_LOGFMT_EXPAND1(...) __VA_ARGS__
// With no values this expands to nothing, leaving an empty field list.
#define HE_LOGFMT_FIELDS(...) __VA_OPT__(HE_LOGFMT_EXPAND(HE_LOGFMT_FIELDS_HELPER(__VA_ARGS__)))
// For A, B the first pass emits A's field, a comma and a deferred call for B; the last value adds
// no comma.
#define HE_LOGFMT_FIELDS_HELPER(First, ...) HE_LOGFMT_FIELD(First) __VA_OPT__(, HE_LOGFMT_FIELDS_AGAIN HE_LOGFMT_PARENS(__VA_ARGS__))
// A macro can't expand inside itself, so the helper is named indirectly and called on a later
// scan.
#define HE_LOGFMT_FIELDS_AGAIN() HE_LOGFMT_FIELDS_HELPER

/** Structured log line: UE_LOGFMT(LogTemp, Warning, "Loaded {Count} units", ("Count", Num)) or with positional values. */
#define UE_LOGFMT(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal) \
		{ \
			::HostEngine::Private::LogStructuredFatal(CategoryName, Format, {HE_LOGFMT_FIELDS(__VA_ARGS__)}); \
		} \
		else if constexpr (HE_LOG_COMPILED_IN(CategoryName, Verbosity)) \
		{ \
			if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				::HostEngine::Private::LogStructured(CategoryName, ELogVerbosity::Verbosity, Format, {HE_LOGFMT_FIELDS(__VA_ARGS__)}); \
			} \
		} \
	} while (false)

// The optional comma appears only when values follow, so a format alone is valid.
#define UE_CLOGFMT(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (Condition) \
		{ \
			UE_LOGFMT(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__); \
		} \
	} while (false)
