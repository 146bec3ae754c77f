/*
 * Wraps one of three configurator payloads in a transient UObject and tags it with the matching
 * request type. The Create overloads share one template, where the argument's type picks the
 * SetRawData overload. A setter writes its own payload and the tag but does not clear the other
 * two payloads, so the tag tells which one was written last.
 */
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"

#include "UObject/Package.h"

namespace
{
	template <typename DataType>
	UQuorvaneConfiguratorHandler* CreateHolding(DataType&& Data)
	{
		// The object lives in the transient package and nothing here keeps a reference to it, so
		// the caller must hold it against garbage collection.
		UQuorvaneConfiguratorHandler* Handler = NewObject<UQuorvaneConfiguratorHandler>(GetTransientPackage());
		Handler->SetRawData(Forward<DataType>(Data));
		return Handler;
	}
}

UQuorvaneConfiguratorHandler* UQuorvaneConfiguratorHandler::Create(const FResultConfigurator& InData)
{
	return CreateHolding(InData);
}

UQuorvaneConfiguratorHandler* UQuorvaneConfiguratorHandler::Create(FResultConfiguratorUnitGroup InData)
{
	return CreateHolding(MoveTemp(InData));
}

UQuorvaneConfiguratorHandler* UQuorvaneConfiguratorHandler::Create(const TArray<int32>& InSelection)
{
	return CreateHolding(InSelection);
}

void UQuorvaneConfiguratorHandler::SetRawData(FResultConfigurator InData)
{
	RawData = MoveTemp(InData);
	ConfiguratorRequestType = EConfiguratorRequestType::ECRT_Unit;
}

void UQuorvaneConfiguratorHandler::SetRawData(FResultConfiguratorUnitGroup InData)
{
	RawDataUnitGroup = MoveTemp(InData);
	ConfiguratorRequestType = EConfiguratorRequestType::ECRT_UnitGroup;
}

void UQuorvaneConfiguratorHandler::SetRawData(const TArray<int32>& InSelection)
{
	RawDataSelection = InSelection;
	ConfiguratorRequestType = EConfiguratorRequestType::ECRT_UnitSelection;
}

// Counts the entries of the unit and unit group payloads and does not consult the type tag.
bool UQuorvaneConfiguratorHandler::IsValidData() const
{
	return RawData.data.Num() > 0 || RawDataUnitGroup.data.Num() > 0;
}
