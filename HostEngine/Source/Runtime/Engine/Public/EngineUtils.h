#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

/** What an actor iteration skips. */
enum class EActorIteratorFlags
{
	AllActors = 0x00000000,
	/** Only the levels the world plays (here: all of them). */
	OnlyActiveLevels = 0x00000001,
	/** Actors being destroyed. */
	SkipPendingKill = 0x00000002,
};
ENUM_CLASS_FLAGS(EActorIteratorFlags)

/**
 * The actors of a world's levels that are of a class, in level order, skipping those being destroyed. Walks by
 * index, so an actor spawned during the walk is visited too.
 */
template <typename ActorType>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass(),
		EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
		: World(InWorld), Class(InClass.Get()), Flags(InFlags)
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	ActorType* operator*() const { return Current; }
	ActorType* operator->() const { return Current; }
	TActorIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		if (World == nullptr || Class == nullptr)
		{
			return;
		}
		const TArray<TObjectPtr<ULevel>>& Levels = World->GetLevels();
		while (LevelIndex < Levels.Num())
		{
			const ULevel* Level = Levels[LevelIndex];
			while (Level && ++ActorIndex < Level->Actors.Num())
			{
				AActor* Actor = Level->Actors[ActorIndex];
				if (Actor && Actor->IsA(Class) && Accepts(Actor))
				{
					Current = static_cast<ActorType*>(Actor);
					return;
				}
			}
			++LevelIndex;
			ActorIndex = -1;
		}
	}

	bool Accepts(const AActor* Actor) const
	{
		return !EnumHasAnyFlags(Flags, EActorIteratorFlags::SkipPendingKill) || (IsValid(Actor) && !Actor->IsActorBeingDestroyed());
	}

	const UWorld* World = nullptr;
	UClass* Class = nullptr;
	EActorIteratorFlags Flags;
	int32 LevelIndex = 0;
	int32 ActorIndex = -1;
	ActorType* Current = nullptr;
};

/** Every actor of a world's levels. */
class FActorIterator : public TActorIterator<AActor>
{
public:
	explicit FActorIterator(const UWorld* InWorld, EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
		: TActorIterator<AActor>(InWorld, AActor::StaticClass(), InFlags)
	{
	}
};

/** TActorIterator for range-based for loops. */
template <typename ActorType>
class TActorRange
{
public:
	explicit TActorRange(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass(),
		EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
		: World(InWorld), Class(InClass), Flags(InFlags)
	{
	}

	struct FEnd
	{
	};
	struct FIterator
	{
		TActorIterator<ActorType> It;
		ActorType* operator*() const { return *It; }
		FIterator& operator++()
		{
			++It;
			return *this;
		}
		bool operator!=(const FEnd&) const { return static_cast<bool>(It); }
	};

	FIterator begin() const { return FIterator{TActorIterator<ActorType>(World, Class, Flags)}; }
	FEnd end() const { return FEnd{}; }

private:
	const UWorld* World;
	TSubclassOf<ActorType> Class;
	EActorIteratorFlags Flags;
};
