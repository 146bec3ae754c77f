// Reflection of Core types that are declared without markers. The header tool reads the `#if !CPP` part;
// the compiler sees only the includes of the real types.
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "UObject/DirectoryPath.h"
#include "UObject/ObjectMacros.h"
#include "UObject/SoftObjectPath.h"

#if !CPP

// These bodies sit behind `#if !CPP`, so they never define a second FVector beside the real one.
// Names and types have to agree with the real struct, because reflection describes that struct's
// memory by them: a double here over a float there would read the wrong bytes. A type added here
// also needs its TBaseStructure entry in ObjectMacros.h.
USTRUCT(immutable, noexport, BlueprintType)
struct FVector
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector)
	double Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector)
	double Z;
};

USTRUCT(immutable, noexport, BlueprintType)
struct FVector2D
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector2D)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector2D)
	double Y;
};

USTRUCT(immutable, noexport, BlueprintType)
struct FVector4
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector4)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector4)
	double Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector4)
	double Z;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Vector4)
	double W;
};

// The order is Pitch, Yaw, Roll, which as rotation axes is Y, Z, X, so values must not be matched
// to an FVector by position.
USTRUCT(immutable, noexport, BlueprintType)
struct FRotator
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Rotator)
	double Pitch;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Rotator)
	double Yaw;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Rotator)
	double Roll;
};

USTRUCT(immutable, noexport, BlueprintType)
struct FQuat
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Quat)
	double X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Quat)
	double Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Quat)
	double Z;
	// W is the scalar part and comes last; the identity rotation is (0, 0, 0, 1), so an all-zero
	// value is not a valid rotation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Quat)
	double W;
};

USTRUCT(immutable, noexport, BlueprintType)
struct FLinearColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = LinearColor)
	float R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = LinearColor)
	float G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = LinearColor)
	float B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = LinearColor)
	float A;
};

// Declared B, G, R, A, while FLinearColor is declared R, G, B, A. Copy between the two by member
// name, because a copy by position would swap red and blue. Each channel is a byte, 0 to 255, not
// a float.
USTRUCT(immutable, noexport, BlueprintType)
struct FColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Color)
	uint8 B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Color)
	uint8 G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Color)
	uint8 R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = Color)
	uint8 A;
};

// Holds whole int32 steps, so a fractional FVector2D loses its fraction when it is converted to
// this.
USTRUCT(immutable, noexport, BlueprintType)
struct FIntPoint
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = IntPoint)
	int32 X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame, Category = IntPoint)
	int32 Y;
};

/** Written as its ToString() form, "2024.05.01-13.45.00". */
USTRUCT(immutable, noexport, BlueprintType)
struct FDateTime
{
};

/** Written as its ToString() form, "+01:02:03.000". */
USTRUCT(immutable, noexport, BlueprintType)
struct FTimespan
{
};

/** Written as the path itself. */
USTRUCT(noexport, BlueprintType)
struct FSoftObjectPath
{
};

// Adds no members: it holds just what FSoftObjectPath holds, and the separate type tells that the
// path names a class.
USTRUCT(noexport, BlueprintType)
struct FSoftClassPath : public FSoftObjectPath
{
};

USTRUCT(noexport, BlueprintType)
struct FDirectoryPath
{
	// Has no SaveGame marker, unlike the members of the maths structs above, so an archive that
	// filters on that flag leaves the path out.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Path)
	FString Path;
};

USTRUCT(noexport, BlueprintType)
struct FFilePath
{
	// A type distinct from FDirectoryPath, with a differently named member, so text written by
	// member name for one does not fit the other.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = FilePath)
	FString FilePath;
};

#endif
