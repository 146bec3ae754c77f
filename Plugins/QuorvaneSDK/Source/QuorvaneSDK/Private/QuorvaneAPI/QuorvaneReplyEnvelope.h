#pragma once

#include "CoreMinimal.h"
#include "JsonObjectConverter.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneReplyOutcome.h"
#include "QuorvaneReplyEnvelope.generated.h"

/** The envelope of a reply read whole, in one pass with its content: a reply record derives from it and adds the content. */
USTRUCT()
struct FQuorvaneReplyEnvelope
{
	GENERATED_BODY()

	UPROPERTY()
	bool error = false;

	/** The code's text, as the envelope reads it (see QuorvaneReplyOutcome). */
	UPROPERTY()
	FString code;

	UPROPERTY()
	FString message;
};

namespace QuorvaneReplyRecord
{
	/**
	 * Reads Body into ReplyType (an envelope and its content) and keeps the content as OutRecord. False, with nothing
	 * kept, when the reply does not fit the record whole or reports an error: the decoded reply then tells.
	 */
	template <typename ReplyType, typename RecordType>
	bool ReadWhole(const FString& Body, TOptional<RecordType>& OutRecord, FQuorvaneError& OutError)
	{
		ReplyType Reply;
		if (!FJsonObjectConverter::JsonObjectStringToUStruct(Body, &Reply) || !QuorvaneReplyOutcome::FromEnvelope(Reply.error, Reply.code, Reply.message, OutError)
			|| OutError.error)
		{
			return false;
		}
		OutRecord.Emplace(MoveTemp(static_cast<RecordType&>(Reply.content)));
		return true;
	}
}
