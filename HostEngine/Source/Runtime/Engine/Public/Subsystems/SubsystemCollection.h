#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"

/**
 * The subsystems of one owner. Every loaded, non-abstract subclass of the base type whose default object
 * agrees (ShouldCreateSubsystem) gets one instance, kept alive until Deinitialize, which runs in reverse
 * order of initialisation.
 */
class ENGINE_API FSubsystemCollectionBase
{
public:
	FSubsystemCollectionBase(const FSubsystemCollectionBase&) = delete;
	FSubsystemCollectionBase& operator=(const FSubsystemCollectionBase&) = delete;
	virtual ~FSubsystemCollectionBase();

	/** Makes sure the given subsystem is initialised before the one being initialised; null if it cannot exist. */
	USubsystem* InitializeDependency(UClass* SubsystemClass);
	template <typename TSubsystemClass>
	TSubsystemClass* InitializeDependency()
	{
		return static_cast<TSubsystemClass*>(InitializeDependency(TSubsystemClass::StaticClass()));
	}

	/** The instance of exactly this class, or else the first instance of a subclass. */
	USubsystem* GetSubsystemInternal(UClass* SubsystemClass) const;
	/** Every instance of the class or its subclasses, in initialisation order. */
	TArray<USubsystem*> GetSubsystemArrayInternal(UClass* SubsystemClass) const;
	/** In order of completed initialisation. */
	const TArray<USubsystem*>& GetAllSubsystems() const { return InitializationOrder; }
	bool IsInitialized() const { return Outer != nullptr; }
	UObject* GetOuter() const { return Outer; }

	/** Creates the subsystems of every loaded class. */
	void Initialize(UObject* NewOuter);
	/** Deinitialises every subsystem, newest first, and lets them go. */
	void Deinitialize();
	/** Adds instances for classes that appeared since (a module was loaded). */
	void AddNewSubsystems();
	/** Deinitialises the subsystems whose classes live in the given script package ("/Script/Module"). */
	void RemoveSubsystemsOfPackage(const FString& PackageName);

protected:
	explicit FSubsystemCollectionBase(UClass* InBaseType);

private:
	USubsystem* AddAndInitializeSubsystem(UClass* SubsystemClass);
	void DeinitializeSubsystem(USubsystem* Subsystem);

	UClass* BaseType;
	UObject* Outer = nullptr;
	/** In creation order. */
	TArray<USubsystem*> Subsystems;
	TArray<USubsystem*> InitializationOrder;
	/** Classes whose Initialize is running, to refuse dependency cycles. */
	TArray<UClass*> Initializing;
	bool bPopulating = false;
};

template <typename TBaseType>
class FSubsystemCollection : public FSubsystemCollectionBase
{
public:
	FSubsystemCollection() : FSubsystemCollectionBase(TBaseType::StaticClass()) {}

	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem(UClass* SubsystemClass) const
	{
		return static_cast<TSubsystemClass*>(GetSubsystemInternal(SubsystemClass));
	}

	template <typename TSubsystemClass>
	TArray<TSubsystemClass*> GetSubsystemArray(UClass* SubsystemClass) const
	{
		TArray<TSubsystemClass*> Result;
		for (USubsystem* Subsystem : GetSubsystemArrayInternal(SubsystemClass))
		{
			Result.Add(static_cast<TSubsystemClass*>(Subsystem));
		}
		return Result;
	}
};
