/*
 * Takes the first configurator without a data asset through the editor's content work: the asset
 * is created, level variant sets are built from it, its actor is placed in the sample level, units
 * go to the level's volumes, and the changed packages are listed and, if a folder is given, saved.
 * The steps form one chain in which later ones use the asset and the opened map that earlier ones
 * left. A developer must already be signed in with a project loaded, since nothing here does that.
 * Most SDK calls return no result, so outcomes are read back from the registry, the asset and the
 * selection.
 */
#include "HostEditorContentStage.h"
#include "HostStageContext.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "FileHelpers.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HostConsole.h"
#include "HostSampleLevel.h"
#include "HostServiceRequests.h"
#include "LevelVariantSets.h"
#include "Misc/Paths.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "Variant.h"
#include "VariantSet.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	// Looks through the registered assets of exactly this class, without subclasses. GetAsset
	// loads a candidate that is not in memory yet, so the search may load several assets before
	// one matches; null when none does.
	UQuorvaneConfiguratorDataAsset* FindDataAsset(const FName& ConfiguratorName)
	{
		TArray<FAssetData> Assets;
		FAssetRegistryModule::GetRegistry().GetAssetsByClass(UQuorvaneConfiguratorDataAsset::StaticClass()->GetClassPathName(), Assets, false);
		for (const FAssetData& Asset : Assets)
		{
			UQuorvaneConfiguratorDataAsset* DataAsset = Cast<UQuorvaneConfiguratorDataAsset>(Asset.GetAsset());
			if (DataAsset && DataAsset->ConfiguratorName == ConfiguratorName)
			{
				return DataAsset;
			}
		}
		return nullptr;
	}

	// Null both without an editor user and without a manager, so callers have one pointer to test.
	UQuorvaneProjectRequestManager* GetEditorRequestManager()
	{
		UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false);
		return Developer ? Developer->GetProjectRequestManager() : nullptr;
	}

	/**
	 * The name of the project's first configurator, among those whose tree has arrived, that has no data asset yet;
	 * None when each has one. Assets know their configurator by name: of several sharing a name, the first is the one.
	 */
	FName FindConfiguratorWithoutAsset()
	{
		UQuorvaneProjectRequestManager* Manager = GetEditorRequestManager();
		UProjectWrapper* Project = Manager ? Manager->GetProjectWrapper() : nullptr;
		// Without a manager or project the loop runs over an empty array and the function ends
		// with None.
		for (UConfiguratorWrapper* Configurator : Project ? Project->GetConfigurators() : TArray<UConfiguratorWrapper*>())
		{
			const TMap<FName, FQuorvaneConfigUnit> Trees = Configurator ? Configurator->GetConfigtorUnitCollection() : TMap<FName, FQuorvaneConfigUnit>();
			for (const FQuorvaneConfiguratorUnitGroup& Entry : Configurator ? Configurator->GetConfigtorUnitGroupCollection() : TArray<FQuorvaneConfiguratorUnitGroup>())
			{
				FQuorvaneConfiguratorUnitGroup First;
				// The trees are keyed by keycode, so a missing key means that this configurator's
				// tree has not arrived. The lookup by name then fills First with the entry that
				// stands for the name.
				if (!Trees.Contains(FName(*Entry.keycode)) || !Configurator->GetConfigtorUnitGroupByName(Entry.name, First))
				{
					continue;
				}
				// With two entries named "Kitchen", K1 and K2, the lookup gives K1 for both: K1
				// passes this test, while K2 is reported and skipped. Case is ignored, as it is in
				// the FName keys above.
				if (!First.keycode.Equals(Entry.keycode, ESearchCase::IgnoreCase))
				{
					PrintLine(FString::Printf(TEXT("The configurator \"%s\" (%s) shares its name with %s, whose data asset stands for both."), *Escaped(Entry.name),
						*Escaped(Entry.keycode), *Escaped(First.keycode)));
					continue;
				}
				const FName Name(*Entry.name);
				if (!FindDataAsset(Name))
				{
					return Name;
				}
				PrintLine(FString::Printf(TEXT("The configurator \"%s\" has its data asset already."), *Escaped(Entry.name)));
			}
		}
		return NAME_None;
	}

	/** The notifications shown since the last call, oldest first; they are then forgotten. */
	void PrintNotifications()
	{
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetAllNotifications())
		{
			// Any other state, including a plain notification that has none, is told as pending.
			const TCHAR* State = Item->GetCompletionState() == SNotificationItem::CS_Success ? TEXT("success")
				: Item->GetCompletionState() == SNotificationItem::CS_Fail                     ? TEXT("failure")
																							   : TEXT("pending");
			const FString SubText = Item->GetSubText().ToString();
			PrintLine(FString::Printf(TEXT("  Notification: %s%s [%s, %.0f s]"), *Escaped(Item->GetText().ToString()),
				SubText.IsEmpty() ? TEXT("") : *(TEXT(" | ") + Escaped(SubText)), State, Item->GetExpireDuration()));
		}
		FSlateNotificationManager::Get().Reset();
	}

	bool CreateDataAsset(const FName& ConfiguratorName, UQuorvaneConfiguratorDataAsset*& OutAsset, FString& OutError)
	{
		IAssetTools& AssetTools = FAssetToolsModule::GetModule().Get();
		// The developer takes the name and folder the save-asset dialog proposes.
		AssetTools.AcceptCreateAssetDialogProposal();
		// The dialog opens inside this call, so the acceptance above has to be in place first. The
		// call gives no result, which is why the asset is searched for by its configurator's name
		// afterwards.
		UQuorvaneEditorUtilitiesLibrary::CreateConfiguratorDataAssetFromConfigurator(ConfiguratorName);
		PrintLine(FString::Printf(TEXT("Create the data asset of \"%s\": the save-asset dialog proposed %s"), *Escaped(ConfiguratorName.ToString()),
			*AssetTools.GetLastCreateAssetDialogProposal()));
		PrintNotifications();
		OutAsset = FindDataAsset(ConfiguratorName);
		if (!OutAsset)
		{
			OutError = FString::Printf(TEXT("no data asset was made for the configurator \"%s\""), *Escaped(ConfiguratorName.ToString()));
			return false;
		}
		// Summed over all rooms: two rooms with 3 and 1 groups print as 2 rooms, 4 groups.
		int32 Groups = 0;
		int32 Products = 0;
		for (const FQuorvaneConfigRoom& Room : OutAsset->Room)
		{
			Groups += Room.groups.Num();
			for (const FQuorvaneConfigGroup& Group : Room.groups)
			{
				Products += Group.products.Num();
			}
		}
		PrintLine(FString::Printf(TEXT("  %s: %d rooms, %d groups, %d products"), *OutAsset->GetPathName(), OutAsset->Room.Num(), Groups, Products));
		return true;
	}

	bool CreateLevelVariantSets(UQuorvaneConfiguratorDataAsset& Asset, FString& OutError)
	{
		UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(&Asset);
		PrintLine(TEXT("Create its level variant sets:"));
		PrintNotifications();
		// ResolveObject finds an object that is already in memory and does not load one, which is
		// enough for sets that were just created.
		const ULevelVariantSets* Sets = Cast<ULevelVariantSets>(Asset.LevelVariantSets.ResolveObject());
		if (!Sets)
		{
			OutError = TEXT("the data asset has no level variant sets");
			return false;
		}
		PrintLine(TEXT("  ") + Sets->GetPathName());
		for (const UVariantSet* Set : Sets->GetVariantSets())
		{
			FString Variants;
			for (const UVariant* Variant : Set->GetVariants())
			{
				// The separator goes in front of each name but the first, giving "Red, Blue".
				Variants += (Variants.IsEmpty() ? TEXT("") : TEXT(", ")) + Variant->GetDisplayText().ToString();
			}
			PrintLine(FString::Printf(TEXT("  %s: %s"), *Escaped(Set->GetDisplayText().ToString()), *Escaped(Variants)));
		}
		return true;
	}

	bool PlaceVariantActor(UQuorvaneConfiguratorDataAsset& Asset, FString& OutError)
	{
		// Opened before the actor is placed, because the actor goes into the level the editor has
		// open; the units are later given to this level's volumes too.
		if (!FEditorFileUtils::LoadMap(HostSampleLevel::Level))
		{
			OutError = FString::Printf(TEXT("the editor could not open %s (see the log above)"), HostSampleLevel::Level);
			return false;
		}
		PrintLine(FString::Printf(TEXT("Opened %s in the editor."), HostSampleLevel::Level));
		// Cleared here so that the camera moves printed below belong to this placement.
		GEditor->ResetViewportRecords();
		UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(&Asset);
		PrintLine(TEXT("Place the level variant actor:"));
		PrintNotifications();
		const TArray<AActor*> Selected = GEditor->GetSelectedActorList();
		// The placement is proved by the selection: exactly one selected actor, of the right class
		// and pointing at this very asset. An empty selection or two selected actors count as
		// failure.
		const AQuorvaneLevelVariantSetsActor* Actor = Selected.Num() == 1 ? Cast<AQuorvaneLevelVariantSetsActor>(Selected[0]) : nullptr;
		if (!Actor || Actor->ConfiguratorData != &Asset)
		{
			OutError = TEXT("no level variant actor of the data asset is selected in the level");
			return false;
		}
		PrintLine(FString::Printf(TEXT("  %s at %s, selected; its level variant sets %s"), *Actor->GetName(), *Actor->GetActorLocation().ToString(),
			*Actor->LevelVariantSets.ToString()));
		for (const UEditorEngine::FViewportCameraMove& Move : GEditor->GetViewportCameraMoves())
		{
			PrintLine(FString::Printf(TEXT("  The active viewport moved to %s at %s"), *Move.ActorName, *Move.Location.ToString()));
		}
		return true;
	}

	// Needs the level opened by PlaceVariantActor, since the units go to the volumes of the
	// editor's current world.
	bool AssignUnits(const FHostServiceRequests& Requests, FString& OutError)
	{
		// The developer picks the project's first unit group in the list, as the developer panel does.
		UQuorvaneProjectRequestManager* Manager = GetEditorRequestManager();
		const TArray<UUnitGroupWrapper*> Groups = Manager && Manager->GetProjectWrapper() ? Manager->GetProjectWrapper()->GetUnitGroupWrapperCollection() : TArray<UUnitGroupWrapper*>();
		// A missing manager or project has already become an empty array, so this one test covers
		// those cases as well as a null first group.
		if (Groups.Num() == 0 || !Groups[0])
		{
			OutError = TEXT("the developer's project has no unit group");
			return false;
		}
		const FUnitGroupData Group = Groups[0]->GetUnitGroupData();
		// The selection sends the request for the group's units, so the mark comes before it. The
		// units have to be there before they can be given to the volumes, hence the wait.
		const int32 Mark = Requests.Mark();
		Manager->SetSelectedUnitGroup(FName(*Group.keycode));
		if (!Requests.WaitForAnswers(Mark, TEXT("loading the unit group's units"), OutError))
		{
			return false;
		}
		PrintLine(FString::Printf(TEXT("Selected the unit group %s (%d units)."), *Escaped(Group.keycode),
			Manager->GetProjectWrapper()->GetUnitGroupTarget() ? Manager->GetProjectWrapper()->GetUnitGroupTarget()->GetUnitListData().Num() : 0));
		if (!UQuorvaneEditorUtilitiesLibrary::AssignRandomUnitsFromDataIntoLevel())
		{
			OutError = TEXT("no units of the project were given to the level's unit volumes");
			return false;
		}
		PrintLine(TEXT("Units given to the level's unit volumes:"));
		// The assignment reports just success or failure, so which volume holds which unit is read
		// back from the actors.
		for (TActorIterator<AUnitVolumeActor> It(GEditor->GetEditorWorldContext().World()); It; ++It)
		{
			PrintLine(FString::Printf(TEXT("  %-28s unit %d %s"), *It->GetName(), It->UnitVolumeIdentifier.UnitVolumeID, *Escaped(It->UnitVolumeIdentifier.UnitVolumeKeycode)));
		}
		return true;
	}

	bool PrintAndSaveDirtyPackages(const FString& SaveToDir, FString& OutError)
	{
		TArray<UPackage*> Dirty;
		// Both calls add to the same list, content packages first and then the maps.
		FEditorFileUtils::GetDirtyContentPackages(Dirty);
		FEditorFileUtils::GetDirtyWorldPackages(Dirty);
		PrintLine(TEXT("Unsaved packages:"));
		for (UPackage* Package : Dirty)
		{
			PrintLine(TEXT("  ") + Package->GetName());
		}
		// No folder means that the packages are listed and left unsaved, which counts as success.
		if (SaveToDir.IsEmpty())
		{
			PrintLine(TEXT("Nothing was saved."));
			return true;
		}
		// Each package is tried, as the editor's save of everything unsaved does: one that fails does not keep the
		// others unsaved, and the person learns which are which.
		TArray<FString> Saved;
		TArray<FString> NotSaved;
		for (UPackage* Package : Dirty)
		{
			// RightChop drops the leading slash of the package name, so "/Game/Maps/Demo" becomes
			// Game/Maps/Demo.json below SaveToDir, with the package's folders kept.
			const FString File = FPaths::Combine(SaveToDir, Package->GetName().RightChop(1) + TEXT(".json"));
			FSavePackageArgs Args;
			if (!UPackage::SavePackage(Package, nullptr, *File, Args))
			{
				PrintLine(FString::Printf(TEXT("  could not save %s to %s (see the log)"), *Package->GetName(), *File));
				NotSaved.Add(Package->GetName());
				continue;
			}
			PrintLine(FString::Printf(TEXT("  saved %s to %s"), *Package->GetName(), *File));
			Saved.Add(Package->GetName());
		}
		// One failure is enough to fail the stage, though the others are on disk by then: with one
		// of three failing, the message starts "1 of 3 packages" and names both sets.
		if (NotSaved.Num() > 0)
		{
			OutError = FString::Printf(TEXT("%d of %d packages could not be saved: %s; saved: %s"), NotSaved.Num(), Dirty.Num(),
				*FString::Join(NotSaved, TEXT(", ")), Saved.Num() > 0 ? *FString::Join(Saved, TEXT(", ")) : TEXT("none"));
			return false;
		}
		return true;
	}
}

