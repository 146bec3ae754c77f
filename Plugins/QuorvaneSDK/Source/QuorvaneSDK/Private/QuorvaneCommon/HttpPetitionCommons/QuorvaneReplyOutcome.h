#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"

/** The outcome fields of a reply envelope ("error", "code", "message"), read alike from a decoded reply or a record. */
namespace QuorvaneReplyOutcome
{
	/**
	 * The code from the reply's number. The wrapper reads numbers as 32-bit floats; the code is that float truncated
	 * toward zero, held to the int32 range (a huge code from the service must not overflow the conversion).
	 */
	int32 CodeFromNumber(double Code);

	/**
	 * The error record of a reply read into a record whose code field holds the code's text, as the decoded reply
	 * would give it. False when that text cannot tell: "true" stands for both the boolean, whose number is 1, and
	 * the string, which has none.
	 */
	bool FromEnvelope(bool bError, const FString& CodeText, const FString& Message, FQuorvaneError& OutError);
}
