#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/Controller.h"
#include "InputCoreTypes.h"
#include "PlayerController.generated.h"

class APlayerCameraManager;
class UGameViewportClient;
class ULocalPlayer;
class UPlayer;
class UPlayerInput;
struct FInputKeyParams;

/** How the game takes mouse and keyboard: applied to the player's viewport by APlayerController::SetInputMode. */
struct ENGINE_API FInputModeDataBase
{
	virtual ~FInputModeDataBase() = default;
	virtual const FString& GetDebugDisplayName() const = 0;

protected:
	friend class APlayerController;
	virtual void ApplyInputMode(UGameViewportClient& GameViewportClient) const = 0;
};

/** Only the user interface gets input; the mouse is not captured. */
struct ENGINE_API FInputModeUIOnly : public FInputModeDataBase
{
	FInputModeUIOnly& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
	{
		MouseLockMode = InMouseLockMode;
		return *this;
	}
	virtual const FString& GetDebugDisplayName() const override;

protected:
	virtual void ApplyInputMode(UGameViewportClient& GameViewportClient) const override;

	EMouseLockMode MouseLockMode = EMouseLockMode::LockInFullscreen;
};

/** The user interface first, then the game; the mouse is captured while a button is down. */
struct ENGINE_API FInputModeGameAndUI : public FInputModeDataBase
{
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
	{
		MouseLockMode = InMouseLockMode;
		return *this;
	}
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool InHideCursorDuringCapture)
	{
		bHideCursorDuringCapture = InHideCursorDuringCapture;
		return *this;
	}
	virtual const FString& GetDebugDisplayName() const override;

protected:
	virtual void ApplyInputMode(UGameViewportClient& GameViewportClient) const override;

	EMouseLockMode MouseLockMode = EMouseLockMode::DoNotLock;
	bool bHideCursorDuringCapture = true;
};

/** Only the game gets input; the mouse is captured for good. */
struct ENGINE_API FInputModeGameOnly : public FInputModeDataBase
{
	/** Whether the click that captures the mouse is consumed by the capture. */
	FInputModeGameOnly& SetConsumeCaptureMouseDown(bool bInConsumeCaptureMouseDown)
	{
		bConsumeCaptureMouseDown = bInConsumeCaptureMouseDown;
		return *this;
	}
	virtual const FString& GetDebugDisplayName() const override;

protected:
	virtual void ApplyInputMode(UGameViewportClient& GameViewportClient) const override;

	bool bConsumeCaptureMouseDown = true;
};

