#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/TimerHandle.h"
#include "UObject/DirectoryPath.h"
#include "UObject/Object.h"
#include "EngineTypes.generated.h"

DECLARE_DELEGATE(FTimerDelegate);
DECLARE_DYNAMIC_DELEGATE(FTimerDynamicDelegate);

/** What a world is for. */
namespace EWorldType
{
	enum Type
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive
	};
}

/** Whether a world look-up that finds no world is an error. */
enum class EGetWorldErrorMode
{
	ReturnNull,
	LogAndReturnNull,
	Assert
};

/** Why an actor or component stops playing. */
namespace EEndPlayReason
{
	enum Type
	{
		/** Destroyed explicitly. */
		Destroyed,
		/** The world is left for another level. */
		LevelTransition,
		/** Play in the editor stopped. */
		EndPlayInEditor,
		/** Removed from its world without being destroyed. */
		RemovedFromWorld,
		/** The game quit. */
		Quit,
	};
}

/** What a spawn does when the new actor would overlap blocking geometry. */
UENUM()
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	/** Whatever the actor's class says. */
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

/** Whether a pawn gets an AI controller of its own when play starts or it is spawned. */
UENUM()
enum class EAutoPossessAI : uint8
{
	Disabled,
	/** Only pawns placed in the level. */
	PlacedInWorld,
	/** Only pawns spawned during play. */
	Spawned,
	PlacedInWorldOrSpawned,
};

/** Whether a move counts as a teleport for physics. */
enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

/** How one part (location, rotation or scale) of a component's transform is taken when it is attached. */
enum class EAttachmentRule : uint8
{
	/** The relative value stays: the world value changes with the new parent. */
	KeepRelative,
	/** The world value stays: the relative value is worked out from the new parent. */
	KeepWorld,
	/** The parent's value: relative zero (scale one). */
	SnapToTarget,
};

struct ENGINE_API FAttachmentTransformRules
{
	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;

	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}
	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule, EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

enum class EDetachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
};

struct ENGINE_API FDetachmentTransformRules
{
	static const FDetachmentTransformRules KeepRelativeTransform;
	static const FDetachmentTransformRules KeepWorldTransform;

	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
	{
	}

	EDetachmentRule LocationRule;
	EDetachmentRule RotationRule;
	EDetachmentRule ScaleRule;
	bool bCallModify;
};

/** The collision channels: object types and trace channels, the engine's own and the project's game channels. */
UENUM(BlueprintType)
enum ECollisionChannel : int
{
	ECC_WorldStatic UMETA(DisplayName = "WorldStatic"),
	ECC_WorldDynamic UMETA(DisplayName = "WorldDynamic"),
	ECC_Pawn UMETA(DisplayName = "Pawn"),
	ECC_Visibility UMETA(DisplayName = "Visibility"),
	ECC_Camera UMETA(DisplayName = "Camera"),
	ECC_PhysicsBody UMETA(DisplayName = "PhysicsBody"),
	ECC_Vehicle UMETA(DisplayName = "Vehicle"),
	ECC_Destructible UMETA(DisplayName = "Destructible"),
	ECC_EngineTraceChannel1 UMETA(Hidden),
	ECC_EngineTraceChannel2 UMETA(Hidden),
	ECC_EngineTraceChannel3 UMETA(Hidden),
	ECC_EngineTraceChannel4 UMETA(Hidden),
	ECC_EngineTraceChannel5 UMETA(Hidden),
	ECC_EngineTraceChannel6 UMETA(Hidden),
	ECC_GameTraceChannel1 UMETA(Hidden),
	ECC_GameTraceChannel2 UMETA(Hidden),
	ECC_GameTraceChannel3 UMETA(Hidden),
	ECC_GameTraceChannel4 UMETA(Hidden),
	ECC_GameTraceChannel5 UMETA(Hidden),
	ECC_GameTraceChannel6 UMETA(Hidden),
	ECC_GameTraceChannel7 UMETA(Hidden),
	ECC_GameTraceChannel8 UMETA(Hidden),
	ECC_GameTraceChannel9 UMETA(Hidden),
	ECC_GameTraceChannel10 UMETA(Hidden),
	ECC_GameTraceChannel11 UMETA(Hidden),
	ECC_GameTraceChannel12 UMETA(Hidden),
	ECC_GameTraceChannel13 UMETA(Hidden),
	ECC_GameTraceChannel14 UMETA(Hidden),
	ECC_GameTraceChannel15 UMETA(Hidden),
	ECC_GameTraceChannel16 UMETA(Hidden),
	ECC_GameTraceChannel17 UMETA(Hidden),
	ECC_GameTraceChannel18 UMETA(Hidden),
	ECC_OverlapAll_Deprecated UMETA(Hidden),
	ECC_MAX UMETA(Hidden),
};

