/*
 * Holds a unit group's configurators and, for each, the rooms seen from one unit. A refresh asks
 * for the list; its reply replaces the stored list and sends one request per configurator, whose
 * replies fill the room collection by keycode. Look-ups start from a name, find the first
 * configurator that bears it and go on by its keycode. The worker uses the same storage through
 * UpdateConfigtorUnitGroupCollection and StoreConfiguratorRooms, without this class's own
 * requests.
 */
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"

#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "UObject/Package.h"

namespace
{
	/** The names (ignoring case) that several configurators of the list share, each with their keycodes in list order. */
	TMap<FString, TArray<FString>> RepeatedNames(const TArray<FQuorvaneConfiguratorUnitGroup>& Configurators)
	{
		TMap<FString, TArray<FString>> Keycodes;
		for (const FQuorvaneConfiguratorUnitGroup& Configurator : Configurators)
		{
			// FString map keys compare without case, and the first spelling stays as the key.
			// "Villa" with keycode A1 followed by "villa" with B2 gives one entry, "Villa" with A1
			// and B2.
			Keycodes.FindOrAdd(Configurator.name).Add(Configurator.keycode);
		}
		TMap<FString, TArray<FString>> Repeated;
		for (TPair<FString, TArray<FString>>& Entry : Keycodes)
		{
			if (Entry.Value.Num() > 1)
			{
				Repeated.Add(Entry.Key, MoveTemp(Entry.Value));
			}
		}
		return Repeated;
	}
}

// The request manager is not set here; until the caller assigns it, requests of this wrapper are
// not counted.
UConfiguratorWrapper* UConfiguratorWrapper::CreateConfiguratorWrapper(UUnitGroupWrapper* OwnerWrapper)
{
	UConfiguratorWrapper* Wrapper = NewObject<UConfiguratorWrapper>(GetTransientPackage());
	Wrapper->OwnerUnitGroup = OwnerWrapper;
	return Wrapper;
}

void UConfiguratorWrapper::UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject)
{
	Super::UpdateWrapperDataWithRequest(Mode, CascadeObject);
	if (OwnerUnitGroup)
	{
		SendConfiguratorListRequest(OwnerUnitGroup->GetUnitGroupData().keycode);
	}
}

// Returns false, with state and count untouched, when no request could be made. True means it was
// sent, not that it succeeded.
bool UConfiguratorWrapper::SendConfiguratorListRequest(const FString& UnitGroupKeycode)
{
	UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(UnitGroupKeycode, true));
	if (!Request)
	{
		return false;
	}
	Request->OnResultNative.BindUObject(this, &UConfiguratorWrapper::Received_ConfiguratorListUpdate);
	Request->ReleaseResponseOnceHandled();
	// Counted before sending: a send refused for a missing credential completes inside Activate.
	SetProcessState(EWrapperProcessState::EWPS_Processing);
	Request->Activate();
	return true;
}

void UConfiguratorWrapper::RequestConfiguratorByUnitGroupList(const TArray<FUnitGroupData>& UnitGroups)
{
	for (const FUnitGroupData& UnitGroup : UnitGroups)
	{
		UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(UnitGroup.keycode, true));
		if (!Request)
		{
			continue;
		}
		Request->OnResultNative.BindUObject(this, &UConfiguratorWrapper::Received_ConfiguratorListUpdate);
		Request->ReleaseResponseOnceHandled();
		// Raises the count without touching WrapperState. The shared reply handler ends in Ready,
		// which takes one off again for each request.
		AddProcess();
		Request->Activate();
	}
}

// Turns one list reply into one room request per configurator. They are counted before the list's
// own Ready at the end: with three configurators and later replies the count runs 1, 4, 3 and then
// down to 0, so it does not touch 0 halfway.
void UConfiguratorWrapper::Received_ConfiguratorListUpdate(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler)
{
	if (!ResultHandler)
	{
		SetProcessState(EWrapperProcessState::EWPS_Ready);
		return;
	}
	SetConfiguratorList(ResultHandler->TakeConfiguratorUnitGroups());

	// A copy: a refused send completes inside Activate and may run listeners that touch the list.
	const TArray<FQuorvaneConfiguratorUnitGroup> Configurators = ConfigtorUnitGroupCollection;
	for (const FQuorvaneConfiguratorUnitGroup& Configurator : Configurators)
	{
		// The unit target carries over from one configurator to the next and changes only when it
		// does not fit. If U1 suits the first but not the second, the second's valid unit U2 takes
		// its place and is then tried on the third. The target left after the loop is the last one
		// used.
		if (!HasUnitTarget() || !Configurator.IsValidUnitForConfigurator(ConfiguratorUnitTarget))
		{
			ConfiguratorUnitTarget = Configurator.GetValidUnitData();
		}
		UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(ConfiguratorUnitTarget.keycode, Configurator.keycode));
		if (!Request)
		{
			continue;
		}
		Request->OnResultNative.BindUObject(this, &UConfiguratorWrapper::Received_ConfiguratorUnit, Configurator);
		Request->ReleaseResponseOnceHandled();
		AddProcess();
		Request->Activate();
	}

	// Listeners hear of the new list before its own request is released; room replies announce
	// themselves separately as they come in.
	if (ProjectRequestManager)
	{
		ProjectRequestManager->CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_Configurator);
	}
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}