/**
 * The controller acting for a player: it owns the player's camera manager and input component, turns the
 * player's rotation input into control rotation within the camera manager's view limits once per frame, and
 * holds the cursor and click flags and the input mode of the player's viewport.
 */
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The player this controller acts for. */
	UPROPERTY()
	TObjectPtr<UPlayer> Player;

	/** The pawn the controller's last restart went to. */
	UPROPERTY()
	TObjectPtr<APawn> AcknowledgedPawn;

	UPROPERTY(BlueprintReadOnly, Category = "PlayerController")
	TObjectPtr<APlayerCameraManager> PlayerCameraManager;

	/** The state of the player's keys and fingers, of the class the input settings name. */
	UPROPERTY(Transient)
	TObjectPtr<UPlayerInput> PlayerInput;

	/** The camera manager's class; APlayerCameraManager when unset. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PlayerController")
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	bool bShowMouseCursor = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	bool bEnableClickEvents = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	bool bEnableTouchEvents = true;

	/** The keys whose press is a click on what is under the cursor, while click events are on. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	TArray<FKey> ClickEventKeys;

	/** The channel the click's trace under the cursor runs on. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	TEnumAsByte<ECollisionChannel> DefaultClickTraceChannel = ECC_Visibility;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	bool bEnableMouseOverEvents = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	bool bEnableTouchOverEvents = false;

	/** Rotation input gathered this frame, applied and cleared by UpdateRotation. */
	UPROPERTY()
	FRotator RotationInput = FRotator::ZeroRotator;

	/** Scales of the rotation input while the input settings keep the legacy scales. */
	UPROPERTY(Config)
	float InputYawScale_DEPRECATED = 2.5f;

	UPROPERTY(Config)
	float InputPitchScale_DEPRECATED = -2.5f;

	UPROPERTY(Config)
	float InputRollScale_DEPRECATED = 1.0f;

	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	ULocalPlayer* GetLocalPlayer() const;
	/** Acts for InPlayer from now on; a local player's controller gets its input component here. */
	virtual void SetPlayer(UPlayer* InPlayer);
	virtual bool IsLocalController() const override;

	/** The controller's part of the frame's input step: input, then the rotation update. */
	virtual void PlayerTick(float DeltaTime);
	/** Where the player's input is processed each frame (ProcessPlayerInput). */
	virtual void TickPlayerInput(const float DeltaSeconds, const bool bGamePaused);
	/** Runs the frame's input through the input stack: the controller's component on top of the pawn's. */
	virtual void ProcessPlayerInput(const float DeltaTime, const bool bGamePaused);
	virtual void BuildInputStack(TArray<UInputComponent*>& InputStack);

	/**
	 * A key event from the player's viewport; false before the input system exists. The press of a click key, with
	 * click events on, first clicks the component under the cursor (DispatchOnClicked).
	 */
	virtual bool InputKey(const FInputKeyParams& Params);
	/** A finger event from the player's viewport. */
	virtual bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex);
	/** The finger's last position in viewport pixels and whether it is down now; (0, 0) and false when unknown. */
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	void GetInputTouchState(ETouchIndex::Type FingerIndex, float& LocationX, float& LocationY, bool& bIsCurrentlyPressed) const;
	/** Applies the gathered rotation input through the camera manager's limits, then turns the pawn. */
	virtual void UpdateRotation(float DeltaTime);

	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	virtual void AddYawInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	virtual void AddPitchInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	virtual void AddRollInput(float Val);

	// The mouse and the view

	/** Where the mouse is on the player's viewport, in pixels; false without a viewport or with the mouse off it. */
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	bool GetMousePosition(float& LocationX, float& LocationY) const;
	/** The player's viewport in pixels; 0 x 0 without one. */
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	void GetViewportSize(int32& SizeX, int32& SizeY) const;
	/**
	 * The ray through a viewport position from the camera's view (a pinhole camera with the view's horizontal field of
	 * view): WorldLocation on the near plane, WorldDirection a unit vector. False without a viewport or camera.
	 */
	UFUNCTION(BlueprintCallable, Category = "Game|Player", meta = (DisplayName = "Convert Screen Location To World Space", Keywords = "deproject"))
	bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const;
	UFUNCTION(BlueprintCallable, Category = "Game|Player", meta = (DisplayName = "Convert Mouse Location To World Space", Keywords = "deproject"))
	bool DeprojectMousePositionToWorld(FVector& WorldLocation, FVector& WorldDirection) const;
	/** The first blocking hit along the ray through a viewport position, up to HitResultTraceDistance. */
	bool GetHitResultAtScreenPosition(const FVector2D ScreenPosition, const ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& HitResult) const;
	/** The same under the mouse; false (HitResult reset) when the mouse is not on the viewport or nothing is hit. */
	bool GetHitResultUnderCursor(ECollisionChannel TraceChannel, bool bTraceComplex, FHitResult& HitResult) const;
	UFUNCTION(BlueprintCallable, Category = "Game|Player", meta = (DisplayName = "Get Hit Result Under Cursor by Channel"))
	bool GetHitResultUnderCursorByChannel(ETraceTypeQuery TraceChannel, bool bTraceComplex, FHitResult& HitResult) const;

	/** How far the traces under the cursor reach. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	float HitResultTraceDistance = 100000.f;

	/** Applies the mode to the player's viewport; nothing for a controller without a local player. */
	void SetInputMode(const FInputModeDataBase& InData);
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	void SetShowMouseCursor(bool bShow) { bShowMouseCursor = bShow; }
	virtual bool ShouldShowMouseCursor() const { return bShowMouseCursor; }

	/** Restarts the pawn the controller now possesses (its player input component is set up). */
	virtual void ClientRestart(APawn* NewPawn);
	virtual void SpawnPlayerCameraManager();
	virtual void InitInputSystem();

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;
	virtual void PawnPendingDestroy(APawn* InPawn) override;

protected:
	/** Creates the player input, of the class the input settings name. */
	virtual void InitPlayerInput();
	/** Creates the controller's input component, of the class the input settings name. */
	virtual void SetupInputComponent();
	virtual void OnPossess(APawn* InPawn) override;
	virtual void OnUnPossess() override;
};
