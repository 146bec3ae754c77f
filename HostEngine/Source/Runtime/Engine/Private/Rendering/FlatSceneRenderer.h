#pragma once

#include "CoreMinimal.h"

class UTextureRenderTarget2D;
class UWorld;

namespace HostEngine
{
	/**
	 * Renders the world's visible primitives through an orthographic view into the target: each as the footprint of
	 * its simple shape, flat in its material's colour, farther surfaces first. The view looks along the X axis of
	 * ViewTransform with its Z axis up; OrthoWidth world units span the target's width.
	 */
	void RenderOrthographicView(const UWorld& World, const FTransform& ViewTransform, float OrthoWidth, UTextureRenderTarget2D& Target);
}
