/*
 * Defines the defaults of an amenity spot: behaviour flags, group, payload, focus component, view
 * configuration, mesh and widget. Once properties are initialized, the view configuration is
 * linked to the focus component as its spring arm.
 */
#include "Features/InteractSpotPlacement/QrvISPAmenityPoint.h"

#include "Components/StaticMeshComponent.h"
#include "Components/WidgetComponent.h"
#include "Features/InteractSpotPlacement/QrvISPFocusInteractComponent.h"
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "QuorvaneProTags.h"

AQrvISPAmenityPoint::AQrvISPAmenityPoint(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// The flags are combined into one integer, so a behaviour is added or dropped by editing this
	// list.
	ISPActorProperties = static_cast<int32>(EISPActorProperties::EISPAP_Selectable | EISPActorProperties::EISPAP_Focus | EISPActorProperties::EISPAP_3DWidget
		| EISPActorProperties::EISPAP_VisualVolume | EISPActorProperties::EISPAP_ActorClick);
	ISPGroup = TAG_QuorvaneISPAmenities;

	UISPAmenities* Payload = CreateDefaultSubobject<UISPAmenities>(TEXT("AmenityPayload"));
	// A soft path does not load the widget here; the "_C" suffix names the class generated from
	// the Blueprint, not its asset.
	Payload->Widget3DClass = FSoftClassPath(TEXT("/QuorvanePro/Features/InteractSpotPlacement/Widget/W_ISP_Amenities.W_ISP_Amenities_C"));
	InstancedPayload = Payload;

	FocusInteractComponent = CreateDefaultSubobject<UQrvISPFocusInteractComponent>(TEXT("FocusInteractComponent"));
	FocusInteractComponent->SetupAttachment(RootComponent);

	UQuorvaneViewConfig* AmenityViewConfig = CreateDefaultSubobject<UQuorvaneViewConfig>(TEXT("AmenityViewConfig"));
	AmenityViewConfig->InitialZoom = 1000.f;
	ViewConfig = AmenityViewConfig;

	// Saved instances match components by these subobject names, so renaming one loses the
	// settings stored under it.
	MeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("VisualVolumeComponent"));
	MeshComponent->SetupAttachment(RootComponent);
	SetupVisualVolume(*MeshComponent);

	WidgetComponent = CreateDefaultSubobject<UWidgetComponent>(TEXT("WidgetComponent"));
	WidgetComponent->SetupAttachment(RootComponent);
	SetupSpotWidget(*WidgetComponent);
}

void AQrvISPAmenityPoint::PostInitProperties()
{
	Super::PostInitProperties();
	// Runs after the defaults are copied in, so ViewConfig may differ from the one the constructor
	// made; an arm already set is kept.
	if (ViewConfig && ViewConfig->GetSpringArm() == nullptr)
	{
		ViewConfig->SetupSpringArm(FocusInteractComponent);
	}
}

void AQrvISPAmenityPoint::BeginPlay()
{
	Super::BeginPlay();
}

void AQrvISPAmenityPoint::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}
