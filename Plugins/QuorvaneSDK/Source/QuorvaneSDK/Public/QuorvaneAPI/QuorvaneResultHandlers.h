#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneAPI/QuorvaneDataHandlers.h"
#include "UObject/Object.h"
#include "QuorvaneResultHandlers.generated.h"

/** Holds one whole reply record and hands out its entries; the requests create one per successful reply. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneResultHandler : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Quorvane|Result|Validator")
	virtual bool IsValidData() const;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneCompanyResultHandler : public UQuorvaneResultHandler
{
	GENERATED_BODY()

public:
	void SetRawData(const FResultCompany& InResult) { Result = InResult; }
	void SetRawData(FResultCompany&& InResult) { Result = MoveTemp(InResult); }
	FResultCompany GetRawData() const { return Result; }
	/** Hands the record over and leaves the handler empty: for the listener that made the request and is its only one. */
	FResultCompany TakeRawData() { return MoveTemp(Result); }

	/** At least one company, the first with a keycode. */
	bool IsValidData() const override;

	/** A new handler over a copy of the first company; null when the reply has none. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|ResultHandler|Company")
	UQuorvaneCompanyHandler* GetCompany() const;

private:
	FResultCompany Result;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneProjectDataResultHandler : public UQuorvaneResultHandler
{
	GENERATED_BODY()

public:
	void SetRawData(const FResultProjectData& InResult) { Result = InResult; }
	void SetRawData(FResultProjectData&& InResult) { Result = MoveTemp(InResult); }
	FResultProjectData GetRawData() const { return Result; }
	/** Hands the record over and leaves the handler empty: for the listener that made the request and is its only one. */
	FResultProjectData TakeRawData() { return MoveTemp(Result); }

	bool IsValidData() const override;

	/** The unit groups' file wrappers are not reflected fields of the handler; they are kept alive from here. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	FResultProjectData Result;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUnitGroupResultHandler : public UQuorvaneResultHandler
{
	GENERATED_BODY()

public:
	void SetRawData(const FResultUnitGroup& InResult) { Result = InResult; }
	void SetRawData(FResultUnitGroup&& InResult) { Result = MoveTemp(InResult); }
	FResultUnitGroup GetRawData() const { return Result; }
	/** Hands the record over and leaves the handler empty: for the listener that made the request and is its only one. */
	FResultUnitGroup TakeRawData() { return MoveTemp(Result); }

	bool IsValidData() const override;

	/** Appends one new handler per unit group and returns the list's new length; -1, list untouched, for none. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|ResultHandler|UnitGroup")
	int32 GetUnitGroupList(TArray<UQuorvaneUnitGroupHandler*>& ResultList);

	/** A new handler over the first unit group; false, output untouched, for none. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|ResultHandler|UnitGroup")
	bool GetUnitGroupUnique(UQuorvaneUnitGroupHandler*& UniqueHandler) const;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	FResultUnitGroup Result;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUnitResultHandler : public UQuorvaneResultHandler
{
	GENERATED_BODY()

public:
	void SetRawData(const FResultUnit& InResult) { Result = InResult; }
	void SetRawData(FResultUnit&& InResult) { Result = MoveTemp(InResult); }
	FResultUnit GetRawData() const { return Result; }

	bool IsValidData() const override;

	UFUNCTION(BlueprintPure, Category = "Quorvane|ResultHandler|Unit")
	TArray<FUnitData> GetUnitDataArray() const { return Result.data; }
	/** Hands the units over and leaves the handler empty: for the listener that made the request and is its only one. */
	TArray<FUnitData> TakeUnitDataArray() { return MoveTemp(Result.data); }

	/** Appends one new handler per unit and returns the list's new length; -1, list untouched, for none. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|ResultHandler|Unit")
	int32 GetUnitList(TArray<UQuorvaneUnitHandler*>& ResultList);

	/** A new handler over the first unit; false, output untouched, for none. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|ResultHandler|Unit")
	bool GetUnitUnique(UQuorvaneUnitHandler*& UniqueHandler) const;

private:
	FResultUnit Result;
};

UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUserProjectsResultHandler : public UQuorvaneResultHandler
{
	GENERATED_BODY()

public:
	void SetRawData(const FResultUserProjects& InResult) { Result = InResult; }
	void SetRawData(FResultUserProjects&& InResult) { Result = MoveTemp(InResult); }
	FResultUserProjects GetRawData() const { return Result; }

	/** At least one project, the first with a keycode. */
	bool IsValidData() const override;

private:
	FResultUserProjects Result;
};
