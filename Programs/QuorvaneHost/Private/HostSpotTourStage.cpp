/*
 * Plays through three features of the sample level in a fixed order: the focus on an amenity spot,
 * a teleport from a minimap icon and a section cut. The lambda given to PlaySampleLevel first puts
 * the visitor on the walk camera, then hands the world, the spot subsystem and the pawn to the
 * helpers. The focus and the teleport are set off by an event, run by ticking the engine by hand,
 * and judged by a flag on a listener object. The first helper to fail stops the tour and leaves
 * its reason in OutError.
 */
#include "HostSpotTourStage.h"
#include "HostPlaySession.h"
#include "HostStageContext.h"

#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "Features/InteractSpotPlacement/QrvISPAmenityPoint.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/InteractSpotPlacement/QrvISPTeleportPoint.h"
#include "Features/InteractSpotPlacement/QrvISPWorldSubsystem.h"
#include "Features/SectionCutting/CuttingSectionScene.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "GameFramework/SwitcherPawnComponent.h"
#include "HAL/FileManager.h"
#include "HostConsole.h"
#include "HostEngineBlueprintEvents.h"
#include "HostEngineLoop.h"
#include "HostEngineWidgetSnapshot.h"
#include "HostSampleLevel.h"
#include "HostSpotListener.h"
#include "HostTeleportListener.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "Misc/Paths.h"
#include "QuorvaneProTags.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	// This name and the two below are compared with GetName(), the actor's object name, not with
	// its editor label or the title a visitor sees. Renaming the actor in the level needs the same
	// change here.
	const TCHAR* const SectionCutName = TEXT("KitchenSectionCut");

	const TCHAR* const AmenityName = TEXT("PoolAmenity");
	const TCHAR* const TeleportName = TEXT("WindowTeleport");
	const FIntPoint SpotCardSize(360, 96);

	template <class T>
	T* FindSpot(UQrvISPWorldSubsystem& Spots, const TCHAR* Name)
	{
		for (AQrvInteractiveSpot* Spot : Spots.GetISPActors())
		{
			// FString's comparison with == ignores case. The name decides first and the cast
			// follows, so null means either no such actor or one of another type, and the callers
			// treat both alike.
			if (Spot && Spot->GetName() == Name)
			{
				return Cast<T>(Spot);
			}
		}
		return nullptr;
	}

	void ListSpots(UQrvISPWorldSubsystem& Spots)
	{
		PrintLine(TEXT("Interactive spots:"));
		for (const AQrvInteractiveSpot* Spot : Spots.GetISPActors())
		{
			// A spot may have no payload; it is then listed with an empty title and the group
			// "none".
			const UQrvISPPayLoad* Payload = Spot->GetPayloadFromSpot();
			PrintLine(FString::Printf(TEXT("  %-15s %-30s payload \"%s\" (%s)"), *Spot->GetName(), *Spot->ISPGroup.ToString(),
				Payload ? *Payload->DisplayName.ToString() : TEXT(""), Payload ? *Payload->PayloadGroup.ToString() : TEXT("none")));
		}
	}

	void PrintView(UWorld& World, const TCHAR* Step)
	{
		const APawn* Pawn = UGameplayStatics::GetPlayerPawn(&World, 0);
		const APlayerController* Controller = UGameplayStatics::GetPlayerController(&World, 0);
		// A missing pawn or controller prints as zeros, so this step report cannot itself fail the
		// tour.
		const FVector Location = Pawn ? Pawn->GetActorLocation() : FVector::ZeroVector;
		const FRotator View = Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
		// NormalizeAxis brings angles into the range from -180 to 180, so a yaw of 350 prints as
		// -10.0 and successive lines compare easily.
		PrintLine(FString::Printf(TEXT("  %-22s pawn at (%.1f, %.1f, %.1f), view yaw %.1f pitch %.1f"), Step, Location.X, Location.Y, Location.Z,
			FRotator::NormalizeAxis(View.Yaw), FRotator::NormalizeAxis(View.Pitch)));
	}

	bool FocusOnAmenity(UWorld& World, UQrvISPWorldSubsystem& Spots, const FString& OutputDir, FString& OutError)
	{
		FHostEngineLoop& Engine = *FHostEngineLoop::GetRunning();
		AQrvISPAmenityPoint* Amenity = FindSpot<AQrvISPAmenityPoint>(Spots, AmenityName);
		// The mesh receives the click and the focus component reports the end of the move, so both
		// are required before anything is bound.
		if (Amenity == nullptr || Amenity->GetMeshComponent() == nullptr || Amenity->GetFocusInteractComponent() == nullptr)
		{
			OutError = FString::Printf(TEXT("the sample level has no amenity point %s with its box and focus"), AmenityName);
			return false;
		}
		PrintLine(FString::Printf(TEXT("A click on %s:"), AmenityName));
		// Dynamic delegates hold their object weakly, so this strong pointer is what keeps the
		// listener from being garbage collected during the ticks below.
		TStrongObjectPtr<UHostSpotListener> Listener(NewObject<UHostSpotListener>());
		// Bound before the click, so that a selection change made within the click is printed too.
		Spots.OnISPSelectionChanged.AddDynamic(Listener.Get(), &UHostSpotListener::SelectionChanged);
		Amenity->GetFocusInteractComponent()->OnFocusTransitionFinish.AddDynamic(Listener.Get(), &UHostSpotListener::FocusFinished);
		PrintView(World, TEXT("before"));
		// What the controller's click on the spot's box does.
		Amenity->GetMeshComponent()->DispatchOnClicked();
		// Four runs of 0.25 s, each in steps of 0.05 s, make one second in all. The flag is tested
		// right after the loop, so a focus that takes longer counts as a failure; a slower camera
		// move needs more steps here.
		for (int32 Step = 1; Step <= 4; ++Step)
		{
			Engine.RunFor(0.25f, 0.05f);
			PrintView(World, *FString::Printf(TEXT("after %.2f s"), Step * 0.25f));
		}
		if (!Listener->bFocusFinished)
		{
			OutError = FString::Printf(TEXT("the camera did not focus on %s"), AmenityName);
			return false;
		}

		// Null covers both a spot without a widget component and a component that has not created
		// its widget.
		UUserWidget* Card = Amenity->GetWidgetComponent() ? Amenity->GetWidgetComponent()->GetUserWidgetObject() : nullptr;
		if (Card == nullptr)
		{
			OutError = FString::Printf(TEXT("%s shows no card"), AmenityName);
			return false;
		}
		IFileManager::Get().MakeDirectory(*OutputDir, true);
		const FString File = FPaths::Combine(OutputDir, TEXT("spot-card.png"));
		if (!HostEngine::PaintWidgetSnapshot(Card, SpotCardSize, File))
		{
			OutError = FString::Printf(TEXT("the spot card could not be written to %s"), *File);
			return false;
		}
		PrintLine(FString::Printf(TEXT("  the spot's card (%dx%d) written to %s"), SpotCardSize.X, SpotCardSize.Y, *File));

		// Unselected while the listener is still bound, so a selection change caused by it is
		// printed.
		Amenity->UnSelectISP();
		PrintView(World, TEXT("unselected"));
		// The listener is dropped when this function returns, so it is taken off the subsystem's
		// delegate, which goes on serving the later steps.
		Spots.OnISPSelectionChanged.RemoveAll(Listener.Get());
		return true;
	}

	bool Teleport(UWorld& World, UQrvISPWorldSubsystem& Spots, APawn& Pawn, FString& OutError)
	{
		FHostEngineLoop& Engine = *FHostEngineLoop::GetRunning();
		AQrvISPTeleportPoint* Point = FindSpot<AQrvISPTeleportPoint>(Spots, TeleportName);
		if (Point == nullptr || Point->GetMinimapElementComponent() == nullptr)
		{
			OutError = FString::Printf(TEXT("the sample level has no teleport point %s on the minimap"), TeleportName);
			return false;
		}
		PrintLine(FString::Printf(TEXT("Teleport with fade of %s to %s, from its minimap icon:"), *Pawn.GetName(), TeleportName));
		TStrongObjectPtr<UHostTeleportListener> Listener(NewObject<UHostTeleportListener>());
		// The fields are filled before the broadcast, so a handler that runs inside it already
		// finds the world, the pawn and the start time.
		Listener->World = &World;
		Listener->Target = &Pawn;
		Listener->StartSeconds = World.GetTimeSeconds();
		// The lambdas below capture this plain pointer. Listener is declared before the three
		// scoped event listeners, and locals are destroyed in reverse order, so the callbacks are
		// gone before the object is released.
		UHostTeleportListener* Steps = Listener.Get();
		// The path is that of the native class, even when the placed point belongs to a class
		// derived from it.
		const FString PointClass = AQrvISPTeleportPoint::StaticClass()->GetPathName();
		HostEngine::FScopedBlueprintEventListener OnPre(PointClass, TEXT("OnPreTeleported"), [Steps](const HostEngine::FBlueprintEventCall&) { Steps->PreTeleported(); });
		HostEngine::FScopedBlueprintEventListener OnMoved(PointClass, TEXT("OnTeleported"), [Steps](const HostEngine::FBlueprintEventCall&) { Steps->Teleported(); });
		HostEngine::FScopedBlueprintEventListener OnDone(PointClass, TEXT("OnTeleportCompleted"), [Steps](const HostEngine::FBlueprintEventCall&) { Steps->Completed(); });
		Listener->Print(TEXT("start"));
		// Fires the icon's event instead of calling the teleport directly, so the connection from
		// the minimap icon to the spot is exercised as well.
		Point->GetMinimapElementComponent()->OnIconElementInteract.Broadcast();
		// One second in steps of 0.05 s, about 20 ticks, is all the time the teleport has to reach
		// its completed event. A longer fade needs a longer run.
		Engine.RunFor(1.f, 0.05f);
		Listener->Print(TEXT("done"));
		if (!Listener->bCompleted)
		{
			OutError = TEXT("the teleport with fade did not complete");
			return false;
		}
		// The tour has already possessed the walk camera through player 0's controller, so there
		// is one to ask.
		const FRotator Control = UGameplayStatics::GetPlayerController(&World, 0)->GetControlRotation();
		PrintLine(FString::Printf(TEXT("  control rotation %s"), *Control.ToString()));
		return true;
	}

	void PrintSlot(UWorld& World, const ACuttingSectionScene& Cut, const TCHAR* Step)
	{
		// Ids count from 0 and the collection's parameters from 1: id 0 reads CutOffPosition1,
		// CutOffExtend1 and CutOffRot1.
		const int32 Slot = static_cast<int32>(Cut.CuttingSectionId) + 1;
		PrintLine(FString::Printf(TEXT("  %s, slot %d of %s:"), Step, Slot, *Cut.CuttingSectionCollection->GetName()));
		for (const TCHAR* Name : {TEXT("CutOffPosition"), TEXT("CutOffExtend"), TEXT("CutOffRot")})
		{
			const FString Parameter = FString::Printf(TEXT("%s%d"), Name, Slot);
			// Reads the world's own instance of the collection, where changes made during play are
			// kept, not the defaults stored in the asset.
			const FLinearColor Value = UKismetMaterialLibrary::GetVectorParameterValue(&World, Cut.CuttingSectionCollection, FName(*Parameter));
			// Adding 0.f turns a negative zero into a plain one, so it prints as 0.00 and not
			// -0.00; other values are unchanged.
			PrintLine(FString::Printf(TEXT("    %-16s (%.2f, %.2f, %.2f, %.2f)"), *Parameter, Value.R + 0.f, Value.G + 0.f, Value.B + 0.f, Value.A + 0.f));
		}
	}

	bool CutSection(UWorld& World, FString& OutError)
	{
		PrintLine(TEXT("Section cut:"));
		ACuttingSectionScene* Cut = nullptr;
		for (TActorIterator<ACuttingSectionScene> It(&World); It; ++It)
		{
			// Keeps the match while the loop runs on to the end; without one, Cut stays null.
			Cut = It->GetName() == SectionCutName ? *It : Cut;
		}
		if (Cut == nullptr || Cut->CuttingSectionCollection == nullptr)
		{
			OutError = FString::Printf(TEXT("the sample level has no %s with its parameter collection"), SectionCutName);
			return false;
		}
		// The same slot is read before, during and after the cut, with no tick in between, so each
		// reading shows what SetActiveCuttingSection had written by the time it returned. The
		// values are printed for comparison and not checked.
		PrintSlot(World, *Cut, TEXT("at play start"));
		Cut->SetActiveCuttingSection(true);
		PrintSlot(World, *Cut, TEXT("cutting"));
		Cut->SetActiveCuttingSection(false);
		PrintSlot(World, *Cut, TEXT("closed"));
		return true;
	}
}

