/*
 * Keeps a configurator's list of chosen products in step with the level's variants and with the
 * remote service. Loading fetches the room, group and product tree, or uses the stored one when no
 * valid user or configurator is available, and then applies the choices to the level. A repeating
 * poll brings in remote selections, while SendConfiguratorList sends local ones, one save at a
 * time. SelectedProductIds holds the ids last exchanged, and both directions compare against it to
 * detect a change. SetWorldTarget has to come before the fetched data arrives, or the poll does
 * not start.
 */
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"

#include "Engine/World.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Kismet/GameplayStatics.h"
#include "LevelVariantSets.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneProLog.h"
#include "TimerManager.h"

namespace
{
	// Used both as the delay before the first poll and as the interval between polls.
	constexpr float SelectionPollSeconds = 5.f;

	/** The current user's project request manager; null without a user or a manager. */
	UQuorvaneProjectRequestManager* GetUserProjectManager(bool bNeedsValidToken)
	{
		const UQuorvaneSDKEngineSubsystem* SDK = UQuorvaneSDKEngineSubsystem::Get();
		const UQuorvaneUser* User = SDK ? SDK->GetQuorvaneUser() : nullptr;
		// The token is checked only on request: loading insists on it, while the selection poll
		// does not.
		if (User == nullptr || (bNeedsValidToken && !User->HasValidToken()))
		{
			return nullptr;
		}
		return User->GetProjectRequestManager();
	}

	// Follows the project's current unit group target, which LoadConfiguratorData sets. A gap
	// anywhere in the chain gives null.
	UConfiguratorWrapper* GetTargetConfiguratorWrapper(const UQuorvaneProjectRequestManager* Manager)
	{
		const UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
		const UUnitGroupWrapper* UnitGroup = Project ? Project->GetUnitGroupTarget() : nullptr;
		return UnitGroup ? UnitGroup->GetConfiguratorWrapper() : nullptr;
	}

	/**
	 * The unit whose selection is exchanged: the SDK's target unit, unless it belongs to another configurator of the
	 * unit group (the SDK moves its target to each configurator it fetches), in which case this configurator's
	 * first home, the unit its tree was fetched for.
	 */
	FString UnitForConfigurator(const FUnitData& Target, const FQuorvaneConfiguratorUnitGroup* Record)
	{
		// An empty target keycode is returned as it is; SendConfiguratorList then tries the first
		// home, and gives up if that is empty too.
		if (Record && !Target.keycode.IsEmpty() && !Record->IsValidUnitForConfigurator(Target))
		{
			return Record->GetValidUnitData().keycode;
		}
		return Target.keycode;
	}

	void LogGated(int32 Level, const TCHAR* Message)
	{
		if (QuorvaneProLog::ShouldLog(Level))
		{
			UE_LOG(LogQuorvanePro, Log, TEXT("%s"), Message);
		}
	}

	void ReportRequestError(UQuorvaneErrorHandler* Error)
	{
		if (Error && Error->HasError())
		{
			Error->PrintError(4.f, EErrorDisplayMode::EEDM_Warning, TEXT(""));
		}
	}
}

// Starts a load that finishes either at once from the stored tree or later in
// Received_ConfiguratorData. Both ends set bLoadedConfigurator and broadcast
// OnConfiguratorAssetUpdated.
void UQuorvaneConfiguratorDataAsset::LoadConfiguratorData()
{
	ConfigtorChangesList.Empty();

	UQuorvaneProjectRequestManager* Manager = GetUserProjectManager(true);
	UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	UConfiguratorWrapper* Configurator = Project ? Project->GetConfiguratorByName(ConfiguratorName) : nullptr;
	if (Configurator == nullptr)
	{
		LoadConfiguratorDataOffline();
		return;
	}
	// The targets are set before the request because the reply handler looks the configurator up
	// through the unit group target.
	Project->SetUnitGroupTarget(Configurator->GetOwnerUnitGroup());
	Configurator->SetConfiguratorUnitGroupTargetByName(ConfiguratorName.ToString());
	// Bound before the request goes out so that its reply cannot be missed, and bound uniquely so
	// that loading again does not handle a reply twice.
	Manager->OnManagerDataUpdated.AddUniqueDynamic(this, &UQuorvaneConfiguratorDataAsset::Received_ConfiguratorData);
	Manager->RequestConfiguratorUnit();
}

