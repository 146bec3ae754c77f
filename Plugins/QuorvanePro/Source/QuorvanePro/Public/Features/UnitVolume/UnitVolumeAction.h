#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "UObject/Object.h"
#include "UnitVolumeAction.generated.h"

class AUnitVolumeActor;

/**
 * What one unit volume does when its data, selection or visibility changes. Content derives Blueprints from it and
 * gives each volume an instance of its own.
 */
UCLASS(Abstract, EditInlineNew, BlueprintType, Blueprintable)
class QUORVANEPRO_API UUnitVolumeAction : public UObject
{
	GENERATED_BODY()

public:
	/** The volume received the data of its unit. */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "UnitVolumeAction")
	void OnUnitVolumeUpdateData(AUnitVolumeActor* UnitVolume, const FUnitData& NewData);

	/** The volume was selected or deselected with notification. */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "UnitVolumeAction")
	void OnUnitVolumeSelection(AUnitVolumeActor* UnitVolume, bool bIsSelected);

	/** The volume was shown or hidden. */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "UnitVolumeAction")
	void OnUnitVolumeVisibilityChanged(AUnitVolumeActor* UnitVolume, bool bIsVisible);
};
