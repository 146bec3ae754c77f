/*
 * Tells the widget which unit the configurator targets. It listens to the current request manager
 * and, at each configurator update, walks from the project to its target unit group, that group's
 * configurator and the configurator's unit.
 */
#include "Configurator/QrvConfiguratorTargetUnit.h"

#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"

void UQrvConfiguratorTargetUnit::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UQuorvaneProjectRequestManager* Manager = UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager();
	if (Manager == nullptr)
	{
		return;
	}
	Manager->OnManagerDataUpdated.AddDynamic(this, &UQrvConfiguratorTargetUnit::Received_ManagerDataUpdated);
	// Data that was ready before the binding may bring no further update, so the target is read at
	// once.
	if (Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready)
	{
		GetConfigTarget();
	}
}

void UQrvConfiguratorTargetUnit::Received_ManagerDataUpdated(EUpdateRequestDataType DataType, EUpdateRequestType UpdateRequestType)
{
	if (DataType == EUpdateRequestDataType::EURP_Configurator)
	{
		GetConfigTarget();
	}
}

void UQrvConfiguratorTargetUnit::GetConfigTarget()
{
	const UQuorvaneProjectRequestManager* Manager = UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager();
	const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	const UUnitGroupWrapper* UnitGroup = Project && Project->HasUnitGroupTarget() ? Project->GetUnitGroupTarget() : nullptr;
	const UConfiguratorWrapper* Configurator = UnitGroup ? UnitGroup->GetConfiguratorWrapper() : nullptr;
	// Each link of the chain may be missing, and a null passes down to this one check. The event
	// is then not sent.
	if (Configurator == nullptr || !Configurator->HasUnitTarget())
	{
		return;
	}
	OnConfiguratorUnitTarget(Configurator->GetConfiguratorUnitTarget());
}
