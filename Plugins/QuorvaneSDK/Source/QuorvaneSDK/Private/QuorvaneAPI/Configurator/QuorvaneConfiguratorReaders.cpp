/*
 * Turns configurator JSON into a tree of rooms, groups and products, or into a flat list of
 * selected product ids. Both entry points read the "data" array; for the tree, ReadTreeNode checks
 * a room or group and returns its "children" array, which goes to the reader of the next level
 * down. An element that cannot be read is logged and skipped, so its siblings still come through.
 */
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"

#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

#include <cmath>
#include <limits>

namespace
{
	using FJsonElements = TArray<TSharedPtr<FJsonValue>>;

	/** Truncates toward zero; false for values no int32 can hold, whose conversion would be undefined. */
	bool TruncateToInt32(double Number, int32& OutValue)
	{
		// Truncating before the range test lets 2147483647.9 through as 2147483647, while
		// 2147483648.0 is refused. NaN and the infinities pass through trunc and fail isfinite. A
		// double holds both int32 limits exactly, so the bounds are not rounded.
		const double Truncated = std::trunc(Number);
		if (!std::isfinite(Truncated) || Truncated < static_cast<double>(std::numeric_limits<int32>::min()) || Truncated > static_cast<double>(std::numeric_limits<int32>::max()))
		{
			return false;
		}
		OutValue = static_cast<int32>(Truncated);
		return true;
	}

	/** The "data" or "children" array of an element; null when absent or not an array. */
	const FJsonElements* ArrayFieldOf(const FJsonObject& Object, const TCHAR* FieldName)
	{
		const FJsonElements* Array = nullptr;
		return Object.TryGetArrayField(FieldName, Array) ? Array : nullptr;
	}

	/** The id (0 when absent or unreadable) and "instance"."name" of a room or group; false for elements the tree cannot hold. */
	bool ReadTreeNode(const TSharedPtr<FJsonValue>& Element, const TCHAR* Level, int32& OutId, FString& OutName, const FJsonElements*& OutChildren)
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		// Rules out a null element, a value that is not an object, and an object value whose inner
		// pointer is empty, since *Object is dereferenced below.
		if (!Element.IsValid() || !Element->TryGetObject(Object) || !Object->IsValid())
		{
			UE_LOG(LogQuorvaneSDK, Warning, TEXT("Configurator %s skipped: not an object"), Level);
			return false;
		}
		const TSharedPtr<FJsonObject>* Instance = nullptr;
		if (!(*Object)->TryGetObjectField(TEXT("instance"), Instance) || !Instance->IsValid())
		{
			UE_LOG(LogQuorvaneSDK, Warning, TEXT("Configurator %s skipped: no \"instance\" object"), Level);
			return false;
		}

		double Id = 0.0;
		// Zeroed first because TruncateToInt32 leaves its output alone on failure: an id of
		// 3000000000 is logged, read as 0, and the node is kept.
		OutId = 0;
		if ((*Object)->TryGetNumberField(TEXT("id"), Id) && !TruncateToInt32(Id, OutId))
		{
			UE_LOG(LogQuorvaneSDK, Warning, TEXT("Configurator %s id %g out of range, read as 0"), Level, Id);
		}
		// Cleared first so that a missing name leaves an empty string; the node is still accepted.
		OutName.Empty();
		(*Instance)->TryGetStringField(TEXT("name"), OutName);
		// Points into the JSON object's own array without copying it, so the caller must keep the
		// content alive while it reads the children.
		OutChildren = ArrayFieldOf(**Object, TEXT("children"));
		return true;
	}

	// Products are the leaves of the tree: the element itself is converted, and no "instance"
	// object is required as it is for rooms and groups.
	TArray<FQuorvaneConfigProduct> ReadProducts(const FJsonElements* Elements)
	{
		TArray<FQuorvaneConfigProduct> Products;
		if (!Elements)
		{
			return Products;
		}
		for (const TSharedPtr<FJsonValue>& Element : *Elements)
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Element.IsValid() || !Element->TryGetObject(Object) || !Object->IsValid())
			{
				UE_LOG(LogQuorvaneSDK, Warning, TEXT("Configurator product skipped: not an object"));
				continue;
			}
			Products.Add(UQuorvaneUtilsCommon::ToDataStruct<FQuorvaneConfigProduct>(*Object));
		}
		return Products;
	}

	TArray<FQuorvaneConfigGroup> ReadGroups(const FJsonElements* Elements)
	{
		TArray<FQuorvaneConfigGroup> Groups;
		if (!Elements)
		{
			return Groups;
		}
		for (const TSharedPtr<FJsonValue>& Element : *Elements)
		{
			FQuorvaneConfigGroup Group;
			const FJsonElements* Children = nullptr;
			if (ReadTreeNode(Element, TEXT("group"), Group.id, Group.displayname, Children))
			{
				Group.products = ReadProducts(Children);
				Groups.Add(MoveTemp(Group));
			}
		}
		return Groups;
	}
}

TArray<FQuorvaneConfigRoom> UQuorvaneConfiguratorModels::ParseConfiguratorFromResponse(TSharedPtr<FJsonObject> Content)
{
	TArray<FQuorvaneConfigRoom> Rooms;
	// Null content and a missing "data" array both become null here, so either one gives an empty
	// list and no warning.
	const FJsonElements* Elements = Content.IsValid() ? ArrayFieldOf(*Content, TEXT("data")) : nullptr;
	if (!Elements)
	{
		return Rooms;
	}
	for (const TSharedPtr<FJsonValue>& Element : *Elements)
	{
		FQuorvaneConfigRoom Room;
		const FJsonElements* Children = nullptr;
		if (ReadTreeNode(Element, TEXT("room"), Room.id, Room.displayname, Children))
		{
			Room.groups = ReadGroups(Children);
			Rooms.Add(MoveTemp(Room));
		}
	}
	return Rooms;
}

TArray<int32> UQuorvaneConfiguratorModels::ParseConfiguratorSelectionFromResponse(TSharedPtr<FJsonObject> Content)
{
	TArray<int32> Ids;
	const FJsonElements* Elements = Content.IsValid() ? ArrayFieldOf(*Content, TEXT("data")) : nullptr;
	if (!Elements)
	{
		return Ids;
	}
	for (const TSharedPtr<FJsonValue>& Element : *Elements)
	{
		double Number = 0.0;
		int32 Id = 0;
		if (!Element.IsValid() || !Element->TryGetNumber(Number) || !TruncateToInt32(Number, Id))
		{
			UE_LOG(LogQuorvaneSDK, Warning, TEXT("Configurator selection entry skipped: not a product id"));
			continue;
		}
		// The first position of an id is kept: 7, 3, 7 gives 7, 3. Numbers are truncated before
		// this, so 7.2 and 7.9 also merge into one 7.
		Ids.AddUnique(Id);
	}
	return Ids;
}
