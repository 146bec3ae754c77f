// Types for the engine tests: timer targets, tag holders, engine subsystems and developer settings.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "GameplayTagContainer.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "UObject/Object.h"
#include "EngineTestTypes.generated.h"

/** What the test subsystems did, in order. */
inline TArray<FString>& GetEngineTestEvents()
{
	// The function is inline, so every source file that includes the header shares this one list.
	// Events stay in it until a caller empties it.
	static TArray<FString> Events;
	return Events;
}

/** The test subsystems exist only in the tests that turn them on. */
inline bool& AreTestEngineSubsystemsEnabled()
{
	// ShouldCreateSubsystem reads this while a subsystem collection is being built, so a test has
	// to set it beforehand. Callers change it through the returned reference and must switch it
	// off again themselves.
	static bool bEnabled = false;
	return bEnabled;
}

UCLASS()
class UTimerTestTarget : public UObject
{
	GENERATED_BODY()

public:
	void OnTimer() { ++Calls; }

	int32 Calls = 0;
};

/** Tags as reflected properties, for their text form. */
UCLASS()
class UTagHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FGameplayTag Tag;

	UPROPERTY()
	FGameplayTagContainer Tags;
};

// Declared ahead so that the user class can come first and still point to the leaf.
class UTestEngineSubsystemLeaf;

/** Registered before the leaf it depends on: InitializeDependency must initialise the leaf first. */
UCLASS()
class UTestEngineSubsystemUser : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return AreTestEngineSubsystemsEnabled(); }
	// Defined below the leaf class, because the InitializeDependency template needs the complete
	// type.
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override { GetEngineTestEvents().Add(TEXT("Deinitialize User")); }

	UPROPERTY()
	TObjectPtr<UTestEngineSubsystemLeaf> Leaf;
};

UCLASS()
class UTestEngineSubsystemLeaf : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return AreTestEngineSubsystemsEnabled(); }
	virtual void Initialize(FSubsystemCollectionBase& Collection) override { GetEngineTestEvents().Add(TEXT("Initialize Leaf")); }
	virtual void Deinitialize() override { GetEngineTestEvents().Add(TEXT("Deinitialize Leaf")); }
};

inline void UTestEngineSubsystemUser::Initialize(FSubsystemCollectionBase& Collection)
{
	// The leaf's Initialize runs inside this call unless it has run already, so "Initialize Leaf"
	// comes before "Initialize User" in the event list whichever of the two the collection reaches
	// first.
	Leaf = Collection.InitializeDependency<UTestEngineSubsystemLeaf>();
	GetEngineTestEvents().Add(TEXT("Initialize User"));
}

// Refuses creation whatever the switch says, so an "Initialize Refused" event would mean that the
// answer was ignored.
UCLASS()
class UTestEngineSubsystemRefused : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return false; }
	virtual void Initialize(FSubsystemCollectionBase& Collection) override { GetEngineTestEvents().Add(TEXT("Initialize Refused")); }
};

// Does not override ShouldCreateSubsystem, so the Abstract mark is what has to keep it from being
// created.
UCLASS(Abstract)
class UTestEngineSubsystemAbstract : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override { GetEngineTestEvents().Add(TEXT("Initialize Abstract")); }
};

UENUM()
enum class ETestSettingsMode : uint8
{
	Offline,
	Online,
};

// Properties marked config are read from the HostEngineTest ini files, and defaultconfig directs
// saving to the project's default ini file. The initial values below apply where the ini files set
// nothing.
UCLASS(config = HostEngineTest, defaultconfig, meta = (DisplayName = "Test Settings"))
class UTestDeveloperSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UTestDeveloperSettings() { CategoryName = TEXT("Plugins"); }

	UPROPERTY(config, EditAnywhere, Category = "Service")
	FString ServiceUrl = TEXT("https://default.invalid");

	UPROPERTY(config, EditAnywhere, Category = "Service")
	int32 RetryCount = 3;

	UPROPERTY(config, EditAnywhere, Category = "Service")
	float Timeout = 1.5f;

	UPROPERTY(config, EditAnywhere, Category = "Service")
	bool bVerbose = false;

	UPROPERTY(config, EditAnywhere, Category = "Service")
	ETestSettingsMode Mode = ETestSettingsMode::Offline;

	UPROPERTY(config, EditAnywhere, Category = "Service")
	TArray<FString> Hosts;

	// Has no config mark, so loading and saving settings must pass it by and leave the 7 in place.
	UPROPERTY(EditAnywhere, Category = "Service")
	int32 NotConfig = 7;
};
