#pragma once

#include "CoreMinimal.h"

class SWidget;
class UGameViewportClient;
class UWidget;

// Snapshots of screens: a widget tree laid out at a size and painted to a PNG (boxes, rounded borders, brushes and
// textures, text in its font and size), so that people can look at what a screen shows.
namespace HostEngine
{
	/** Lays Root out at Size and paints it to the PNG file FileName; false (logged) when the file cannot be written. */
	UMG_API bool PaintSlateSnapshot(const TSharedRef<SWidget>& Root, const FIntPoint& Size, const FString& FileName);
	/** The same for a widget (its Slate widget is built if it was not). */
	UMG_API bool PaintWidgetSnapshot(UWidget* Widget, const FIntPoint& Size, const FString& FileName);
	/** What the game viewport shows, at its size. */
	UMG_API bool PaintViewportSnapshot(UGameViewportClient* Viewport, const FString& FileName);
}
