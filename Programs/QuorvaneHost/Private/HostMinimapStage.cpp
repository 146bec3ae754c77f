/*
 * Checks the sample level's minimap in two steps while the level plays. First, with automatic
 * floor selection stopped, it activates each floor, saves the capture as a PNG and compares the
 * pixel under each visible unit volume with the colour of that volume's material. Then it turns
 * the selection back on, flies the walk pawn between heights and prints which floor and icons the
 * widget reports, ending with a snapshot. The units must have loaded and the filter must have been
 * applied before the captures, because hidden volumes are left out of the comparison.
 */
#include "HostMinimapStage.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "ExtraFeatures/Minimap/MinimapLevelController.h"
#include "ExtraFeatures/Minimap/MinimapWidget.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HAL/FileManager.h"
#include "HostConsole.h"
#include "HostEngineLoop.h"
#include "HostConsoleVariableGuard.h"
#include "HostPlaySession.h"
#include "HostStageContext.h"
#include "HostEngineWidgetSnapshot.h"
#include "HostSampleLevel.h"
#include "HostServiceRequests.h"
#include "ImageUtils.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneProTags.h"

namespace
{
	using HostConsole::PrintLine;

	const TCHAR* const MinimapClassPath = TEXT("/QuorvanePro/Features/Minimap/Widgets/W_Minimap.W_Minimap_C");
	/** Where the visitor is moved to, 90 units above a floor: the ground floor, the third floor, then the first. */
	const double PawnHeights[] = {90.0, 990.0, 390.0};

	/** The capture's pixel under a world position, for a capture looking straight down from above the anchor. */
	FColor PixelUnder(const UTextureRenderTarget2D& Target, const AMinimapFloorAnchor& Anchor, const FVector& World)
	{
		const FVector Centre = Anchor.GetActorLocation();
		const double PixelsPerUnit = Target.SizeX / static_cast<double>(Anchor.CaptureArea);
		const int32 X = FMath::FloorToInt(Target.SizeX / 2.0 + (World.Y - Centre.Y) * PixelsPerUnit);
		const int32 Y = FMath::FloorToInt(Target.SizeY / 2.0 - (World.X - Centre.X) * PixelsPerUnit);
		return Target.GetPixel(X, Y);
	}

	/** How many of the floor's shown volumes the capture shows in their own colour, of how many are shown there. */
	void CountVolumesInTheirColour(const UTextureRenderTarget2D& Target, const AMinimapFloorAnchor& Anchor, const TArray<AUnitVolumeActor*>& Volumes,
		int32& OutOnFloor, int32& OutInColour)
	{
		OutOnFloor = 0;
		OutInColour = 0;
		const double Height = Anchor.GetActorLocation().Z;
		for (const AUnitVolumeActor* Volume : Volumes)
		{
			const FVector Location = Volume->GetActorLocation();
			// Volumes without a unit stay hidden, and hidden volumes are not drawn.
			if (Volume->IsHidden() || Location.Z < Height || Location.Z >= Height + 300.0)
			{
				continue;
			}
			++OutOnFloor;
			const UMaterialInterface* Material = Volume->GetUnitVolumeStaticMesh()->GetMaterial(0);
			// The linear colour is converted to sRGB to match the bytes read from the capture; a
			// volume without a material is expected to be black.
			FColor Expected = Material ? Material->GetFlatSurfaceColor().ToFColor(true) : FColor::Black;
			// FColor's comparison includes alpha, so the expected colour is made opaque whatever
			// the material's own alpha is.
			Expected.A = 255;
			// The match is exact, with no tolerance: one step of difference in any channel counts
			// as a wrong colour.
			OutInColour += PixelUnder(Target, Anchor, Location) == Expected ? 1 : 0;
		}
	}

