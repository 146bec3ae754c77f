/*
 * Marks a teleport destination both in the world and on the minimap. Interacting with the minimap
 * icon reaches TriggerTeleport, which asks an async fade action to bring the visitor pawn to this
 * actor's own location and rotation and listens to the stages of that action. While the widget is
 * in screen space, each tick traces lines from the marker towards the visitor's camera to decide
 * whether the marker shows, then sizes it by distance. In the editor, the icon title follows the
 * payload's display name.
 */
#include "Features/InteractSpotPlacement/QrvISPTeleportPoint.h"

#include "Camera/CameraComponent.h"
#include "Components/ArrowComponent.h"
#include "Components/WidgetComponent.h"
#include "Engine/World.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "Features/Teleport/AsyncTeleportWithFade.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneProTags.h"
#include "UObject/Package.h"

AQrvISPTeleportPoint::AQrvISPTeleportPoint(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// This assignment replaces the whole flag set, so a default teleport point is neither
	// clickable, selectable, focusable nor bound to pawn overlaps. The base BeginPlay reads the
	// same flag to show the widget.
	ISPActorProperties = static_cast<int32>(EISPActorProperties::EISPAP_3DWidget);
	InstancedPayload = NewObject<UISPPOI>(GetTransientPackage());
	ISPGroup = TAG_QuorvaneMinimapTeleportPoint;

	MinimapElementComponent = CreateDefaultSubobject<UMinimapElementComponent>(TEXT("MinimapElement"));
	MinimapElementComponent->MinimapIconType = TAG_QuorvaneMinimapTeleportPoint;
	FMinimapElementData ElementData;
	ElementData.Title = FText::FromString(TEXT("Teleport Point"));
	MinimapElementComponent->IconElementData = FInstancedStruct::Make(ElementData);

	UArrowComponent* Arrow = CreateDefaultSubobject<UArrowComponent>(TEXT("ArrowComponent"));
	Arrow->SetupAttachment(RootComponent);
	Arrow->SetRelativeLocation(FVector(0.0, 0.0, 100.0));
	Arrow->ArrowSize = 0.7f;
	Arrow->ArrowLength = 50.f;
	// Eight hex digits are read as RRGGBBAA: red 0, green 114, blue 177, alpha 255.
	Arrow->ArrowColor = FColor::FromHex(TEXT("0072B1FF"));

	WidgetComponent = CreateDefaultSubobject<UWidgetComponent>(TEXT("WidgetComponent"));
	WidgetComponent->SetupAttachment(RootComponent);
	// The shared setup turns on drawing at desired size, so it has to run before the override
	// below. With desired size left on, the size passed to SetDrawSize would not decide how large
	// the marker is drawn.
	SetupSpotWidget(*WidgetComponent);
	// Sized by distance instead, and never part of the minimap's top-down capture, where the icon stands for it.
	WidgetComponent->SetDrawAtDesiredSize(false);
	WidgetComponent->bHiddenInSceneCapture = true;
}

void AQrvISPTeleportPoint::BeginPlay()
{
	Super::BeginPlay();
	if (WidgetComponent)
	{
		WidgetComponent->SetCastShadow(false);
	}
	if (MinimapElementComponent)
	{
		// AddUniqueDynamic keeps a single binding even if this runs twice, so one icon interaction
		// starts one teleport.
		MinimapElementComponent->OnIconElementInteract.AddUniqueDynamic(this, &AQrvISPTeleportPoint::OnIconElementInteract);
	}
}

void AQrvISPTeleportPoint::OnIconElementInteract()
{
	TriggerTeleport();
}

void AQrvISPTeleportPoint::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Only a screen-space widget is managed here, because it is drawn over the scene and walls do
	// not hide it by themselves. In world space the visibility and size are left as they were set.
	if (WidgetComponent == nullptr || WidgetComponent->GetWidgetSpace() != EWidgetSpace::Screen)
	{
		return;
	}
	if (CheckVisionWithPawn(VisionOffset, DebugDrawLine))
	{
		// Visibility is switched only when it differs, so the render state is not touched on each
		// frame. The size is refreshed only while the marker is seen.
		if (!WidgetComponent->IsVisible())
		{
			WidgetComponent->SetVisibility(true);
		}
		SetWidgetDrawSizeByDistance();
	}
	else if (WidgetComponent->IsVisible())
	{
		WidgetComponent->SetVisibility(false);
	}
}

