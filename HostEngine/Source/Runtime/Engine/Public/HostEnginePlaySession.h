#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"

class AGameModeBase;
class UGameInstance;
class UWorld;

namespace HostEngine
{
	/** What StartPlaySession plays. */
	struct FPlaySessionParams
	{
		/** UGameInstance when unset. */
		TSubclassOf<UGameInstance> GameInstanceClass;
		/** The game mode of the play world and of every world travelled to; AGameModeBase when unset. */
		TSubclassOf<AGameModeBase> GameModeClass;
		/** The level package to play ("/Game/Maps/Lobby"), loaded by the level loader; empty plays an empty level. */
		FString LevelPackage;
		/** Adds actors to the play world's level as placed actors, after the level package's and before any initialisation. */
		TFunction<void(UWorld& World)> PlaceActors;
	};

	/**
	 * Loads the placed actors of a level package into the persistent level of a world that has not begun play;
	 * false (after its own error line) when the package is missing or cannot be read. Each actor is created inside
	 * the level (NewObject with the level as outer), given its properties and appended to ULevel::Actors in the
	 * level's order; starting play registers, initialises and begins play of them like any placed actor.
	 */
	using FLevelLoader = TFunction<bool(UWorld& World, const FString& LevelPackageName)>;

	/** Installed by the asset loader; an empty loader uninstalls it. Play sessions and travels load levels through it. */
	ENGINE_API void SetLevelLoader(FLevelLoader Loader);
	ENGINE_API bool HasLevelLoader();
	/** Loads the level package's placed actors into World through the installed loader; false without one or on failure. */
	ENGINE_API bool LoadLevelIntoWorld(UWorld& World, const FString& LevelPackageName);

	/**
	 * Starts play: in the editor (GIsEditor) a PIE world beside the others, otherwise a Game world. In this order:
	 * the world and its level (the package's actors, then PlaceActors'), the game instance and its subsystems,
	 * local player 0 and its subsystems, the game mode, the placed actors' initialisation (pawns that want an AI
	 * controller get one), player 0's controller (with a pawn when the game mode has a default pawn class), then
	 * BeginPlay: the world subsystems, then every actor in level order (placed actors first, then the spawned
	 * ones). Null, after an error line, when no engine runs, a session runs already or the level cannot be loaded.
	 */
	ENGINE_API UGameInstance* StartPlaySession(const FPlaySessionParams& Params);

	/**
	 * Ends the running session, if any: the actors' EndPlay in level order, the local players removed (their
	 * subsystems deinitialised), the game instance's subsystems deinitialised, then the world destroyed (its
	 * world subsystems deinitialised). What it held goes at the next collection.
	 */
	ENGINE_API void EndPlaySession();

	/** The game instance of the running session, or null. */
	ENGINE_API UGameInstance* GetPlaySession();
}
