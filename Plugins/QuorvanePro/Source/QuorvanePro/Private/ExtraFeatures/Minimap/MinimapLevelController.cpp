/*
 * Runs the minimap's floors: it gathers the level's floor anchors, orders them by height and lets
 * one of them draw into a shared render target. Begin play finds the anchors, then starts a
 * repeating timer that follows the first player's pawn to the nearest floor, and level variant
 * changes trigger a fresh capture. Switching floors goes through SetActiveFloor, which detaches
 * the old anchor, attaches the new one and then tells listeners. A floor number is a position in
 * the anchor list, so rebuilding or sorting that list can give a floor another number.
 */
#include "ExtraFeatures/Minimap/MinimapLevelController.h"

#include "Components/BillboardComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/SceneComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/Configurator/QuorvaneVariantHandler.h"
#include "Features/InteractSpotPlacement/QrvISPTeleportPoint.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "QuorvaneProLog.h"
#include "QuorvaneProSettings.h"
#include "TimerManager.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/UnrealType.h"

#if WITH_EDITOR
#include "Editor.h"
#include "EditorAssetLibrary.h"
#include "EditorUtilitySubsystem.h"
#include "EditorUtilityWidgetBlueprint.h"
#endif

#include <algorithm>
#include <limits>

namespace
{
	constexpr float VariantBindRetrySeconds = 0.1f;
	constexpr float SettledCaptureSeconds = 1.f;

	// A missing anchor or root counts as height 0, so the sort can compare such entries without a
	// null check.
	double AnchorHeight(const AMinimapFloorAnchor* Anchor)
	{
		const USceneComponent* Root = Anchor ? Anchor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentLocation().Z : 0.0;
	}
}

AMinimapLevelController::AMinimapLevelController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// Ticks only while it manages teleport points; begin play switches the tick on then.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;

	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootScene"));
	IconVisualization = CreateDefaultSubobject<UBillboardComponent>(TEXT("IconVisualization"));
	IconVisualization->SetupAttachment(RootComponent);
	IconVisualization->SetRelativeLocation(FVector(0.0, 0.0, 50.0));
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(
		TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_MinimapLevelController.Icon_Ed_MinimapLevelController"));
	if (Icon.Succeeded())
	{
		IconVisualization->Sprite = Icon.Object;
	}
	ConstructorHelpers::FObjectFinder<UTextureRenderTarget2D> Target(TEXT("/QuorvanePro/Features/Minimap/Material/RT_Minimap.RT_Minimap"));
	if (Target.Succeeded())
	{
		RenderTarget2D = Target.Object;
	}
}

void AMinimapLevelController::BeginPlay()
{
	Super::BeginPlay();
	if (!MinimapConfigurationOverride.IsNull())
	{
		// Loads ahead of need; the result is dropped because GetMinimapConfiguration resolves the
		// soft reference again.
		MinimapConfigurationOverride.LoadSynchronous();
	}
	BindToLevelVariantUpdate();

	if (bManageISPTeleportPointsWidget)
	{
		// One tick of the controller runs every teleport point's vision test instead of each point's own.
		for (TActorIterator<AQrvISPTeleportPoint> It(GetWorld()); It; ++It)
		{
			// Stops only the engine's own calls; the controller still calls each point's Tick
			// directly. Left on, a point would run twice per frame.
			It->SetActorTickEnabled(false);
			ISPTeleportPoints.Add(*It);
		}
		SetActorTickEnabled(true);
	}

	FindAllFloorAnchors();
	if (FloorAnchors.Num() > 0)
	{
		if (!RenderTarget2D)
		{
			UE_LOG(LogTemp, Warning, TEXT("MinimapLevelController: RenderTarget2D is not valid, minimap functionality may be limited"));
		}
		SetActiveFloor(FMath::Clamp(ActiveFloorIndex, 0, FloorAnchors.Num() - 1));
	}
	if (ActiveFloorAnchor)
	{
		ActiveFloorAnchor->CaptureScene();
	}
	// Checks twice a second, so a change of floor can take up to half a second to show.
	StartAutoFloorSelection(0.5f);

	// The first image again once the level has settled.
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(SettledCaptureTimer, this, &AMinimapLevelController::CaptureMinimapScene, SettledCaptureSeconds, false);
	}
}

