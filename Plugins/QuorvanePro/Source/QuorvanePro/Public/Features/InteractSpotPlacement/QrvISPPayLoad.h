#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "QrvISPPayLoad.generated.h"

/** The data of one interactive spot: its group and identifier, its texts and the widget it shows. */
UCLASS(EditInlineNew, BlueprintType, Blueprintable, Config = Engine, meta = (DisplayName = "ISP PayLoad"))
class QUORVANEPRO_API UQrvISPPayLoad : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ISPPayload")
	FGameplayTag PayloadGroup;

	/** What a payload list finds this payload by. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISPPayload")
	FGameplayTag PayloadID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISPPayload")
	FText DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISPPayload")
	FText Description;

	/** The spot widget shown by the spot's widget component. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ISPPayload", meta = (MetaClass = "/Script/QuorvaneProUI.QrvISPWidget"))
	FSoftClassPath Widget3DClass;
};

/** The payload of an amenity of the development. */
UCLASS(EditInlineNew)
class QUORVANEPRO_API UISPAmenities : public UQrvISPPayLoad
{
	GENERATED_BODY()

public:
	UISPAmenities(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** The payload of a place near the development. */
UCLASS(EditInlineNew)
class QUORVANEPRO_API UISPNearby : public UQrvISPPayLoad
{
	GENERATED_BODY()

public:
	UISPNearby(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};

/** The payload of a point of interest. */
UCLASS(EditInlineNew, meta = (DisplayName = "ISP Point of Interest"))
class QUORVANEPRO_API UISPPOI : public UQrvISPPayLoad
{
	GENERATED_BODY()

public:
	UISPPOI(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
