#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/PlayerController.h"
#include "QuorvaneBasePlayerController.generated.h"

class UQuorvaneInputComponent;
class USwitcherPawnComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPawnChange, FString, NewPawnName);

/** The input mode the controller applies when play begins. */
UENUM(BlueprintType)
enum EPlayerControllerInputMode : uint8
{
	EPCIM_GameAndUI = 0 UMETA(DisplayName = "Game And UI", ToolTip = "Set Game and UI input mode and set TRUE show mouse"),
	EPCIM_UIOnly = 1 UMETA(DisplayName = "UI Only", ToolTip = "Set UI Only input mode and set TRUE show mouse"),
	EPCIM_GameOnly = 2 UMETA(DisplayName = "Game Only", ToolTip = "Set Game Only input mode and set FALSE show mouse"),
	EPCIM_None = 3 UMETA(DisplayName = "None", ToolTip = "Don't set the input mode and keep default one"),
};

/**
 * The visitor's controller of a twin: it owns the pawn switcher and an input component set up for interaction and
 * touch, applies its input mode when play begins, and runs hover and click interaction with actors that implement
 * IQuorvaneInteractionInterface. On every interaction tick it traces under the cursor; the actor hit becomes the
 * stored actor and gains focus, the one stored before loses it, and clicks run the stored actor's interactions.
 */
UCLASS(Config = Game, NotPlaceable, HideCategories = (Collision, Rendering, Transformation))
class QUORVANEPRO_API AQuorvaneBasePlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	AQuorvaneBasePlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Pawn switching by gameplay tags. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvanePlayerController")
	TObjectPtr<USwitcherPawnComponent> SwitcherComponent;

	/** Interaction and touch input of the controller; the pawns carry their own for movement. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvanePlayerController|Input")
	TObjectPtr<UQuorvaneInputComponent> QuorvaneInputComponent;

	/** Applied at BeginPlay. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "QuorvanePlayerController")
	TEnumAsByte<EPlayerControllerInputMode> PlayerControllerInputMode = EPCIM_GameAndUI;

	/** The hovered actor that implements the interaction interface, or null. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvanePlayerController|Interaction")
	TObjectPtr<AActor> StoredInteractedActor;

	/** Bind the input component's interaction events at BeginPlay and run the interaction. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvanePlayerController|Interaction")
	bool bUseInteractionSystem = true;

	/** The channel of the trace under the cursor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvanePlayerController|Interaction")
	TEnumAsByte<ECollisionChannel> InteractionTraceChannel = ECC_Visibility;

	/** Runs the stored actor's primary interaction and returns its result; false when no actor is stored. */
	UFUNCTION(BlueprintCallable, Category = "QuorvanePlayerController|Interaction")
	bool PrimaryInteraction();

	/** Runs the stored actor's secondary interaction and returns its result; false when no actor is stored. */
	UFUNCTION(BlueprintCallable, Category = "QuorvanePlayerController|Interaction")
	bool SecondaryInteraction();

	/** Applies an input mode with its cursor visibility; None changes nothing. */
	UFUNCTION(BlueprintCallable, Category = "QuorvanePlayerController|Interaction")
	void SetControllerInputMode(EPlayerControllerInputMode NewInputMode);

	/** Traces on the channel from now on; the stored actor loses its focus at once. */
	UFUNCTION(BlueprintCallable, Category = "QuorvanePlayerController|Interaction")
	void SetInteractionChannel(ECollisionChannel CollisionChannel);

	/** Declared for Blueprints; nothing raises it. */
	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvanePlayerController|Interaction")
	void InteractionTick(bool bResult, const FHitResult& HitResult);

	/** The visitor turned active; FirstTimeInputActive is true for the first time after play started. */
	UFUNCTION(BlueprintImplementableEvent)
	void BP_OnInputActive(bool FirstTimeInputActive);

	/** The visitor turned inactive. */
	UFUNCTION(BlueprintImplementableEvent)
	void BP_OnInputInactive();

	/** Inverts bUseInteractionSystem. */
	void ToggleCheckInteraction() { bUseInteractionSystem = !bUseInteractionSystem; }

	/** Tells the stored actor, when it implements the interface, whether it has the focus. */
	void FocusInteractActor(bool bFocus) const;

	/** The stored actor becomes the hit actor when the trace hit one that implements the interface, else none. */
	virtual void InteractionTick_Implementation(bool bResult, const FHitResult& HitResult);
	/** Stores the actor: the one stored before loses focus, then the new one gains it; the same actor hears nothing. */
	virtual void StoreInteractActor(AActor* Actor);

protected:
	virtual void BeginPlay() override;
	virtual void OnPossess(APawn* InPawn) override;
	virtual void SetupInputComponent() override;

	UFUNCTION()
	void TriggerPrimaryInteraction();

	UFUNCTION()
	void TriggerSecondaryInteraction();

	/** The hover trace under the cursor on InteractionTraceChannel; ScreenPosition is not read. */
	UFUNCTION()
	void CheckInteractionTick(FVector2D ScreenPosition);

	void InitializeControllerDesiredLocation() {}

private:
	bool IsStoredActorInteractive() const;
};
