/*
 * Fills a camera view from the component's transform and field of view, or from the pawn's control
 * rotation on request.
 */
#include "Camera/CameraComponent.h"

#include "GameFramework/Pawn.h"

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	bAutoActivate = true;
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	DesiredView.Location = GetComponentLocation();
	DesiredView.Rotation = GetComponentRotation();
	if (bUsePawnControlRotation)
	{
		// Without a controller the component's own rotation stands.
		if (const APawn* OwningPawn = Cast<APawn>(GetOwner()); OwningPawn && OwningPawn->GetController())
		{
			DesiredView.Rotation = OwningPawn->GetControlRotation();
		}
	}
	DesiredView.FOV = FieldOfView;
}
