/*
 * Drives the sample level's variant handler as a visitor would and checks that the picks end up in
 * the service. The stage function passes RunInLevel to the play session as a callback, which gets
 * the play world and reports its reason through OutError. RunInLevel waits for the configurator
 * asset, settles which unit it follows and shows the saved choice before it picks anything,
 * because OtherVariant depends on what is switched on. Marks from Requests split the run into
 * loading, saving and polling, and each mark has to be taken before the action whose requests it
 * covers. ReadSelection then fetches the selection separately for the final comparison.
 */
#include "HostConfiguratorLevelStage.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "HostConsole.h"
#include "HostEngineLoop.h"
#include "HostFailureLog.h"
#include "HostPlaySession.h"
#include "HostRequestOutcome.h"
#include "HostSampleLevel.h"
#include "HostServiceRequests.h"
#include "HostStageContext.h"
#include "LevelVariantSets.h"
#include "Interfaces/IHttpRequest.h"
#include "Materials/MaterialInterface.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;

	// Seconds the engine runs after the save so that a poll of the selection can fall inside them.
	// The progress line prints the value without decimals, so a fraction would show rounded.
	constexpr float PollSeconds = 5.f;

	/** The material each static mesh actor shows in its first slot. */
	void PrintBoundActors(UWorld* World)
	{
		for (TActorIterator<AStaticMeshActor> It(World); It; ++It)
		{
			// GetMaterial gives null for a slot without a material, which is printed as such and
			// is not an error.
			const UMaterialInterface* Material = It->GetStaticMeshComponent()->GetMaterial(0);
			PrintLine(FString::Printf(TEXT("    %-16s shows %s"), *It->GetName(), Material ? *Material->GetName() : TEXT("no material")));
		}
	}

	// Walks categories, sub-categories and variants through the handler's queries alone, so
	// printing needs no current category or sub-category. The active variant is fetched once per
	// sub-category and compared by name to place the [x].
	void PrintMenu(UQuorvaneVariantHandler& Handler)
	{
		for (const FName& Category : Handler.GetAllCategoryValues())
		{
			PrintLine(Escaped(Category.ToString()));
			for (const FName& SubCategory : Handler.GetSubCatsFromCat(Category, false))
			{
				const FName Active = Handler.GetVariantActivated(Category, SubCategory);
				PrintLine(FString::Printf(TEXT("  %s"), *Escaped(SubCategory.ToString())));
				for (const FName& Variant : Handler.GetVariantsFromSubCat(Category, SubCategory, false))
				{
					FQuorvaneConfigProduct Product;
					// A variant of the level may have no product in the configurator. Its price is
					// then replaced by a note, and Product is not read.
					const bool bKnown = Handler.GetProductDataFromVariant(Variant, Product);
					PrintLine(FString::Printf(TEXT("    [%s] %-36s %s"), Variant == Active ? TEXT("x") : TEXT(" "), *Escaped(Variant.ToString()),
						bKnown ? *FString::Printf(TEXT("%10.2f"), Product.price) : TEXT("  (not in the configurator)")));
				}
			}
		}
	}

	/** The first variant of the group that is not switched on now; None when every one is. */
	FName OtherVariant(UQuorvaneVariantHandler& Handler, const FName& Category, const FName& SubCategory)
	{
		const FName Active = Handler.GetVariantActivated(Category, SubCategory);
		for (const FName& Variant : Handler.GetVariantsFromSubCat(Category, SubCategory, false))
		{
			// With variants A, B, C and A active this returns B; with B active it returns A. When
			// none is active, the first variant is returned.
			if (Variant != Active)
			{
				return Variant;
			}
		}
		return NAME_None;
	}

	/** The selection the service holds for the unit, as product ids; false with a reason when it cannot be read. */
	bool ReadSelection(const FString& UnitKeycode, const FString& ConfiguratorKeycode, const FHostFailureLog& Failures, TArray<int32>& OutIds, FString& OutError)
	{
		UQuorvaneConfiguratorRequest* Request =
			UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(UnitKeycode, ConfiguratorKeycode));
		if (!Request)
		{
			OutError = TEXT("the selected-products request could not be created");
			return false;
		}
		const TSharedRef<FHostRequestOutcome> Outcome = WatchRequest(Request);
		const TSharedRef<TArray<int32>> Ids = MakeShared<TArray<int32>>();
		// The lambda holds shared references by value, so a reply that comes after the wait has
		// ended still writes to live memory and not to this frame.
		Request->OnResultNative.BindLambda([Outcome, Ids](bool bSuccess, UQuorvaneConfiguratorHandler* Result, UQuorvaneErrorHandler* Error) {
			// Success without a result object is recorded as a failure, so a successful wait below
			// means Ids was filled.
			Outcome->Record(bSuccess && Result, Error);
			if (Result)
			{
				*Ids = Result->GetRawDataSelection();
			}
		});
		if (!RunRequest(Outcome, Failures, TEXT("the selected-products request"), OutError))
		{
			return false;
		}
		// Reached only on success; on failure the caller's array stays as it was.
		OutIds = *Ids;
		return true;
	}

	// Runs the whole exchange in the play world and stops at the first failure with OutError set.
	// PlayMark is the request mark from which the level's loading is judged; the save and the poll
	// take their own marks further down.
	bool RunInLevel(UWorld* World, const FHostFailureLog& Failures, const FHostServiceRequests& Requests, int32 PlayMark, FString& OutError)
	{
		bool bValid = false;
		AQuorvaneLevelVariantSetsActor* Actor = AQuorvaneLevelVariantSetsActor::GetQrvLevelVariantSetsActor(World, bValid);
		// Each step passes null on, so a missing actor, handler or asset ends in the one check
		// below.
		UQuorvaneVariantHandler* Handler = Actor ? Actor->GetVariantWrapper() : nullptr;
		UQuorvaneConfiguratorDataAsset* Asset = Handler ? Handler->GetVariantConfigurator() : nullptr;
		if (!Asset)
		{
			OutError = TEXT("the sample level has no level variant sets actor with a configurator");
			return false;
		}
		if (!Requests.WaitFor(PlayMark, [Asset]() { return Asset->IsLoadedConfigurator(); }, TEXT("loading the sample level's configurator"), OutError))
		{
			return false;
		}

		// If the manager, project, unit group or wrapper is missing, Keycode and Unit stay empty
		// and the check for an empty unit reports it.
		const UQuorvaneProjectRequestManager* Manager = UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager();
		const UUnitGroupWrapper* UnitGroup = Manager && Manager->GetProjectWrapper() ? Manager->GetProjectWrapper()->GetUnitGroupTarget() : nullptr;
		const UConfiguratorWrapper* Wrapper = UnitGroup ? UnitGroup->GetConfiguratorWrapper() : nullptr;
		const FString Keycode = Wrapper ? Wrapper->GetConfiguratorUnitGroupTarget().keycode : FString();
		// The unit whose selection the asset exchanges: the SDK's target when this configurator applies to it.
		FString Unit = Wrapper ? Wrapper->GetConfiguratorUnitTarget().keycode : FString();
		// The target unit may be one this configurator does not apply to. The configurator's own
		// valid unit is used instead, and its keycode is empty when there is none.
		if (Wrapper && !Wrapper->GetConfiguratorUnitGroupTarget().IsValidUnitForConfigurator(Wrapper->GetConfiguratorUnitTarget()))
		{
			Unit = Wrapper->GetConfiguratorUnitGroupTarget().GetValidUnitData().keycode;
		}
		if (Unit.IsEmpty())
		{
			OutError = FString::Printf(TEXT("the configurator %s was loaded offline: no unit of the service follows it"), *Escaped(Asset->ConfiguratorName.ToString()));
			return false;
		}
		PrintLine(FString::Printf(TEXT("Configurator %s (%s) for unit %s, online"), *Escaped(Asset->ConfiguratorName.ToString()), *Escaped(Keycode), *Escaped(Unit)));
		// The asset replays its change list in the engine's first game world, which here is the host's own world
		// rather than the play world; the unit's saved choice is shown in the level the same way, by set and product.
		ULevelVariantSets* Sets = Actor->GetLevelVariantSets(false);
		// The key is the variant set's name and the value the product chosen in it. This has to
		// come before PrintMenu and the picks, or the [x] marks and OtherVariant would start from
		// the level's default state.
		for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Handler->GetConfigtorChangeList())
		{
			Handler->ApplyVariantBySetNameAndProduct(Entry.Key.ToString(), Entry.Value.name, Sets);
		}
		PrintLine(TEXT("Categories, sub-categories and products of the level ([x] switched on):"));
		PrintMenu(*Handler);

		int32 Picked = 0;
		// Taken before the first pick, so that the requests the picks cause are covered by the
		// wait after the loop.
		const int32 SaveMark = Requests.Mark();
		for (const FName& SubCategory : {FName(TEXT("Worktop")), FName(TEXT("Floor"))})
		{
			const FName Category(TEXT("Kitchen"));
			const FName Variant = OtherVariant(*Handler, Category, SubCategory);
			// A group without an alternative is skipped here and turns into a failure through the
			// Picked count.
			if (Variant.IsNone())
			{
				continue;
			}
			PrintLine(FString::Printf(TEXT("Pick %s / %s: %s"), *Category.ToString(), *SubCategory.ToString(), *Escaped(Variant.ToString())));
			// SetVariant takes only the variant's name, so the category and sub-category are set
			// first to tell the handler which group is meant.
			Handler->SetCategory(Category);
			Handler->SetSubCategory(SubCategory);
			if (!Handler->SetVariant(Variant, true))
			{
				OutError = FString::Printf(TEXT("the level could not switch on %s"), *Escaped(Variant.ToString()));
				return false;
			}
			PrintBoundActors(World);
			// A switched level is not enough: the save works from the change list, so the pick is
			// looked up there as well.
			if (!HostSampleLevel::ChangeListHolds(*Handler, Category, SubCategory, Variant))
			{
				OutError = FString::Printf(TEXT("the pick %s switched the level but did not reach the change list, so it is not saved (see the warning above)"),
					*Escaped(Variant.ToString()));
				return false;
			}
			++Picked;
		}
		// Both groups must give a pick. With a second worktop but a single floor, Picked is 1 and
		// the stage fails although the worktop was already switched.
		if (Picked != 2)
		{
			OutError = TEXT("the sample level's kitchen offers no other worktop or floor to pick");
			return false;
		}
		if (!Requests.WaitForAnswers(SaveMark, TEXT("saving the picks"), OutError))
		{
			return false;
		}
		PrintLine(FString::Printf(TEXT("Saved; waiting %.0f s for the next poll of the selection..."), PollSeconds));
		// A new mark after the save is answered keeps the poll's requests apart from those of the
		// save.
		const int32 PollMark = Requests.Mark();
		FHostEngineLoop::GetRunning()->RunFor(PollSeconds);
		if (!Requests.WaitForAnswers(PollMark, TEXT("polling the selection"), OutError))
		{
			return false;
		}

		// By product id, which follows the configurator's tree; the map's own order depends on how replies interleaved.
		TArray<TPair<FName, FQuorvaneConfigProduct>> Changes;
		// Copied into an array because a map cannot be put in product order without changing it.
		for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Handler->GetConfigtorChangeList())
		{
			Changes.Add(Entry);
		}
		Changes.Sort([](const TPair<FName, FQuorvaneConfigProduct>& A, const TPair<FName, FQuorvaneConfigProduct>& B) { return A.Value.id < B.Value.id; });
		PrintLine(TEXT("Change list:"));
		for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Changes)
		{
			PrintLine(FString::Printf(TEXT("  %-28s %-6d %-36s %10.2f"), *Escaped(Entry.Key.ToString()), Entry.Value.id, *Escaped(Entry.Value.name), Entry.Value.price));
		}
		PrintLine(FString::Printf(TEXT("  total %.2f"), Handler->GetConfiguratorListPrice()));

		// Read with a request of its own and not from the asset, so the comparison below tests
		// what the service holds.
		TArray<int32> Saved;
		if (!ReadSelection(Unit, Keycode, Failures, Saved, OutError))
		{
			return false;
		}
		TArray<FString> Names;
		for (const int32 Id : Saved)
		{
			// An id that no entry of the change list carries keeps this text, so it is still
			// printed and not dropped.
			FString Name = TEXT("(not in the configurator)");
			for (const TPair<FName, FQuorvaneConfigProduct>& Entry : Handler->GetConfigtorChangeList())
			{
				if (Entry.Value.id == Id)
				{
					Name = Entry.Value.name;
				}
			}
			Names.Add(FString::Printf(TEXT("%d %s"), Id, *Escaped(Name)));
		}
		PrintLine(TEXT("Selection read back from the service:"));
		for (const FString& Line : Names)
		{
			PrintLine(TEXT("  ") + Line);
		}
		// Order does not matter but repeats do: [12, 7] equals [7, 12], while [7, 7] differs from
		// [7]. Saved is sorted only now, after its lines were built in the order the service gave.
		TArray<int32> Sent = Asset->GetSelectedProductIds();
		Sent.Sort();
		Saved.Sort();
		if (Saved != Sent)
		{
			OutError = TEXT("the service holds another selection than the one saved");
			return false;
		}
		return true;
	}
}

// The callback refers to Context and OutError by reference, so it may only run while this call
// lasts.
bool RunConfiguratorLevelStage(FHostStageContext& Context, FString& OutError)
{
	HostConsole::PrintSection(FString::Printf(TEXT("Configurator in the sample level %s"), HostSampleLevel::Level));
	return HostPlaySession::PlaySampleLevel(
		[&Context, &OutError](UWorld& World) { return RunInLevel(&World, Context.Failures, *Context.Requests, Context.LevelSignInMark, OutError); }, OutError);
}
