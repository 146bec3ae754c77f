#include "Engine/GameViewportClient.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Slate/SceneViewport.h"

void UGameViewportClient::GetViewportSize(FVector2D& OutViewportSize) const
{
	if (Viewport)
	{
		const FIntPoint Size = Viewport->GetSizeXY();
		OutViewportSize = FVector2D(Size.X, Size.Y);
	}
	else
	{
		OutViewportSize = FVector2D::ZeroVector;
	}
}

bool UGameViewportClient::GetMousePosition(FVector2D& MousePosition) const
{
	return Viewport && Viewport->GetMousePos(MousePosition);
}

APlayerController* UGameViewportClient::GetControllerFor(int32 ControllerId) const
{
	const UGameInstance* GameInstance = Cast<UGameInstance>(GetOuter());
	if (GameInstance == nullptr)
	{
		return nullptr;
	}
	for (const ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		if (Player && Player->GetControllerId() == ControllerId)
		{
			return Player->PlayerController;
		}
	}
	return nullptr;
}

bool UGameViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	APlayerController* Controller = IgnoreInput() ? nullptr : GetControllerFor(EventArgs.ControllerId);
	return Controller
		&& Controller->InputKey(FInputKeyParams(EventArgs.Key, EventArgs.Event, FVector(EventArgs.Event == IE_Released ? 0.f : EventArgs.AmountDepressed, 0.0, 0.0)));
}

bool UGameViewportClient::InputAxis(int32 ControllerId, FKey Key, float Delta, float DeltaTime, int32 NumSamples)
{
	APlayerController* Controller = IgnoreInput() ? nullptr : GetControllerFor(ControllerId);
	return Controller && Controller->InputKey(FInputKeyParams(Key, IE_Axis, FVector(Delta, 0.0, 0.0), DeltaTime, NumSamples));
}

bool UGameViewportClient::InputTouch(int32 ControllerId, uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex)
{
	APlayerController* Controller = IgnoreInput() ? nullptr : GetControllerFor(ControllerId);
	return Controller && Controller->InputTouch(Handle, Type, TouchLocation, Force, TouchpadIndex);
}
