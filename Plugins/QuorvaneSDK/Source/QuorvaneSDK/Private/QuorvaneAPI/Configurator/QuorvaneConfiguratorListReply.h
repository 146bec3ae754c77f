#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneReplyEnvelope.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QuorvaneConfiguratorListReply.generated.h"

/** The content of a unit group's configurator list read with its envelope; as with a unit listing, only an object fills it. */
USTRUCT()
struct FQuorvaneConfiguratorListReplyContent : public FResultConfiguratorUnitGroup
{
	GENERATED_BODY()

	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText) { return false; }
};

template <>
struct TStructOpsTypeTraits<FQuorvaneConfiguratorListReplyContent> : public TStructOpsTypeTraitsBase2<FQuorvaneConfiguratorListReplyContent>
{
	enum
	{
		WithImportTextItem = true,
	};
};

/** A whole configurator list reply: its envelope's fields and its content, read in one pass. */
USTRUCT()
struct FQuorvaneConfiguratorListReply : public FQuorvaneReplyEnvelope
{
	GENERATED_BODY()

	UPROPERTY()
	FQuorvaneConfiguratorListReplyContent content;
};
