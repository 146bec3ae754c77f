/*
 * Builds the project list from a reply's "data" array, one entry at a time, so an entry that is
 * not an object is left out without disturbing the others. Null content or a missing array gives
 * an empty result.
 */
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"

#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

FResultProjectData FResultProjectData::ParseProjectDataList(TSharedPtr<FJsonObject> JsonObject)
{
	FResultProjectData Result;
	const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
	if (!JsonObject.IsValid() || !JsonObject->TryGetArrayField(TEXT("data"), Entries))
	{
		return Result;
	}
	for (const TSharedPtr<FJsonValue>& Entry : *Entries)
	{
		const TSharedPtr<FJsonObject>* EntryObject = nullptr;
		if (Entry.IsValid() && Entry->TryGetObject(EntryObject))
		{
			Result.data.Add(UQuorvaneUtilsCommon::ToDataStruct<FProjectData>(*EntryObject));
		}
	}
	return Result;
}
