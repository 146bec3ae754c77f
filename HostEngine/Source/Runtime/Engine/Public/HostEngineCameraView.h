#pragma once

#include "CoreMinimal.h"

class APlayerController;

namespace HostEngine
{
	/** What a player sees as of the last frame, for tests and the host program. */
	struct FCameraViewRecord
	{
		/** The camera manager's view: where the camera is and where it looks. */
		FVector Location = FVector::ZeroVector;
		FRotator Rotation = FRotator::ZeroRotator;
		float FOV = 90.f;
		FRotator ControlRotation = FRotator::ZeroRotator;
		/** The target arm length of the view target's first spring arm; -1 without one. */
		float ArmLength = -1.f;
		/** The camera manager's view limits. */
		float ViewPitchMin = 0.f;
		float ViewPitchMax = 0.f;
		float ViewYawMin = 0.f;
		float ViewYawMax = 0.f;
		FString ViewTargetName;

		/** One line: target, location, rotation, arm length and limits, rounded to a tenth. */
		ENGINE_API FString ToString() const;
	};

	/** The view of the controller's camera manager; an empty record without a controller or camera manager. */
	ENGINE_API FCameraViewRecord ReadCameraView(const APlayerController* PlayerController);
}
