/*
 * Joins the game viewport to its widgets and its players. Key, axis and touch events are matched
 * by controller ID to a local player's controller, while widgets live in one overlay that is laid
 * out to the viewport size and ticked each frame. ViewportSize stands in for the real size until a
 * viewport is set. The overlay exists from construction to BeginDestroy, and the pointer input is
 * made on first use.
 */
#include "Engine/GameViewportClient.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "HostEngineSlate.h"
#include "Slate/SceneViewport.h"
#include "Widgets/SOverlay.h"

UGameViewportClient::UGameViewportClient() : ViewportOverlay(SNew(SOverlay)) {}

UGameViewportClient::~UGameViewportClient() = default;

void UGameViewportClient::SetGameViewport(TSharedPtr<FSceneViewport> InViewport)
{
	Viewport = InViewport;
	// A size set before play holds for the game viewport too.
	if (Viewport)
	{
		Viewport->SetViewportSize(static_cast<uint32>(ViewportSize.X), static_cast<uint32>(ViewportSize.Y));
	}
}

void UGameViewportClient::GetViewportSize(FVector2D& OutViewportSize) const
{
	const FIntPoint Size = Viewport ? Viewport->GetSizeXY() : ViewportSize;
	OutViewportSize = FVector2D(Size.X, Size.Y);
}

bool UGameViewportClient::GetMousePosition(FVector2D& MousePosition) const
{
	// The application's mouse during play; the pointer moved over the widgets otherwise.
	if (Viewport && Viewport->GetMousePos(MousePosition))
	{
		return true;
	}
	if (!PointerInput)
	{
		return false;
	}
	FVector2D Size;
	GetViewportSize(Size);
	const FVector2D Position = PointerInput->GetCursorPosition();
	// The far edges are outside: at a width of 800, X may be 799.5 but not 800.
	if (Position.X < 0.0 || Position.Y < 0.0 || Position.X >= Size.X || Position.Y >= Size.Y)
	{
		return false;
	}
	MousePosition = Position;
	return true;
}

APlayerController* UGameViewportClient::GetControllerFor(int32 ControllerId) const
{
	// Players are found through the outer object, so a client created under anything but a game
	// instance gets no input.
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
	// Ignored input and an unknown controller ID both come back as not handled.
	APlayerController* Controller = IgnoreInput() ? nullptr : GetControllerFor(EventArgs.ControllerId);
	// A release reports an amount of 0 whatever the event carries, so no pressure is left over on
	// the key.
	return Controller
		&& Controller->InputKey(FInputKeyParams(EventArgs.Key, EventArgs.Event, FVector(EventArgs.Event == IE_Released ? 0.f : EventArgs.AmountDepressed, 0.0, 0.0)));
}

bool UGameViewportClient::InputAxis(int32 ControllerId, FKey Key, float Delta, float DeltaTime, int32 NumSamples)
{
	APlayerController* Controller = IgnoreInput() ? nullptr : GetControllerFor(ControllerId);
	// Axis movement shares the key path: the event type is IE_Axis and the delta travels in X.
	return Controller && Controller->InputKey(FInputKeyParams(Key, IE_Axis, FVector(Delta, 0.0, 0.0), DeltaTime, NumSamples));
}

bool UGameViewportClient::InputTouch(int32 ControllerId, uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex)
{
	APlayerController* Controller = IgnoreInput() ? nullptr : GetControllerFor(ControllerId);
	return Controller && Controller->InputTouch(Handle, Type, TouchLocation, Force, TouchpadIndex);
}

void UGameViewportClient::AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder)
{
	ViewportOverlay->AddSlot(ZOrder)[ViewportContent];
}

void UGameViewportClient::RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent)
{
	ViewportOverlay->RemoveSlot(ViewportContent);
}

void UGameViewportClient::RemoveAllViewportWidgets()
{
	if (ViewportOverlay)
	{
		ViewportOverlay->ClearChildren();
	}
}

TSharedRef<SOverlay> UGameViewportClient::GetViewportOverlay() const
{
	// Needs a live overlay, so this must not be called after BeginDestroy.
	return ViewportOverlay.ToSharedRef();
}

void UGameViewportClient::SetViewportSize(const FIntPoint& InSize)
{
	// Negative sizes become 0 before the unsigned casts, where -1 would turn into 4294967295.
	ViewportSize = FIntPoint(FMath::Max(0, InSize.X), FMath::Max(0, InSize.Y));
	if (Viewport)
	{
		Viewport->SetViewportSize(static_cast<uint32>(ViewportSize.X), static_cast<uint32>(ViewportSize.Y));
	}
	// Also runs without a viewport, since GetViewportSize then answers with the size just stored.
	LayoutViewportWidgets();
}

void UGameViewportClient::LayoutViewportWidgets()
{
	if (ViewportOverlay)
	{
		FVector2D Size;
		GetViewportSize(Size);
		HostEngine::LayoutWidgetTree(ViewportOverlay.ToSharedRef(), Size, GetDPIScale());
	}
}

void UGameViewportClient::Tick(float DeltaTime)
{
	if (!ViewportOverlay)
	{
		return;
	}
	CurrentTime += DeltaTime;
	// A copy: a widget's tick may take widgets off the viewport.
	const TSharedRef<SOverlay> Overlay = ViewportOverlay.ToSharedRef();
	// Layout comes before the tick so that widgets tick with this frame's geometry.
	LayoutViewportWidgets();
	Overlay->TickTree(CurrentTime, DeltaTime);
}

HostEngine::FSlatePointerInput& UGameViewportClient::GetPointerInput()
{
	// Input meets the widgets where they are now, also those added since the last frame.
	LayoutViewportWidgets();
	if (!PointerInput)
	{
		PointerInput = MakeUnique<HostEngine::FSlatePointerInput>(ViewportOverlay.ToSharedRef());
	}
	return *PointerInput;
}

void UGameViewportClient::BeginDestroy()
{
	// The widgets on the viewport hold their objects; they go with the viewport.
	PointerInput.Reset();
	// Released after the pointer input, which was built on this overlay. From here on Tick and
	// LayoutViewportWidgets do nothing.
	ViewportOverlay.Reset();
	Super::BeginDestroy();
}
