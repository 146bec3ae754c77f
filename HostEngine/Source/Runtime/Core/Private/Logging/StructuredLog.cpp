/*
 * Expands "{Name}" placeholders in a log format from a list of fields and sends the result to the
 * redirector. FormatStructuredLog makes one pass over the format, and both log functions go
 * through it; the fatal one then flushes and aborts.
 */
#include "Logging/StructuredLog.h"

#include "Misc/OutputDeviceRedirector.h"

#include <cstdlib>
#include <cstring>

namespace HostEngine::Private
{
	FString FormatStructuredLog(const TCHAR* Format, std::initializer_list<FLogField> Fields)
	{
		FString Result;
		if (!Format)
		{
			return Result;
		}
		int32 NextPositional = 0;
		TArray<TPair<std::string_view, const FLogField*>> BoundPositional;
		for (const TCHAR* Ch = Format; *Ch; ++Ch)
		{
			// A doubled brace prints one: the increment here skips the first and the loop's skips
			// the second.
			if ((Ch[0] == '{' && Ch[1] == '{') || (Ch[0] == '}' && Ch[1] == '}'))
			{
				Result.AppendChar(*Ch++);
				continue;
			}
			// A brace without a closing partner is copied as ordinary text.
			const TCHAR* Close = Ch[0] == '{' ? std::strchr(Ch, '}') : nullptr;
			if (!Close)
			{
				Result.AppendChar(*Ch);
				continue;
			}
			const std::string_view Name(Ch + 1, size_t(Close - Ch - 1));
			const FLogField* Match = nullptr;
			for (const FLogField& Field : Fields)
			{
				if (Field.Name && Name == Field.Name)
				{
					Match = &Field;
					break;
				}
			}
			for (const TPair<std::string_view, const FLogField*>& Bound : BoundPositional)
			{
				if (!Match && Bound.Key == Name)
				{
					Match = Bound.Value; // a positional value takes its field's name, so "{A}" again means the same value
				}
			}
			// Tried last, after named fields and names already bound. With unnamed values 1 and 2,
			// "{A} {B} {A}" gives "1 2 1". A named field next in line stops positional matching.
			if (!Match && NextPositional < int32(Fields.size()) && !Fields.begin()[NextPositional].Name)
			{
				Match = &Fields.begin()[NextPositional++];
				BoundPositional.Emplace(Name, Match);
			}
			if (Match)
			{
				Result += Match->Value;
			}
			else
			{
				// An unmatched placeholder stays in the output, braces included.
				Result.Append(Ch, int32(Close - Ch + 1));
			}
			Ch = Close;
		}
		return Result;
	}

	void LogStructured(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, std::initializer_list<FLogField> Fields)
	{
		const FString Message = FormatStructuredLog(Format, Fields);
		FOutputDeviceRedirector::Get()->Serialize(*Message, Verbosity, Category.GetCategoryName());
	}

	void LogStructuredFatal(const FLogCategoryBase& Category, const TCHAR* Format, std::initializer_list<FLogField> Fields)
	{
		LogStructured(Category, ELogVerbosity::Fatal, Format, Fields);
		FOutputDeviceRedirector::Get()->Flush();
		std::abort();
	}
}