void AMinimapLevelController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	for (AQrvISPTeleportPoint* TeleportPoint : ISPTeleportPoints)
	{
		// The list is filled once at begin play, so points destroyed since then have to be skipped
		// here.
		if (IsValid(TeleportPoint) && !TeleportPoint->IsActorBeingDestroyed())
		{
			TeleportPoint->Tick(DeltaSeconds);
		}
	}
}

void AMinimapLevelController::Destroyed()
{
	// The timer goes first, so that no floor check runs on a list being taken apart.
	StopAutoFloorSelection();
	for (AMinimapFloorAnchor* Anchor : FloorAnchors)
	{
		if (IsValid(Anchor))
		{
			// Anchors can outlive the controller; detaching them stops them drawing into the
			// shared target.
			Anchor->SetTextureTarget(nullptr);
		}
	}
	FloorAnchors.Empty();
	ActiveFloorAnchor = nullptr;
	FlushPersistentDebugLines(GetWorld());
	Super::Destroyed();
}

// Floors

bool AMinimapLevelController::SetActiveFloor(int32 FloorIndex)
{
	// Rejected before anything changes, so a failed call keeps the old floor and sends no
	// notification. With three anchors 0 to 2 are accepted, while -1 and 3 return false.
	if (FloorIndex < 0 || FloorIndex >= FloorAnchors.Num())
	{
		return false;
	}
	// The old anchor lets go before the new one takes over; otherwise two cameras could draw into
	// the same target. Choosing the current floor again also passes through here and is simply
	// reattached.
	if (ActiveFloorAnchor)
	{
		if (USceneCaptureComponent2D* Capture = ActiveFloorAnchor->GetFloorCaptureComponent())
		{
			Capture->bCaptureOnMovement = false;
		}
		ActiveFloorAnchor->SetTextureTarget(nullptr);
	}
	ActiveFloorIndex = FloorIndex;
	ActiveFloorAnchor = FloorAnchors[FloorIndex];
	// Without a render target the floor still becomes active and listeners are told, but no image
	// is captured. The target has to be set before the capture, which is skipped without one.
	if (ActiveFloorAnchor && RenderTarget2D)
	{
		ActiveFloorAnchor->SetTextureTarget(RenderTarget2D);
		ActiveFloorAnchor->CaptureScene();
	}
	if (ActiveFloorAnchor)
	{
		if (USceneCaptureComponent2D* Capture = ActiveFloorAnchor->GetFloorCaptureComponent())
		{
			// Only the active camera redraws when it moves, so inactive floors cost no captures.
			Capture->bCaptureOnMovement = true;
		}
	}
	// Sent last, so listeners already see the new index and anchor. It fires even if the same
	// floor was chosen again.
	OnMinimapLevelChanged.Broadcast(FloorIndex);
	return true;
}

// Sorts ascending, so index 0 is the lowest floor: heights 300, 0 and 600 become 0, 300 and 600.
// Heights are read only during the sort, so moving an anchor later does not reorder the list.
void AMinimapLevelController::SortAnchorsByHeight()
{
	// Not stable: anchors at exactly the same height keep no defined order.
	std::sort(FloorAnchors.GetData(), FloorAnchors.GetData() + FloorAnchors.Num(),
		[](const AMinimapFloorAnchor* A, const AMinimapFloorAnchor* B) { return AnchorHeight(A) < AnchorHeight(B); });
}

// Rebuilds the list from the world. Old bindings are removed first because adding the same dynamic
// delegate twice trips an engine check.
void AMinimapLevelController::FindAllFloorAnchors()
{
	for (AMinimapFloorAnchor* Anchor : FloorAnchors)
	{
		if (IsValid(Anchor))
		{
			Anchor->OnDestroyed.RemoveDynamic(this, &AMinimapLevelController::OnFloorAnchorDestroyed);
		}
	}
	FloorAnchors.Empty();
	if (UWorld* World = GetWorld())
	{
		for (TActorIterator<AMinimapFloorAnchor> It(World); It; ++It)
		{
			AMinimapFloorAnchor* Anchor = *It;
			Anchor->OnDestroyed.AddDynamic(this, &AMinimapLevelController::OnFloorAnchorDestroyed);
			FloorAnchors.Add(Anchor);
		}
	}
	// The actor iterator gives no height order, so the indices mean nothing until this sort.
	SortAnchorsByHeight();
	if (FloorAnchors.Num() > 0)
	{
		// Starts again at the lowest floor whatever was active before; while automatic selection
		// runs, its next check moves on to the floor nearest the pawn.
		SetActiveFloor(0);
	}
	else
	{
		// Without anchors nothing is left to show: the active floor goes too, rather than pointing at an anchor
		// that has left the level.
		ActiveFloorIndex = -1;
		ActiveFloorAnchor = nullptr;
	}
}

