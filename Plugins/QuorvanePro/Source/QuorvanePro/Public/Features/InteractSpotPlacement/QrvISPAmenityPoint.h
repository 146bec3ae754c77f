#pragma once

#include "CoreMinimal.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "QrvISPAmenityPoint.generated.h"

/** An amenity of the development: a clickable translucent box with an amenity card that focuses the camera on itself. */
UCLASS(Config = Engine, meta = (DisplayName = "ISP Amenity Point", PrioritizeCategories = "Interact Spot"))
class QUORVANEPRO_API AQrvISPAmenityPoint : public AQrvInteractiveSpot
{
	GENERATED_BODY()

public:
	AQrvISPAmenityPoint(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The view configuration drives the focus component unless it drives an arm already. */
	virtual void PostInitProperties() override;
	virtual void Tick(float DeltaSeconds) override;

protected:
	virtual void BeginPlay() override;
};
