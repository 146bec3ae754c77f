/*
 * Brings configurator data from the editor user's loaded project into editor content. A data asset
 * is created for one configurator, its rooms, groups and products become level variant sets, and
 * an actor in the open level is pointed at both. The asset's ConfiguratorName is the key for
 * lookups in the project, and its LevelVariantSets path links the later steps. An update requests
 * fresh data and applies it when the request manager reports it, through the same filling routine
 * that the first creation uses.
 */
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "ConfiguratorDataAssetFactory.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "LevelVariantSets.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneEditorAssetNames.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneProEditorLog.h"
#include "Variant.h"
#include "VariantSet.h"

namespace
{
	const TCHAR* const ConfiguratorFolder = TEXT("/Game/Quorvane/Configurator");
	const TCHAR* const ConfiguratorIdMismatch = TEXT("Configurator ID doesn't match");

	UProjectWrapper* GetEditorProjectWrapper()
	{
		// Each link in this chain may be missing, for instance with no user, and a null at any
		// point becomes a null result.
		UQuorvaneDeveloperUser* User = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
		UQuorvaneProjectRequestManager* Manager = User ? User->GetProjectRequestManager() : nullptr;
		return Manager ? Manager->GetProjectWrapper() : nullptr;
	}

	UConfiguratorWrapper* FindConfiguratorWrapper(const FName& ConfiguratorName)
	{
		UProjectWrapper* Project = GetEditorProjectWrapper();
		// The None name is refused here, so it is not looked up in the project.
		return Project && !ConfiguratorName.IsNone() ? Project->GetConfiguratorByName(ConfiguratorName) : nullptr;
	}

	/** The configurator's rooms, groups and products as the loaded project holds them; null when it holds none of that name. */
	TOptional<TArray<FQuorvaneConfigRoom>> FindConfiguratorRooms(const UConfiguratorWrapper& Wrapper, const FName& ConfiguratorName)
	{
		FQuorvaneConfigUnit Unit;
		if (Wrapper.GetConfigtorUnitByName(ConfiguratorName.ToString(), Unit))
		{
			// Unit is a local copy, so its rooms can be moved out without touching the wrapper.
			return MoveTemp(Unit.ConfigtorRooms);
		}
		return {};
	}

	IAssetRegistry& GetAssetRegistry()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	}

	/** The assets whose class is exactly Class (subclasses are not searched), in the registry's order. */
	TArray<FAssetData> GetAssetsOfExactClass(const UClass* Class)
	{
		TArray<FAssetData> Assets;
		GetAssetRegistry().GetAssetsByClass(Class->GetClassPathName(), Assets, false);
		return Assets;
	}

	void LogOperationFailure(const TCHAR* Operation, const TCHAR* Reason)
	{
		UE_LOG(LogQuorvaneProEditor, Warning, TEXT("%s :: Failed \n %s"), Operation, Reason);
	}

	void Notify(const TCHAR* Title, const TCHAR* SubText, bool bSuccess, float Seconds = 7.f)
	{
		UQuorvaneEditorUtilitiesLibrary::NotifyPopup(Title, SubText, bSuccess ? SNotificationItem::CS_Success : SNotificationItem::CS_Fail, Seconds);
	}
}

void UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(const FName& ConfiguratorID)
{
	for (const FAssetData& Asset : GetAssetsOfExactClass(UQuorvaneConfiguratorDataAsset::StaticClass()))
	{
		// GetAsset loads the asset if needed, because ConfiguratorName is read from the object
		// itself. Duplicates are thus found by that field, whatever the asset is called.
		const UQuorvaneConfiguratorDataAsset* Existing = Cast<UQuorvaneConfiguratorDataAsset>(Asset.GetAsset());
		if (Existing && Existing->ConfiguratorName == ConfiguratorID)
		{
			Notify(TEXT("Failed Configuration Creation"), TEXT("Configurator is already created"), false);
			return;
		}
	}

	const FString NamePart = QuorvaneEditorAssetNames::MakeAssetNamePart(ConfiguratorID);
	// A name that yields no usable asset name is treated like an unknown configurator, so both
	// share the failure report below.
	UConfiguratorWrapper* Wrapper = NamePart.IsEmpty() ? nullptr : FindConfiguratorWrapper(ConfiguratorID);
	if (!Wrapper)
	{
		LogOperationFailure(TEXT("UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator"), ConfiguratorIdMismatch);
		Notify(TEXT("Failed Configuration Creation"), ConfiguratorIdMismatch, false, 10.f);
		return;
	}

	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	// The proposal is made unique inside the folder the dialog saves into.
	FString PackageName;
	FString AssetName;
	// A name part of Loft proposes Configurator_Loft in that folder; if it is taken, a number
	// makes it unique. The dialog still lets the user choose otherwise.
	AssetTools.CreateUniqueAssetName(FString(ConfiguratorFolder) / TEXT("Configurator"), TEXT("_") + NamePart, PackageName, AssetName);
	UConfiguratorDataAssetFactory* Factory = NewObject<UConfiguratorDataAssetFactory>(GetTransientPackage());
	UQuorvaneConfiguratorDataAsset* Created = Cast<UQuorvaneConfiguratorDataAsset>(
		AssetTools.CreateAssetWithDialog(AssetName, ConfiguratorFolder, UQuorvaneConfiguratorDataAsset::StaticClass(), Factory, NAME_None, true));
	// Closing the dialog and a failed creation both arrive here as null.
	if (!Created)
	{
		Notify(TEXT("Cancelled Configuration Creation"), TEXT(""), false);
		return;
	}
	// The factory delivers an asset without configurator data. This name is what the duplicate
	// check above and later updates identify it by.
	Created->ConfiguratorName = ConfiguratorID;
	// If the project holds no configurator of that name, the asset starts with an empty room list.
	Created->Room = FindConfiguratorRooms(*Wrapper, ConfiguratorID).Get(TArray<FQuorvaneConfigRoom>());
	Created->MarkPackageDirty();
	Notify(TEXT("Success Configuration Creation"), TEXT(""), true);
}