void AMinimapLevelController::OnFloorAnchorDestroyed(AActor* DestroyedActor)
{
	// Rebuilds everything rather than removing one entry, so that bindings, order and active floor
	// are renewed together.
	FindAllFloorAnchors();
}

// Compares heights only; distance across the floor plays no part. With floors at 0, 300 and 600, a
// pawn at 140 is 140, 160 and 460 away and gets floor 0. At 150 the first two tie and the lower
// index wins.
void AMinimapLevelController::CheckPawnPositionAndSelectNearestFloor()
{
	const UWorld* World = GetWorld();
	const APlayerController* PlayerController = World ? World->GetFirstPlayerController() : nullptr;
	const APawn* Pawn = PlayerController ? PlayerController->GetPawn() : nullptr;
	// Without a pawn, for example before it is possessed, the current floor stays.
	if (!Pawn || FloorAnchors.Num() == 0)
	{
		return;
	}
	const double PawnZ = Pawn->GetActorLocation().Z;
	int32 BestIndex = INDEX_NONE;
	float BestDistance = std::numeric_limits<float>::max();
	for (int32 Index = 0; Index < FloorAnchors.Num(); ++Index)
	{
		const AMinimapFloorAnchor* Anchor = FloorAnchors[Index];
		if (!IsValid(Anchor))
		{
			continue;
		}
		const float Distance = static_cast<float>(FMath::Abs(PawnZ - static_cast<float>(Anchor->GetActorLocation().Z)));
		// A later anchor takes over only when strictly nearer.
		if (Distance < BestDistance)
		{
			BestDistance = Distance;
			BestIndex = Index;
		}
	}
	// Switching only on a real change keeps the repeating timer from recapturing and notifying
	// listeners at every check.
	if (BestIndex != INDEX_NONE && BestIndex != ActiveFloorIndex)
	{
		SetActiveFloor(BestIndex);
	}
}

// Calling this again restarts the timer with the new interval instead of adding a second one. The
// first check comes after one full interval, and an interval of zero or less sets no timer.
void AMinimapLevelController::StartAutoFloorSelection(float UpdateInterval)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	if (Timers.IsTimerActive(AutoFloorSelectionTimer))
	{
		Timers.ClearTimer(AutoFloorSelectionTimer);
	}
	Timers.SetTimer(AutoFloorSelectionTimer, FTimerDelegate::CreateUObject(this, &AMinimapLevelController::CheckPawnPositionAndSelectNearestFloor),
		UpdateInterval, true);
}

void AMinimapLevelController::StopAutoFloorSelection()
{
	UWorld* World = GetWorld();
	// With no active timer this does nothing, so it can be called whether or not selection was
	// started.
	if (World && World->GetTimerManager().IsTimerActive(AutoFloorSelectionTimer))
	{
		World->GetTimerManager().ClearTimer(AutoFloorSelectionTimer);
		AutoFloorSelectionTimer.Invalidate();
	}
}

// Capture and configuration

void AMinimapLevelController::CaptureMinimapScene()
{
	// The settling timer and the variant notification both call this, possibly while no floor is
	// active; they then have no effect.
	if (ActiveFloorAnchor)
	{
		ActiveFloorAnchor->CaptureScene();
	}
}

// Zero means that no floor is active.
float AMinimapLevelController::GetCaptureArea() const
{
	return ActiveFloorAnchor ? ActiveFloorAnchor->CaptureArea : 0.f;
}

void AMinimapLevelController::SetCaptureArea(const float NewCaptureArea)
{
	// Changes the active floor alone; the others keep their own areas.
	if (ActiveFloorAnchor)
	{
		ActiveFloorAnchor->SetCaptureArea(NewCaptureArea);
	}
}

