#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "Kismet/KismetSystemLibrary.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "UObject/SoftObjectPtr.h"
#include "UnitVolumeActor.generated.h"

class AUnitVolumeActor;
class UBillboardComponent;
class UMaterialInstanceDynamic;
class UStaticMesh;
class UStaticMeshComponent;
class UUnitVolumeAction;
class UUnitVolumeConfig;
class UWorld;

/** Availability of the unit a volume stands for; the values are the service's. */
UENUM(BlueprintType)
enum class EUnitVolumeAvailability : uint8
{
	EHVA_UnValid UMETA(DisplayName = "Unvalid"),
	EHVA_Available UMETA(DisplayName = "Available"),
	EHVA_Reserved UMETA(DisplayName = "Reserved"),
	EHVA_Sold UMETA(DisplayName = "Sold"),
};

/** What ties a volume to its unit in the service: the unit's volume number in its unit group and its keycode. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FUnitVolumeUniqueIdentifier
{
	GENERATED_BODY()

	FUnitVolumeUniqueIdentifier() = default;
	FUnitVolumeUniqueIdentifier(int32 InUnitVolumeID, const FString& InUnitVolumeKeycode)
		: UnitVolumeID(InUnitVolumeID), UnitVolumeKeycode(InUnitVolumeKeycode)
	{
	}

	/** The service's volumeId of the unit; -1 when the volume has none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeData")
	int32 UnitVolumeID = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeData")
	FString UnitVolumeKeycode;

	bool HasValidKeycode() const { return !UnitVolumeKeycode.IsEmpty(); }

	bool operator==(const FUnitVolumeUniqueIdentifier& Other) const
	{
		return UnitVolumeID == Other.UnitVolumeID && UnitVolumeKeycode.Equals(Other.UnitVolumeKeycode, ESearchCase::IgnoreCase);
	}
	bool operator!=(const FUnitVolumeUniqueIdentifier& Other) const { return !(*this == Other); }
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnUnitVolumesSelection, AUnitVolumeActor*, UnitVolume, bool, bSelected);

/**
 * A volume placed over one unit of the development. It shows the unit's availability in colour, highlights itself
 * while selected, can be shown, hidden and picked under the cursor, and tells its action object what happens to it.
 */
UCLASS(BlueprintType)
class QUORVANEPRO_API AUnitVolumeActor : public AActor
{
	GENERATED_BODY()

public:
	AUnitVolumeActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor")
	FUnitVolumeUniqueIdentifier UnitVolumeIdentifier;

	/** Called when volume is selected or unselected */
	UPROPERTY(BlueprintAssignable, Category = "UnitVolumeScene")
	FOnUnitVolumesSelection OnUnitVolumeSelection;

