// A visit to a large development, step by step, at 1,000, 10,000 and 50,000 unit volumes, each against its anchor:
// - the level's package loaded and play begun, the volumes registered with the manager and given their units, per volume
//   at 10,000 (and 50,000) against 1,000;
// - one frame of play with the volumes, the manager and the visitor's pawn, nothing changing, against the same frame
//   with as many plain actors that tick;
// - a filter change (a price range) reaching every volume's visibility and the filter result, against a plain loop
//   applying the same predicate and setting the same flags;
// - the exterior unit list filled from the whole result and laid out, against a plain loop building the same row
//   strings, and per row at 10,000 against 1,000;
// - one keystroke of the list's search, laid out, against a plain loop of the same case-insensitive substring test;
// - a floor capture of the volumes against one plain fill of the target;
// - a collection with the level playing, per live object at 10,000 against 1,000;
// - the level's resident memory, per volume at 10,000 against 1,000 (each measured in a process of its own).
#include "Blueprint/UserWidget.h"
#include "Components/ListView.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/TextBlock.h"
#include "Engine/GameInstance.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Features/UnitVolume/UnitFilterCollection.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HostEngineBlueprintEvents.h"
#include "HostEngineLoop.h"
#include "HostEnginePlaySession.h"
#include "HostEngineSlate.h"
#include "Kismet/KismetRenderingLibrary.h"
#include "Logging/HostEngineLog.h"
#include "Misc/HostEnginePaths.h"
#include "PlainFill.h"
#include "RatioReporter.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "Units/QrvExteriorUnitList.h"
#include "Units/QrvExteriorUnitListObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
	const int32 Sizes[] = {1000, 10000, 50000};
	constexpr int32 SmallSize = 1000;
	constexpr int32 TargetSize = 10000;
	constexpr double VolumeSpacing = 500.0;
	constexpr int32 CaptureSize = 1024;
	/** The list as the sample screen shows it: a column of rows under the search field. */
	const FVector2D ListSize(320.0, 720.0);
	const TCHAR* const UnitListClass = TEXT("/QuorvanePro/Samples/UI/Screens/WBP_UnitListSample.WBP_UnitListSample_C");
	const TCHAR* const UnitRowClass = TEXT("/QuorvanePro/Samples/UI/Screens/WBP_UnitRowSample.WBP_UnitRowSample_C");
	const TCHAR* const VisitorPawnClass = TEXT("/QuorvanePro/Core/Pawns/Orbital/BP_OrbitalCharacter.BP_OrbitalCharacter_C");
	/** Two searches that keep about a seventh of the homes, typed in turn. */
	const TCHAR* const Searches[] = {TEXT("bajo"), TEXT("bajo b")};
	const float PriceRanges[2][2] = {{150000.f, 320000.f}, {200000.f, 420000.f}};

	FHostEngineLoop* GEngineLoop = nullptr;
	FString GProjectDir;

	struct FLevelSize
	{
		int32 Volumes = 0;
		FString Package;
		TArray<FUnitData> Units;
		/** Live objects while the level plays, for the collection's cost per object. */
		int32 LiveObjects = 0;
		long ResidentBytes = -1;
	};
	std::vector<FLevelSize> GLevels;

	FLevelSize& LevelOf(int32 Volumes)
	{
		for (FLevelSize& Level : GLevels)
		{
			if (Level.Volumes == Volumes)
			{
				return Level;
			}
		}
		return GLevels.front();
	}

	FUnitData MakeUnit(int32 Index)
	{
		static const TCHAR* const Floors[] = {TEXT("Bajo"), TEXT("1º"), TEXT("2º"), TEXT("3º"), TEXT("4º"), TEXT("5º"), TEXT("Ático")};
		FUnitData Unit;
		Unit.keycode = FString::Printf(TEXT("bench-%05d"), Index);
		Unit.volumeId = Index + 1;
		Unit.displayname = FString::Printf(TEXT("Bloque %c %s %c"), TEXT('A') + (Index / 140) % 26, Floors[(Index / 5) % 7], TEXT('A') + Index % 5);
		Unit.reference = FString::Printf(TEXT("REF-%05d"), Index);
		Unit.price = 100000.f + static_cast<float>((Index * 7919) % 400000);
		Unit.rooms = 1 + Index % 4;
		Unit.area = 40.f + static_cast<float>(Index % 120);
		Unit.availability = static_cast<EAvailabilityState>(1 + Index % 3);
		Unit.phase = TEXT("Fase 1");
		Unit.homeAddress.floor = (Index / 5) % 7;
		for (const TCHAR* Tag : {TEXT("Plan"), TEXT("Interior"), TEXT("Exterior")})
		{
			FImageObjectData Image;
			Image.keycode = FString::Printf(TEXT("img-%05d-%s"), Index, Tag);
			Image.url = FString::Printf(TEXT("https://cdn.example/images/%s-%05d.jpg"), Tag, Index);
			Unit.images.Add(Image);
		}
		return Unit;
	}

	/** A level of Volumes unit volumes on a square of the floor, their manager and the visitor's pawn, as content. */
	bool WriteLevel(const FLevelSize& Level)
	{
		std::string Json = "{\"World\":{\"Actors\":[{\"Class\":\"/Script/QuorvanePro.UnitVolumesManager\",\"Name\":\"UnitVolumesManager\"},";
		Json += "{\"Class\":\"" + FString(VisitorPawnClass).ToStdString() + "\",\"Name\":\"OrbitalCamera\",\"Location\":\"(X=0,Y=-2500,Z=900)\"}";
		const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Level.Volumes))));
		char Actor[512];
		for (int32 Index = 0; Index < Level.Volumes; ++Index)
		{
			std::snprintf(Actor, sizeof(Actor),
				",{\"Class\":\"/Script/QuorvanePro.UnitVolumeActor\",\"Name\":\"UnitVolume_%d\",\"Location\":\"(X=%.0f,Y=%.0f,Z=150)\",\"Scale\":\"(X=4,Y=4,Z=2.8)\","
				"\"Properties\":{\"UnitVolumeIdentifier\":{\"UnitVolumeID\":%d,\"UnitVolumeKeycode\":\"bench-%05d\"}}}",
				Index, (Index % Side) * VolumeSpacing, (Index / Side) * VolumeSpacing, Index + 1, Index);
			Json += Actor;
		}
		Json += "]}}";
		const std::filesystem::path Path = std::filesystem::path(GProjectDir.ToStdString()) / "Content" / "Bench" / (Level.Package + TEXT(".json")).ToStdString();
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream File(Path, std::ios::binary | std::ios::trunc);
		File << Json;
		return static_cast<bool>(File);
	}

	/** What plays: nothing, a level of volumes or one of plain actors, with what a step needs of it. */
	struct FSession
	{
		enum class EKind
		{
			None,
			Volumes,
			PlainActors,
		};
		EKind Kind = EKind::None;
		int32 Size = 0;
		UWorld* World = nullptr;
		AUnitVolumesManager* Manager = nullptr;
		UUnitFilterCollection* Filters = nullptr;
		UQrvExteriorUnitList* List = nullptr;
		TSharedPtr<SWidget> ListWidget;
		USceneCaptureComponent2D* Capture = nullptr;
		/** Each volume with its unit, for the plain filter loop. */
		TArray<TPair<const FUnitData*, AUnitVolumeActor*>> Pairs;
	};
	FSession GSession;

	void EndSession()
	{
		if (GSession.Kind == FSession::EKind::None)
		{
			return;
		}
		if (GSession.List)
		{
			GSession.List->RemoveFromRoot();
		}
		GSession.ListWidget.Reset();
		if (GSession.Filters)
		{
			GSession.Filters->RemoveFromRoot();
		}
		GSession = FSession();
		HostEngine::EndPlaySession();
		CollectGarbage();
	}

	/** Starts the level of Level's volumes and gives its manager the units, as their arrival from the service does. */
	UWorld* StartVolumes(const FLevelSize& Level)
	{
		HostEngine::FPlaySessionParams Params;
		Params.LevelPackage = TEXT("/Game/Bench/") + Level.Package;
		UGameInstance* Instance = HostEngine::StartPlaySession(Params);
		UWorld* World = Instance ? Instance->GetWorld() : nullptr;
		AUnitVolumesManager* Manager = World ? AUnitVolumesManager::GetUnitVolumesManager(World) : nullptr;
		if (Manager == nullptr || Manager->GetUnitFilterManager() == nullptr)
		{
			return nullptr;
		}
		Manager->AssignUnitDataToVolume(Level.Units);
		Manager->GetUnitFilterManager()->SetUnitData(Level.Units);
		Manager->OnUnitDataReceive.Broadcast(Level.Units);
		return World;
	}

	/** The play session a step needs; false when it could not start. */
	bool EnsureSession(FSession::EKind Kind, int32 Size)
	{
		if (GSession.Kind == Kind && GSession.Size == Size)
		{
			return true;
		}
		EndSession();
		if (Kind == FSession::EKind::None)
		{
			return true;
		}
		if (Kind == FSession::EKind::PlainActors)
		{
			HostEngine::FPlaySessionParams Params;
			Params.PlaceActors = [Size](UWorld& World)
			{
				UClass* Pawn = LoadClass<AActor>(nullptr, VisitorPawnClass);
				if (Pawn)
				{
					World.SpawnActor<AActor>(Pawn, FVector(0, -2500, 900), FRotator::ZeroRotator);
				}
				for (int32 Index = 0; Index < Size; ++Index)
				{
					AActor* Actor = World.SpawnActor<AActor>();
					Actor->PrimaryActorTick.bCanEverTick = true;
					Actor->PrimaryActorTick.bStartWithTickEnabled = true;
				}
			};
			UGameInstance* Instance = HostEngine::StartPlaySession(Params);
			GSession.World = Instance ? Instance->GetWorld() : nullptr;
			GSession.Kind = Kind;
			GSession.Size = Size;
			return GSession.World != nullptr;
		}

		const FLevelSize& Level = LevelOf(Size);
		GSession.Kind = Kind;
		GSession.Size = Size;
		GSession.World = StartVolumes(Level);
		if (GSession.World == nullptr)
		{
			return false;
		}
		AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(GSession.World);
		UUnitsFilterManager* FilterManager = Manager->GetUnitFilterManager();
		GSession.Manager = Manager;

		// The visitor's list, made as the screen comes up, then a filter panel's collection: the first pass fills the list.
		UClass* ListClass = LoadClass<UUserWidget>(nullptr, UnitListClass);
		APlayerController* Player = GSession.World->GetFirstPlayerController();
		GSession.List = ListClass && Player ? CreateWidget<UQrvExteriorUnitList>(Player, ListClass) : nullptr;
		if (GSession.List == nullptr)
		{
			return false;
		}
		GSession.List->AddToRoot();
		GSession.ListWidget = GSession.List->TakeWidget();
		GSession.Filters = UUnitFilterCollection::CreateUnitFilterCollection({}, true);
		GSession.Filters->AddToRoot();
		FilterManager->RegisterFilterCollection(GSession.Filters);
		GSession.Filters->FinishInitialization();
		FilterManager->ApplyFilterCollections();
		HostEngine::LayoutWidgetTree(GSession.ListWidget.ToSharedRef(), ListSize);

		for (AUnitVolumeActor* Volume : Manager->GetUnitVolumesList())
		{
			// Volume i names the unit of id i + 1, the i-th unit.
			const int32 Index = Volume->UnitVolumeIdentifier.UnitVolumeID - 1;
			const FUnitData* Unit = Level.Units.IsValidIndex(Index) ? &Level.Units[Index] : nullptr;
			GSession.Pairs.Add(TPair<const FUnitData*, AUnitVolumeActor*>(Unit, Volume));
		}

		const int32 Side = static_cast<int32>(std::ceil(std::sqrt(static_cast<double>(Size))));
		AActor* Anchor = GSession.World->SpawnActor<AActor>();
		GSession.Capture = NewObject<USceneCaptureComponent2D>(Anchor, TEXT("FloorCapture"));
		Anchor->SetRootComponent(GSession.Capture);
		GSession.Capture->RegisterComponent();
		const double Middle = (Side - 1) * VolumeSpacing / 2.0;
		GSession.Capture->SetWorldLocationAndRotation(FVector(Middle, Middle, 1000), FRotator(-90.0, 0.0, 0.0));
		GSession.Capture->ProjectionType = ECameraProjectionMode::Orthographic;
		GSession.Capture->OrthoWidth = static_cast<float>(Side * VolumeSpacing);
		GSession.Capture->bCaptureEveryFrame = false;
		GSession.Capture->bCaptureOnMovement = false;
		GSession.Capture->TextureTarget = UKismetRenderingLibrary::CreateRenderTarget2D(GSession.World, CaptureSize, CaptureSize);
		return GSession.Capture->TextureTarget != nullptr;
	}

	/** The play session a step needs; false, with the step's run skipped, when it could not start. */
	bool PlayFor(benchmark::State& State, FSession::EKind Kind, int32 Size)
	{
		if (EnsureSession(Kind, Size))
		{
			return true;
		}
		State.SkipWithError("the level did not play");
		return false;
	}

	/** Runs Step once an iteration on the level of Size volumes, with the two price ranges in turn; false when it did not play. */
	template <typename StepType>
	bool ForEachPriceRange(benchmark::State& State, int32 Size, StepType&& Step)
	{
		if (!PlayFor(State, FSession::EKind::Volumes, Size))
		{
			return false;
		}
		int32 Turn = 0;
		for (auto _ : State)
		{
			Step(PriceRanges[Turn++ % 2]);
		}
		return true;
	}

	void LevelLoad(benchmark::State& State, int32 Size)
	{
		if (!EnsureSession(FSession::EKind::None, 0))
		{
			State.SkipWithError("a session did not end");
			return;
		}
		const FLevelSize& Level = LevelOf(Size);
		for (auto _ : State)
		{
			UWorld* World = StartVolumes(Level);
			State.PauseTiming();
			const bool bStarted = World != nullptr && AUnitVolumesManager::GetUnitVolumesManager(World)->GetUnitVolumesList().Num() == Size;
			HostEngine::EndPlaySession();
			CollectGarbage();
			State.ResumeTiming();
			if (!bStarted)
			{
				State.SkipWithError("the level did not play with its volumes");
				break;
			}
		}
		State.SetItemsProcessed(State.iterations() * Size);
	}

	void Frames(benchmark::State& State, FSession::EKind Kind, int32 Size)
	{
		if (!PlayFor(State, Kind, Size))
		{
			return;
		}
		for (auto _ : State)
		{
			GEngineLoop->Tick(1.f / 60.f);
		}
	}
	void Frame(benchmark::State& State, int32 Size) { Frames(State, FSession::EKind::Volumes, Size); }
	void PlainActorsFrame(benchmark::State& State, int32 Size) { Frames(State, FSession::EKind::PlainActors, Size); }

	void FilterChange(benchmark::State& State, int32 Size)
	{
		const bool bPlayed = ForEachPriceRange(State, Size, [](const float* Range)
		{
			GSession.Filters->ReplaceFilters({UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, Range[0], Range[1])});
			benchmark::DoNotOptimize(GSession.Manager->GetUnitFilterManager()->GetCurrentFilterResult().Selection);
		});
		if (bPlayed)
		{
			// Every filter made here is garbage once replaced.
			GSession.Filters->ReplaceFilters({});
		}
	}

	void PlainFilterLoop(benchmark::State& State, int32 Size)
	{
		ForEachPriceRange(State, Size, [](const float* Range)
		{
			int32 Shown = 0;
			for (const TPair<const FUnitData*, AUnitVolumeActor*>& Pair : GSession.Pairs)
			{
				const bool bPasses = Pair.Key && Pair.Key->price >= Range[0] && Pair.Key->price <= Range[1];
				Pair.Value->SetActorHiddenInGame(!bPasses);
				Pair.Value->SetActorEnableCollision(bPasses);
				Shown += bPasses ? 1 : 0;
			}
			benchmark::DoNotOptimize(Shown);
		});
	}

	/** The list hears a new result, as from the filter manager, and the next frame lays it out. */
	void ListFill(benchmark::State& State, int32 Size)
	{
		if (!PlayFor(State, FSession::EKind::Volumes, Size))
		{
			return;
		}
		UFunction* Received = GSession.List->FindFunction(TEXT("Received_FilterResult"));
		FUnitsFilterResult Result = GSession.Manager->GetUnitFilterManager()->GetCurrentFilterResult();
		for (auto _ : State)
		{
			GSession.List->ProcessEvent(Received, &Result);
			HostEngine::LayoutWidgetTree(GSession.ListWidget.ToSharedRef(), ListSize);
		}
		State.counters["rows"] = static_cast<double>(GSession.List->GetStoredList().Num());
		State.counters["shown"] = static_cast<double>(GSession.List->ListViewContainer->GetDisplayedEntryWidgets().Num());
	}

	void PlainRowStrings(benchmark::State& State, int32 Size)
	{
		const FLevelSize& Level = LevelOf(Size);
		for (auto _ : State)
		{
			TArray<FString> Rows;
			Rows.Reserve(Level.Units.Num());
			for (const FUnitData& Unit : Level.Units)
			{
				Rows.Add(FString::Printf(TEXT("%s   %.0f"), *Unit.displayname, Unit.price));
			}
			benchmark::DoNotOptimize(Rows.GetData());
		}
	}

	void Keystroke(benchmark::State& State, int32 Size)
	{
		if (!PlayFor(State, FSession::EKind::Volumes, Size))
		{
			return;
		}
		int32 Turn = 0;
		for (auto _ : State)
		{
			GSession.List->FilterUnitList(FText::FromString(Searches[Turn++ % 2]));
			HostEngine::LayoutWidgetTree(GSession.ListWidget.ToSharedRef(), ListSize);
		}
		GSession.List->ClearSearchFilter();
	}

	void PlainSearch(benchmark::State& State, int32 Size)
	{
		const FLevelSize& Level = LevelOf(Size);
		int32 Turn = 0;
		for (auto _ : State)
		{
			const FString Search(Searches[Turn++ % 2]);
			int32 Found = 0;
			for (const FUnitData& Unit : Level.Units)
			{
				Found += Unit.displayname.Contains(Search, ESearchCase::IgnoreCase) ? 1 : 0;
			}
			benchmark::DoNotOptimize(Found);
		}
	}

	void FloorCapture(benchmark::State& State, int32 Size)
	{
		if (!PlayFor(State, FSession::EKind::Volumes, Size))
		{
			return;
		}
		for (auto _ : State)
		{
			GSession.Capture->CaptureScene();
			benchmark::DoNotOptimize(GSession.Capture->TextureTarget->GetPixels().GetData());
		}
	}

	void PlainFill(benchmark::State& State)
	{
		TArray<FColor> Pixels;
		Pixels.SetNumUninitialized(CaptureSize * CaptureSize);
		FillPlainly(State, Pixels);
	}

	void Collection(benchmark::State& State, int32 Size)
	{
		if (!PlayFor(State, FSession::EKind::Volumes, Size))
		{
			return;
		}
		for (auto _ : State)
		{
			CollectGarbage();
		}
		State.counters["objects"] = static_cast<double>(GUObjectArray.GetObjectArrayNumMinusAvailable());
	}

	long ResidentKb()
	{
		std::ifstream Status("/proc/self/status");
		std::string Line;
		while (std::getline(Status, Line))
		{
			if (Line.rfind("VmRSS:", 0) == 0)
			{
				return std::strtol(Line.c_str() + 6, nullptr, 10);
			}
		}
		return -1;
	}

	/**
	 * The resident memory the level adds while it plays with its units, measured in a child process so that no
	 * earlier level's freed pages flatter it; -1 when it could not be measured.
	 */
	long MeasureResidentBytes(const FLevelSize& Level)
	{
		int Pipe[2];
		if (pipe(Pipe) != 0)
		{
			return -1;
		}
		const pid_t Child = fork();
		if (Child == 0)
		{
			close(Pipe[0]);
			CollectGarbage();
			malloc_trim(0);
			const long Before = ResidentKb();
			UWorld* World = StartVolumes(Level);
			CollectGarbage();
			malloc_trim(0);
			const long After = ResidentKb();
			long Bytes = World && Before > 0 && After > 0 ? (After - Before) * 1024 : -1;
			[[maybe_unused]] const ssize_t Written = write(Pipe[1], &Bytes, sizeof(Bytes));
			_exit(0);
		}
		close(Pipe[1]);
		long Bytes = -1;
		if (Child < 0 || read(Pipe[0], &Bytes, sizeof(Bytes)) != static_cast<ssize_t>(sizeof(Bytes)))
		{
			Bytes = -1;
		}
		close(Pipe[0]);
		if (Child > 0)
		{
			waitpid(Child, nullptr, 0);
		}
		return Bytes;
	}

	std::string Name(const char* Step, int32 Size) { return std::string(Step) + "/" + std::to_string(Size); }

	template <typename FunctionType>
	void Register(const char* Step, FunctionType Function)
	{
		for (const int32 Size : Sizes)
		{
			benchmark::RegisterBenchmark(Name(Step, Size).c_str(), Function, Size)->Unit(benchmark::kMicrosecond)->UseRealTime();
		}
	}

	std::string SizeLabel(int32 Size)
	{
		return Size == 1000 ? "1,000" : Size == 10000 ? "10,000" : "50,000";
	}
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	HostEngine::FScopedTempProjectDir Project;
	GProjectDir = Project.GetDir();
	FHostEngineLoop Engine;
	FHostEngineParams Params;
	Params.ProjectDir = Project.GetDir();
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules = {TEXT("QuorvaneSDK"), TEXT("QuorvanePro"), TEXT("QuorvaneProUI"), TEXT("EnhancedInput")};
	Params.bCreateGameWorld = true;
	// Collections are measured on their own; none falls into another step's frames.
	Params.GCInterval = 0.f;
	if (!Engine.Init(Params))
	{
		std::fprintf(stderr, "the engine did not start\n");
		return 1;
	}
	GEngineLoop = &Engine;
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Error);
	if (IConsoleVariable* VerboseLevel = IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvanePro.Log.VerboseLevel")))
	{
		VerboseLevel->Set(3);
	}
	// The sample row's label, as the sample screens' graph writes it: the unit's name and price.
	HostEngine::FScopedBlueprintEventOverride RowLabel(UnitRowClass, TEXT("OnListItemObjectSet"), [](HostEngine::FBlueprintEventCall& Call)
	{
		const UQrvExteriorUnitListObject* Row = Cast<UQrvExteriorUnitListObject>(Call.Param<UObject*>(TEXT("ListItemObject")));
		const AUnitVolumeActor* Volume = Row ? Row->UnitVolumeActorRef.Get() : nullptr;
		const UUserWidget* Entry = Cast<UUserWidget>(Call.GetObject());
		UTextBlock* Label = Entry ? Cast<UTextBlock>(Entry->GetWidgetFromName(TEXT("Label"))) : nullptr;
		if (Volume && Label)
		{
			const FUnitData Unit = Volume->GetUnitVolumeSceneData();
			Label->SetText(FText::FromString(FString::Printf(TEXT("%s   %.0f"), *Unit.displayname, Unit.price)));
		}
	});

	for (const int32 Size : Sizes)
	{
		FLevelSize Level;
		Level.Volumes = Size;
		Level.Package = FString::Printf(TEXT("Volumes%d"), Size);
		for (int32 Index = 0; Index < Size; ++Index)
		{
			Level.Units.Add(MakeUnit(Index));
		}
		if (!WriteLevel(Level))
		{
			std::fprintf(stderr, "the level of %d volumes could not be written\n", Size);
			return 1;
		}
		GLevels.push_back(MoveTemp(Level));
	}
	const std::string Filter = benchmark::GetBenchmarkFilter();
	const bool bAllSteps = Filter.empty() || Filter == "." || Filter == "all";
	for (FLevelSize& Level : GLevels)
	{
		Level.ResidentBytes = bAllSteps ? MeasureResidentBytes(Level) : -1;
	}
	for (FLevelSize& Level : GLevels)
	{
		if (EnsureSession(FSession::EKind::Volumes, Level.Volumes))
		{
			CollectGarbage();
			Level.LiveObjects = GUObjectArray.GetObjectArrayNumMinusAvailable();
		}
	}
	EndSession();

	Register("LevelLoad", &LevelLoad);
	Register("Frame", &Frame);
	Register("PlainActorsFrame", &PlainActorsFrame);
	Register("FilterChange", &FilterChange);
	Register("PlainFilterLoop", &PlainFilterLoop);
	Register("ListFill", &ListFill);
	Register("PlainRowStrings", &PlainRowStrings);
	Register("Keystroke", &Keystroke);
	Register("PlainSearch", &PlainSearch);
	Register("FloorCapture", &FloorCapture);
	Register("Collection", &Collection);
	benchmark::RegisterBenchmark("PlainFill", &PlainFill)->Unit(benchmark::kMicrosecond)->UseRealTime();

	FRatioReporter Reporter;
	if (Reporter.RunFilteredOnly())
	{
		EndSession();
		benchmark::Shutdown();
		Engine.Exit();
		return 0;
	}
	struct FSummaryLine
	{
		std::string Label;
		FMeasuredRatio Ratio;
		double Target = 0.0;
	};
	std::vector<FSummaryLine> Summary;
	// Targets hold at 10,000; the other sizes show the growth.
	const auto Measure = [&](const std::string& Label, const std::string& Subject, const std::string& Anchor, double Scale, double Target)
	{
		Summary.push_back({Label, Reporter.MeasureRatio(Subject, Anchor, Scale), Target});
	};
	for (const int32 Size : {TargetSize, 50000})
	{
		Measure("Level load and begin play, per volume, " + SizeLabel(Size) + " / 1,000", Name("LevelLoad", Size), Name("LevelLoad", SmallSize),
			Size / double(SmallSize), Size == TargetSize ? 1.3 : 0.0);
	}
	for (const int32 Size : Sizes)
	{
		const std::string At = " (" + SizeLabel(Size) + ")";
		const bool bTarget = Size == TargetSize;
		Measure("Frame with the volumes, the manager and the pawn / frame with plain ticking actors" + At, Name("Frame", Size), Name("PlainActorsFrame", Size), 1.0,
			bTarget ? 1.5 : 0.0);
		Measure("Price filter change to every volume / plain loop setting the same flags" + At, Name("FilterChange", Size), Name("PlainFilterLoop", Size), 1.0,
			bTarget ? 3.0 : 0.0);
		Measure("Exterior unit list filled and laid out / plain loop building the row strings" + At, Name("ListFill", Size), Name("PlainRowStrings", Size), 1.0,
			bTarget ? 5.0 : 0.0);
		Measure("One keystroke of the list's search, laid out / plain substring loop" + At, Name("Keystroke", Size), Name("PlainSearch", Size), 1.0, bTarget ? 3.0 : 0.0);
		Measure("1024 x 1024 floor capture of the volumes / one plain fill of the target" + At, Name("FloorCapture", Size), "PlainFill", 1.0, bTarget ? 20.0 : 0.0);
	}
	for (const int32 Size : {TargetSize, 50000})
	{
		const bool bTarget = Size == TargetSize;
		Measure("Exterior unit list fill, per row, " + SizeLabel(Size) + " / 1,000", Name("ListFill", Size), Name("ListFill", SmallSize), Size / double(SmallSize),
			bTarget ? 1.3 : 0.0);
		const double Objects = LevelOf(SmallSize).LiveObjects > 0 ? double(LevelOf(Size).LiveObjects) / LevelOf(SmallSize).LiveObjects : 0.0;
		Measure("Collection with the level playing, per live object, " + SizeLabel(Size) + " / 1,000", Name("Collection", Size), Name("Collection", SmallSize), Objects,
			bTarget ? 1.3 : 0.0);
	}
	EndSession();

	std::printf("\n");
	for (const FLevelSize& Level : GLevels)
	{
		std::printf("Level of %s volumes: %d live objects while it plays; resident memory %.1f MB (%.0f bytes per volume)\n", SizeLabel(Level.Volumes).c_str(),
			Level.LiveObjects, Level.ResidentBytes / (1024.0 * 1024.0), Level.ResidentBytes / double(Level.Volumes));
	}
	for (const FSummaryLine& Line : Summary)
	{
		FRatioReporter::PrintRatio(Line.Ratio, Line.Label, Line.Target);
	}
	const FLevelSize& Small = LevelOf(SmallSize);
	for (const int32 Size : {TargetSize, 50000})
	{
		const FLevelSize& Large = LevelOf(Size);
		const std::string Label = "Resident memory of the level, per volume, " + SizeLabel(Size) + " / 1,000";
		if (Small.ResidentBytes <= 0 || Large.ResidentBytes <= 0)
		{
			std::printf("%s: not measured\n", Label.c_str());
			continue;
		}
		const double Ratio = (Large.ResidentBytes / double(Size)) / (Small.ResidentBytes / double(SmallSize));
		if (Size == TargetSize)
		{
			std::printf("%s: %.2f (target at most 1.2: %s)\n", Label.c_str(), Ratio, Ratio <= 1.2 ? "met" : "MISSED");
		}
		else
		{
			std::printf("%s: %.2f\n", Label.c_str(), Ratio);
		}
	}
	benchmark::Shutdown();
	Engine.Exit();
	return 0;
}