	bool WriteFloorCaptures(UWorld& World, AMinimapLevelController& Controller, const TArray<AUnitVolumeActor*>& Volumes, const FString& OutputDir,
		FString& OutError)
	{
		UTextureRenderTarget2D* Target = Controller.GetRenderTarget();
		if (!Target)
		{
			OutError = TEXT("the minimap level controller has no render target");
			return false;
		}
		// The captures are taken one floor after another; the pawn must not choose a floor meanwhile.
		Controller.StopAutoFloorSelection();
		const TArray<AMinimapFloorAnchor*> Anchors = Controller.GetAllFloorAnchors();
		PrintLine(FString::Printf(TEXT("%d floor(s), captured %dx%d over %.0f units:"), Anchors.Num(), Target->SizeX, Target->SizeY, Controller.GetCaptureArea()));
		for (int32 Floor = 0; Floor < Anchors.Num(); ++Floor)
		{
			Controller.SetActiveFloor(Floor);
			// One frame runs between choosing the floor and reading the target, so that the export
			// and the pixel checks see this floor and not the one before.
			FHostEngineLoop::GetRunning()->RunFor(1.f / 60.f);
			const FString File = FPaths::Combine(OutputDir, FString::Printf(TEXT("minimap-floor-%d.png"), Floor));
			TArray<uint8> Png;
			// The PNG is saved before the colours are judged, so a floor that fails the check
			// still leaves its picture to look at.
			if (!FImageUtils::ExportRenderTarget2DAsPNG(Target, Png) || !FFileHelper::SaveArrayToFile(Png, *File))
			{
				OutError = FString::Printf(TEXT("the capture of floor %d could not be written to %s"), Floor, *File);
				return false;
			}
			int32 OnFloor = 0;
			int32 InColour = 0;
			CountVolumesInTheirColour(*Target, *Anchors[Floor], Volumes, OnFloor, InColour);
			PrintLine(FString::Printf(TEXT("  floor %d at Z=%.0f: %d of %d unit volume(s) shown in their availability colour, written to %s"), Floor,
				Anchors[Floor]->GetActorLocation().Z, InColour, OnFloor, *File));
			if (InColour != OnFloor)
			{
				OutError = FString::Printf(TEXT("the capture of floor %d shows %d of its %d unit volumes in their colours"), Floor, InColour, OnFloor);
				return false;
			}
		}
		// FollowThePawn depends on this: without automatic selection the active floor would not
		// follow the pawn's height.
		Controller.StartAutoFloorSelection(0.5f);
		return true;
	}

	void PrintIcons(const TMap<UMinimapElementComponent*, UUserWidget*>& Icons, const TCHAR* Kind)
	{
		for (const TPair<UMinimapElementComponent*, UUserWidget*>& Pair : Icons)
		{
			const UCanvasPanelSlot* Slot = Pair.Value ? Cast<UCanvasPanelSlot>(Pair.Value->Slot) : nullptr;
			// An icon without a canvas slot is listed at the origin instead of being left out.
			const FVector2D Position = Slot ? Slot->GetPosition() : FVector2D::ZeroVector;
			// Adding 0.0 turns a negative zero into a positive one, so such a position prints as
			// 0.0 and not -0.0.
			PrintLine(FString::Printf(TEXT("    %s icon of %s (%s) at (%.1f, %.1f)"), Kind, *Pair.Key->GetOwner()->GetName(), *Pair.Key->MinimapIconType.ToString(),
				Position.X + 0.0, Position.Y + 0.0));
		}
	}

