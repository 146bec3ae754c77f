/*
 * Loads a project's whole data tree through its request manager, shows the progress while waiting
 * and prints the result. The manager reports progress to a listener object, and the wait loop
 * polls that listener to redraw the bar and to notice that answers still arrive. When the manager
 * is ready the tree is printed, and only then are the failures logged during the load turned into
 * an error.
 */
#include "HostProjectTreeStage.h"

#include "HostConsole.h"
#include "HostFailureLog.h"
#include "HostProjectProgressListener.h"
#include "HostStageContext.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "UObject/Package.h"

#include <cstdio>
#include <unistd.h>

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;

	constexpr int32 BarWidth = 30;

	FString ProgressBar(int32 Done, int32 Total)
	{
		// Multiplying before dividing keeps the integer result useful: 7 of 12 gives 7 * 30 / 12 =
		// 17 filled cells. A total of zero gives an empty bar instead of a division by zero, and
		// the clamp keeps both ChrN counts from going negative.
		const int32 Filled = Total > 0 ? FMath::Clamp(Done * BarWidth / Total, 0, BarWidth) : 0;
		return FString::Printf(TEXT("Loading project [%s%s] %d/%d requests"), *FString::ChrN(Filled, '#'), *FString::ChrN(BarWidth - Filled, '.'), Done, Total);
	}

	const TCHAR* AvailabilityName(EAvailabilityState State)
	{
		switch (State)
		{
		case EAvailabilityState::EAS_Available: return TEXT("available");
		case EAvailabilityState::EAS_Reserved: return TEXT("reserved");
		case EAvailabilityState::EAS_Sold: return TEXT("sold");
		default: return TEXT("without state");
		}
	}

	// Expects a manager with a project wrapper, which LoadProjectTree has checked. It moves the
	// project's unit group target while it prints.
	void PrintTree(UQuorvaneProjectRequestManager* Manager)
	{
		UProjectWrapper* Project = Manager->GetProjectWrapper();
		const TArray<UUnitGroupWrapper*> UnitGroups = Project->GetUnitGroupWrapperCollection();
		// A project filled from the settings has no name, only its key, which is not for the terminal.
		const FString Name = Project->GetProjectData().name;
		PrintLine(FString::Printf(TEXT("Project%s%s: %d unit group(s)"), Name.IsEmpty() ? TEXT("") : TEXT(" "), *Escaped(Name), UnitGroups.Num()));
		// Remembered so that the target can be put back after the loop, which changes it for every
		// group.
		UUnitGroupWrapper* SavedTarget = Project->GetUnitGroupTarget();
		for (UUnitGroupWrapper* UnitGroup : UnitGroups)
		{
			const FUnitGroupData Data = UnitGroup->GetUnitGroupData();
			const TArray<FUnitData> Units = UnitGroup->GetUnitListData();
			TMap<EAvailabilityState, int32> ByAvailability;
			for (const FUnitData& Unit : Units)
			{
				// A state seen for the first time starts at zero, so the increment makes it one.
				++ByAvailability.FindOrAdd(Unit.availability);
			}
			FString Counts;
			// The fixed list gives the counts a steady order, which a map does not promise. States
			// without units are left out, as in "2 available, 1 sold".
			for (const EAvailabilityState State : {EAvailabilityState::EAS_Available, EAvailabilityState::EAS_Reserved, EAvailabilityState::EAS_Sold, EAvailabilityState::EAS_Null})
			{
				if (const int32* Count = ByAvailability.Find(State))
				{
					Counts += FString::Printf(TEXT("%s%d %s"), Counts.IsEmpty() ? TEXT("") : TEXT(", "), *Count, AvailabilityName(State));
				}
			}
			PrintLine(FString::Printf(TEXT("  %s (%s): %d unit(s)%s%s"), *Escaped(Data.displayname), *Escaped(Data.keycode), Units.Num(), Counts.IsEmpty() ? TEXT("") : TEXT(": "), *Counts));

			// The company is read through the manager, which answers for the targeted unit group.
			Project->SetUnitGroupTarget(UnitGroup);
			FCompanyData Company;
			// A successful call with an empty keycode still counts as no company.
			if (Manager->GetCompanyData(Company) && !Company.keycode.IsEmpty())
			{
				PrintLine(FString::Printf(TEXT("    company: %s (%s)"), *Escaped(Company.displayname), *Escaped(Company.keycode)));
			}
			else
			{
				PrintLine(TEXT("    company: none"));
			}

			const UConfiguratorWrapper* Configurator = UnitGroup->GetConfiguratorWrapper();
			// A missing wrapper becomes empty collections, so it takes the same "none" path as a
			// wrapper without entries.
			const TArray<FQuorvaneConfiguratorUnitGroup> Configurators = Configurator ? Configurator->GetConfigtorUnitGroupCollection() : TArray<FQuorvaneConfiguratorUnitGroup>();
			const TMap<FName, FQuorvaneConfigUnit> Trees = Configurator ? Configurator->GetConfigtorUnitCollection() : TMap<FName, FQuorvaneConfigUnit>();
			if (Configurators.IsEmpty())
			{
				PrintLine(TEXT("    configurators: none"));
			}
			for (const FQuorvaneConfiguratorUnitGroup& Entry : Configurators)
			{
				// The trees are looked up by the configurator's keycode; an entry without a tree
				// is listed with 0 rooms.
				const FQuorvaneConfigUnit* Tree = Trees.Find(FName(*Entry.keycode));
				PrintLine(FString::Printf(TEXT("    configurator: %s (%s), %d home(s), %d room(s) loaded"), *Escaped(Entry.name), *Escaped(Entry.keycode), Entry.homes.Num(), Tree ? Tree->ConfigtorRooms.Num() : 0));
			}
		}
		Project->SetUnitGroupTarget(SavedTarget);
	}
}