	/** The volumes manager leaves this volume alone: no data, no selection relay, no filtering. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor")
	bool bExcludeVolumeFromManager = false;

	/** Visibility given at begin of play. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor")
	bool bStartVisible = false;

	/** Drives the colour; the unit's data overwrites it when it arrives. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor")
	EUnitVolumeAvailability UnitAvailability = EUnitVolumeAvailability::EHVA_UnValid;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor", meta = (InlineEditConditionToggle))
	bool bUseSharedConfig = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor", meta = (EditCondition = "bUseSharedConfig"))
	TObjectPtr<UUnitVolumeConfig> UnitVolumeConfiguration;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor")
	TObjectPtr<UStaticMesh> UnitVolumeMesh;

	/** Linking to a map to configure unit types by making transitions to interior maps */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitVolumeActor")
	TSoftObjectPtr<UWorld> LinkerMap;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "UnitVolumeActor", meta = (EditInline))
	TObjectPtr<UUnitVolumeAction> UnitVolumeAction;

	/** Select the volume. If bUseNotification is true it will call OnUnitVolumeSelection delegate */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void SelectUnitVolume(bool bUseNotification = false);

	/** Deselect the volume. If bUseNotification is true it will call OnUnitVolumeSelection delegate */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void UnSelectUnitVolume(bool bUseNotification = false);

	UFUNCTION(BlueprintPure, Category = "UnitVolumeScene")
	bool IsSelectedUnitVolume() const { return bSelected; }

	/** True while the volume is not hidden in game. */
	UFUNCTION(BlueprintPure, Category = "UnitVolumeScene")
	bool IsUnitVolumeVisible() const;

	/** Change volume visibility; a hidden volume has no collision, so the cursor cannot pick it. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void SetUnitVolumeVisibility(bool bVisibility);

	/** Set the volume data. This data overrides UnitAvailability and updates the material */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void SetUnitVolumeSceneData(const FUnitData& InData);

	UFUNCTION(BlueprintPure, Category = "UnitVolumeScene")
	FUnitData GetUnitVolumeSceneData() const { return UnitVolumeInfo; }
	/** The same record without a copy, for native code that reads every volume's (a list's search, per keystroke). */
	const FUnitData& GetUnitVolumeSceneDataRef() const { return UnitVolumeInfo; }

	/** Change the mesh of the visual representation of the volume */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void SetUnitVolumeStaticMesh(UStaticMesh* NewUnitMesh);

	/** Takes the project's default configuration and rebuilds the volume's two dynamic materials from it. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void InitializedMaterialReference();

	/** Refreshes the selection flag, the colour and the custom depth of the volume's material. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene")
	void UpdateMeshMaterial() const;

	/**
	 * The unit volume under the mouse cursor of player 0, traced up to CheckDistance. False, with the output left
	 * untouched, when nothing or something else is hit, or when there is no player or cursor to trace from.
	 */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene", meta = (WorldContext = "WorldContext", AdvancedDisplay = "DrawDebugType,DrawLineTime"))
	static bool CheckUnitVolumeUnderCursor(const UObject* WorldContext, AUnitVolumeActor*& SelectedUnitVolume, ETraceTypeQuery TraceChannel,
		float CheckDistance = 3000.f, EDrawDebugTrace::Type DrawDebugType = EDrawDebugTrace::None, float DrawLineTime = 5.f);

	/** The unit volume first hit by a line from Start to End; false, with the output untouched, otherwise. */
	UFUNCTION(BlueprintCallable, Category = "UnitVolumeScene", meta = (WorldContext = "WorldContext", AdvancedDisplay = "DrawDebugType,DrawLineTime"))
	static bool LineTraceUnitVolume(const UObject* WorldContext, const FVector& Start, const FVector& End, ETraceTypeQuery TraceChannel,
		AUnitVolumeActor*& SelectedUnitVolume, EDrawDebugTrace::Type DrawDebugType, float DrawLineTime);

	/** In the editor, paints the volume by whether it has a keycode yet. */
	void Ed_UpdateAssignationVolumeColor();

	UStaticMeshComponent* GetUnitVolumeStaticMesh() const { return UnitVolumeStaticMesh; }

	virtual void PostActorCreated() override;
	virtual void PostLoad() override;
	virtual void PostDuplicate(bool bDuplicateForPIE) override;
#if WITH_EDITOR
	virtual void PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent) override;
	virtual void PostEditMove(bool bFinished) override;
#endif

protected:
	virtual void BeginPlay() override;

	FLinearColor GetColorFromUnitState() const;
	void CreateMaterialFromUnitVolumeConfig(const UUnitVolumeConfig* Config);
	void UpdateUnitMesh();

	UPROPERTY(EditAnywhere, Instanced, Category = "UnitVolumeActor")
	TObjectPtr<UStaticMeshComponent> UnitVolumeStaticMesh;

private:
	/** Resolves the project's default configuration into UnitVolumeConfiguration (none when it is not one). */
	void LoadProjectConfiguration();

	UPROPERTY()
	FUnitData UnitVolumeInfo;

	UPROPERTY()
	TObjectPtr<UMaterialInstanceDynamic> MaterialVolumeReference;

	UPROPERTY()
	TObjectPtr<UMaterialInstanceDynamic> MaterialVolumeFrameReference;

	bool bSelected = false;
};
