#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/TimerHandle.h"
#include "UObject/DirectoryPath.h"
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
