/*
 * Turns input events into lines of text. The two Listen overloads bind the handlers, one to an
 * input component and one to the activity subsystem, and the handlers append to one shared list,
 * which so keeps the order of the announcements. Lines are not removed here, so a reader can
 * follow the list with an index.
 */
#pragma once

#include "CoreMinimal.h"
#include "Input/QuorvaneInputComponent.h"
#include "Input/QuorvaneInputSubsystem.h"
#include "UObject/Object.h"
#include "HostInputListener.generated.h"

/** Notes what the controller's input component and the user-activity subsystem announced, one line each, in order. */
UCLASS()
class UHostInputListener : public UObject
{
	GENERATED_BODY()

public:
	TArray<FString> Lines;

	void Listen(UQuorvaneInputComponent& Inputs)
	{
		/* AddDynamic binds by function name through reflection, so each handler must stay a
		   UFUNCTION with the delegate's exact parameters. */
		Inputs.OnTouchTab.AddDynamic(this, &UHostInputListener::OnTouchTab);
		Inputs.OnOneTouchMove.AddDynamic(this, &UHostInputListener::OnOneTouchMove);
		Inputs.OnTouchPinch.AddDynamic(this, &UHostInputListener::OnTouchPinch);
		Inputs.OnInteractionPrimary.AddDynamic(this, &UHostInputListener::OnInteractionPrimary);
		Inputs.OnInteractionSecondary.AddDynamic(this, &UHostInputListener::OnInteractionSecondary);
		Inputs.OnInputActive.AddDynamic(this, &UHostInputListener::OnInputActive);
		Inputs.OnInputInactive.AddDynamic(this, &UHostInputListener::OnInputInactive);
	}

	void Listen(UQuorvaneInputSubsystem& Activity) { Activity.OnUserIsActivatedChange.AddDynamic(this, &UHostInputListener::OnUserIsActivatedChange); }

	UFUNCTION()
	void OnTouchTab(FVector2D TouchPosition) { Lines.Add(FString::Printf(TEXT("OnTouchTab at %g,%g"), TouchPosition.X, TouchPosition.Y)); }

	UFUNCTION()
	void OnOneTouchMove(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition)
	{
		/* A move of 12.34 to 640,360 reads "OnOneTouchMove 12.3 px to 640,360". The input stage
		   looks for the event name at the start of the line, so it must stay first. */
		Lines.Add(FString::Printf(TEXT("OnOneTouchMove %.1f px to %g,%g"), DeltaMoveLength, TouchPosition.X, TouchPosition.Y));
	}

	UFUNCTION()
	void OnTouchPinch(float DeltaMove, FVector2D CenterPosition)
	{
		/* The plus flag prints the sign either way: 5 reads +5.0 and -3.5 reads -3.5. */
		Lines.Add(FString::Printf(TEXT("OnTouchPinch %+.1f px around %g,%g"), DeltaMove, CenterPosition.X, CenterPosition.Y));
	}

	UFUNCTION()
	void OnInteractionPrimary() { Lines.Add(TEXT("OnInteractionPrimary")); }

	UFUNCTION()
	void OnInteractionSecondary() { Lines.Add(TEXT("OnInteractionSecondary")); }

	UFUNCTION()
	void OnInputActive() { Lines.Add(TEXT("OnInputActive")); }

	UFUNCTION()
	void OnInputInactive() { Lines.Add(TEXT("OnInputInactive")); }

	UFUNCTION()
	void OnUserIsActivatedChange(bool bIsActive) { Lines.Add(FString::Printf(TEXT("user activity: %s"), bIsActive ? TEXT("active") : TEXT("idle"))); }
};
