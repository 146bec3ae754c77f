/*
 * Gives callers access to the records that the requests converted from replies. IsValidData()
 * tells whether the stored Result holds usable rows, and the getters wrap rows of Result.data in
 * new handlers on each call. Callers should check for an empty result first, as an empty list can
 * also arrive as a success.
 */
#include "QuorvaneAPI/QuorvaneResultHandlers.h"

#include "UObject/GCObject.h"
#include "UObject/Package.h"

// A result class that does not override this reports its data as invalid.
bool UQuorvaneResultHandler::IsValidData() const
{
	return false;
}

// Company

bool UQuorvaneCompanyResultHandler::IsValidData() const
{
	// Only the first row is checked, the same one GetCompany() returns.
	return Result.data.Num() > 0 && !Result.data[0].keycode.IsEmpty();
}

UQuorvaneCompanyHandler* UQuorvaneCompanyResultHandler::GetCompany() const
{
	return Result.data.Num() > 0 ? UQuorvaneCompanyHandler::ConstructHandler(Result.data[0]) : nullptr;
}

// Project data

bool UQuorvaneProjectDataResultHandler::IsValidData() const
{
	return Result.data.Num() > 0;
}

// Called by the garbage collector for each instance. It reports the objects that Result's
// reflected properties refer to, after Super has reported the base class's.
void UQuorvaneProjectDataResultHandler::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UQuorvaneProjectDataResultHandler* This = static_cast<UQuorvaneProjectDataResultHandler*>(InThis);
	Collector.AddPropertyReferences(FResultProjectData::StaticStruct(), &This->Result, This);
}

// Unit group

bool UQuorvaneUnitGroupResultHandler::IsValidData() const
{
	return Result.data.Num() > 0;
}

// Appends to ResultList and returns its total length: 2 entries already there plus 3 rows give 5.
// Pass an empty array to get the row count. With no rows it returns -1 and leaves the array alone.
int32 UQuorvaneUnitGroupResultHandler::GetUnitGroupList(TArray<UQuorvaneUnitGroupHandler*>& ResultList)
{
	if (Result.data.Num() == 0)
	{
		return -1;
	}
	for (const FUnitGroupData& UnitGroup : Result.data)
	{
		ResultList.Add(UQuorvaneUnitGroupHandler::ConstructHandler(UnitGroup));
	}
	return ResultList.Num();
}

// Takes the first row even if there are several; on false UniqueHandler keeps its previous value.
bool UQuorvaneUnitGroupResultHandler::GetUnitGroupUnique(UQuorvaneUnitGroupHandler*& UniqueHandler) const
{
	if (Result.data.Num() == 0)
	{
		return false;
	}
	UniqueHandler = UQuorvaneUnitGroupHandler::ConstructHandler(Result.data[0]);
	return true;
}

void UQuorvaneUnitGroupResultHandler::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UQuorvaneUnitGroupResultHandler* This = static_cast<UQuorvaneUnitGroupResultHandler*>(InThis);
	Collector.AddPropertyReferences(FResultUnitGroup::StaticStruct(), &This->Result, This);
}

// Unit

bool UQuorvaneUnitResultHandler::IsValidData() const
{
	return Result.data.Num() > 0;
}

// Same contract as GetUnitGroupList: it appends, returns the total length, and gives -1 for no
// rows.
int32 UQuorvaneUnitResultHandler::GetUnitList(TArray<UQuorvaneUnitHandler*>& ResultList)
{
	if (Result.data.Num() == 0)
	{
		return -1;
	}
	for (const FUnitData& Unit : Result.data)
	{
		ResultList.Add(UQuorvaneUnitHandler::Create(Unit));
	}
	return ResultList.Num();
}

bool UQuorvaneUnitResultHandler::GetUnitUnique(UQuorvaneUnitHandler*& UniqueHandler) const
{
	if (Result.data.Num() == 0)
	{
		return false;
	}
	// Later rows are ignored, so the request should name a single unit.
	UniqueHandler = UQuorvaneUnitHandler::Create(Result.data[0]);
	return true;
}

// User projects

bool UQuorvaneUserProjectsResultHandler::IsValidData() const
{
	return Result.data.Num() > 0 && !Result.data[0].keycode.IsEmpty();
}