void UQuorvaneConfiguratorDataAsset::LoadConfiguratorDataOffline()
{
	ReportNamesTheChangeListCannotPlace();
	ApplyChangeListSelectionToVariant();
	// Set before the broadcast, so listeners that check it see the asset as loaded.
	bLoadedConfigurator = true;
	OnConfiguratorAssetUpdated.Broadcast();
	LogGated(1, TEXT("QuorvaneConfiguratorDataAsset: Loaded Data Offline Configuration. Loaded local VariantSet"));
}

void UQuorvaneConfiguratorDataAsset::Received_ConfiguratorData(EUpdateRequestDataType DataType, EUpdateRequestType RequestType)
{
	// The manager's update event carries a data type; updates of other types are not for this
	// asset.
	if (DataType != EUpdateRequestDataType::EURP_Configurator || UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager() == nullptr)
	{
		return;
	}
	FQuorvaneConfigUnit Unit;
	if (!FindConfiguratorUnitInWrappers(Unit))
	{
		return;
	}

	if (Unit.ConfigtorRooms.IsEmpty())
	{
		// An empty reply would wipe the authored tree and leave the menu with nothing to offer.
		UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: configurator %s arrived without rooms; the stored tree is kept"),
			*ConfiguratorName.ToString());
	}
	else
	{
		// The whole tree is replaced, so pointers obtained earlier from FindProductInGroup are no
		// longer valid.
		Room = Unit.ConfigtorRooms;
		ReportNamesTheChangeListCannotPlace();
		for (const FQuorvaneConfigRoom& ConfigRoom : Room)
		{
			for (const FQuorvaneConfigGroup& Group : ConfigRoom.groups)
			{
				for (const FQuorvaneConfigProduct& Product : Group.products)
				{
					// The change list holds one product per room and group name, so if several
					// products of a group are marked selected, the last one visited wins.
					if (Product.isSelected)
					{
						AddItemChangeList(FName(*ConfigRoom.displayname), FName(*Group.displayname), FName(*Product.name));
					}
				}
			}
		}
	}
	// Takes the loaded choices as already exchanged, so SendConfiguratorList has nothing to send
	// until a choice changes.
	SelectedProductIds = GetSelectedProductIdFromChangeList();

	if (UWorld* World = WorldTarget.Get())
	{
		// Reusing the handle replaces a poll that is already running, so repeated replies do not
		// stack timers.
		World->GetTimerManager().SetTimer(SelectionTimerHandle, this, &UQuorvaneConfiguratorDataAsset::RequestConfiguratorSelection,
			SelectionPollSeconds, true, SelectionPollSeconds);
	}
	ApplyChangeListSelectionToVariant();
	// Asks once straight away; otherwise the first remote selection would wait for the first poll,
	// or for good when there is no world to run the timer.
	RequestConfiguratorSelection();
	bLoadedConfigurator = true;
	OnConfiguratorAssetUpdated.Broadcast();
}

bool UQuorvaneConfiguratorDataAsset::FindConfiguratorUnitInWrappers(FQuorvaneConfigUnit& OutUnit) const
{
	const UConfiguratorWrapper* Wrapper = GetTargetConfiguratorWrapper(UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager());
	if (Wrapper == nullptr)
	{
		return false;
	}
	return Wrapper->GetConfigtorUnitByName(ConfiguratorName.ToString(), OutUnit);
}

void UQuorvaneConfiguratorDataAsset::ApplyChangeListSelectionToVariant()
{
	// ResolveObject finds the asset only if it is already in memory and does not load it; until
	// then nothing is applied.
	ULevelVariantSets* Sets = Cast<ULevelVariantSets>(LevelVariantSets.ResolveObject());
	if (Sets == nullptr)
	{
		return;
	}
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : ConfigtorChangesList)
	{
		const AQuorvaneLevelVariantSetsActor* Actor = Cast<AQuorvaneLevelVariantSetsActor>(
			UGameplayStatics::GetActorOfClass(UQuorvaneSDKEngineSubsystem::GetWorldEngine(), AQuorvaneLevelVariantSetsActor::StaticClass()));
		const UQuorvaneVariantHandler* Handler = Actor ? Actor->GetVariantWrapper() : nullptr;
		if (Handler == nullptr)
		{
			// Without the actor or its handler no entry can be applied, so the remaining ones are
			// not tried.
			return;
		}
		// The change list key doubles as the variant set's name, and the product's name picks the
		// variant inside it. A variant that is not found is logged and the loop goes on.
		if (!Handler->ApplyVariantBySetNameAndProduct(Entry.Key.ToString(), Entry.Value.name, Sets))
		{
			UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: the level has no variant %s in a set %s; passed over"),
				*Entry.Value.name, *Entry.Key.ToString());
		}
	}
}

