/*
 * Places an orthographic camera above a floor, looking straight down, to draw that floor's minimap
 * image into a render target supplied from outside. The anchor does not capture by itself each
 * frame: a caller sets the target and then requests a capture. The capture area serves both as the
 * camera's width and as the size of the debug outline, so code that changes it has to update both.
 */
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"

#include "Components/BillboardComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/SceneComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/UnrealType.h"

namespace
{
	/** Half height of the drawn capture zone: a flat box at the anchor's height. */
	constexpr double CaptureZoneHalfHeight = 20.0;
}

AMinimapFloorAnchor::AMinimapFloorAnchor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = false;

	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));

	FloorCaptureComponent = CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("FloorCaptureComponent"));
	FloorCaptureComponent->SetupAttachment(RootComponent);
	FloorCaptureComponent->ProjectionType = ECameraProjectionMode::Orthographic;
	FloorCaptureComponent->bCaptureEveryFrame = false;
	FloorCaptureComponent->bCaptureOnMovement = false;
	// Relative to the anchor, so the camera keeps its height above the floor when the anchor
	// moves.
	FloorCaptureComponent->SetRelativeLocation(FVector(0.0, 0.0, HeightOffset));
	// Straight down: pitched by -90 degrees from the component's initial rotation.
	FloorCaptureComponent->SetRelativeRotation(FloorCaptureComponent->GetRelativeRotation() + FRotator(-90.0, 0.0, 0.0));
	// With an orthographic camera the width alone sets how much ground is seen; the height offset
	// does not change the scale.
	FloorCaptureComponent->OrthoWidth = CaptureArea;
	FloorCaptureComponent->TextureTarget = nullptr;

	IconVisualization = CreateDefaultSubobject<UBillboardComponent>(TEXT("IconVisualization"));
	IconVisualization->SetupAttachment(RootComponent);
	ConstructorHelpers::FObjectFinder<UTexture2D> Icon(
		TEXT("/QuorvanePro/EditorHelpers/BillboardsIcons/Icon_Ed_MinimapFloorAnchor.Icon_Ed_MinimapFloorAnchor"));
	if (Icon.Succeeded())
	{
		IconVisualization->Sprite = Icon.Object;
	}
}

void AMinimapFloorAnchor::BeginPlay()
{
	Super::BeginPlay();
	// Captures happen on request only (and, for the active floor, when it moves: the level controller's choice).
	if (FloorCaptureComponent)
	{
		FloorCaptureComponent->bCaptureEveryFrame = false;
	}
}

void AMinimapFloorAnchor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void AMinimapFloorAnchor::Destroyed()
{
	// Persistent lines belong to the world, not to this actor, and would stay on screen after it
	// is gone.
	FlushPersistentDebugLines(GetWorld());
	Super::Destroyed();
}

// Queues the capture for the next scene render instead of drawing at once. An anchor without a
// target, such as an inactive floor, skips it.
void AMinimapFloorAnchor::CaptureScene()
{
	if (FloorCaptureComponent && FloorCaptureComponent->TextureTarget)
	{
		FloorCaptureComponent->CaptureSceneDeferred();
	}
}

void AMinimapFloorAnchor::SetCaptureArea(float InCaptureArea)
{
	CaptureArea = InCaptureArea;
	if (FloorCaptureComponent)
	{
		FloorCaptureComponent->OrthoWidth = InCaptureArea;
		// Captures immediately, unlike the deferred request above, so the new width shows without
		// waiting for a separate call.
		FloorCaptureComponent->CaptureScene();
	}
	if (bDebugBounds)
	{
		DrawCaptureZone(true);
	}
}

// Null detaches the anchor from the shared image, after which CaptureScene does nothing.
void AMinimapFloorAnchor::SetTextureTarget(UTextureRenderTarget2D* NewTextureTarget)
{
	if (FloorCaptureComponent)
	{
		FloorCaptureComponent->TextureTarget = NewTextureTarget;
	}
}

void AMinimapFloorAnchor::DrawCaptureZone(bool bShow) const
{
	const UWorld* World = GetWorld();
	// Clears the world's persistent lines before drawing, so that a repeated call replaces the
	// outline rather than adding another; with bShow false, clearing is all it does.
	FlushPersistentDebugLines(World);
	if (!bShow)
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	const FVector Centre = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FQuat Rotation = Root ? Root->GetComponentQuat() : FQuat::Identity;
	// A box extent is half a side: a capture area of 1000 gives 500 by 500 by 20, drawn as a box
	// 1000 wide, 1000 deep and 40 high.
	const FVector Extent(CaptureArea / 2.0, CaptureArea / 2.0, CaptureZoneHalfHeight);
	DrawDebugBox(World, Centre, Extent, Rotation, FColor::Cyan, true, -1.f, 5, 3.f);
}

#if WITH_EDITOR
void AMinimapFloorAnchor::AddDeltaToMove(FVector NewLocation)
{
	// The argument is added to the current position: 100 on X moves the anchor by 100, not to X =
	// 100.
	AddActorWorldOffset(NewLocation, false, nullptr, ETeleportType::None);
	if (bDebugBounds)
	{
		DrawCaptureZone(true);
	}
}

void AMinimapFloorAnchor::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	const FName PropertyName = PropertyChangedEvent.GetPropertyName();
	if (PropertyName == GET_MEMBER_NAME_CHECKED(AMinimapFloorAnchor, HeightOffset) && FloorCaptureComponent)
	{
		// The constructor set this from the default offset, so an edited value has to be applied
		// to the camera again.
		FloorCaptureComponent->SetRelativeLocation(FVector(0.0, 0.0, HeightOffset));
	}
	else if (PropertyName == GET_MEMBER_NAME_CHECKED(AMinimapFloorAnchor, CaptureArea))
	{
		if (FloorCaptureComponent)
		{
			FloorCaptureComponent->OrthoWidth = CaptureArea;
		}
		if (bDebugBounds)
		{
			DrawCaptureZone(true);
		}
	}
	// Every edit ends here, so that switching the outline off removes it.
	DrawCaptureZone(bDebugBounds);
}

void AMinimapFloorAnchor::PostEditMove(bool bFinished)
{
	// The outline does not follow the actor, so each move has to redraw it at the new place.
	if (bDebugBounds)
	{
		DrawCaptureZone(true);
	}
	Super::PostEditMove(bFinished);
}
#endif
