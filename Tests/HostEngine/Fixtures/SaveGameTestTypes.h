// Types for the save game tests.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"
#include "SaveGameTestTypes.generated.h"

UENUM(BlueprintType)
enum class ESaveGameTestDifficulty : uint8
{
	Easy,
	Normal,
	Hard,
};

USTRUCT(BlueprintType)
struct FSaveGameTestStats
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Kills = 0;

	UPROPERTY()
	FString Title;

	// FString's == ignores case, so titles that differ only in case count as equal.
	bool operator==(const FSaveGameTestStats& Other) const { return Kills == Other.Kills && Title == Other.Title; }
};

UCLASS()
class USaveGameTestSave : public USaveGame
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FString PlayerName;

	UPROPERTY(SaveGame)
	int32 Level = 1;

	UPROPERTY()
	bool bTutorialDone = false;

	UPROPERTY()
	TArray<FString> Inventory;

	UPROPERTY()
	FSaveGameTestStats Stats;

	// The default is Normal, value 1, so it differs from a zeroed field, which would read as Easy.
	UPROPERTY()
	ESaveGameTestDifficulty Difficulty = ESaveGameTestDifficulty::Normal;

	// Transient without the SaveGame mark, unlike Checkpoint, so it is not written and a newly
	// loaded object has 0 here.
	UPROPERTY(Transient)
	int32 CachedScore = 0;

	/** Transient, but still written because it is marked SaveGame. */
	UPROPERTY(Transient, SaveGame)
	int32 Checkpoint = 0;
};