bool LoadProjectTree(UQuorvaneProjectRequestManager* Manager, const FHostFailureLog& Failures, int32 FailuresBefore, FString& OutError)
{
	if (!Manager || !Manager->GetProjectWrapper() || !FHostEngineLoop::GetRunning())
	{
		OutError = TEXT("project tree: no request manager or no running engine");
		return false;
	}
	// The settings are used only when the manager has no valid key yet, so a project already
	// selected is kept.
	if (!Manager->IsValidProjectApikey() && !Manager->CreateProjectFromSettings())
	{
		OutError = TEXT("project tree: no project API key in the SDK settings");
		return false;
	}

	UHostProjectProgressListener* Listener = NewObject<UHostProjectProgressListener>(GetTransientPackage());
	// Nothing else here keeps the listener from garbage collection, and the lambdas below use its
	// plain pointer during the wait.
	Listener->AddToRoot();
	Manager->OnUpdateDataProgress.AddDynamic(Listener, &UHostProjectProgressListener::OnProgress);

	// On a terminal the bar is redrawn in place with a carriage return; in a pipe or file each
	// change gets its own line.
	const bool bTerminal = isatty(fileno(stdout)) != 0;
	int32 ShownReports = 0;
	auto Show = [&]()
	{
		if (Listener->Reports == ShownReports)
		{
			return;
		}
		ShownReports = Listener->Reports;
		const FString Bar = ProgressBar(Listener->Done, Listener->Total);
		if (bTerminal)
		{
			std::printf("\r%s", *Bar);
			std::fflush(stdout);
		}
		else
		{
			PrintLine(Bar);
		}
	};

	PrintLine(FString());
	PrintLine(TEXT("== Project data tree"));
	// Selecting a project may already have started its cascade; a second one would load the tree twice.
	if (Manager->GetStateProcess() != EProjectManagerState::EPMS_OnRequest)
	{
		Manager->RequestAllProjectInformation();
	}
	// Shows progress that was already reported while the request call ran, before the first wait.
	Show();
	// A cascade runs request after request: it is stuck only when nothing answered for longer than one request may take.
	const double Seconds = HostConsole::ServiceWaitSeconds();
	const bool bReady = HostConsole::WaitFor([&]() {
		Show();
		return Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready;
	}, Seconds, [Listener]() { return Listener->Reports; });
	// The bar was drawn without a line end, so this keeps the next output off its line.
	if (bTerminal)
	{
		std::printf("\n");
	}
	// Unbound before it leaves the root set, so the manager does not go on reporting to an object
	// that may be collected.
	Manager->OnUpdateDataProgress.RemoveDynamic(Listener, &UHostProjectProgressListener::OnProgress);
	Listener->RemoveFromRoot();

	if (!bReady)
	{
		OutError = FString::Printf(TEXT("project tree: %s without an answer (%d of %d requests answered)"), *HostConsole::TimedOut(Seconds), Listener->Done, Listener->Total);
		return false;
	}
	// The tree is printed before the failures are checked, so a partly loaded project can still be
	// seen.
	PrintTree(Manager);
	const TArray<FString> Failed = Failures.FailuresSince(FailuresBefore);
	if (!Failed.IsEmpty())
	{
		OutError = TEXT("project tree: requests of the load failed: ") + Failures.DescribeSince(FailuresBefore);
		return false;
	}
	return true;
}

bool RunProjectTreeStage(FHostStageContext& Context, FString& OutError)
{
	UQuorvaneProjectRequestManager* Manager = UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager();
	if (!Manager)
	{
		OutError = TEXT("the current user has no project request manager");
		return false;
	}
	// The mark is taken before the load begins, so failures logged earlier do not count against
	// it.
	return LoadProjectTree(Manager, Context.Failures, Context.Failures.Mark(), OutError);
}