bool RunSpotTourStage(FHostStageContext& Context, FString& OutError)
{
	const FString& OutputDir = Context.OutputDir;
	PrintSection(FString::Printf(TEXT("Spot tour of the sample level %s"), HostSampleLevel::Level));
	// OutputDir and OutError are captured by reference, so the lambda may run only while this
	// function is still active.
	const auto Tour = [&OutputDir, &OutError](UWorld& World)
	{
		AQuorvaneBasePlayerController* Controller = Cast<AQuorvaneBasePlayerController>(UGameplayStatics::GetPlayerController(&World, 0));
		// The last operand is an action, not just a test: it possesses the walk camera, and runs
		// only when the controller and its switcher exist.
		if (!Controller || !Controller->SwitcherComponent || !Controller->SwitcherComponent->PossesPawnWithTag(TAG_QuorvanePawnWalk))
		{
			OutError = TEXT("the visitor's controller could not possess the walk camera");
			return false;
		}
		// Gives the switch of cameras time to play out. The pawn is fetched afterwards, because
		// possession changes which one player 0 has.
		FHostEngineLoop::GetRunning()->RunFor(0.6f);
		APawn* Pawn = UGameplayStatics::GetPlayerPawn(&World, 0);
		UQrvISPWorldSubsystem* Spots = UQrvISPWorldSubsystem::Get(&World);
		// Listed before the pawn is tested, so the spots still appear in the output when the tour
		// then stops for want of a pawn.
		if (Spots)
		{
			ListSpots(*Spots);
		}
		if (!Pawn || !Spots)
		{
			OutError = Pawn ? TEXT("the play world has no spot subsystem") : TEXT("player 0 has no pawn");
			return false;
		}
		// Evaluated left to right, so a failed step skips the rest and OutError keeps that step's
		// reason.
		return FocusOnAmenity(World, *Spots, OutputDir, OutError) && Teleport(World, *Spots, *Pawn, OutError) && CutSection(World, OutError);
	};
	return HostPlaySession::PlaySampleLevel(Tour, OutError, TEXT("Spot tour ended."));
}
