#pragma once

#include "CoreMinimal.h"
#include "Features/SectionCutting/CuttingSectionTypes.h"
#include "GameFramework/Actor.h"
#include "CuttingSectionScene.generated.h"

class UBillboardComponent;
class UBoxComponent;
class UMaterialParameterCollection;

/**
 * Owns one slot of the section-cut parameter collection: while active it writes its box (position, full size,
 * rotation) into the slot, and when inactive moves the slot's box far below the level with no size.
 */
UCLASS(Config = Engine)
class QUORVANEPRO_API ACuttingSectionScene : public AActor
{
	GENERATED_BODY()

public:
	ACuttingSectionScene(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY()
	TObjectPtr<UBoxComponent> BoxComponent;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume|Editor")
	bool bEditorUpdateCuttingVolume = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume|Editor")
	bool bDebugBox = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	bool bTrackTickPosition = false;

	/** Half size of the cut box. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	FVector ExtendCuttingBox = FVector(250.0, 250.0, 250.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	bool bStartCut = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CuttingSectionVolume")
	ECuttingSectionID CuttingSectionId = ECuttingSectionID::ESCI_Section1;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "CuttingSectionVolume")
	TObjectPtr<UMaterialParameterCollection> CuttingSectionCollection;

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void UpdateSectionCutVolume();

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void ResetParameters();

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void SetActiveCuttingSection(bool bActive, bool TrackPosition = false);

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void SetCuttingExtends(FVector InExtend, bool bUpdateAll);

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void SetCuttingSectionId(ECuttingSectionID InCuttingSectionId);

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void ResumeCuttingTrackPosition();

	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume")
	void StopCuttingTrackPosition();

	/** Every cutting section of the context's world cuts (bActive) or stops cutting. */
	UFUNCTION(BlueprintCallable, Category = "CuttingSectionVolume", meta = (WorldContext = "WorldContext"))
	static void SetLevelCuttingSectionActors(const UObject* WorldContext, bool bActive);

	/** Whether the slot currently holds this actor's box. */
	bool IsCuttingSectionActive() const { return bCutActive; }
	virtual void Tick(float DeltaSeconds) override;
	virtual void Destroyed() override;
#if WITH_EDITOR
	virtual void PreEditChange(FProperty* PropertyAboutToChange) override;
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
	virtual void PostEditMove(bool bFinished) override;
#endif
protected:
	virtual void BeginPlay() override;

	void GetCutVolumeIndexName(FString& OutPositionName, FString& OutExtendName, FString& OutRotationName) const;

private:
	/** In the editor: write the box when the editor may, otherwise take back what was written. */
	void UpdateOrResetFromEditor();

	UPROPERTY()
	TObjectPtr<UBillboardComponent> IconComponent;

	bool bCutActive = false;
};