void UConfiguratorWrapper::Received_ConfiguratorUnit(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FQuorvaneConfiguratorUnitGroup Configurator)
{
	// A reply also passes without the success flag if its error record reports no error, but a
	// result handler is needed either way, as the rooms are read from it.
	const bool bSucceeded = ResultHandler && (bSuccess || (ErrorHandler && !ErrorHandler->HasError()));
	if (!bSucceeded)
	{
		SetProcessState(EWrapperProcessState::EWPS_Ready);
		return;
	}
	StoreConfiguratorRooms(Configurator, ResultHandler->GetRawData().data);
	if (ProjectRequestManager)
	{
		ProjectRequestManager->CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_Configurator);
	}
	// Releases the count without setting Ready, so WrapperState stays as it is; the failure branch
	// above releases one too, through Ready.
	RemoveProcess();
}

// Filed by keycode, not by name, so that configurators sharing a name do not overwrite each
// other's rooms. A second store for the same keycode replaces the first.
void UConfiguratorWrapper::StoreConfiguratorRooms(const FQuorvaneConfiguratorUnitGroup& Configurator, const TArray<FQuorvaneConfigRoom>& Rooms)
{
	FQuorvaneConfigUnit Unit;
	Unit.ConfigtorOwner = Configurator.keycode;
	Unit.ConfigtorRooms = Rooms;
	ConfigtorUnitCollection.Add(FName(*Configurator.keycode), MoveTemp(Unit));
}

void UConfiguratorWrapper::SetConfiguratorList(TArray<FQuorvaneConfiguratorUnitGroup> Configurators)
{
	// Must be taken before the list is replaced, as it is what the new repeats are compared with.
	const TMap<FString, TArray<FString>> RepeatedBefore = RepeatedNames(ConfigtorUnitGroupCollection);
	ConfigtorUnitGroupCollection = MoveTemp(Configurators);
	// Told once per load: a refresh that brings the same list says nothing new.
	for (const TPair<FString, TArray<FString>>& Repeated : RepeatedNames(ConfigtorUnitGroupCollection))
	{
		const TArray<FString>* Before = RepeatedBefore.Find(Repeated.Key);
		// The comparison depends on order. A1, B2 again stays silent, while B2, A1 is logged,
		// because a look-up by that name now finds a different configurator.
		if (Before && *Before == Repeated.Value)
		{
			continue;
		}
		UE_LOG(LogQuorvaneSDK, Warning,
			TEXT("Unit group %s: %d configurators are named \"%s\" (%s); each keeps its own tree, and a look-up by that name finds the first, %s"),
			OwnerUnitGroup ? *QuorvaneSDKLog::EscapeControlCharacters(OwnerUnitGroup->GetUnitGroupData().keycode) : TEXT("(none)"), Repeated.Value.Num(),
			*QuorvaneSDKLog::EscapeControlCharacters(Repeated.Key), *QuorvaneSDKLog::EscapeControlCharacters(FString::Join(Repeated.Value, TEXT(", "))),
			*QuorvaneSDKLog::EscapeControlCharacters(Repeated.Value[0]));
	}
}

// Goes from name to keycode to rooms. It returns false both for an unknown name and for a known
// configurator whose rooms have not been stored yet, and leaves OutUnit unchanged in either case.
bool UConfiguratorWrapper::GetConfigtorUnitByName(const FString& Name, FQuorvaneConfigUnit& OutUnit) const
{
	FQuorvaneConfiguratorUnitGroup Configurator;
	const FQuorvaneConfigUnit* Unit = GetConfigtorUnitGroupByName(Name, Configurator) ? ConfigtorUnitCollection.Find(FName(*Configurator.keycode)) : nullptr;
	if (Unit == nullptr)
	{
		return false;
	}
	OutUnit = *Unit;
	return true;
}

// The first match in list order wins, ignoring case; without a match OutConfigurator keeps its
// value.
bool UConfiguratorWrapper::GetConfigtorUnitGroupByName(const FString& Name, FQuorvaneConfiguratorUnitGroup& OutConfigurator) const
{
	const FQuorvaneConfiguratorUnitGroup* Found = ConfigtorUnitGroupCollection.FindByPredicate([&Name](const FQuorvaneConfiguratorUnitGroup& Entry) { return Entry.name.Equals(Name, ESearchCase::IgnoreCase); });
	if (!Found)
	{
		return false;
	}
	OutConfigurator = *Found;
	return true;
}

bool UConfiguratorWrapper::SetConfiguratorUnitGroupTargetByName(const FString& Name)
{
	// The target itself is the output argument, so an unknown name leaves the earlier target
	// standing.
	return GetConfigtorUnitGroupByName(Name, ConfiguratorUnitGroupTarget);
}

bool UConfiguratorWrapper::HasConfigurationName(const FName& Name) const
{
	// FName equality ignores case, which agrees with the look-up by name above.
	return ConfigtorUnitGroupCollection.ContainsByPredicate([&Name](const FQuorvaneConfiguratorUnitGroup& Entry) { return FName(*Entry.name) == Name; });
}

void UConfiguratorWrapper::SetUnitConfiguratorTargetByKeycode(const FString& Keycode)
{
	// Reset first so that no field of the previous unit survives beside the new keycode. The
	// keycode is not checked here; the next list reply replaces the unit if a configurator does
	// not accept it.
	ConfiguratorUnitTarget = FUnitData();
	ConfiguratorUnitTarget.keycode = Keycode;
}

void UConfiguratorWrapper::UpdateConfigtorUnitGroupCollection(const TArray<FQuorvaneConfiguratorUnitGroup>& Configurators)
{
	// An empty list is taken as no news: the stored configurators stay and no one is notified.
	if (Configurators.Num() == 0)
	{
		return;
	}
	SetConfiguratorList(Configurators);
	OnConfiguratorWrapperUpdate.Broadcast(this);
}

void UConfiguratorWrapper::UpdateConfigtorUnitCollection(FQuorvaneConfigUnit Unit)
{
	if (Unit.ConfigtorRooms.Num() > 0)
	{
		OnConfiguratorWrapperUpdate.Broadcast(this);
	}
}
