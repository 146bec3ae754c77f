#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneReplyEnvelope.h"
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneUnitReply.generated.h"

/**
 * The content of a unit listing read together with its envelope. Only an object fills it: a text in its place is no
 * content, as in the decoded reply, rather than the record's text form.
 */
USTRUCT()
struct FQuorvaneUnitReplyContent : public FResultUnit
{
	GENERATED_BODY()

	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText) { return false; }
};

template <>
struct TStructOpsTypeTraits<FQuorvaneUnitReplyContent> : public TStructOpsTypeTraitsBase2<FQuorvaneUnitReplyContent>
{
	enum
	{
		WithImportTextItem = true,
	};
};

/** A whole unit listing reply: its envelope's fields and its content, read in one pass. */
USTRUCT()
struct FQuorvaneUnitReply : public FQuorvaneReplyEnvelope
{
	GENERATED_BODY()

	UPROPERTY()
	FQuorvaneUnitReplyContent content;
};