// The override wins over the project settings. One that is unset, fails to load or is of another
// class falls through to the settings' asset. Either load can block when the asset is not yet in
// memory.
UMinimapConfigAsset* AMinimapLevelController::GetMinimapConfiguration() const
{
	if (!MinimapConfigurationOverride.IsNull())
	{
		if (UMinimapConfigAsset* Override = Cast<UMinimapConfigAsset>(MinimapConfigurationOverride.LoadSynchronous()))
		{
			return Override;
		}
	}
	const UQuorvaneProSettings* Settings = GetDefault<UQuorvaneProSettings>();
	return Settings ? Cast<UMinimapConfigAsset>(Settings->MinimapDataAsset.LoadSynchronous()) : nullptr;
}

UTexture* AMinimapLevelController::GetFloorDisplayTexture()
{
	// FindAllFloorAnchors sets -1 when the level has no anchors.
	if (ActiveFloorIndex == -1)
	{
		UE_LOG(LogQuorvanePro, Error, TEXT("MinimapLevelController: Failed GetFloorDisplayTexture Floor not selected"));
		return nullptr;
	}
	const UMinimapConfigAsset* Config = GetMinimapConfiguration();
	if (!Config)
	{
		UE_LOG(LogQuorvanePro, Error, TEXT("MinimapLevelController: Failed MinimapConfigAsset Not Found"));
		return nullptr;
	}
	// A floor listed in the configuration uses its fixed texture; the rest are captured live. With
	// two entries and three anchors, floors 0 and 1 take their textures and floor 2 the render
	// target. Entries match by index, so they have to be listed from the lowest floor up.
	if (Config->MinimapFloors.IsValidIndex(ActiveFloorIndex))
	{
		return Config->MinimapFloors[ActiveFloorIndex].FloorTexture;
	}
	if (!ActiveFloorAnchor || !RenderTarget2D)
	{
		return nullptr;
	}
	// The capture is deferred, so the returned target may still hold the previous image; the new
	// one appears in the same object once the scene has rendered.
	CaptureMinimapScene();
	return RenderTarget2D;
}

void AMinimapLevelController::BindToLevelVariantUpdate()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// Looks only at the first variant-sets actor found. Both a missing actor and one without a
	// handler lead to the retry below, which repeats until a handler turns up.
	TActorIterator<AQuorvaneLevelVariantSetsActor> It(World);
	UQuorvaneVariantHandler* Handler = It ? It->GetVariantWrapper() : nullptr;
	if (Handler)
	{
		// Adding uniquely keeps one binding even if this runs again after it succeeded.
		Handler->OnVariantChangeNotification.AddUniqueDynamic(this, &AMinimapLevelController::CaptureMinimapScene);
		return;
	}
	// The handler is made in the variant-sets actor's own begin play, which may come later: try again shortly.
	World->GetTimerManager().SetTimer(VariantBindRetryTimer, this, &AMinimapLevelController::BindToLevelVariantUpdate, VariantBindRetrySeconds, false);
}

void AMinimapLevelController::ApplyClampedActiveFloorIndex()
{
	// With three anchors an index of 5 becomes 2 and -1 becomes 0. The inner Max keeps the upper
	// bound from dropping to -1 on an empty list; the index is then 0 and SetActiveFloor refuses
	// it.
	ActiveFloorIndex = FMath::Clamp(ActiveFloorIndex, 0, FMath::Max(FloorAnchors.Num() - 1, 0));
	SetActiveFloor(ActiveFloorIndex);
}

// Editor

#if WITH_EDITOR
void AMinimapLevelController::CreateNewFloorAnchor()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	FActorSpawnParameters Params;
	Params.Owner = this;
	// Nudges the anchor away from an obstacle if it can but spawns it regardless, since several
	// anchors may start at the controller's own position.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	AMinimapFloorAnchor* Anchor = World->SpawnActor<AMinimapFloorAnchor>(Root ? Root->GetComponentLocation() : FVector::ZeroVector,
		Root ? Root->GetComponentRotation() : FRotator::ZeroRotator, Params);
	if (!Anchor)
	{
		return;
	}
	// Read before the anchor is added, so it equals the new position: with two anchors the third
	// gets index 2 and the label Minimap_Floor_2. The anchor goes to the end whatever its height,
	// until the list is next sorted.
	const int32 NewIndex = FloorAnchors.Num();
	Anchor->SetFloorIndex(NewIndex);
	FloorAnchors.Add(Anchor);
	Anchor->SetActorLabel(FString::Printf(TEXT("Minimap_Floor_%d"), NewIndex), true);
	if (GEditor)
	{
		GEditor->SelectActor(Anchor, true, true);
	}
}

