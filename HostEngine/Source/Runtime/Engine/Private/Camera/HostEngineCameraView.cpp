/*
 * Takes a snapshot of a player's camera and prints it as one line. ReadCameraView copies the
 * manager's cached view, so it shows the result of the last camera update and does not trigger a
 * new one. ToString leaves out FOV and ControlRotation, which are only in the record.
 */
#include "HostEngineCameraView.h"

#include "Camera/PlayerCameraManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"

FString HostEngine::FCameraViewRecord::ToString() const
{
	// Rounded so that printed views do not flicker in the last digits between platforms.
	const auto R = [](double Value) { return FMath::RoundToDouble(Value * 10.0) / 10.0 + 0.0; };
	// Adding 0.0 in R turns a negative zero into a plain one: -0.04 prints as 0.0, not -0.0.
	return FString::Printf(TEXT("%s at (%.1f, %.1f, %.1f) looking P=%.1f Y=%.1f, arm %.1f, pitch %.1f..%.1f, yaw %.1f..%.1f"), *ViewTargetName, R(Location.X),
		R(Location.Y), R(Location.Z), R(Rotation.Pitch), R(Rotation.Yaw), R(ArmLength), R(ViewPitchMin), R(ViewPitchMax), R(ViewYawMin), R(ViewYawMax));
}

HostEngine::FCameraViewRecord HostEngine::ReadCameraView(const APlayerController* PlayerController)
{
	FCameraViewRecord Record;
	const APlayerCameraManager* CameraManager = PlayerController ? PlayerController->PlayerCameraManager.Get() : nullptr;
	// Without a controller or a camera manager the caller gets a record of default values.
	if (CameraManager == nullptr)
	{
		return Record;
	}
	const FMinimalViewInfo& View = CameraManager->GetCameraCacheView();
	Record.Location = View.Location;
	Record.Rotation = View.Rotation;
	Record.FOV = View.FOV;
	Record.ControlRotation = PlayerController->GetControlRotation();
	Record.ViewPitchMin = CameraManager->ViewPitchMin;
	Record.ViewPitchMax = CameraManager->ViewPitchMax;
	Record.ViewYawMin = CameraManager->ViewYawMin;
	Record.ViewYawMax = CameraManager->ViewYawMax;
	if (const AActor* Target = CameraManager->GetViewTarget())
	{
		Record.ViewTargetName = Target->GetName();
		// ArmLength keeps its default when the target has no spring arm.
		if (const USpringArmComponent* Arm = Target->FindComponentByClass<USpringArmComponent>())
		{
			Record.ArmLength = Arm->TargetArmLength;
		}
	}
	return Record;
}
