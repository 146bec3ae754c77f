#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneBaseCharacter.h"
#include "QuorvaneOrbitalCharacter.generated.h"

/** The idle orbit: set while the visitor is idle, it turns the view slowly around the site. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FAutoOrbitSettings
{
	GENERATED_BODY()

	/** The orbit state: set while the visitor is idle, cleared when active. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoOrbitSettings")
	bool bAutoOrbitEnabled = false;

	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	bool bGettingToReferenceStartPoint = false;

	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	FRotator FinalControlRotation = FRotator(330.0, 320.0, 0.0);

	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	FRotator InitialControlRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	float SecondsToReachTransition = 2.5f;

	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	float TransitionFinalArmLength = 10000.f;

	/** Yaw degrees per second of the orbit. */
	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	float RotationYawSpeed = 3.f;

	UPROPERTY(EditAnywhere, Category = "AutoOrbitSettings")
	float InactiveUserTimeToStartOrbit = 1.5f;

	float TransitionTime = 0.f;
	float TransitionStartArmLength = 0.f;
	/** The argument of the next activity notification: true only for the first after play start. */
	bool bFirstTimeInputActive = true;
};

/** A move of the view to a control rotation and an arm length over a few seconds. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FMoveToDesiredControlRotationConfig
{
	GENERATED_BODY()

	bool bMoving = false;

	/** Start from the pawn's control rotation. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "MoveToControlRotationConfig")
	bool bInitWithPawnControlRotation = true;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "MoveToControlRotationConfig")
	FRotator FinalControlRotation = FRotator(330.0, 320.0, 0.0);

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "MoveToControlRotationConfig")
	float YawRotationSpeed = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "MoveToControlRotationConfig")
	float FinalArmLenght = 7250.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "MoveToControlRotationConfig")
	float SecondsToReachDesiredControlRotation = 2.f;

	FRotator StartRotation = FRotator::ZeroRotator;
	float StartArmLength = 0.f;
	/** Progress of the move, 0 to 1. */
	float Alpha = 0.f;
};

/**
 * The exterior pawn: a camera on a long arm that pans over the site without falling, stays inside a box around its
 * starting point, can keep its lowest look-down angle above the ground, and orbits slowly while the visitor is idle.
 */
UCLASS(Config = Game, HideCategories = (Navigation))
class QUORVANEPRO_API AQuorvaneOrbitalCharacter : public AQuorvaneBaseCharacter
{
	GENERATED_BODY()

public:
	AQuorvaneOrbitalCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Movement input pans the pawn; false ignores movement input. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneCharacter|Pan Movement")
	bool bUsePanMovement = true;

	/** Movement through the character movement (with gravity) instead of direct offsets without it. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneCharacter|Pan Movement")
	bool bUsePawnGravity = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneCharacter|Pan Movement", meta = (EditCondition = "bUsePawnGravity"))
	float MovementMultiplier = 4.5f;

	/** Keep the pawn inside the box around its start. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneCharacter|Pan Movement", meta = (EditCondition = "bUsePanMovement"))
	bool bClampPanMovement = true;

	/** Half extents of the box around the start location. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "QuorvaneCharacter|Pan Movement", meta = (EditCondition = "bClampPanMovement"))
	FVector ClampExtendMovementLimits = FVector(250.0, 250.0, 25.0);

	UPROPERTY(EditAnywhere, Category = "QuorvaneCharacter|Pan Movement")
	bool bDebugMovementLimits = false;

	/** Run the view configuration's look-down fix every tick. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|ViewClamp")
	bool bEnableAutoFixedClampAngle = false;

	UPROPERTY(EditAnywhere, Category = "QuorvaneCharacter|Orbital Movement")
	FAutoOrbitSettings AutoOrbitSettings;

	/** Starts a move of the view to the configuration's rotation and arm length, driven by the pawn's tick. */
	UFUNCTION(BlueprintCallable)
	void MoveToControlRotation(FMoveToDesiredControlRotationConfig ControlRotationConfig);

	/** With a transition, records where it starts; without, the orbit starts at once from the control rotation. */
	UFUNCTION(BlueprintCallable)
	void StartOrbit(bool bStartWithTransition);

	/** The visitor is active again: the orbit stops and the controller hears of it. */
	UFUNCTION(BlueprintCallable)
	void OnInputActive();

	/** The user-activity change: active stops the orbit, idle starts it; the controller hears of both. */
	UFUNCTION(BlueprintCallable)
	void OnInputInactive(bool bIsActive);

	/** Turns the orbit on by DeltaTime while the orbit state is set. */
	void Orbit(float DeltaTime);

	const FMoveToDesiredControlRotationConfig& GetMoveToConfig() const { return MoveToConfig; }
	FRotator GetOrbitRotation() const { return OrbitRotation; }
	FVector GetMovementBoundsMin() const { return MovementBoundsMin; }
	FVector GetMovementBoundsMax() const { return MovementBoundsMax; }

	virtual void StoreInitialClamp();
	virtual void FixClampedLocation();

	virtual void MoveCharacter_Implementation(FVector2D MoveValue) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void Destroyed() override;
	virtual void PostLoad() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual void BeginPlay() override;
	void NoGravityMovement(const FVector2D& MoveValue);

private:
	void Internal_MoveToControlRotation(float DeltaTime);

	FRotator OrbitRotation = FRotator::ZeroRotator;
	FVector MovementBoundsMax = FVector::ZeroVector;
	FVector MovementBoundsMin = FVector::ZeroVector;
	FMoveToDesiredControlRotationConfig MoveToConfig;
};
