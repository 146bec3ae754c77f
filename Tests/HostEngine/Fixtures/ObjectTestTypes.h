// Objects for the object model and collector tests: constructor kinds, subobjects, config, references.
#pragma once

#include "CoreMinimal.h"
#include "ReflectionTestTypes.h"
#include "UObject/GCObject.h"
#include "UObject/Object.h"
#include "ObjectTestTypes.generated.h"

/** Records what its default constructor could see of itself. */
UCLASS()
class UTestConstructed : public UObject
{
	GENERATED_BODY()

public:
	UTestConstructed()
	{
		NameSeenInConstructor = GetName();
		OuterSeenInConstructor = GetOuter();
		ClassSeenInConstructor = GetClass();
		bWasDefaultObjectInConstructor = HasAnyFlags(RF_ClassDefaultObject);
	}

	FString NameSeenInConstructor;
	UObject* OuterSeenInConstructor = nullptr;
	UClass* ClassSeenInConstructor = nullptr;
	bool bWasDefaultObjectInConstructor = false;
	int32 PostInitPropertiesCalls = 0;

	void PostInitProperties() override
	{
		Super::PostInitProperties();
		++PostInitPropertiesCalls;
	}
};

/** No constructor of its own: built through its base's. */
UCLASS()
class UTestDerivedConstructed : public UTestConstructed
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Extra = 5;
};

/** The FObjectInitializer constructor kind, with a default subobject. */
UCLASS()
class UTestWithSubobject : public UObject
{
	GENERATED_BODY()

public:
	UTestWithSubobject(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
	{
		Part = CreateDefaultSubobject<UTestConstructed>(TEXT("Part"));
	}

	UPROPERTY()
	TObjectPtr<UTestConstructed> Part;
};

/** Swaps the base's subobject for a derived class. */
UCLASS()
class UTestWithDerivedSubobject : public UTestWithSubobject
{
	GENERATED_BODY()

public:
	UTestWithDerivedSubobject(const FObjectInitializer& ObjectInitializer)
		: Super(ObjectInitializer.SetDefaultSubobjectClass<UTestDerivedConstructed>(TEXT("Part")))
	{
	}
};

UCLASS(config = Test, defaultconfig, meta = (DisplayName = "Test Settings"))
class UTestSettings : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Config, EditAnywhere, Category = "General")
	FString ApiKey;

	UPROPERTY(Config)
	int32 Retries = 3;

	UPROPERTY()
	int32 NotConfig = 1;
};

/** Inherits its config file from its base. */
UCLASS()
class UTestDerivedSettings : public UTestSettings
{
	GENERATED_BODY()
};

UCLASS(Abstract)
class UTestAbstract : public UObject
{
	GENERATED_BODY()
};

/** A node of the reference graph: every way a reflected property can hold an object. */
UCLASS()
class UTestGCNode : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UObject> Ref;

	UPROPERTY()
	UObject* RawRef = nullptr;

	UPROPERTY()
	FTestInner Inner;

	UPROPERTY()
	TArray<TObjectPtr<UObject>> List;

	UPROPERTY()
	TMap<FString, TObjectPtr<UObject>> Named;

	UPROPERTY()
	TSet<TObjectPtr<UObject>> Members;

	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	UPROPERTY()
	TSoftObjectPtr<UObject> Soft;

	/** Kept alive through AddReferencedObjects, not reflection. */
	UObject* Unreflected = nullptr;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
	{
		Super::AddReferencedObjects(InThis, Collector);
		Collector.AddReferencedObject(static_cast<UTestGCNode*>(InThis)->Unreflected, InThis);
	}

	void BeginDestroy() override
	{
		BeginDestroyLog.Add(GetName());
		Super::BeginDestroy();
	}

	/** Names of the nodes whose BeginDestroy ran, once per call. */
	static inline TArray<FString> BeginDestroyLog;
};
