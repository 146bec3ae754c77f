#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class APlayerController;
class UInputComponent;
class UPawnMovementComponent;

/**
 * An actor a controller can possess. Possessed by a player's controller it gets an input component of its own
 * (SetupPlayerInputComponent binds it) and turns with the control rotation as bUseControllerRotation* say;
 * released, it loses that input component. Movement input collects until the movement component consumes it.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The pawn's pitch follows the control rotation. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	bool bUseControllerRotationPitch = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	bool bUseControllerRotationYaw = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	bool bUseControllerRotationRoll = false;

	/** Whether an AI controller of AIControllerClass possesses the pawn when it is placed or spawned. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pawn")
	EAutoPossessAI AutoPossessAI = EAutoPossessAI::PlacedInWorld;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pawn")
	TSubclassOf<AController> AIControllerClass;

	/** The controller possessing the pawn, if any. */
	UPROPERTY()
	TObjectPtr<AController> Controller;

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	AController* GetController() const { return Controller; }
	template <class T>
	T* GetController() const
	{
		return Cast<T>(Controller);
	}
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	bool IsPlayerControlled() const;
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	bool IsLocallyControlled() const;

	/** A controller took the pawn: it becomes the pawn's owner. */
	virtual void PossessedBy(AController* NewController);
	/** The controller let go: the owner is cleared and the player input component goes. */
	virtual void UnPossessed();
	/** After a possession: pending movement input is dropped. */
	virtual void Restart();
	/** After a player's possession: Restart, then a player input component, set up by SetupPlayerInputComponent. */
	virtual void PawnClientRestart();
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) {}
	/** An input component of the class the input settings name. */
	virtual UInputComponent* CreatePlayerInputComponent();
	virtual void DestroyPlayerInputComponent();
	/** Spawns an AI controller of AIControllerClass to possess the pawn, unless it has a controller. */
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SpawnDefaultController();
	/** The pawn is going away: its controller lets go of it. */
	void DetachFromControllerPendingDestroy();

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	FRotator GetControlRotation() const;
	/** Turns the pawn (as bUseControllerRotation* allow) to the control rotation. */
	virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

	/** Rotation input for a local player's controller; nothing for other controllers. */
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerYawInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerPitchInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerRollInput(float Val);

	/** Adds to the pending movement input, through the movement component when there is one. */
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	FVector ConsumeMovementInputVector() { return Internal_ConsumeMovementInputVector(); }
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual bool IsMoveInputIgnored() const { return false; }

	void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);
	FVector Internal_GetPendingMovementInputVector() const { return ControlInputVector; }
	FVector Internal_GetLastMovementInputVector() const { return LastControlInputVector; }
	/** Hands the pending input over and clears it. */
	FVector Internal_ConsumeMovementInputVector();

	/** The first pawn movement component of the pawn, or null. */
	virtual UPawnMovementComponent* GetMovementComponent() const;

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;

protected:
	FVector ControlInputVector = FVector::ZeroVector;
	FVector LastControlInputVector = FVector::ZeroVector;
};