bool AQrvISPTeleportPoint::CheckVisionWithPawn(float Offset, EDrawDebugTrace::Type DebugMode) const
{
	APawn* Visitor = GetVisitorPawn();
	if (WidgetComponent == nullptr || GetWorld() == nullptr || Visitor == nullptr)
	{
		return false;
	}
	const FVector Marker = WidgetComponent->GetComponentLocation();
	FVector Camera = FVector::ZeroVector;
	// The first camera component on the pawn is the trace target; a pawn without one falls back to
	// its root location.
	if (const UCameraComponent* PawnCamera = Visitor->FindComponentByClass<UCameraComponent>())
	{
		Camera = PawnCamera->GetComponentLocation();
	}
	else if (Visitor->GetRootComponent())
	{
		Camera = Visitor->GetRootComponent()->GetComponentLocation();
	}
	// Past the camera, so that a trace that reaches the pawn's shape is not stopped short of it.
	const FVector End = Camera + 100.0 * (Camera - Marker).GetSafeNormal(1e-8);
	// One centre line and four lines shifted along the world Y and Z axes. With Offset 50 they
	// start 50 units to either side, above and below the marker, so a thin obstacle across the
	// centre does not hide it.
	const FVector Offsets[] = {FVector::ZeroVector, FVector(0.0, Offset, 0.0), FVector(0.0, -Offset, 0.0), FVector(0.0, 0.0, Offset), FVector(0.0, 0.0, -Offset)};
	for (const FVector& Start : Offsets)
	{
		FHitResult Hit;
		// The first blocking hit must be the visitor itself. A wall in between returns another
		// actor, and the next start point is tried; one clear line is enough. Nothing is ignored,
		// this actor's own shapes included.
		if (UKismetSystemLibrary::LineTraceSingle(this, Marker + Start, End, VisionChannel, false, TArray<AActor*>(), DebugMode, Hit, false,
				FLinearColor::Red, FLinearColor::Green, 5.f)
			&& Hit.GetActor() == Visitor)
		{
			return true;
		}
	}
	return false;
}

void AQrvISPTeleportPoint::SetWidgetDrawSizeByDistance() const
{
	if (WidgetComponent == nullptr || GetWorld() == nullptr)
	{
		return;
	}
	const float Distance = GetDistanceToCamera(WidgetComponent);
	// Distances beyond WidgetWorldDistance clamp to its ends. For example, with distances 100 to
	// 1100 mapped to sizes 64 to 32, a distance of 600 is halfway and gives 48.
	const float Size = FMath::GetMappedRangeValueClamped(WidgetWorldDistance, WidgetSize, Distance);
	WidgetComponent->SetDrawSize(FVector2D(Size, Size));
}

void AQrvISPTeleportPoint::TriggerTeleport()
{
	APawn* Visitor = GetVisitorPawn();
	if (Visitor == nullptr)
	{
		return;
	}
	const USceneComponent* Root = GetRootComponent();
	const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FRotator Rotation = Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	UAsyncTeleportWithFade* Action =
		UAsyncTeleportWithFade::TeleportWithFade(GetWorld(), Visitor, Location, Rotation, FadeInTime, DelayAfterTeleport, FadeOutTime, FadeColor);
	// The delegates are bound before Activate, so a stage reported during activation is not
	// missed.
	Action->OnPreTeleported.AddUniqueDynamic(this, &AQrvISPTeleportPoint::OnPreTeleported);
	Action->OnTeleported.AddUniqueDynamic(this, &AQrvISPTeleportPoint::OnTeleported);
	Action->OnCompleted.AddUniqueDynamic(this, &AQrvISPTeleportPoint::OnTeleportCompleted);
	Action->Activate();
}

#if WITH_EDITOR
void AQrvISPTeleportPoint::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	Super::PostEditChangeChainProperty(PropertyChangedEvent);
	if (PropertyChangedEvent.GetPropertyName() != GET_MEMBER_NAME_CHECKED(AQrvISPTeleportPoint, InstancedPayload) || MinimapElementComponent == nullptr)
	{
		return;
	}
	// The title comes from a UISPPOI payload; a payload of another class leaves the icon as it
	// was. The element data is replaced as a whole, so its other fields return to their defaults.
	if (const UISPPOI* PointOfInterest = Cast<UISPPOI>(InstancedPayload))
	{
		FMinimapElementData ElementData;
		ElementData.Title = PointOfInterest->DisplayName;
		MinimapElementComponent->IconElementData = FInstancedStruct::Make(ElementData);
	}
}
#endif
