#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Character/ViewConfigTypes.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "QuorvaneViewConfig.generated.h"

class AController;
class USpringArmComponent;

/**
 * Drives one spring arm and the view limits of player 0's camera manager: the arm length (zoom) with its range, step
 * and smoothing, the camera lag of the arm, the pitch and yaw limits, the arm's activation when a pawn is possessed
 * or released, and the automatic fix of the look-down limit from traces against the ground. It finds its arm by
 * itself when its outer is an actor or a spring arm; otherwise SetupSpringArm gives it one.
 */
UCLASS(EditInlineNew, BlueprintType, Blueprintable)
class QUORVANEPRO_API UQuorvaneViewConfig : public UObject
{
	GENERATED_BODY()

public:
	UQuorvaneViewConfig(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig", meta = (Bitmask, BitmaskEnum = "/Script/QuorvanePro.EViewConfigProperties"))
	int32 ViewConfigProperties = static_cast<int32>(EViewConfigProperties::EVCP_All);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|InitialZoom", meta = (DisplayName = "Zoom", ClampMin = "0.0"))
	float InitialZoom = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|InitialZoom", meta = (ClampMin = "0.0"))
	float MinZoom = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|InitialZoom", meta = (ClampMin = "0.0"))
	float MaxZoom = 200.f;

	/** Zoom change per unit of zoom input. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|InitialZoom")
	float StepZoom = 50.f;

	/** Interpolation speed of the arm length; 0 jumps to the target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|InitialZoom")
	float InterpZoom = 5.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "ViewConfig|InitialZoom")
	bool bInvertZoomDirection = false;

	/** The authored limits; the live ones start from them at play start. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ViewConfig|ClampView")
	FClampSettings ClampSettings;

	/** Draws the clamp cones in the editor. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ViewConfig|ClampView|Debug")
	bool bDebugClampAngles = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|ClampView")
	FAutoFixedAngleOptions AutoFixDownOptions;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|SmoothCamera")
	bool bUseSmoothCamera = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|SmoothCamera", meta = (InlineEditConditionToggle))
	bool bUseMovementSmooth = true;

	/** Camera lag speed. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|SmoothCamera", meta = (EditCondition = "bUseMovementSmooth"))
	float LagMovement = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|SmoothCamera", meta = (InlineEditConditionToggle))
	bool bUseRotationSmooth = true;

	/** Camera rotation lag speed. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewConfig|SmoothCamera", meta = (EditCondition = "bUseRotationSmooth"))
	float LagRotation = 6.f;

	/** Clamps (or releases) the view limits at once and enables the arm; nothing without an arm. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ActivateViewConfig(bool bEnableTick = true);

	/**
	 * The activation to use between possessions: 0.05 s later the controller's rotation is restored and the view
	 * clamped with the arm enabled, 0.5 s later the arm's lag flags are set. Nothing for a null controller.
	 */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ActivateViewConfigWithDelay(AController* PawnController);

	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void AddViewConfigProperty(EViewConfigProperties PropertyToCheck);

	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void RemoveViewConfigProperty(EViewConfigProperties PropertyToCheck);

	/** True when every bit of PropertyToCheck is set. */
	UFUNCTION(BlueprintPure, Category = "ViewConfig")
	bool HasViewConfigProperty(EViewConfigProperties PropertyToCheck) const;

	/** Moves the zoom target by ZoomDelta steps (the other way with bInvertZoomDirection), within the zoom range. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ApplyZoomDelta(float ZoomDelta);

	/** The zoom target, at most MaxZoom and then at least MinZoom. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void SetZoomTarget(float InZoomTarget);

	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ResetZoomToInitial();

	/** The arm's rotation and the rotation to restore go back to the reference rotation; nothing without an arm. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ResetRotationToInitial();

	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ResetInitialValues();

	/**
	 * The look-down limit that keeps the camera above the ground, from sphere traces down at the camera's point and
	 * at what the sight from the arm hits; with bApplyAngle it becomes the live limit. Returns the angle, the
	 * authored limit when nothing is hit, or -1 without an arm or a world.
	 */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig|ClampView")
	float AutoFixDownClampAngle(FAutoFixedAngleOptions Options);

	/** At the owner's play start: the live limits and the zoom from the authored ones, the arm posed and kept still. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void BeginPlayViewConfig();

	/** Applies the live limits to player 0's camera manager, or releases them; nothing without a world or one. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void ClampCameraRotation(bool bClamp);

	/** When the owner is released: the rotation to restore is kept, the arm stopped and the limits released. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void DeactivateViewConfig();

	UFUNCTION(BlueprintPure, Category = "ViewConfig")
	USpringArmComponent* GetSpringArm() const;

	/** The rotation the view starts from once in play: what BeginPlayViewConfig derives and ResetRotationToInitial restores. */
	FRotator GetTargetRotation() const { return CurrentClampSettings.StartViewRot; }

	/** Sets the driven arm; null clears it. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void SetupSpringArm(USpringArmComponent* InSpringArm);

	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void SetActivateSpringArm(bool bActivate, bool bPawnControlRotation = true) const;

	/** The live look-down limit, re-applied when clamping is on; the authored limits stay. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig|ClampView")
	void SetDownClampAngle(float InDownClampAngle);

	/** The live look-up limit, re-applied when clamping is on; the authored limits stay. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig|ClampView")
	void SetUpClampAngle(float InUpClampAngle);

	UFUNCTION(BlueprintCallable, Category = "ViewConfig|ClampView")
	void SetStartViewRotation(FRotator InStartViewRot);

	/** The reference rotation of the authored limits. */
	FRotator SetStartViewRotation() const { return ClampSettings.StartViewRot; }

	/** Zoom target and arm length back to the initial zoom, and the smoothing onto the arm. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void UpdateViewConfig();

	/** Each tick of the owner: the arm length moves towards the zoom target. */
	UFUNCTION(BlueprintCallable, Category = "ViewConfig")
	void UpdateViewConfigTick();

	UFUNCTION()
	void ScanOwnerActor();

	UFUNCTION()
	void SmoothTrackTimerFunction() const;

	UFUNCTION()
	void UpdateRotationTimerFunction(AController* PawnController);

	FClampSettings GetCurrentClampSettings() const { return CurrentClampSettings; }
	/** Sets the controller's rotation to the one to restore; nothing for a null controller. */
	void UpdateControllerRot(AController* PawnController) const;
	float GetZoomTarget() const { return ZoomTarget; }
	/** The zoom target as given, outside the zoom range too: a length the pawn moved to stays until the visitor zooms. */
	void HoldZoomTarget(float InZoomTarget) { ZoomTarget = InZoomTarget; }
	FRotator GetLastControllerRot() const { return LastControllerRot; }

	virtual void EdSpringValues();

	virtual void PostInitProperties() override;
	virtual void PostLoad() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	/** The controller of player 0's pawn in the world of the arm, or null. */
	AController* GetPawnController() const;
	void InitializeCameraRotation();

private:
	/** The control rotation to restore, and the reference yaw of the yaw limits. */
	FRotator LastControllerRot;

	UPROPERTY()
	TSoftObjectPtr<USpringArmComponent> SpringArm;

	FClampSettings CurrentClampSettings;
	float ZoomTarget = 100.f;
	FTimerHandle UpdateRotationTimer;
	FTimerHandle SmoothTrackTimer;
};
