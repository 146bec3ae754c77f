#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/KismetSystemLibrary.h"
#include "ViewConfigTypes.generated.h"

class AActor;

/** What a view configuration drives: the zoom, the view limits, the arm's smoothing. */
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EViewConfigProperties : uint8
{
	EVCP_None = 0 UMETA(Hidden),
	EVCP_UseZoom = 1 UMETA(DisplayName = "Use InitialZoom"),
	EVCP_UseClampViewAngle = 2 UMETA(DisplayName = "Use Clamp View Angle"),
	EVCP_UseSmoothCamera = 4 UMETA(DisplayName = "Use Smooth Camera"),
	EVCP_All = 7 UMETA(Hidden),
};
ENUM_CLASS_FLAGS(EViewConfigProperties);

/**
 * The limits of the view, in degrees. The up angle bounds the negative pitch side and the down angle the positive
 * side; the left angle is taken from the reference yaw and the right angle added to it. Up and down both 0 mean the
 * default pitch range, left and right both 0 no yaw limit.
 */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FClampSettings
{
	GENERATED_BODY()

	/** The reference rotation of the view, written by the configuration itself. */
	UPROPERTY(BlueprintReadOnly, Category = "ClampView")
	FRotator StartViewRot = FRotator::ZeroRotator;

	/** Start pitch of the arm, applied as pitch -StartAngle. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ClampView", meta = (ClampMin = "-85.0", ClampMax = "85.0", UIMin = "-85.0", UIMax = "85.0"))
	float StartAngle = 35.f;

	/** Limit looking up. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ClampView", meta = (ClampMin = "-85.0", ClampMax = "85.0", UIMin = "-85.0", UIMax = "85.0"))
	float UpClampAngle = 0.f;

	/** Limit looking down. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ClampView", meta = (ClampMin = "-85.0", ClampMax = "85.0", UIMin = "-85.0", UIMax = "85.0"))
	float DownClampAngle = 0.f;

	/** Limit to the left of the reference yaw. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ClampView", meta = (ClampMin = "0.0", ClampMax = "179.0", UIMin = "0.0", UIMax = "179.0"))
	float LeftClampAngle = 0.f;

	/** Limit to the right of the reference yaw. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ClampView", meta = (ClampMin = "0.0", ClampMax = "179.0", UIMin = "0.0", UIMax = "179.0"))
	float RightClampAngle = 0.f;
};

/** Options of the automatic fix of the look-down limit from traces against the ground. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FAutoFixedAngleOptions
{
	GENERATED_BODY()

	/** How far behind the arm the sight trace starts, along the arm's forward vector. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	float SafeStartSpringLocationOffset = 100.f;

	/** Radius of every sphere trace of the fix. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	float VisionSphereRadius = 20.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	float FixedSphereRadius = 10.f;

	/** Height above a point from which the ground trace starts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	float ExtraOffsetHeight = 999999.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	FVector HitOffset = FVector(0.0, 0.0, 100.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	TEnumAsByte<ETraceTypeQuery> TraceChannel = TraceTypeQuery4;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	bool bTraceComplex = false;

	/** Write the result into the live look-down limit. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	bool bApplyAngle = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	TEnumAsByte<EDrawDebugTrace::Type> Debug = EDrawDebugTrace::None;

	/** Replaced by the arm's owner on each fix. */
	UPROPERTY(BlueprintReadWrite, Category = "AutoFixedAngleOptions")
	TArray<AActor*> IgnoreActors;
};
