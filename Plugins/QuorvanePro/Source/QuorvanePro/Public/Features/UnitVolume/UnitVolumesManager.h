#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "GameFramework/Actor.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "UnitVolumesManager.generated.h"

class AUnitVolumeActor;
class UBillboardComponent;
class UPostProcessComponent;
class UQuorvaneErrorHandler;
class UQuorvaneUnitResultHandler;

/** Whether selecting a volume drops the previous selection. */
UENUM(BlueprintType)
enum class EUnitVolumeSelectionMode : uint8
{
	EHVSM_Single UMETA(DisplayName = "Single"),
	EHVSM_Multi UMETA(DisplayName = "Multi"),
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUnitVolumeSelectionChange, const TArray<AUnitVolumeActor*>&, UnitVolumes);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnUnitVolumeSelectionClear);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUnitDataRecive, const TArray<FUnitData>&, UnitData);

/**
 * AUnitVolumesManager is a manager class that is in charge of managing the AUnitVolumeActor found in the level:
 * - Visibility of volumes
 * - Visibility of volumes by applying filters
 * - Selection/Deselection of volumes
 * - Assignment of the FUnitData based on the Unit volume Id
 */
UCLASS(BlueprintType, HideCategories = (Collision, HLOD, Physics, Networking))
class QUORVANEPRO_API AUnitVolumesManager : public AActor
{
	GENERATED_BODY()

public:
	AUnitVolumesManager(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Carries the outline material that highlights the selected volumes. */
	UPROPERTY(VisibleAnywhere, Instanced, Category = "UnitVolumesManager")
	TObjectPtr<UPostProcessComponent> PostProcessComponent;

	/** Called when selection changes */
	UPROPERTY(BlueprintAssignable, Category = "UnitVolumesManager")
	FOnUnitVolumeSelectionChange OnUnitVolumeSelectionChange;

	/** Called when the selection has been cleared */
	UPROPERTY(BlueprintAssignable, Category = "UnitVolumesManager")
	FOnUnitVolumeSelectionClear OnUnitVolumeSelectionClear;

	/** It is called when it has received the data from the database. */
	UPROPERTY(BlueprintAssignable, Category = "UnitVolumesManager")
	FOnUnitDataRecive OnUnitDataReceive;

	/** Whether a new filter result shows and hides the volumes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeManager")
	bool bApplyFilterManagerChanges = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeManager")
	EUnitVolumeSelectionMode UnitVolumeSelectionMode = EUnitVolumeSelectionMode::EHVSM_Single;

	/** The level's manager (the first found); none, with a red message on screen and in the log, when there is none. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager", meta = (WorldContext = "WorldContext"))
	static AUnitVolumesManager* GetUnitVolumesManager(const UObject* WorldContext);

	/** Make a call to the database to obtain the data of the UnitGroup and the Units it contains */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "UnitVolumesManager|Request")
	void InitializedUnitData();

	/** Clears the current list of references and does a scan of all UnitVolumeScenes in the level. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager")
	void RefreshUnitVolumeScenesReferences();

	/** Makes an assignment of the FUnitData to each of the UnitVolumeActors based on their VolumeId */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager")
	void AssignUnitDataToVolume(const TArray<FUnitData>& InUnitDataArray);

	/** Shows or hides the volumes whose ids are listed (after hiding all, by default); false for an empty list. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager")
	bool ApplyVisibilityByIndexList(const TArray<int32>& IndexList, bool bVisible, bool bResetAllVisibility = true);

	/** Shows or hides the volumes whose keycodes are listed, ignoring case (after hiding all, by default); false for an empty list. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager")
	bool ApplyVisibilityByKeycodeList(const TArray<FString>& KeycodeList, bool bVisible, bool bResetAllVisibility = true);

	/** Set all Unit Volumes Visibility to false */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager")
	void TurnOffUnitVolumesVisibility();

	/** Shows again the volumes last made visible. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager")
	void TurnOnUnitVolumesVisibility();

	/** Clears the UnitVolume selection. Call the OnUnitVolumeSelectionClear event */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumesManager|Selection")
	void ClearUnitVolumeSelection();

	/** The first selected volume; none without a selection. */
	UFUNCTION(BlueprintPure, Category = "UnitVolumesManager|Selection")
	AUnitVolumeActor* GetSelectedUnitVolumeActor() const;

	UFUNCTION(BlueprintPure, Category = "UnitVolumesManager")
	TArray<FUnitData> GetUnitDataFromManager() const { return UnitDataArray; }

	/** The filter manager, made at begin of play; none before. */
	UFUNCTION(BlueprintPure, Category = "UnitVolumesManager")
	UUnitsFilterManager* GetUnitFilterManager() const { return FilterManager; }

	UFUNCTION(BlueprintPure, Category = "UnitVolumesManager")
	TArray<AUnitVolumeActor*> GetUnitVolumesList() const { return UnitVolumeScenes; }

	UFUNCTION(BlueprintPure, Category = "UnitVolumesManager")
	TArray<AUnitVolumeActor*> GetVisibleVolumes() const { return UnitVolumesVisible; }

	/** Relays a managed volume's selection change: single mode drops the previous selection silently. */
	UFUNCTION()
	void SelectUnitVolume(AUnitVolumeActor* UnitVolume, bool bSelection);

	/** For content that binds it to a unit request's completion: assigns the reply's units. */
	UFUNCTION()
	void OnResponseUnitData(UQuorvaneUnitResultHandler* ResultData, UQuorvaneErrorHandler* Error);

	bool ApplyVisibilityToUnitVolumeList(const TArray<AUnitVolumeActor*>& List, bool bVisible, bool bResetAllVisibility);
	/** Takes the unit list of the current unit-group target and gives the volumes their units. */
	void FillUnitDataAndAssign();
	void SetVisibleVolumes(const TArray<AUnitVolumeActor*>& List) { UnitVolumesVisible = List; }

protected:
	virtual void BeginPlay() override;

	void InitializeFilterManager();

	UFUNCTION()
	void Received_FilterManagerResultChanged(const FUnitsFilterResult& FilterResult);

	UFUNCTION()
	void Received_ProjectManagerStateChanged(EProjectManagerState NewState);

	UFUNCTION()
	void Received_UpdateData(EUpdateRequestDataType DataType, EUpdateRequestType RequestType);

private:
	UPROPERTY()
	TObjectPtr<UUnitsFilterManager> FilterManager;

	UPROPERTY()
	TArray<FUnitData> UnitDataArray;

	UPROPERTY()
	TArray<AUnitVolumeActor*> UnitVolumeSelection;

	UPROPERTY()
	TArray<AUnitVolumeActor*> UnitVolumeScenes;

	UPROPERTY()
	TArray<AUnitVolumeActor*> UnitVolumesVisible;
};
