/*
 * Checks the sample level's unit volumes from loading to filtering and selection.
 * RunUnitVolumesStage starts the level and hands its world to RunInLevel, which waits for the
 * units, prints the volumes by availability, applies a price and rooms filter, selects a volume
 * that passed and clears the filter again. After each change it compares what the managers report
 * with the state of the volumes themselves, and a mismatch ends the stage with a reason.
 */
#include "HostUnitVolumesStage.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "Features/UnitVolume/UnitFilterCollection.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "HostConsole.h"
#include "HostConsoleVariableGuard.h"
#include "HostPlaySession.h"
#include "HostStageContext.h"
#include "HostFilterSource.h"
#include "HostSampleLevel.h"
#include "HostServiceRequests.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;

	using HostSampleLevel::MinPrice;
	using HostSampleLevel::MaxPrice;
	using HostSampleLevel::MinRooms;
	using HostSampleLevel::MaxRooms;

	FString AvailabilityName(EUnitVolumeAvailability Availability)
	{
		switch (Availability)
		{
		case EUnitVolumeAvailability::EHVA_Available: return TEXT("Available");
		case EUnitVolumeAvailability::EHVA_Reserved: return TEXT("Reserved");
		case EUnitVolumeAvailability::EHVA_Sold: return TEXT("Sold");
		default: return TEXT("Unvalid");
		}
	}

	/** The colour the volume's own material shows; "no material" when it has none. */
	FString ColorOf(const AUnitVolumeActor& Volume)
	{
		// The cast also gives null when slot 0 holds a material that is not a dynamic instance, so
		// such a volume is reported as having no material too.
		const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Volume.GetUnitVolumeStaticMesh()->GetMaterial(0));
		if (Material == nullptr)
		{
			return TEXT("no material");
		}
		const FLinearColor Color = Material->K2_GetVectorParameterValue(TEXT("Color"));
		return FString::Printf(TEXT("(R=%.2f,G=%.2f,B=%.2f)"), Color.R, Color.G, Color.B);
	}

	// Goes through the volumes once for each availability, so the groups come out in a fixed order
	// and an empty one still gets its line, with a dash for the colour.
	void PrintVolumesByColour(const TArray<AUnitVolumeActor*>& Volumes)
	{
		for (const EUnitVolumeAvailability Availability : {EUnitVolumeAvailability::EHVA_Available, EUnitVolumeAvailability::EHVA_Reserved,
				 EUnitVolumeAvailability::EHVA_Sold, EUnitVolumeAvailability::EHVA_UnValid})
		{
			TArray<FString> Names;
			FString Color = TEXT("-");
			for (const AUnitVolumeActor* Volume : Volumes)
			{
				if (Volume->UnitAvailability == Availability)
				{
					// Each match overwrites the colour, so the line shows that of the last volume
					// in the group.
					Color = ColorOf(*Volume);
					const FString Keycode = Volume->GetUnitVolumeSceneData().keycode;
					// A volume whose unit data has no keycode is listed under the keycode set on
					// the volume itself, marked as having no unit.
					Names.Add(Escaped(Keycode.IsEmpty() ? Volume->UnitVolumeIdentifier.UnitVolumeKeycode + TEXT(" (no unit)") : Keycode));
				}
			}
			PrintLine(FString::Printf(TEXT("  %-9s %-28s %2d volume(s)"), *AvailabilityName(Availability), *Color, Names.Num()));
			// Names go six to a line: 14 names give lines of 6, 6 and 2, the last cut short by the
			// Min.
			for (int32 First = 0; First < Names.Num(); First += 6)
			{
				PrintLine(TEXT("      ") + FString::Join(TArray<FString>(Names.GetData() + First, FMath::Min(6, Names.Num() - First)), TEXT(", ")));
			}
		}
	}

	void PrintVisibleUnits(const AUnitVolumesManager& Manager)
	{
		for (const AUnitVolumeActor* Volume : Manager.GetUnitVolumesList())
		{
			if (Volume->IsUnitVolumeVisible())
			{
				const FUnitData Unit = Volume->GetUnitVolumeSceneData();
				PrintLine(FString::Printf(TEXT("  %-12s %-22s %10.2f  %d room(s)"), *Escaped(Unit.keycode), *Escaped(Unit.displayname), Unit.price, Unit.rooms));
			}
		}
	}

	// Counts from the volumes' own visibility, which makes it an independent check on the totals
	// in a filter result.
	int32 CountVisible(const AUnitVolumesManager& Manager)
	{
		int32 Visible = 0;
		for (const AUnitVolumeActor* Volume : Manager.GetUnitVolumesList())
		{
			Visible += Volume->IsUnitVolumeVisible() ? 1 : 0;
		}
		return Visible;
	}

	bool RunInLevel(UWorld* World, const FHostServiceRequests& Requests, int32 PlayMark, FString& OutError)
	{
		AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(World);
		// A missing manager carries over as a null filter manager, so one check covers both.
		UUnitsFilterManager* FilterManager = Manager ? Manager->GetUnitFilterManager() : nullptr;
		if (FilterManager == nullptr)
		{
			OutError = TEXT("the sample level has no unit volumes manager");
			return false;
		}
		// The units come from the service after the level has started, so nothing below may run
		// until the manager holds some.
		if (!Requests.WaitFor(PlayMark, [Manager]() { return !Manager->GetUnitDataFromManager().IsEmpty(); }, TEXT("loading the sample level's units"), OutError))
		{
			return false;
		}
		const TArray<AUnitVolumeActor*> Volumes = Manager->GetUnitVolumesList();
		PrintLine(FString::Printf(TEXT("%d unit volume(s) in the level, %d unit(s) received"), Volumes.Num(), Manager->GetUnitDataFromManager().Num()));
		PrintLine(TEXT("Volumes by availability colour:"));
		PrintVolumesByColour(Volumes);

		// The host plays a filter panel: its collection starts silent, is registered, then goes live.
		TStrongObjectPtr<UHostFilterSource> Source(NewObject<UHostFilterSource>());
		// The strong pointer keeps the source from being garbage collected while the filter
		// manager may call it. The order matters: the collection is registered and the clear
		// handler bound before FinishInitialization ends the silent phase.
		Source->Collection = UUnitFilterCollection::CreateUnitFilterCollection({}, true);
		FilterManager->RegisterFilterCollection(Source->Collection);
		FilterManager->OnClearAllFilters.AddDynamic(Source.Get(), &UHostFilterSource::OnClearAllFilters);
		Source->Collection->FinishInitialization();

		PrintLine(FString::Printf(TEXT("Filters: price %.0f to %.0f, %.0f to %.0f rooms"), MinPrice, MaxPrice, MinRooms, MaxRooms));
		Source->Collection->ReplaceFilters({
			UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, MinPrice, MaxPrice),
			UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Rooms, EUnitFilterPassType::EHFPT_Explicid, MinRooms, MaxRooms),
		});
		const FUnitsFilterResult Result = FilterManager->GetCurrentFilterResult();
		PrintLine(FString::Printf(TEXT("%d of %d volume(s) pass; visible units:"), Result.Selection, Result.Total));
		PrintVisibleUnits(*Manager);
		// An empty result fails as well, because the selection below takes the first volume that
		// passed.
		if (Result.Selection == 0 || CountVisible(*Manager) != Result.Selection)
		{
			OutError = FString::Printf(TEXT("the filters left %d volume(s) visible for a result of %d"), CountVisible(*Manager), Result.Selection);
			return false;
		}

		AUnitVolumeActor* Chosen = Result.FilteredUnitVolumes[0];
		Chosen->SelectUnitVolume(true);
		const AUnitVolumeActor* Selected = Manager->GetSelectedUnitVolumeActor();
		// Selection has to show in two places: the manager must name this volume, and its mesh
		// must render into custom depth, which the highlight uses.
		if (Selected != Chosen || !Chosen->GetUnitVolumeStaticMesh()->bRenderCustomDepth)
		{
			OutError = TEXT("selecting a unit volume did not reach the manager or the highlight");
			return false;
		}
		PrintLine(FString::Printf(TEXT("Selected %s (highlighted)"), *Escaped(Selected->GetUnitVolumeSceneData().displayname)));

		FilterManager->ClearAllFilters();
		// This result is taken while the collection is still registered, but the volumes are
		// counted again after it is removed, so the check also catches a removal that changes what
		// is visible.
		const FUnitsFilterResult Cleared = FilterManager->GetCurrentFilterResult();
		PrintLine(FString::Printf(TEXT("Filters cleared: %d of %d volume(s) visible"), CountVisible(*Manager), Cleared.Total));
		FilterManager->UnRegisterFilterCollection(Source->Collection);
		// Compared with Selection and not Total, as volumes without a unit need not be shown.
		if (!Source->Collection->GetFilters().IsEmpty() || CountVisible(*Manager) != Cleared.Selection)
		{
			OutError = TEXT("clearing the filters did not show every volume with a unit again");
			return false;
		}
		return true;
	}
}

bool RunUnitVolumesStage(FHostStageContext& Context, FString& OutError)
{
	const FHostServiceRequests& Requests = *Context.Requests;
	HostConsole::PrintSection(FString::Printf(TEXT("Unit volumes in the sample level %s"), HostSampleLevel::Level));
	// Marked before the level starts, so that requests made during its start fall within the range
	// WaitFor looks at.
	const int32 PlayMark = Requests.Mark();
	return HostPlaySession::PlaySampleLevel([&Requests, PlayMark, &OutError](UWorld& World)
		{
			// The filter manager's per-unit trace lines (gate level 2) would drown the table; the stage raises the gate above them.
			const FHostConsoleVariableGuard Quieter(TEXT("QuorvanePro.Log.VerboseLevel"), TEXT("3"));
			// The guard stays in scope until RunInLevel returns, so it spans both the filtering
			// and the clearing.
			return RunInLevel(&World, Requests, PlayMark, OutError);
		}, OutError);
}
