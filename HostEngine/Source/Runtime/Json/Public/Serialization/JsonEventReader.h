#pragma once

#include "CoreMinimal.h"

namespace HostEngine::Json
{
	/**
	 * Receives the values of a JSON text in document order, as the reader meets them. Any call that returns false
	 * stops the reading. Strings and keys point into the reader's buffer and live until the call returns.
	 */
	class JSON_API IJsonEventHandler
	{
	public:
		virtual ~IJsonEventHandler() = default;

		virtual bool Null() = 0;
		virtual bool Bool(bool bValue) = 0;
		virtual bool Number(double Value) = 0;
		virtual bool String(const char* Text, SIZE_T Length) = 0;
		virtual bool StartObject() = 0;
		virtual bool Key(const char* Text, SIZE_T Length) = 0;
		virtual bool EndObject() = 0;
		virtual bool StartArray() = 0;
		virtual bool EndArray() = 0;
	};

	/**
	 * Reads one JSON value from Text with the serializer's own rules (the same checks, the same nesting limit and
	 * the same numbers), so a handler sees exactly the values FJsonSerializer would put in its tree. False when the
	 * text is not one such value or the handler stopped the reading.
	 */
	JSON_API bool ReadJsonEvents(const FString& Text, IJsonEventHandler& Handler);
}
