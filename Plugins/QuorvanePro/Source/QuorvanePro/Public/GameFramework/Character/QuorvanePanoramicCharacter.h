#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneCommon/Media/QuorvaneDownloadedImage.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "QuorvanePanoramicCharacter.generated.h"

class AStaticMeshActor;
class UMaterial;
class UMaterialInstanceDynamic;
class UStaticMesh;
class UStaticMeshComponent;
class UTexture;

UENUM(BlueprintType)
enum class EQrvPanoramicType : uint8
{
	EPT_180View UMETA(DisplayName = "180 View"),
	EPT_360View UMETA(DisplayName = "360 View"),
};

/** The mesh a view type shows the photograph on, and the material that takes it. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FPanoramicViewSetup
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FPanoramicViewSetup")
	TObjectPtr<UStaticMesh> DisplayMesh = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FPanoramicViewSetup")
	TObjectPtr<UMaterial> DisplayMaterial = nullptr;
};

DECLARE_DYNAMIC_DELEGATE_OneParam(FOnSphereSetUpCompleted, bool, bSetUpSuccessful);

/**
 * Shows a downloaded panoramic photograph around a fixed camera: a 180 degree screen or a 360 degree dome, whose
 * dynamic material takes the photograph as its "SkyboxTexture". The visitor only looks around.
 */
UCLASS(Config = Game, HideCategories = (Navigation), meta = (DevelopmentStatus = "Experimental"))
class QUORVANEPRO_API AQuorvanePanoramicCharacter : public AQuorvaneBaseCharacter
{
	GENERATED_BODY()

public:
	AQuorvanePanoramicCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvanePanoramicChar")
	TObjectPtr<UStaticMeshComponent> DisplayViewMesh;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvanePanoramicChar")
	EQrvPanoramicType ViewType = EQrvPanoramicType::EPT_180View;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvanePanoramicChar")
	TMap<EQrvPanoramicType, FPanoramicViewSetup> SetupByView;

	/** Shows the view type's mesh in its place, with its view limits; the material instance in use stays. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|QuorvanePanoramicChar")
	void ChangeViewType(EQrvPanoramicType InViewType);

	/** The photograph on the display; nothing while the display has no material instance. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|QuorvanePanoramicChar")
	void SetBackgroundTexture(UTexture* BGTexture);

	/**
	 * Spawns a pawn of the view mode at SpawnOffset (out of sight below the level by default) and starts the download of
	 * its photograph; OnSphereSetUpCompletedDelegate tells whether the photograph got onto the display. Null when
	 * nothing could be spawned.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|QuorvanePanoramicChar|Render", meta = (WorldContext = "WorldContext", AutoCreateRefTerm = "SpawnOffset"))
	static AQuorvanePanoramicCharacter* CreateSetupPanoramicCharacter(UObject* WorldContext, EQrvPanoramicType ViewMode, FImageObjectData ImageData,
		EImageRequestSize SizeImage, const FOnSphereSetUpCompleted& OnSphereSetUpCompletedDelegate, FVector SpawnOffset = FVector(0.0, 0.0, -10000.0));

	/** Downloads the photograph for the pawn; the delegate replaces any earlier one and hears of every download. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|QuorvanePanoramicChar|Render")
	static void SetUpPanoramicCharacter(AQuorvanePanoramicCharacter* PanoramicChar, FImageObjectData ImageData, EImageRequestSize SizeImage,
		const FOnSphereSetUpCompleted& OnSphereSetUpCompletedDelegate);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvanePanoramicChar|Movement")
	void Look360Character(FVector2D LookValue);

	virtual void Look360Character_Implementation(FVector2D LookValue);

	UMaterialInstanceDynamic* GetDisplayDynInstance() const { return DisplayDynInstance; }

	virtual void PossessedBy(AController* NewController) override;
	virtual void UnPossessed() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual void BeginPlay() override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	UFUNCTION()
	void Look360Character_Received(FVector2D LookValue);

	UFUNCTION()
	void OnDownloadedImage(FQuorvaneDownloadedImage DownloadedImage);

	UMaterial* GetMaterialByView() const;

private:
	/** A new instance of the view type's material on the display; null when there is no material. */
	UMaterialInstanceDynamic* CreateDisplayInstance();

	UPROPERTY()
	TObjectPtr<AStaticMeshActor> DisplayMeshActor;

	UPROPERTY()
	TObjectPtr<UMaterialInstanceDynamic> DisplayDynInstance;

	FOnSphereSetUpCompleted OnSphereSetUpCompleted;
};
