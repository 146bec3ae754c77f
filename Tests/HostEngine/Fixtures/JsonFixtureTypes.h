/*
 * Reflected structs that put scalars, an enum, a colour, a nested struct, an array of structs and
 * a string-keyed map into one unit.
 */
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "JsonFixtureTypes.generated.h"

UENUM()
enum class EJsonFixtureState : uint8
{
	JFS_Available,
	JFS_Reserved,
	JFS_Sold,
};

USTRUCT()
struct FJsonFixtureImage
{
	GENERATED_BODY()

	UPROPERTY()
	FString url;

	UPROPERTY()
	int32 width = 0;
};

USTRUCT()
struct FJsonFixtureUnit
{
	GENERATED_BODY()

	UPROPERTY()
	FString keycode;

	/* Not zero, so a floor that was never written can be told from one that was set to 0. */
	UPROPERTY()
	int32 floor = -56;

	UPROPERTY()
	float price = 0.f;

	UPROPERTY()
	bool available = false;

	UPROPERTY()
	FString code;

	UPROPERTY()
	EJsonFixtureState state = EJsonFixtureState::JFS_Available;

	UPROPERTY()
	FLinearColor color = FLinearColor::White;

	UPROPERTY()
	FJsonFixtureImage cover;

	UPROPERTY()
	TArray<FJsonFixtureImage> images;

	UPROPERTY()
	TMap<FString, int32> counts;

	UPROPERTY()
	FName tag;
};
