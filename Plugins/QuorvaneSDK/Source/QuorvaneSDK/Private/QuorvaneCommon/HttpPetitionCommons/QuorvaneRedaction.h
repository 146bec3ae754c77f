#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

/** Masking of credentials and session data in what the SDK shows: traces, the request log, printed replies. */
namespace QuorvaneRedaction
{
	/** The text that stands in for a masked value. */
	extern const TCHAR* const Mark;

	/**
	 * Whether a header or JSON name names a credential or a session: it contains, in any case, "token", "password",
	 * "secret", "apikey", "api-key", "api_key", "authorization", "cookie" or "session".
	 */
	bool IsSecretName(const FString& Name);

	/** A header line ("Name: Value", possibly behind the request log's "::::-> ") with a secret value masked. */
	FString RedactHeaderLine(const FString& Line);

	/** A deep copy of the object in which the value of every secret name, at any depth, is masked whatever its type. */
	TSharedPtr<FJsonObject> RedactJsonObject(const TSharedPtr<FJsonObject>& Object);
}