// Called by the poll timer and once after loading. Any missing piece ends this attempt quietly,
// and the next poll tries again.
void UQuorvaneConfiguratorDataAsset::RequestConfiguratorSelection()
{
	UQuorvaneProjectRequestManager* Manager = GetUserProjectManager(false);
	UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
	const UConfiguratorWrapper* Named = Project ? Project->GetConfiguratorByName(ConfiguratorName) : nullptr;
	FQuorvaneConfiguratorUnitGroup Record;
	if (Named == nullptr || !Named->GetConfigtorUnitGroupByName(ConfiguratorName.ToString(), Record))
	{
		return;
	}
	const UConfiguratorWrapper* Target = GetTargetConfiguratorWrapper(Manager);
	if (Target == nullptr)
	{
		return;
	}
	// The unit comes from the current target while the configurator keycode comes from the record
	// found by name, since the target may meanwhile point at another configurator.
	const FString Unit = UnitForConfigurator(Target->GetConfiguratorUnitTarget(), &Record);
	UQuorvaneConfiguratorRequest* Request =
		UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(Unit, Record.keycode));
	if (Request == nullptr)
	{
		return;
	}
	// Success and failure share one handler, which tells them apart by whether ResultData is null.
	Request->OnSuccess.AddUniqueDynamic(this, &UQuorvaneConfiguratorDataAsset::Received_ConfigurationSelection);
	Request->OnFail.AddUniqueDynamic(this, &UQuorvaneConfiguratorDataAsset::Received_ConfigurationSelection);
	Request->Activate();
}

void UQuorvaneConfiguratorDataAsset::Received_ConfigurationSelection(UQuorvaneConfiguratorHandler* ResultData, UQuorvaneErrorHandler* Error)
{
	if (ResultData == nullptr)
	{
		ReportRequestError(Error);
		return;
	}
	// Drops one successful reply after a save was sent, since it may have been asked for before
	// that save. A failed reply returns earlier and leaves the flag set.
	if (bSkipNextSelection)
	{
		bSkipNextSelection = false;
		return;
	}
	// A reply read while a save is still on its way shows the service before that save.
	if (bSaveInFlight || bSaveQueued)
	{
		return;
	}
	const TArray<int32> Remote = ResultData->GetRawDataSelection();
	// Array comparison depends on order, so 7, 3 differs from 3, 7. The reload then finds every id
	// already chosen, keeps the entries and merely applies the variants again.
	if (Remote != SelectedProductIds)
	{
		SelectedProductIds = Remote;
		LoadConfiguratorSelection();
	}
}

void UQuorvaneConfiguratorDataAsset::LoadConfiguratorSelection()
{
	// A copy, because the first loop removes entries from the list itself. With products 12 and 30
	// chosen and 12 and 31 selected remotely, 30 is removed, 12 is kept as it is, and 31 is looked
	// up in the tree and added.
	const TMap<FName, FQuorvaneConfigProduct> Previous = ConfigtorChangesList;
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Previous)
	{
		if (!SelectedProductIds.Contains(Entry.Value.id))
		{
			RemoveConfigurationChange(Entry.Value);
		}
	}
	for (const int32 Id : SelectedProductIds)
	{
		bool bAlreadyChosen = false;
		for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Previous)
		{
			bAlreadyChosen |= Entry.Value.id == Id;
		}
		if (bAlreadyChosen)
		{
			continue;
		}
		for (const FQuorvaneConfigRoom& ConfigRoom : Room)
		{
			for (const FQuorvaneConfigGroup& Group : ConfigRoom.groups)
			{
				for (const FQuorvaneConfigProduct& Product : Group.products)
				{
					// The search does not stop at a match, so an id listed in several groups is
					// chosen in each of them. An id that the tree does not contain adds nothing.
					if (Product.id == Id)
					{
						AddItemChangeList(FName(*ConfigRoom.displayname), FName(*Group.displayname), FName(*Product.name));
					}
				}
			}
		}
	}
	LogGated(1, TEXT("QuorvaneConfiguratorDataAsset: Load Configuration Selection"));
	ApplyChangeListSelectionToVariant();
}

