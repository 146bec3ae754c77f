#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "AsyncTeleportWithFade.generated.h"

class AActor;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSimpleTPDelegate);

/**
 * Moves an actor (normally the visitor's pawn) while player 0's camera is faded to a colour: fade to the colour,
 * move, wait, fade back. The steps run on the context world's timers; the action keeps itself alive from
 * Activate until OnCompleted, so whoever starts it need not hold it.
 */
UCLASS()
class QUORVANEPRO_API UAsyncTeleportWithFade : public UBlueprintAsyncActionBase
{
	GENERATED_BODY()

public:
	/** Raised just before the move. */
	UPROPERTY(BlueprintAssignable)
	FSimpleTPDelegate OnPreTeleported;

	/** Raised right after the move. */
	UPROPERTY(BlueprintAssignable)
	FSimpleTPDelegate OnTeleported;

	/** Raised when the fade back starts, or at once when the action cannot run. */
	UPROPERTY(BlueprintAssignable)
	FSimpleTPDelegate OnCompleted;

	UFUNCTION(BlueprintCallable, Category = "Teleport", meta = (BlueprintInternalUseOnly = "true", WorldContext = "WorldContextObject"))
	static UAsyncTeleportWithFade* TeleportWithFade(UObject* WorldContextObject, AActor* TargetActor, FVector TargetLocation, FRotator TargetRotation,
		float FadeInTime = 0.2f, float DelayAfterTeleport = 0.5f, float FadeOutTime = 0.2f, FLinearColor FadeColor = FLinearColor(1.f, 1.f, 1.f, 1.f));

	virtual void Activate() override;

private:
	void StartFade();
	void DoTeleport();
	void EndFade() const;
	/** EndFade as a timer step. */
	void EndFadeStep();

	/** Runs Step after Delay on the context world's timers, held weakly; at once when Delay is not positive. */
	void RunAfter(FTimerHandle& Handle, float Delay, void (UAsyncTeleportWithFade::*Step)());
	void FadePlayerCamera(float FromAlpha, float ToAlpha, float Duration) const;
	void Complete() const;

	UPROPERTY()
	TObjectPtr<UObject> WorldContextObject;

	UPROPERTY()
	TObjectPtr<AActor> TargetActor;

	FVector TargetLocation = FVector::ZeroVector;
	FRotator TargetRotation = FRotator::ZeroRotator;
	float FadeInTime = 0.f;
	float DelayAfterTeleport = 0.f;
	float FadeOutTime = 0.f;
	FLinearColor FadeColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FTimerHandle FadeTimerHandle;
	FTimerHandle EndTimerHandle;
};
