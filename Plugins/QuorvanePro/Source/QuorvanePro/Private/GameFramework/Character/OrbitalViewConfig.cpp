/*
 * Starting values of an orbital view: all view properties on, zoom 1000 within 500 to 1500.
 */
#include "GameFramework/Character/OrbitalViewConfig.h"

UOrbitalViewConfig::UOrbitalViewConfig(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	ViewConfigProperties = static_cast<int32>(EViewConfigProperties::EVCP_All);
	InitialZoom = 1000.f;
	MinZoom = 500.f;
	MaxZoom = 1500.f;
	StepZoom = 150.f;
	InterpZoom = 5.f;
	bInvertZoomDirection = true;
	ClampSettings.StartAngle = 35.f;
}