// Sends the chosen ids to the service unless the list is empty or equals what was last exchanged.
// An empty list is therefore not sent as a cleared selection.
void UQuorvaneConfiguratorDataAsset::SendConfiguratorList()
{
	const TArray<int32> Ids = GetSelectedProductIdFromChangeList();
	if (Ids.IsEmpty() || Ids == SelectedProductIds)
	{
		return;
	}
	// Two saves in flight may reach the service in either order and leave the older list standing.
	if (bSaveInFlight)
	{
		// A flag is enough, because the follow-up save reads the change list afresh: three changes
		// made during one save lead to a single further save with the final state.
		bSaveQueued = true;
		return;
	}
	UConfiguratorWrapper* Wrapper = GetTargetConfiguratorWrapper(UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager());
	if (Wrapper == nullptr)
	{
		return;
	}
	// The configurator whose tree the change list was made from: the first of that name.
	FQuorvaneConfiguratorUnitGroup Record;
	// Named points at the local Record, or is null when the name is unknown, so it must not
	// outlive this call.
	const FQuorvaneConfiguratorUnitGroup* Named = Wrapper->GetConfigtorUnitGroupByName(ConfiguratorName.ToString(), Record) ? &Record : nullptr;
	FString HomeKeycode = UnitForConfigurator(Wrapper->GetConfiguratorUnitTarget(), Named);
	if (HomeKeycode.IsEmpty() && Named && !Named->homes.IsEmpty())
	{
		HomeKeycode = Named->homes[0].keycode;
	}
	if (HomeKeycode.IsEmpty())
	{
		return;
	}
	UQuorvaneConfiguratorSaveRequest* Request =
		UQuorvaneConfiguratorSaveRequest::CallRequestConfiguratorSave(UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(HomeKeycode, Ids));
	if (Request == nullptr)
	{
		return;
	}
	Request->OnSuccess.AddUniqueDynamic(this, &UQuorvaneConfiguratorDataAsset::Received_ConfigurationSaved);
	Request->OnFail.AddUniqueDynamic(this, &UQuorvaneConfiguratorDataAsset::Received_ConfigurationSaved);
	// Set before Activate: if the request completed inside that call, setting it afterwards would
	// leave the flag on and block later saves.
	bSaveInFlight = true;
	Request->Activate();
	// Only ids that actually went out count as exchanged; a save that could not be sent is tried again next time.
	SelectedProductIds = Ids;
	// Makes Received_ConfigurationSelection discard the next selection, which could otherwise put
	// the older choices back.
	bSkipNextSelection = true;
	LogGated(1, TEXT("QuorvaneConfiguratorDataAsset: Saved Configuration Received"));
}

// Ends a save, whether it succeeded or failed, and starts the queued one if there is any.
void UQuorvaneConfiguratorDataAsset::Received_ConfigurationSaved(UQuorvaneErrorHandler* Error)
{
	ReportRequestError(Error);
	LogGated(0, TEXT("QuorvaneConfiguratorDataAsset: Saved Configuration Received"));
	// Must be cleared before SendConfiguratorList runs below, or that call would only queue itself
	// again.
	bSaveInFlight = false;
	if (bSaveQueued)
	{
		// The queued save may turn out unnecessary: if the list is back to the ids last sent,
		// SendConfiguratorList returns early, and a flag still set would keep blocking remote
		// selections.
		bSaveQueued = false;
		SendConfiguratorList();
	}
}

