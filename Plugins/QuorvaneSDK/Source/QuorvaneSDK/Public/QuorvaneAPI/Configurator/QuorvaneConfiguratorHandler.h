#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneConfiguratorHandler.generated.h"

/** Which reply a configurator request expects, chosen by its route. */
UENUM(BlueprintType)
enum class EConfiguratorRequestType : uint8
{
	ECRT_Unit UMETA(DisplayName = "Unit"),
	ECRT_UnitGroup UMETA(DisplayName = "Unit Group"),
	ECRT_UnitSelection UMETA(DisplayName = "Unit Selection"),
};

/** Carries one configurator reply: a unit's tree, a unit group's configurators or a unit's selected product ids. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneConfiguratorHandler : public UQuorvaneResultHandler
{
	GENERATED_BODY()

public:
	static UQuorvaneConfiguratorHandler* Create(const FResultConfigurator& InData);
	/** Takes the list by value: a list read whole is moved in rather than copied. */
	static UQuorvaneConfiguratorHandler* Create(FResultConfiguratorUnitGroup InData);
	static UQuorvaneConfiguratorHandler* Create(const TArray<int32>& InSelection);

	void SetRawData(FResultConfigurator InData);
	void SetRawData(FResultConfiguratorUnitGroup InData);
	void SetRawData(const TArray<int32>& InSelection);

	FResultConfigurator GetRawData() const { return RawData; }
	FResultConfiguratorUnitGroup GetRawDataUnitGroup() const { return RawDataUnitGroup; }
	/** Hands the configurators over and leaves the handler without them: for the listener that made the request and is its only one. */
	TArray<FQuorvaneConfiguratorUnitGroup> TakeConfiguratorUnitGroups() { return MoveTemp(RawDataUnitGroup.data); }
	TArray<int32> GetRawDataSelection() const { return RawDataSelection; }
	EConfiguratorRequestType GetConfiguratorRequestType() const { return ConfiguratorRequestType; }

	/** Rooms or configurators present; a selection alone does not count. */
	bool IsValidData() const override;

private:
	EConfiguratorRequestType ConfiguratorRequestType = EConfiguratorRequestType::ECRT_Unit;
	FResultConfigurator RawData;
	FResultConfiguratorUnitGroup RawDataUnitGroup;
	TArray<int32> RawDataSelection;
};
