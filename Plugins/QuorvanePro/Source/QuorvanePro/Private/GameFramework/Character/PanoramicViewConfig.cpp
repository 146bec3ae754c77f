/*
 * Starting values of a panoramic view: zoom runs from 0 to 200, but the flags name only clamping
 * and smoothing.
 */
#include "GameFramework/Character/PanoramicViewConfig.h"

UPanoramicViewConfig::UPanoramicViewConfig(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ViewConfigProperties = static_cast<int32>(EViewConfigProperties::EVCP_UseClampViewAngle | EViewConfigProperties::EVCP_UseSmoothCamera);
	InitialZoom = 100.f;
	MinZoom = 0.f;
	MaxZoom = 200.f;
	StepZoom = 50.f;
	InterpZoom = 5.f;
	bInvertZoomDirection = false;
	ClampSettings.StartAngle = 0.f;
}