// Names are compared as FName, which ignores case, just as the change list keys do. The result
// points into Room and is valid only until Room changes, so callers should copy it.
const FQuorvaneConfigProduct* UQuorvaneConfiguratorDataAsset::FindProductInGroup(const FString& RoomName, const FString& GroupName, const FName& ProductName) const
{
	for (const FQuorvaneConfigRoom& ConfigRoom : Room)
	{
		if (FName(*ConfigRoom.displayname) != FName(*RoomName))
		{
			// The search goes on after a room or group that lacks the product, so a later one with
			// the same name can still supply it.
			continue;
		}
		for (const FQuorvaneConfigGroup& Group : ConfigRoom.groups)
		{
			if (FName(*Group.displayname) != FName(*GroupName))
			{
				continue;
			}
			for (const FQuorvaneConfigProduct& Product : Group.products)
			{
				if (FName(*Product.name) == ProductName)
				{
					return &Product;
				}
			}
		}
	}
	return nullptr;
}

bool UQuorvaneConfiguratorDataAsset::AddItemChangeList(const FName& InCatID, const FName& InSubCatID, const FName& ProductName)
{
	if (InCatID.IsNone() || InSubCatID.IsNone() || ProductName.IsNone())
	{
		// The change list is keyed by room and group name: a nameless one has no place in it.
		const TCHAR* Missing = ProductName.IsNone() ? TEXT("the product") : InCatID.IsNone() ? TEXT("its room") : TEXT("its group");
		UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: configurator %s: the choice \"%s\" of \"%s / %s\" is not added to the change list: %s has no name"),
			*ConfiguratorName.ToString(), *ProductName.ToString(), *InCatID.ToString(), *InSubCatID.ToString(), Missing);
		return false;
	}
	// One key per room and group: choosing a second product in the same group replaces the first
	// instead of adding to it.
	const FName Key(*UQuorvaneVariantHandler::CombineVariantSet(InCatID.ToString(), InSubCatID.ToString()));
	// Product names repeat across groups (the same tile on two floors); the named group's own product is the choice.
	if (const FQuorvaneConfigProduct* InGroup = FindProductInGroup(InCatID.ToString(), InSubCatID.ToString(), ProductName))
	{
		ConfigtorChangesList.Add(Key, *InGroup);
		return true;
	}
	FQuorvaneConfigProduct Product;
	// The named group has no such product, so the first product of that name anywhere in the tree
	// is taken, though it is still filed under the room and group asked for.
	if (!GetConfiguratorProductByKey(ProductName, Product))
	{
		UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: configurator %s has no product \"%s\"; the choice in \"%s / %s\" is not added to the change list"),
			*ConfiguratorName.ToString(), *ProductName.ToString(), *InCatID.ToString(), *InSubCatID.ToString());
		return false;
	}
	ConfigtorChangesList.Add(Key, Product);
	return true;
}

// Only writes warnings; neither the tree nor the change list is altered.
void UQuorvaneConfiguratorDataAsset::ReportNamesTheChangeListCannotPlace() const
{
	// One choice per room and group name: names that are empty or repeated make choices that cannot be told apart.
	TSet<FName> Groups;
	for (const FQuorvaneConfigRoom& ConfigRoom : Room)
	{
		for (const FQuorvaneConfigGroup& Group : ConfigRoom.groups)
		{
			// Built the same way as the key in AddItemChangeList, so names that collide there
			// collide here too, including names that differ only in case.
			const FName Key(*UQuorvaneVariantHandler::CombineVariantSet(ConfigRoom.displayname, Group.displayname));
			if (ConfigRoom.displayname.IsEmpty() || Group.displayname.IsEmpty())
			{
				UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: configurator %s: the group \"%s / %s\" has an empty name; its products cannot be placed in the change list"),
					*ConfiguratorName.ToString(), *ConfigRoom.displayname, *Group.displayname);
				continue;
			}
			bool bAlreadyThere = false;
			Groups.Add(Key, &bAlreadyThere);
			if (bAlreadyThere)
			{
				UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: configurator %s: the group \"%s / %s\" appears more than once; the change list keeps one choice for all of them"),
					*ConfiguratorName.ToString(), *ConfigRoom.displayname, *Group.displayname);
			}
			// A fresh set for each group, because a product name has to be unique only within its
			// own group.
			TSet<FName> Products;
			for (const FQuorvaneConfigProduct& Product : Group.products)
			{
				bool bRepeated = false;
				Products.Add(FName(*Product.name), &bRepeated);
				if (Product.name.IsEmpty() || bRepeated)
				{
					UE_LOG(LogQuorvanePro, Warning, TEXT("QuorvaneConfiguratorDataAsset: configurator %s: product %d of \"%s / %s\" is named \"%s\", %s; it cannot be placed in the change list"),
						*ConfiguratorName.ToString(), Product.id, *ConfigRoom.displayname, *Group.displayname, *Product.name,
						Product.name.IsEmpty() ? TEXT("an empty name") : TEXT("as another product of the group"));
				}
			}
		}
	}
}