	bool FollowThePawn(UWorld& World, AMinimapLevelController& Controller, const FString& OutputDir, FString& OutError)
	{
		// The visitor walks the flats: the walk camera is the pawn that moves between floors.
		AQuorvaneBasePlayerController* PlayerController = Cast<AQuorvaneBasePlayerController>(UGameplayStatics::GetPlayerController(&World, 0));
		if (PlayerController && PlayerController->SwitcherComponent)
		{
			PlayerController->SwitcherComponent->PossesPawnWithTag(TAG_QuorvanePawnWalk);
		}
		// Read only after the switch, because possession changes which pawn the controller holds.
		APawn* Pawn = PlayerController ? PlayerController->GetPawn() : nullptr;
		UClass* MinimapClass = LoadClass<UMinimapWidget>(nullptr, MinimapClassPath);
		UMinimapWidget* Minimap = PlayerController && MinimapClass ? CreateWidget<UMinimapWidget>(PlayerController, MinimapClass) : nullptr;
		if (!Pawn || !Minimap)
		{
			// A missing pawn, which includes a missing controller, is reported ahead of a missing
			// widget.
			OutError = Pawn ? FString::Printf(TEXT("the minimap widget %s could not be created"), MinimapClassPath) : TEXT("player 0 has no pawn");
			return false;
		}
		Minimap->AddToViewport();
		FHostEngineLoop& Engine = *FHostEngineLoop::GetRunning();
		// The widget initialises itself 0.2 s after it was made.
		Engine.RunFor(0.25f);
		// The configuration serves as the sign that the delayed initialisation has run; the 0.25 s
		// above leaves a little room beyond the 0.2 s.
		if (!Minimap->GetMinimapConfiguration())
		{
			OutError = TEXT("the minimap widget did not initialise (see the log above)");
			return false;
		}
		PrintLine(FString::Printf(TEXT("Minimap widget %s, %.0fx%.0f:"), *Minimap->GetClass()->GetName(), Minimap->MinimapSize.X, Minimap->MinimapSize.Y));
		// The sample's upper floors have no slabs to stand on: the visitor flies from floor to floor.
		ACharacter* Walker = Cast<ACharacter>(Pawn);
		// Flying keeps gravity from pulling the walker down while the engine runs at each height.
		// A pawn that is not a character skips this step and is moved all the same.
		if (Walker && Walker->GetCharacterMovement())
		{
			Walker->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
		}
		for (const double Height : PawnHeights)
		{
			const FVector Location = Pawn->GetActorLocation();
			// X and Y are kept, so only the height can change the floor. The heights go up three
			// floors and then down two, which also tests jumps past the floors between.
			Pawn->SetActorLocation(FVector(Location.X, Location.Y, Height));
			// The wait is longer than the 0.5 passed to StartAutoFloorSelection, leaving the
			// selection room to notice the new height before the lines below are printed.
			Engine.RunFor(0.6f);
			const AMinimapFloorAnchor* Anchor = Controller.GetActiveFloorAnchor();
			// The index comes from the widget and the anchor from the level controller, so a
			// disagreement between the two shows in the output; nothing here compares them or
			// fails on it.
			PrintLine(FString::Printf(TEXT("  %s at Z=%.0f: active floor %d (anchor at Z=%.0f), %d icon(s)"), *Pawn->GetName(), Pawn->GetActorLocation().Z,
				Minimap->GetCurrentLevelIndex(), Anchor ? Anchor->GetActorLocation().Z : 0.0,
				Minimap->GetDynamicMinimapIconWidgets().Num() + Minimap->GetStaticMinimapIconWidgets().Num()));
			PrintIcons(Minimap->GetDynamicMinimapIconWidgets(), TEXT("dynamic"));
			PrintIcons(Minimap->GetStaticMinimapIconWidgets(), TEXT("static"));
		}
		if (Walker && Walker->GetCharacterMovement())
		{
			Walker->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
		}
		const FString File = FPaths::Combine(OutputDir, TEXT("minimap-widget.png"));
		// The size is rounded to whole pixels, so a width of 299.6 becomes 300.
		const FIntPoint Size(FMath::RoundToInt(Minimap->MinimapSize.X), FMath::RoundToInt(Minimap->MinimapSize.Y));
		if (!HostEngine::PaintWidgetSnapshot(Minimap, Size, File))
		{
			OutError = FString::Printf(TEXT("the minimap widget's snapshot could not be written to %s"), *File);
			return false;
		}
		PrintLine(FString::Printf(TEXT("Minimap widget (%dx%d) written to %s"), Size.X, Size.Y, *File));
		return true;
	}

	bool RunInLevel(UWorld& World, const FHostServiceRequests& Requests, int32 PlayMark, const FString& OutputDir, FString& OutError)
	{
		AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(&World);
		TActorIterator<AMinimapLevelController> It(&World);
		AMinimapLevelController* Controller = It ? *It : nullptr;
		if (!Manager || !Controller)
		{
			OutError = TEXT("the sample level has no unit volumes manager or no minimap level controller");
			return false;
		}
		// The wait ends when the manager holds unit data. Requests are watched from PlayMark, so a
		// failed one from the start of play can end the wait with its cause.
		if (!Requests.WaitFor(PlayMark, [Manager]() { return !Manager->GetUnitDataFromManager().IsEmpty(); }, TEXT("loading the sample level's units"), OutError))
		{
			return false;
		}
		// Every unit is shown, as the level starts for a visitor who has not filtered anything.
		UUnitsFilterManager::ApplyFiltersToUnitVolumeManager(Manager, TArray<UUnitFilter*>());
		IFileManager::Get().MakeDirectory(*OutputDir, true);
		// The order matters: WriteFloorCaptures ends by restarting the floor selection that
		// FollowThePawn needs, and the second step is skipped when the first fails.
		return WriteFloorCaptures(World, *Controller, Manager->GetUnitVolumesList(), OutputDir, OutError)
			&& FollowThePawn(World, *Controller, OutputDir, OutError);
	}
}

bool RunMinimapStage(FHostStageContext& Context, FString& OutError)
{
	const FHostServiceRequests& Requests = *Context.Requests;
	const FString& OutputDir = Context.OutputDir;
	HostConsole::PrintSection(FString::Printf(TEXT("Minimap of the sample level %s"), HostSampleLevel::Level));
	// Marked before play starts, so that the requests the level makes while it starts are covered
	// by the wait in RunInLevel.
	const int32 PlayMark = Requests.Mark();
	return HostPlaySession::PlaySampleLevel([&Requests, PlayMark, &OutputDir, &OutError](UWorld& World)
		{
			// The filter manager's per-unit trace lines (gate level 2) would drown the stage; the gate goes above them.
			const FHostConsoleVariableGuard Quieter(TEXT("QuorvanePro.Log.VerboseLevel"), TEXT("3"));
			return RunInLevel(World, Requests, PlayMark, OutputDir, OutError);
		}, OutError);
}
