/*
 * Answers layout questions about the game viewport and the mouse for callers that hold only a
 * world context object. The viewport queries share one lookup and fall back to a zero vector, or a
 * scale of 1, when it finds nothing. The platform cursor query skips the viewport and asks Slate
 * directly.
 */
#include "Blueprint/WidgetLayoutLibrary.h"

#include "Engine/Engine.h"
#include "EngineGlobals.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"

namespace
{
	UGameViewportClient* FindViewport(const UObject* WorldContextObject)
	{
		// A context without a world is logged and gives null, which the guards below carry through
		// to the caller.
		UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
		UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
		return GameInstance ? GameInstance->GetGameViewportClient() : nullptr;
	}
}

FVector2D UWidgetLayoutLibrary::GetMousePositionOnViewport(UObject* WorldContextObject)
{
	FVector2D Position = FVector2D::ZeroVector;
	if (UGameViewportClient* Viewport = FindViewport(WorldContextObject))
	{
		if (Viewport->GetMousePosition(Position))
		{
			// Dividing by the DPI scale turns pixels into widget units: at scale 2, (200, 100)
			// becomes (100, 50).
			return Position / Viewport->GetDPIScale();
		}
	}
	return FVector2D::ZeroVector;
}

FVector2D UWidgetLayoutLibrary::GetViewportSize(UObject* WorldContextObject)
{
	FVector2D Size = FVector2D::ZeroVector;
	if (UGameViewportClient* Viewport = FindViewport(WorldContextObject))
	{
		// The size is returned as the viewport reports it, without dividing by the DPI scale.
		Viewport->GetViewportSize(Size);
	}
	return Size;
}

float UWidgetLayoutLibrary::GetViewportScale(const UObject* WorldContextObject)
{
	UGameViewportClient* Viewport = FindViewport(WorldContextObject);
	return Viewport ? Viewport->GetDPIScale() : 1.f;
}

FVector2D UWidgetLayoutLibrary::GetMousePositionOnPlatform()
{
	return FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetCursorPos() : FVector2D::ZeroVector;
}