bool UQuorvaneConfiguratorDataAsset::RemoveConfigurationChange(const FQuorvaneConfigProduct& ConfigProduct)
{
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : ConfigtorChangesList)
	{
		if (Entry.Value == ConfigProduct)
		{
			// Copied first, because Entry refers into the map and Remove destroys that element.
			// Returning right away also avoids continuing an iteration over the changed map.
			const FName Key = Entry.Key;
			ConfigtorChangesList.Remove(Key);
			return true;
		}
	}
	return false;
}

// Product names may repeat across groups; the first match in tree order wins. OutProduct is left
// untouched when nothing matches.
bool UQuorvaneConfiguratorDataAsset::GetConfiguratorProductByKey(const FName& ProductName, FQuorvaneConfigProduct& OutProduct) const
{
	for (const FQuorvaneConfigRoom& ConfigRoom : Room)
	{
		for (const FQuorvaneConfigGroup& Group : ConfigRoom.groups)
		{
			for (const FQuorvaneConfigProduct& Product : Group.products)
			{
				if (FName(*Product.name) == ProductName)
				{
					OutProduct = Product;
					return true;
				}
			}
		}
	}
	return false;
}

// ProductId is compared with the products' names, not with their numeric ids. FString equality
// ignores case.
bool UQuorvaneConfiguratorDataAsset::IsConfiguratorKey(FString ProductId) const
{
	for (const FQuorvaneConfigRoom& ConfigRoom : Room)
	{
		for (const FQuorvaneConfigGroup& Group : ConfigRoom.groups)
		{
			for (const FQuorvaneConfigProduct& Product : Group.products)
			{
				if (Product.name == ProductId)
				{
					return true;
				}
			}
		}
	}
	return false;
}

// Looks through the chosen products by name; the map's keys are room and group names and cannot
// answer this directly.
bool UQuorvaneConfiguratorDataAsset::IsProductInList(const FName& InProductId) const
{
	const FString Name = InProductId.ToString();
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : ConfigtorChangesList)
	{
		if (Entry.Value.name == Name)
		{
			return true;
		}
	}
	return false;
}

bool UQuorvaneConfiguratorDataAsset::IsProductSelected(const FName& InProductId) const
{
	const FQuorvaneConfigProduct* Product = ConfigtorChangesList.Find(InProductId);
	return Product && Product->isSelected;
}

TArray<int32> UQuorvaneConfiguratorDataAsset::GetSelectedProductIdFromChangeList()
{
	TArray<int32> Ids;
	for (const TPair<FName, FQuorvaneConfigProduct>& Entry : ConfigtorChangesList)
	{
		// A product chosen in two groups is listed once. The order follows the map, which matters
		// because callers compare the result with SelectedProductIds element by element.
		Ids.AddUnique(Entry.Value.id);
	}
	return Ids;
}

// Supplies the world whose timer manager runs the selection poll; both starting and stopping the
// poll go through it.
void UQuorvaneConfiguratorDataAsset::SetWorldTarget(UWorld* InWorld)
{
	WorldTarget = InWorld;
}

// May be called repeatedly or before any poll has started; without a running timer there is
// nothing to clear.
void UQuorvaneConfiguratorDataAsset::StopConfiguratorBackGroundProcess()
{
	UWorld* World = WorldTarget.Get();
	if (World == nullptr)
	{
		// The timer went with its world.
		SelectionTimerHandle.Invalidate();
		return;
	}
	if (World->GetTimerManager().TimerExists(SelectionTimerHandle))
	{
		World->GetTimerManager().ClearTimer(SelectionTimerHandle);
		SelectionTimerHandle.Invalidate();
	}
}

void UQuorvaneConfiguratorDataAsset::BeginDestroy()
{
	// Stops the poll while the asset is still intact, so no timer entry for it is left in a world
	// that lives on.
	StopConfiguratorBackGroundProcess();
	Super::BeginDestroy();
}
