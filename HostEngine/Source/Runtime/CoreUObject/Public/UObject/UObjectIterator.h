/*
 * Walks the global object array slot by slot and yields the objects that match a class.
 * TObjectIterator does the filtering: construction and each increment run the same forward scan,
 * which stops at the next match or leaves a null pointer at the end. TObjectRange wraps it for
 * range-based for loops.
 */
#pragma once

#include "CoreTypes.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"

/**
 * Iterates live objects of class T (and subclasses), in registry order. Class default objects and objects
 * that are garbage or being destroyed are skipped.
 */
template <class T>
class TObjectIterator
{
public:
	/* Passing other flags replaces the default exclusion, so class default objects are then
	   visited unless RF_ClassDefaultObject is included. */
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: ExclusionFlags(AdditionalExclusionFlags), bIncludeDerived(bIncludeDerivedClasses)
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	TObjectIterator& operator++()
	{
		Advance();
		return *this;
	}
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }

private:
	void Advance()
	{
		/* Cleared first so that a scan finding nothing leaves null, which the bool operators read
		   as the end. */
		Current = nullptr;
		FUObjectArray& Array = GUObjectArray;
		/* Index starts at -1, so the first scan begins at slot 0; later ones resume just past the
		   last match. */
		while (++Index < Array.GetObjectArrayNum())
		{
			const FUObjectItem* Item = Array.IndexToObject(Index);
			if (!Item->Object || Item->HasAnyFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable))
			{
				continue;
			}
			UObject* Object = static_cast<UObject*>(Item->Object);
			if (Object->HasAnyFlags(ExclusionFlags) || !Object->GetClass())
			{
				continue;
			}
			if (bIncludeDerived ? Object->IsA(T::StaticClass()) : Object->GetClass() == T::StaticClass())
			{
				Current = static_cast<T*>(Object);
				return;
			}
		}
	}

	EObjectFlags ExclusionFlags;
	bool bIncludeDerived;
	int32 Index = -1;
	T* Current = nullptr;
};

/** Range form: for (UFoo* Foo : TObjectRange<UFoo>()). */
template <class T>
class TObjectRange
{
public:
	explicit TObjectRange(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: Flags(AdditionalExclusionFlags), bDerived(bIncludeDerivedClasses)
	{
	}
	struct FIterator
	{
		TObjectIterator<T> It;
		T* operator*() const { return *It; }
		FIterator& operator++()
		{
			++It;
			return *this;
		}
		/* The argument is ignored: the loop ends when the wrapped iterator runs out, not on
		   reaching a position. */
		bool operator!=(const FIterator&) const { return (bool)It; }
	};
	FIterator begin() const { return FIterator{TObjectIterator<T>(Flags, bDerived)}; }
	FIterator end() const { return FIterator{TObjectIterator<T>(Flags, bDerived)}; }

private:
	EObjectFlags Flags;
	bool bDerived;
};
