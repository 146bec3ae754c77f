/*
 * Builds the filter objects that callers hand to the request builders. Each factory wraps its
 * input in JSON values and stores them under request keys in FilterMap through AddParameter; a
 * builder later reads that map and copies it into a request body. The objects are created in the
 * transient package, which does not keep them from garbage collection, so whoever holds a filter
 * must reference it until it is used.
 */
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"

#include "JsonObjectConverter.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "UObject/Package.h"

void UQuorvaneFilterPetition::AddParameter(const FString& InKey, UQuorvaneJsonValue* InJsonValue)
{
	// TMap::Add replaces the value of a key already present, so the last value given for a key
	// wins.
	FilterMap.Add(InKey, InJsonValue);
}

UFilterCustomParam* UFilterCustomParam::ConstructFilterCustom(FString Key, FString Value)
{
	UFilterCustomParam* Filter = NewObject<UFilterCustomParam>(GetTransientPackage());
	Filter->AddParameter(Key, UQuorvaneJsonValue::ConstructJsonValueString(Value));
	return Filter;
}

UFilterKeycodeList* UFilterKeycodeList::ConstructFilterKeycodeList(TArray<FString> Keycodes, FString ParamName)
{
	TArray<UQuorvaneJsonValue*> Values;
	Values.Reserve(Keycodes.Num());
	for (const FString& Keycode : Keycodes)
	{
		Values.Add(UQuorvaneJsonValue::ConstructJsonValueString(Keycode));
	}
	UFilterKeycodeList* Filter = NewObject<UFilterKeycodeList>(GetTransientPackage());
	Filter->AddParameter(ParamName, UQuorvaneJsonValue::ConstructJsonValueArray(Values));
	return Filter;
}

UFilterKeycodeList* UFilterKeycodeList::ConstructFilterKeycodeFList(TArray<FName> Keycodes, FString ParamName)
{
	TArray<FString> Strings;
	Strings.Reserve(Keycodes.Num());
	for (const FName& Keycode : Keycodes)
	{
		Strings.Add(Keycode.ToString());
	}
	return ConstructFilterKeycodeList(MoveTemp(Strings), MoveTemp(ParamName));
}

UFilterOrderByProperty* UFilterOrderByProperty::ConstructFilterOrderByProperty(EFilterOrderByParam OrderBy, EFilterOrderDirection OrderDir)
{
	FString Key;
	FString Direction;
	if (const UEnum* OrderByEnum = StaticEnum<EFilterOrderByParam>())
	{
		// The service's keys keep the underscore that followed the prefix ("_price").
		Key = OrderByEnum->GetNameStringByValue(static_cast<int64>(OrderBy)).Replace(TEXT("EFOP"), TEXT(""), ESearchCase::IgnoreCase);
	}
	if (const UEnum* DirectionEnum = StaticEnum<EFilterOrderDirection>())
	{
		// Unlike the key, the direction is sent as the enumerator's name unchanged.
		Direction = DirectionEnum->GetNameStringByValue(static_cast<int64>(OrderDir));
	}
	UFilterOrderByProperty* Filter = NewObject<UFilterOrderByProperty>(GetTransientPackage());
	Filter->AddParameter(Key, UQuorvaneJsonValue::ConstructJsonValueString(Direction));
	return Filter;
}

UFilterPagination* UFilterPagination::ConstructFilterPagination(int32 Page, int32 ResultsPerPage, bool ApplyPagination)
{
	// The block takes flag, results per page, then page: the reverse of this function's
	// parameters. Both numbers are int32, so swapping them would still compile.
	const FFilterPaginationBuilder Block(ApplyPagination, ResultsPerPage, Page);
	UQuorvaneJsonObject* BlockObject = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	// If the conversion yields nothing, the filter still gets its "pagination" key, with
	// BlockObject as constructed.
	if (const TSharedPtr<FJsonObject> Converted = FJsonObjectConverter::UStructToJsonObject(Block))
	{
		BlockObject->SetRootObject(Converted);
	}
	UFilterPagination* Filter = NewObject<UFilterPagination>(GetTransientPackage());
	Filter->AddParameter(TEXT("pagination"), UQuorvaneJsonValue::ConstructJsonValueObject(BlockObject));
	return Filter;
}
