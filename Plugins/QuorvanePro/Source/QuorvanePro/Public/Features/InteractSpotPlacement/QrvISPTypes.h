#pragma once

#include "CoreMinimal.h"
#include "QrvISPTypes.generated.h"

/** Where a spot takes its payload from. */
UENUM(BlueprintType)
enum class EISPPayloadConstruct : uint8
{
	EISPC_FromList UMETA(DisplayName = "From List"),
	EISPC_FromInstance UMETA(DisplayName = "From Instance"),
};

/** The behaviours and components a spot uses, as bits of its ISPActorProperties. */
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EISPActorProperties : uint8
{
	EISPAP_None = 0 UMETA(Hidden),
	EISPAP_Selectable = 1 << 0 UMETA(DisplayName = "Selectable", ToolTip = "Can be selected"),
	EISPAP_Focus = 1 << 1 UMETA(DisplayName = "Focus On Selection", ToolTip = "Can be focused when the ISP is selected"),
	EISPAP_3DWidget = 1 << 2 UMETA(DisplayName = "3D Widget", ToolTip = "Display a 3D widget from the payload"),
	EISPAP_VisualVolume = 1 << 3 UMETA(DisplayName = "Visual Volume", ToolTip = "Display a staticmesh for visual volume for the ISP"),
	EISPAP_PawnOverlap = 1 << 4 UMETA(DisplayName = "Pawn Overlap", ToolTip = "Capture when pawn enters or exits the volume"),
	EISPAP_ActorClick = 1 << 5 UMETA(DisplayName = "Actor Click", ToolTip = "Capture Actor Clicks"),
	EISPAP_All = 63 UMETA(DisplayName = "All"),
};
ENUM_CLASS_FLAGS(EISPActorProperties);

/** Which tag of a spot a visibility filter tests. */
UENUM(BlueprintType)
enum class EISPFilterType : uint8
{
	EFT_ISPGroup,
	EFT_PayloadGroup,
	EFT_PayloadTag,
};