/** How a component answers a query or body of a channel. */
UENUM(BlueprintType)
enum ECollisionResponse : int
{
	ECR_Ignore UMETA(DisplayName = "Ignore"),
	ECR_Overlap UMETA(DisplayName = "Overlap"),
	ECR_Block UMETA(DisplayName = "Block"),
	ECR_MAX UMETA(Hidden),
};

/** Whether a component takes part in queries (traces, overlaps), in physics, in both or in neither. */
UENUM(BlueprintType)
namespace ECollisionEnabled
{
	enum Type
	{
		NoCollision UMETA(DisplayName = "No Collision"),
		QueryOnly UMETA(DisplayName = "Query Only (No Physics Collision)"),
		PhysicsOnly UMETA(DisplayName = "Physics Only (No Query Collision)"),
		QueryAndPhysics UMETA(DisplayName = "Collision Enabled (Query and Physics)"),
		ProbeOnly UMETA(DisplayName = "Probe Only (Contact Data, No Query or Physics Collision)"),
		QueryAndProbe UMETA(DisplayName = "Query and Probe (Query Collision and Contact Data, No Physics Collision)"),
	};
}

/** Whether the state takes part in queries. */
inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::QueryOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics
		|| CollisionEnabled == ECollisionEnabled::QueryAndProbe;
}

/** The trace channels as Blueprints pick them: the n-th trace channel of the project's collision settings. */
UENUM(BlueprintType)
enum ETraceTypeQuery : int
{
	TraceTypeQuery1 UMETA(Hidden),
	TraceTypeQuery2 UMETA(Hidden),
	TraceTypeQuery3 UMETA(Hidden),
	TraceTypeQuery4 UMETA(Hidden),
	TraceTypeQuery5 UMETA(Hidden),
	TraceTypeQuery6 UMETA(Hidden),
	TraceTypeQuery7 UMETA(Hidden),
	TraceTypeQuery8 UMETA(Hidden),
	TraceTypeQuery9 UMETA(Hidden),
	TraceTypeQuery10 UMETA(Hidden),
	TraceTypeQuery11 UMETA(Hidden),
	TraceTypeQuery12 UMETA(Hidden),
	TraceTypeQuery13 UMETA(Hidden),
	TraceTypeQuery14 UMETA(Hidden),
	TraceTypeQuery15 UMETA(Hidden),
	TraceTypeQuery16 UMETA(Hidden),
	TraceTypeQuery17 UMETA(Hidden),
	TraceTypeQuery18 UMETA(Hidden),
	TraceTypeQuery19 UMETA(Hidden),
	TraceTypeQuery20 UMETA(Hidden),
	TraceTypeQuery21 UMETA(Hidden),
	TraceTypeQuery22 UMETA(Hidden),
	TraceTypeQuery23 UMETA(Hidden),
	TraceTypeQuery24 UMETA(Hidden),
	TraceTypeQuery25 UMETA(Hidden),
	TraceTypeQuery26 UMETA(Hidden),
	TraceTypeQuery27 UMETA(Hidden),
	TraceTypeQuery28 UMETA(Hidden),
	TraceTypeQuery29 UMETA(Hidden),
	TraceTypeQuery30 UMETA(Hidden),
	TraceTypeQuery31 UMETA(Hidden),
	TraceTypeQuery32 UMETA(Hidden),
	TraceTypeQuery_MAX UMETA(Hidden),
};