// Finds or makes the variant sets for a configurator, then fills them. A stored path is tried
// first; if it does not load, a new asset is made without a search. Only an empty path leads to
// the search for an existing asset by name suffix.
void UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(UQuorvaneConfiguratorDataAsset* ConfiguratorData)
{
	if (!ConfiguratorData)
	{
		return;
	}
	const FString SetNameBase = QuorvaneEditorAssetNames::MakeAssetNamePart(ConfiguratorData->ConfiguratorName);
	// Without a name there is no set name to make and nothing the service could refresh it by.
	if (SetNameBase.IsEmpty())
	{
		Notify(TEXT("Failed Configuration LevelVariantSet Creation "), TEXT("Configurator data not valid to create LevelVariantSet"), false);
		return;
	}
	// New variant sets are placed in the same folder as the data asset.
	const FString TargetFolder = FPackageName::GetLongPackagePath(ConfiguratorData->GetPackage()->GetName());

	ULevelVariantSets* LevelVariantSets = nullptr;
	if (!ConfiguratorData->LevelVariantSets.IsNull())
	{
		LevelVariantSets = Cast<ULevelVariantSets>(ConfiguratorData->LevelVariantSets.TryLoad());
		if (LevelVariantSets)
		{
			Notify(TEXT("Success Configuration LevelVariantSets Updated"), TEXT("Configurator already has a LevelVariantSet. It had been updated"), true);
		}
		else
		{
			UE_LOG(LogQuorvaneProEditor, Warning, TEXT("The level variant sets %s of %s did not load; a new one is made."),
				*ConfiguratorData->LevelVariantSets.ToString(), *ConfiguratorData->GetPathName());
		}
	}
	else
	{
		const FString ConfiguratorName = ConfiguratorData->ConfiguratorName.ToString();
		for (const FAssetData& Asset : GetAssetsOfExactClass(ULevelVariantSets::StaticClass()))
		{
			FString Prefix, Suffix;
			// Splitting at the last underscore turns LevelVariant_Loft into the suffix Loft, which
			// matches a configurator named loft. A name with no underscore leaves Suffix empty and
			// so matches nothing.
			Asset.AssetName.ToString().Split(TEXT("_"), &Prefix, &Suffix, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			if (!Suffix.Equals(ConfiguratorName, ESearchCase::IgnoreCase))
			{
				continue;
			}
			LevelVariantSets = Cast<ULevelVariantSets>(Asset.GetAsset());
			ConfiguratorData->LevelVariantSets = LevelVariantSets ? FSoftObjectPath(LevelVariantSets) : FSoftObjectPath();
			ConfiguratorData->MarkPackageDirty();
			Notify(TEXT("Success Configuration Assigned Existing Asset"), TEXT("It exits an LevelVariantSets with the suffix and had been assigned to configurator"), true);
			// The first matching asset ends the search, so with several matches the registry's
			// order decides.
			break;
		}
	}

	if (!LevelVariantSets)
	{
		IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
		// With no factory given, the asset tools instantiate the class directly. A null result
		// leaves LevelVariantSets null, which the filling step below reports.
		if (UObject* Created = AssetTools.CreateAsset(TEXT("LevelVariant_") + SetNameBase, TargetFolder, ULevelVariantSets::StaticClass(), nullptr))
		{
			LevelVariantSets = Cast<ULevelVariantSets>(Created);
			ConfiguratorData->LevelVariantSets = LevelVariantSets ? FSoftObjectPath(LevelVariantSets) : FSoftObjectPath();
			ConfiguratorData->MarkPackageDirty();
			Notify(TEXT("Success Configuration Create LevelVariantSet"), TEXT(""), true);
		}
	}

	// Reused, found and new sets all pass through here, so an existing asset also gains products
	// added since it was last filled.
	if (!FillOutLevelVariantWithConfigurator(ConfiguratorData, LevelVariantSets))
	{
		LogOperationFailure(TEXT("UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator"), ConfiguratorIdMismatch);
		Notify(TEXT("Failed Configuration LevelVariantSet Creation"), ConfiguratorIdMismatch, false);
	}
}

// Merges the configurator into the sets by name: one variant set per room and group, one variant
// per product. It only adds, so variants whose product has gone stay. If a set already holds Oak
// and its group lists Oak and Pine, only Pine is created. It returns true even when there was
// nothing to add, and false only for a null argument.
bool UQuorvaneEditorUtilitiesLibrary::FillOutLevelVariantWithConfigurator(UQuorvaneConfiguratorDataAsset* ConfiguratorData, ULevelVariantSets* LevelVariantSets)
{
	if (!LevelVariantSets)
	{
		Notify(TEXT("Fail to Fill Out Level Variant"), TEXT("Level variant is null"), false);
		return false;
	}
	if (!ConfiguratorData)
	{
		UE_LOG(LogQuorvaneProEditor, Warning, TEXT("No configurator data to fill %s with."), *LevelVariantSets->GetPathName());
		return false;
	}
	// Iterates over a copy, so the loop does not depend on the asset's own array staying
	// unchanged.
	const TArray<FQuorvaneConfigRoom> Rooms = ConfiguratorData->Room;
	bool bChanged = false;
	for (const FQuorvaneConfigRoom& Room : Rooms)
	{
		for (const FQuorvaneConfigGroup& Group : Room.groups)
		{
			// Room and group names are combined because the sets form one flat list, in which
			// equal group names from different rooms must stay apart.
			const FString SetName = UQuorvaneVariantHandler::CombineVariantSet(Room.displayname, Group.displayname);
			UVariantSet* VariantSet = LevelVariantSets->GetVariantSetByName(SetName);
			const bool bNewSet = VariantSet == nullptr;
			if (bNewSet)
			{
				// The transient package is only a temporary owner; adding the set to
				// LevelVariantSets below makes it part of that asset.
				VariantSet = NewObject<UVariantSet>(GetTransientPackage());
			}
			TArray<UVariant*> NewVariants;
			for (const FQuorvaneConfigProduct& Product : Group.products)
			{
				if (!VariantSet->GetVariantByName(Product.name))
				{
					UVariant* Variant = NewObject<UVariant>(GetTransientPackage());
					Variant->SetDisplayText(FText::FromString(Product.name));
					NewVariants.Add(Variant);
				}
			}
			// INDEX_NONE appends, which keeps the order of the variants already there.
			VariantSet->AddVariants(NewVariants, INDEX_NONE);
			// Must run before the title is set, or the comparison would always find it equal. It
			// is case-sensitive, so a title differing only in case also counts as a change.
			bChanged = bChanged || NewVariants.Num() > 0 || !VariantSet->GetDisplayText().ToString().Equals(SetName, ESearchCase::CaseSensitive);
			VariantSet->SetDisplayText(FText::FromString(SetName));
			if (bNewSet)
			{
				// A new set is attached only after its variants and title are in place.
				LevelVariantSets->AddVariantSets(TArray<UVariantSet*>{VariantSet}, INDEX_NONE);
				bChanged = true;
			}
		}
	}
	if (bChanged)
	{
		LevelVariantSets->MarkPackageDirty();
	}
	return true;
}

void UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(UQuorvaneConfiguratorDataAsset* ConfiguratorData)
{
	if (!ConfiguratorData)
	{
		return;
	}
	// The actor copies this path below, so an empty one is filled first.
	if (ConfiguratorData->LevelVariantSets.IsNull())
	{
		CreateVariantSetFromConfigurator(ConfiguratorData);
	}
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	AQuorvaneLevelVariantSetsActor* Actor = nullptr;
	if (World)
	{
		// The first valid actor is reused, so calling this again in the same level retargets that
		// actor instead of adding another.
		for (TActorIterator<AQuorvaneLevelVariantSetsActor> It(World); It; ++It)
		{
			if (IsValid(*It))
			{
				Actor = *It;
				break;
			}
		}
	}
	if (Actor)
	{
		Notify(TEXT("Found LevelVariant at Current Level"), TEXT("Updated current Actor with Configurator Data"), true);
	}
	else
	{
		// A new actor starts 500 units above the world origin, which is 5 m at Unreal's default
		// scale.
		const FVector Location(0.0, 0.0, 500.0);
		const FRotator Rotation = FRotator::ZeroRotator;
		Actor = World ? Cast<AQuorvaneLevelVariantSetsActor>(World->SpawnActor(AQuorvaneLevelVariantSetsActor::StaticClass(), &Location, &Rotation)) : nullptr;
		if (!Actor)
		{
			Notify(TEXT("Failed Configuration Create LevelVariantActor"), TEXT("Couldn't create a LevelVariantActor in current level"), false);
			return;
		}
	}
	Actor->LevelVariantSets = ConfiguratorData->LevelVariantSets;
	Actor->ConfiguratorData = ConfiguratorData;
	Actor->MarkPackageDirty();

	// GEditor needs no check here: an actor was found or spawned, which requires a world, and the
	// world came from GEditor.
	GEditor->SelectActor(Actor, true, true, false, false);
	GEditor->NoteSelectionChange(true);
	// True limits the camera move to the active viewport.
	GEditor->MoveViewportCamerasToActor(*Actor, true);
}

// Starts a refresh and returns before its data is applied. True means that the request was made,
// while Room changes only when the lambda below runs.
bool UQuorvaneEditorUtilitiesLibrary::UpdateConfiguratorDataAssetInfo(UQuorvaneConfiguratorDataAsset* ConfiguratorData)
{
	if (!ConfiguratorData)
	{
		return false;
	}
	UQuorvaneDeveloperUser* User = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
	if (!User || !User->HasValidToken())
	{
		Notify(TEXT("QuorvaneDeveloperUser isn't valid"), TEXT("User isn't login or hasn't a valid token. Check login process"), false);
		return false;
	}
	const FName ConfiguratorName = ConfiguratorData->ConfiguratorName;
	UConfiguratorWrapper* Wrapper = FindConfiguratorWrapper(ConfiguratorName);
	UQuorvaneProjectRequestManager* Manager = User->GetProjectRequestManager();
	// The name must already be known to the loaded project, otherwise no request is sent and the
	// asset keeps its rooms.
	if (!Wrapper || !Manager || !FindConfiguratorRooms(*Wrapper, ConfiguratorName).IsSet())
	{
		Notify(TEXT("Fail Configuration Updated "), TEXT("Configurator name doesn't match with current data"), false);
		return false;
	}

	Wrapper->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	// The lambda outlives this call, and weak pointers keep it from holding the asset or wrapper
	// alive or touching them once they are destroyed.
	const TWeakObjectPtr<UQuorvaneConfiguratorDataAsset> WeakData(ConfiguratorData);
	const TWeakObjectPtr<UConfiguratorWrapper> WeakWrapper(Wrapper);
	Manager->GetOnUpdateRequest().AddLambda([WeakData, WeakWrapper, ConfiguratorName](EUpdateRequestDataType DataType, EUpdateRequestType) {
		UQuorvaneConfiguratorDataAsset* Data = WeakData.Get();
		const UConfiguratorWrapper* Configurator = WeakWrapper.Get();
		// The delegate reports other kinds of data as well, and only configurator updates concern
		// this asset.
		if (DataType != EUpdateRequestDataType::EURP_Configurator || !Data || !Configurator)
		{
			return;
		}
		// Looks up the name captured at the time of the call. If the configurator is no longer
		// there, the asset keeps its previous rooms.
		TOptional<TArray<FQuorvaneConfigRoom>> Rooms = FindConfiguratorRooms(*Configurator, ConfiguratorName);
		if (!Rooms.IsSet())
		{
			return;
		}
		// Rooms are replaced as a whole, whereas the variant sets below are only added to.
		Data->Room = MoveTemp(Rooms.GetValue());
		Data->MarkPackageDirty();
		// ResolveObject finds the variant sets only if they are already in memory and does not
		// load them; otherwise just the data asset is refreshed.
		if (ULevelVariantSets* LevelVariantSets = Cast<ULevelVariantSets>(Data->LevelVariantSets.ResolveObject()))
		{
			FillOutLevelVariantWithConfigurator(Data, LevelVariantSets);
		}
	});
	Notify(TEXT("Success Configuration Updated"), TEXT(""), true);
	return true;
}
