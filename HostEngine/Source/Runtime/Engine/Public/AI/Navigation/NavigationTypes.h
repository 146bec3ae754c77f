#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

#include <cfloat>

/** An extent that asks for the navigation data's own query extent. */
#define INVALID_NAVEXTENT (FVector(FLT_MAX))

using NavNodeRef = uint64;
#define INVALID_NAVNODEREF (0)

/** A point on the navigation data, and the node it lies on. */
struct FNavLocation
{
	FVector Location = FVector::ZeroVector;
	NavNodeRef NodeRef = INVALID_NAVNODEREF;

	FNavLocation() = default;
	explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF) : Location(InLocation), NodeRef(InNodeRef) {}

	bool HasNodeRef() const { return NodeRef != INVALID_NAVNODEREF; }
	operator FVector() const { return Location; }
};

/** Which areas a navigation query may use; every area when none is given. */
class FNavigationQueryFilter
{
};

using FSharedConstNavQueryFilter = TSharedPtr<const FNavigationQueryFilter>;