/** The object types as Blueprints pick them: the n-th object channel of the project's collision settings. */
UENUM(BlueprintType)
enum EObjectTypeQuery : int
{
	ObjectTypeQuery1 UMETA(Hidden),
	ObjectTypeQuery2 UMETA(Hidden),
	ObjectTypeQuery3 UMETA(Hidden),
	ObjectTypeQuery4 UMETA(Hidden),
	ObjectTypeQuery5 UMETA(Hidden),
	ObjectTypeQuery6 UMETA(Hidden),
	ObjectTypeQuery7 UMETA(Hidden),
	ObjectTypeQuery8 UMETA(Hidden),
	ObjectTypeQuery9 UMETA(Hidden),
	ObjectTypeQuery10 UMETA(Hidden),
	ObjectTypeQuery11 UMETA(Hidden),
	ObjectTypeQuery12 UMETA(Hidden),
	ObjectTypeQuery13 UMETA(Hidden),
	ObjectTypeQuery14 UMETA(Hidden),
	ObjectTypeQuery15 UMETA(Hidden),
	ObjectTypeQuery16 UMETA(Hidden),
	ObjectTypeQuery17 UMETA(Hidden),
	ObjectTypeQuery18 UMETA(Hidden),
	ObjectTypeQuery19 UMETA(Hidden),
	ObjectTypeQuery20 UMETA(Hidden),
	ObjectTypeQuery21 UMETA(Hidden),
	ObjectTypeQuery22 UMETA(Hidden),
	ObjectTypeQuery23 UMETA(Hidden),
	ObjectTypeQuery24 UMETA(Hidden),
	ObjectTypeQuery25 UMETA(Hidden),
	ObjectTypeQuery26 UMETA(Hidden),
	ObjectTypeQuery27 UMETA(Hidden),
	ObjectTypeQuery28 UMETA(Hidden),
	ObjectTypeQuery29 UMETA(Hidden),
	ObjectTypeQuery30 UMETA(Hidden),
	ObjectTypeQuery31 UMETA(Hidden),
	ObjectTypeQuery32 UMETA(Hidden),
	ObjectTypeQuery_MAX UMETA(Hidden),
};

/** A component's response to each of the 32 channels. */
struct ENGINE_API FCollisionResponseContainer
{
	FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse) { SetAllChannels(DefaultResponse); }

	/** Block for every channel, except a project channel whose default response the collision settings give. */
	static const FCollisionResponseContainer& GetDefaultResponseContainer();

	void SetAllChannels(ECollisionResponse NewResponse)
	{
		for (uint8& Response : EnumArray)
		{
			Response = static_cast<uint8>(NewResponse);
		}
	}
	/** False for a channel out of range. */
	bool SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
	{
		if (Channel < 0 || Channel >= 32)
		{
			return false;
		}
		EnumArray[Channel] = static_cast<uint8>(NewResponse);
		return true;
	}
	ECollisionResponse GetResponse(ECollisionChannel Channel) const
	{
		return Channel >= 0 && Channel < 32 ? static_cast<ECollisionResponse>(EnumArray[Channel]) : ECR_Ignore;
	}
	friend bool operator==(const FCollisionResponseContainer& A, const FCollisionResponseContainer& B)
	{
		for (int32 Index = 0; Index < 32; ++Index)
		{
			if (A.EnumArray[Index] != B.EnumArray[Index])
			{
				return false;
			}
		}
		return true;
	}

	uint8 EnumArray[32];
};

/** The channel conversions Blueprints use, through the project's collision settings. */
UCLASS(Abstract)
class ENGINE_API UEngineTypes : public UObject
{
	GENERATED_BODY()

public:
	/** ECC_MAX for a query the settings do not define. */
	static ECollisionChannel ConvertToCollisionChannel(ETraceTypeQuery TraceType);
	static ECollisionChannel ConvertToCollisionChannel(EObjectTypeQuery ObjectType);
	/** TraceTypeQuery_MAX for a channel that is not a trace channel of the settings. */
	static ETraceTypeQuery ConvertToTraceType(ECollisionChannel CollisionChannel);
	/** ObjectTypeQuery_MAX for a channel that is not an object type of the settings. */
	static EObjectTypeQuery ConvertToObjectType(ECollisionChannel CollisionChannel);
};
