#include "Engine/GameViewportClient.h"

#include "HostEngineSlate.h"
#include "Widgets/SOverlay.h"

UGameViewportClient::UGameViewportClient() : ViewportOverlay(SNew(SOverlay)) {}

UGameViewportClient::~UGameViewportClient() = default;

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
	return ViewportOverlay.ToSharedRef();
}

void UGameViewportClient::GetViewportSize(FVector2D& OutViewportSize) const
{
	OutViewportSize = FVector2D(ViewportSize);
}

bool UGameViewportClient::GetMousePosition(FVector2D& MousePosition) const
{
	if (!PointerInput)
	{
		return false;
	}
	const FVector2D Position = PointerInput->GetCursorPosition();
	if (Position.X < 0.0 || Position.Y < 0.0 || Position.X >= ViewportSize.X || Position.Y >= ViewportSize.Y)
	{
		return false;
	}
	MousePosition = Position;
	return true;
}

void UGameViewportClient::SetViewportSize(const FIntPoint& InSize)
{
	ViewportSize = FIntPoint(FMath::Max(0, InSize.X), FMath::Max(0, InSize.Y));
	LayoutViewportWidgets();
}

void UGameViewportClient::LayoutViewportWidgets()
{
	if (ViewportOverlay)
	{
		HostEngine::LayoutWidgetTree(ViewportOverlay.ToSharedRef(), FVector2D(ViewportSize), GetDPIScale());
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
	ViewportOverlay.Reset();
	Super::BeginDestroy();
}
