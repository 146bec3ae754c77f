#pragma once

#include "CoreMinimal.h"
#include "Components/TimelineComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "GameplayTagContainer.h"
#include "QrvISPFocusInteractComponent.generated.h"

class APawn;
class APlayerController;
class UCameraComponent;
class UCurveFloat;
class UQuorvaneViewConfig;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnFocusTransitionFinish);

/**
 * Moves the visitor to a spot: focusing carries player 0's pawn along a timeline from where it stands to this
 * component, turns the view towards the view configuration's target rotation and hands the configuration to the
 * pawn. The timeline holds the pawn weakly and stops when the pawn goes away.
 */
UCLASS(Config = Engine, ClassGroup = "Quorvane", HideCategories = (Mobility, Trigger, PhysicsVolume), meta = (BlueprintSpawnableComponent, DisplayName = "FocusInteractComponent"))
class QUORVANEPRO_API UQrvISPFocusInteractComponent : public USpringArmComponent
{
	GENERATED_BODY()

public:
	UQrvISPFocusInteractComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The move of a focus has ended on this component. */
	UPROPERTY(BlueprintAssignable, Category = "FocusInteractComponent")
	FOnFocusTransitionFinish OnFocusTransitionFinish;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FocusInteractComponent")
	FGameplayTag FocusComponentId;

	/** The view the pawn takes when focused here; without one a focus does nothing but warn. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "FocusInteractComponent", meta = (EditInline))
	TObjectPtr<UQuorvaneViewConfig> ViewConfig;

	/** Whether the view turns to the configuration's target rotation along the move. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FocusInteractComponent")
	bool bApplyRotation = true;

	/** The move's progress over time (0 at the start, 1 at the end); a smooth one-second curve when unset. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FocusInteractComponent")
	TObjectPtr<UCurveFloat> TransitionCurve;

	/** Starts moving player 0's pawn here (again from where it stands when a move runs already). */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "FocusInteractComponent")
	void SetFocusToComponent();

	/** Puts a preview camera on this component. */
	UFUNCTION(CallInEditor, Category = "FocusInteractComponent|Editor")
	void PlaceCamera();

	/** Removes the preview camera. */
	UFUNCTION(CallInEditor, Category = "FocusInteractComponent|Editor")
	void RemoveCamera();

	virtual void SetFocusToComponent_Implementation();

	bool IsFocusPlaying() const { return FocusTimeline.IsPlaying(); }
	UCameraComponent* GetPreviewCamera() const { return CameraComponent; }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	virtual void BeginPlay() override;

	/** The timeline's value: the share of the way from the start to this component. */
	UFUNCTION()
	virtual void OnUpdateProcess(float InAlpha);

	UFUNCTION()
	virtual void OnFinishTimeline();

private:
	UPROPERTY()
	FTimeline FocusTimeline;

	TWeakObjectPtr<APlayerController> PC;
	TWeakObjectPtr<APawn> FocusPawn;

	UPROPERTY()
	TObjectPtr<USpringArmComponent> SpringArm;

	TArray<FVector> PositionsTrack;
	TArray<FRotator> RotationsTrack;
	TArray<float> TargetLenghtTrack;

	UPROPERTY()
	TObjectPtr<UCameraComponent> CameraComponent;
};
