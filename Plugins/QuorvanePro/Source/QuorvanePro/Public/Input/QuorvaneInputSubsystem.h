#pragma once

#include "CoreMinimal.h"
#include "Subsystems/LocalPlayerSubsystem.h"
#include "Templates/SharedPointer.h"
#include "QuorvaneInputSubsystem.generated.h"

class FQuorvaneUIProcessor;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUserIsActivatedChange, bool, bIsActive);

/**
 * Tells whether the visitor is using the experience or has walked away from it, from the application's raw input
 * (through a pre-processor registered first in the chain for as long as the local player lives). Independent of
 * the input components' own activity, which only sees the actions bound to them.
 */
UCLASS()
class QUORVANEPRO_API UQuorvaneInputSubsystem : public ULocalPlayerSubsystem
{
	GENERATED_BODY()

public:
	/** The subsystem of player 0's local player in the context's world; null without that controller or local player. */
	static UQuorvaneInputSubsystem* Get(const UObject* WorldContext);

	/** Fires once when the user turns active (true) and once when the user turns inactive (false). */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneUIInputManager")
	FOnUserIsActivatedChange OnUserIsActivatedChange;

	/** Whether no counted input came for longer than the detection time while the detection ran. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneUIInputManager")
	bool IsUserInactive() const;

	/** Sets the idle time and (re)starts the detection with it. bResetTimer is not read. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUIInputManager")
	void SetInactiveDetectionTime(float DetectionsSeconds, bool bResetTimer = false);

	/** Starts the detection with the current idle time, or stops it (the user then never turns inactive). */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneUIInputManager")
	void SetUserInputActivityDetection(bool bActivateDetection);

	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
	virtual void PlayerControllerChanged(APlayerController* NewPlayerController) override;

	/** The application's pre-processor; set between Initialize and Deinitialize. */
	TSharedPtr<FQuorvaneUIProcessor, ESPMode::ThreadSafe> GetUIProcessor() const { return UIProcessor; }

protected:
	friend class FQuorvaneUIProcessor;

	/** Reports the user's state to whoever listens. */
	void SwitchUserActivity(bool bValue) const;

private:
	TSharedPtr<FQuorvaneUIProcessor, ESPMode::ThreadSafe> UIProcessor;

	float InactiveDetectionTime = 0.f;
};
