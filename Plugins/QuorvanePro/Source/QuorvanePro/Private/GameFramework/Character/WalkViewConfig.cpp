/*
 * Sets the defaults of a walking pawn's view: clamped angles, a smoothed camera and a zoom fixed
 * at 0 by equal limits.
 */
#include "GameFramework/Character/WalkViewConfig.h"

UWalkViewConfig::UWalkViewConfig(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ViewConfigProperties = static_cast<int32>(EViewConfigProperties::EVCP_UseClampViewAngle | EViewConfigProperties::EVCP_UseSmoothCamera);
	InitialZoom = 0.f;
	MinZoom = 0.f;
	MaxZoom = 0.f;
	StepZoom = 50.f;
	InterpZoom = 5.f;
	bInvertZoomDirection = false;
	ClampSettings.StartAngle = 0.f;
}
