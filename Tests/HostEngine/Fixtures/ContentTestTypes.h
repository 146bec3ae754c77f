// Types that content packages of the loader and Blueprint tests are made of.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "ContentTestTypes.generated.h"

UENUM()
enum class EContentTestMode : uint8
{
	Idle,
	Busy,
	Broken
};

USTRUCT()
struct FContentTestEntry
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label;

	UPROPERTY()
	int32 Weight = 0;

	UPROPERTY()
	FVector Offset = FVector(0.0, 0.0, 0.0);

	UPROPERTY()
	FSoftObjectPath Link;
};

/** A part that content creates inside its owner. */
UCLASS(EditInlineNew, DefaultToInstanced)
class UContentTestPart : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FString Note;

	UPROPERTY()
	int32 Size = 1;

	int32 PostLoadCalls = 0;
	void PostLoad() override
	{
		Super::PostLoad();
		++PostLoadCalls;
	}
};

UCLASS()
class UContentTestSpecialPart : public UContentTestPart
{
	GENERATED_BODY()

public:
	UPROPERTY()
	bool bSpecial = false;
};

/** A data asset with one property of each kind content can set. */
UCLASS()
class UContentTestAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UContentTestAsset() { Fixed = CreateDefaultSubobject<UContentTestPart>(TEXT("Fixed")); }

	UPROPERTY()
	int32 Count = 7;

	UPROPERTY()
	float Scale = 1.5f;

	UPROPERTY()
	bool bEnabled = true;

	UPROPERTY()
	FString Title = TEXT("untitled");

	UPROPERTY()
	FName Tag;

	UPROPERTY()
	FText Caption;

	UPROPERTY()
	EContentTestMode Mode = EContentTestMode::Idle;

	UPROPERTY()
	FContentTestEntry Entry;

	UPROPERTY()
	FLinearColor Tint = FLinearColor::White;

	UPROPERTY()
	FColor Swatch = FColor::White;

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TArray<FContentTestEntry> Entries;

	UPROPERTY()
	TSet<FName> Names;

	UPROPERTY()
	TMap<FName, int32> Scores;

	UPROPERTY()
	TMap<EContentTestMode, FString> ModeLabels;

	UPROPERTY()
	TObjectPtr<UContentTestAsset> Other;

	UPROPERTY()
	TSoftObjectPtr<UContentTestAsset> Lazy;

	UPROPERTY()
	TSubclassOf<UContentTestPart> PartClass;

	UPROPERTY()
	FSoftClassPath PartClassPath;

	UPROPERTY()
	TArray<FSoftClassPath> PartClassPaths;

	UPROPERTY(Instanced)
	TObjectPtr<UContentTestPart> Part;

	UPROPERTY(Instanced)
	TArray<TObjectPtr<UContentTestPart>> Parts;

	/** A default subobject: content sets its properties in place. */
	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UContentTestPart> Fixed;

	UPROPERTY(Transient)
	int32 Scratch = 0;

	int32 PostLoadCalls = 0;
	void PostLoad() override
	{
		Super::PostLoad();
		++PostLoadCalls;
	}
};

/** Holds assets for the collector tests. */
UCLASS()
class UContentTestHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UObject> Held;
};

/** Finds content from its constructor when a test names what to find (class default objects are built at every start). */
UCLASS()
class UContentTestFinder : public UObject
{
	GENERATED_BODY()

public:
	UContentTestFinder();

	static inline const TCHAR* AssetToFind = nullptr;
	static inline const TCHAR* ClassToFind = nullptr;

	UPROPERTY()
	TObjectPtr<UContentTestAsset> FoundAsset;

	UPROPERTY()
	TSubclassOf<UContentTestPart> FoundClass;
};

UINTERFACE()
class UContentTestKnockable : public UInterface
{
	GENERATED_BODY()
};

class IContentTestKnockable
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent)
	FString Knock(int32 Times);
};

/** The native parent of the Blueprint tests' classes. */
UCLASS(Blueprintable)
class UContentTestDoor : public UObject, public IContentTestKnockable
{
	GENERATED_BODY()

public:
	UContentTestDoor() { Hinge = CreateDefaultSubobject<UContentTestPart>(TEXT("Hinge")); }

	UPROPERTY(EditAnywhere)
	int32 Width = 80;

	UPROPERTY(EditAnywhere)
	FString Color = TEXT("white");

	UPROPERTY(VisibleAnywhere)
	TObjectPtr<UContentTestPart> Hinge;

	UPROPERTY(EditAnywhere, Instanced)
	TArray<TObjectPtr<UContentTestPart>> Extras;

	UFUNCTION(BlueprintImplementableEvent)
	void OnOpened(int32 Angle, const FString& By);

	UFUNCTION(BlueprintImplementableEvent)
	bool CanOpen(FName Key) const;

	/** Width times density, unless a Blueprint decides otherwise. */
	UFUNCTION(BlueprintNativeEvent)
	int32 ComputeWeight(float Density);

	UFUNCTION(CallInEditor, Category = "Door")
	void ResetColor()
	{
		Color = TEXT("white");
		++ResetCalls;
	}

	UFUNCTION(BlueprintCallable, Category = "Door")
	int32 AddToWidth(int32 Delta, FString& OutDescription)
	{
		Width += Delta;
		OutDescription = FString::Printf(TEXT("%s door, %d wide"), *Color, Width);
		return Width;
	}

	virtual FString Knock_Implementation(int32 Times) override { return FString::Printf(TEXT("knock x%d"), Times); }

	int32 ResetCalls = 0;
};