bool RunEditorContentStage(FHostStageContext& Context, FString& OutError)
{
	const FHostServiceRequests& Requests = *Context.Requests;
	// An empty option stays empty, because it means that nothing is saved; converting it would
	// turn it into a real folder.
	const FString SaveToDir = Context.Options.SaveToDir.IsEmpty() ? FString() : FPaths::ConvertRelativePathToFull(Context.Options.SaveToDir);
	PrintSection(TEXT("Editor: the configurator and the units in the sample level"));
	// Drops notifications left by earlier stages, so the first printout shows those of the data
	// asset's creation alone.
	FSlateNotificationManager::Get().Reset();
	const FName ConfiguratorName = FindConfiguratorWithoutAsset();
	if (ConfiguratorName.IsNone())
	{
		OutError = TEXT("the developer's project has no configurator without its data asset");
		return false;
	}
	UQuorvaneConfiguratorDataAsset* Asset = nullptr;
	// The chain stops at the first failure, so Asset is dereferenced only after CreateDataAsset
	// has returned true, which it does only with a non-null asset.
	return CreateDataAsset(ConfiguratorName, Asset, OutError) && CreateLevelVariantSets(*Asset, OutError) && PlaceVariantActor(*Asset, OutError) &&
		AssignUnits(Requests, OutError) && PrintAndSaveDirtyPackages(SaveToDir, OutError);
}