void AMinimapLevelController::SortFloorAnchorsByHeight()
{
	FindAllFloorAnchors();
	// A single anchor needs no ordering and keeps its label and stored index.
	if (FloorAnchors.Num() < 2)
	{
		return;
	}
	SortAnchorsByHeight();
	for (int32 Index = 0; Index < FloorAnchors.Num(); ++Index)
	{
		if (AMinimapFloorAnchor* Anchor = FloorAnchors[Index])
		{
			// The stored index and the label follow the new order, so both match the position used
			// by SetActiveFloor.
			Anchor->SetFloorIndex(Index);
			Anchor->SetActorLabel(FString::Printf(TEXT("Minimap_Floor_%d"), Index), true);
		}
	}
	if (ActiveFloorIndex >= FloorAnchors.Num())
	{
		ActiveFloorIndex = FloorAnchors.Num() - 1;
	}
	SetActiveFloor(ActiveFloorIndex);
	UE_LOG(LogQuorvanePro, Display, TEXT("Sorted %d floor anchors by height"), FloorAnchors.Num());
}

void AMinimapLevelController::OpenMinimapTool()
{
	// Without an editor the subsystem is null as well, so the one check below covers both.
	UEditorUtilitySubsystem* Subsystem = GEditor ? GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>() : nullptr;
	if (!Subsystem)
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to get Editor Utility Subsystem."));
		return;
	}
	UEditorUtilityWidgetBlueprint* Blueprint = Cast<UEditorUtilityWidgetBlueprint>(UEditorAssetLibrary::LoadAsset(
		TEXT("/QuorvanePro/EditorHelpers/ToolsWidget/MinimapTool/QuorvaneEditorTool_Minimap.QuorvaneEditorTool_Minimap")));
	if (!Blueprint)
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to load widget blueprint."));
		return;
	}
	if (!Subsystem->SpawnAndRegisterTab(Blueprint))
	{
		UE_LOG(LogTemp, Error, TEXT("Failed to spawn and register widget tab."));
	}
}

void AMinimapLevelController::DebugFloorAnchor(bool bDebugBounds)
{
	if (ActiveFloorAnchor)
	{
		// The flag stays on the anchor, so later moves and changes of area redraw the outline.
		ActiveFloorAnchor->bDebugBounds = bDebugBounds;
		ActiveFloorAnchor->DrawCaptureZone(bDebugBounds);
	}
}

void AMinimapLevelController::AddDeltaToMove(FVector NewLocation)
{
	if (ActiveFloorAnchor)
	{
		// Passed on as an offset, not as a position to move to.
		ActiveFloorAnchor->AddDeltaToMove(NewLocation);
	}
}

void AMinimapLevelController::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	// Uses the member's name rather than the innermost property's: editing X of the resolution
	// reports X as the property but TargetResolution as the member. Edits inside the anchor array
	// are matched the same way.
	const FName PropertyName = PropertyChangedEvent.GetMemberPropertyName();
	if (PropertyName == GET_MEMBER_NAME_CHECKED(AMinimapLevelController, TargetResolution))
	{
		if (RenderTarget2D)
		{
			RenderTarget2D->ResizeTarget(static_cast<uint32>(TargetResolution.X), static_cast<uint32>(TargetResolution.Y));
		}
	}
	else if (PropertyName == GET_MEMBER_NAME_CHECKED(AMinimapLevelController, RenderTarget2D))
	{
		if (ActiveFloorAnchor && RenderTarget2D)
		{
			// A newly chosen target has to be handed to the active anchor, which would otherwise
			// keep drawing into the old one.
			ActiveFloorAnchor->SetTextureTarget(RenderTarget2D);
		}
	}
	else if (PropertyName == GET_MEMBER_NAME_CHECKED(AMinimapLevelController, ActiveFloorIndex))
	{
		ApplyClampedActiveFloorIndex();
	}
	else if (PropertyName == GET_MEMBER_NAME_CHECKED(AMinimapLevelController, FloorAnchors))
	{
		// Empty entries go before the index is clamped, so the active floor cannot land on one.
		// Clearing one of three anchors while floor 2 is active leaves two, and the index becomes
		// 1.
		FloorAnchors.RemoveAll([](const AMinimapFloorAnchor* Anchor) { return Anchor == nullptr; });
		ApplyClampedActiveFloorIndex();
	}
}
#endif
