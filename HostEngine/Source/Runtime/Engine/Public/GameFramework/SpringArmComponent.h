#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"
#include "SpringArmComponent.generated.h"

/**
 * Holds its children (attached at SocketName) TargetArmLength behind its origin, along the rotation it aims in:
 * the control rotation of its pawn with bUsePawnControlRotation, its own otherwise, each axis taken from the
 * parent only when the matching bInherit flag is set. Each tick the aim and origin follow their targets at the lag
 * speeds when lag is on, and with bDoCollisionTest a probe sphere pulls the end in front of what blocks ProbeChannel.
 */
UCLASS(ClassGroup = Camera, meta = (BlueprintSpawnableComponent), hideCategories = (Mobility))
class ENGINE_API USpringArmComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	USpringArmComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The socket at the arm's end. */
	static const FName SocketName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float TargetArmLength = 300.f;

	/** Offset at the end of the arm, in the arm's aim space. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector SocketOffset = FVector::ZeroVector;

	/** Offset at the start of the arm, in world space. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector TargetOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "CameraCollision")
	float ProbeSize = 12.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "CameraCollision")
	TEnumAsByte<ECollisionChannel> ProbeChannel = ECC_Camera;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraCollision")
	bool bDoCollisionTest = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	bool bUsePawnControlRotation = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	bool bInheritPitch = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	bool bInheritYaw = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	bool bInheritRoll = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lag")
	bool bEnableCameraLag = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lag")
	bool bEnableCameraRotationLag = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lag", meta = (editcondition = "bEnableCameraLag", ClampMin = "0.0", ClampMax = "1000.0"))
	float CameraLagSpeed = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lag", meta = (editcondition = "bEnableCameraRotationLag", ClampMin = "0.0", ClampMax = "1000.0"))
	float CameraRotationLagSpeed = 10.f;

	/** The rotation the arm aims in now: the pawn's control rotation or its own, filtered by the inherit flags. */
	UFUNCTION(BlueprintCallable, Category = "SpringArm")
	FRotator GetTargetRotation() const;

	/** Where the end of the arm would be without the collision test, as of the last update. */
	UFUNCTION(BlueprintCallable, Category = "SpringArm")
	FVector GetUnfixedCameraPosition() const { return UnfixedCameraPosition; }

	/** Whether the collision test pulled the end in at the last update. */
	UFUNCTION(BlueprintCallable, Category = "SpringArm")
	bool IsCollisionFixApplied() const { return bIsCameraFixed; }

	virtual FTransform GetSocketTransform(FName InSocketName) const override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	virtual void OnRegister() override;

	/** Places the end of the arm; lag only applies between ticks. */
	virtual void UpdateDesiredArmLocation(bool bDoTrace, bool bDoLocationLag, bool bDoRotationLag, float DeltaTime);

private:
	FVector PreviousDesiredLoc = FVector::ZeroVector;
	FVector PreviousArmOrigin = FVector::ZeroVector;
	FRotator PreviousDesiredRot = FRotator::ZeroRotator;
	FVector UnfixedCameraPosition = FVector::ZeroVector;
	FVector RelativeSocketLocation = FVector::ZeroVector;
	FQuat RelativeSocketRotation = FQuat::Identity;
	bool bIsCameraFixed = false;
};
