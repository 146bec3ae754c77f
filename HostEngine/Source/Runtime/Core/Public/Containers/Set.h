/*
 * Provides a set of unique elements over TSparseHashTable, where the whole element serves as its
 * own key. Additions go through Emplace, which looks for an equal element and either overwrites it
 * in place or fills a slot, and the set operations are built from Add and Contains. Positions are
 * handed out as FSetElementId, a bare slot index. Ids and element pointers must not be kept across
 * Compact, Sort or Empty, and growth of the storage also invalidates pointers.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/SparseHashTable.h"

namespace HostEngine::Private
{
	template <typename T>
	struct TSetKeyFuncs
	{
		using KeyType = T;
		static const T& GetKey(const T& Element) { return Element; }
	};
}

// Names a slot, not the element in it: once the element is removed and its slot reused, the same
// id refers to the new occupant.
struct FSetElementId
{
	int32 Index = INDEX_NONE;
	bool IsValidId() const { return Index != INDEX_NONE; }
	bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }
};

/** Hash set iterating in slot order, like TMap. */
template <typename InElementType>
class TSet
{
public:
	using ElementType = InElementType;
	using TableType = HostEngine::Private::TSparseHashTable<ElementType, HostEngine::Private::TSetKeyFuncs<ElementType>>;
	using TIterator = HostEngine::Private::TSparseIterator<TableType, const ElementType>;
	using TConstIterator = HostEngine::Private::TSparseIterator<const TableType, const ElementType>;

	TSet() = default;
	TSet(std::initializer_list<ElementType> Init)
	{
		for (const ElementType& Item : Init)
		{
			Add(Item);
		}
	}
	// Explicit, so an array does not silently turn into a set, which would drop its duplicates.
	explicit TSet(const TArray<ElementType>& Items) { Append(Items); }

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }
	void Empty(int32 ExpectedNumElements = 0) { Table.Empty(ExpectedNumElements); }
	void Reset() { Table.Empty(); }
	void Reserve(int32 Number) { Table.Reserve(Number); }
	// Renumbers the remaining elements from 0: with slot 0 freed, the element in slot 1 moves to
	// slot 0.
	void Compact() { Table.Compact(); }
	SIZE_T GetAllocatedSize() const { return Table.GetAllocatedSize(); }

	FSetElementId Add(const ElementType& Item, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(Item, bIsAlreadyInSetPtr); }
	FSetElementId Add(ElementType&& Item, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(MoveTemp(Item), bIsAlreadyInSetPtr); }
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		// The element is built before the look-up because hashing and comparing need it, so a
		// moved argument is consumed even when an equal element exists.
		ElementType Item(Forward<ArgType>(Arg));
		const uint32 Hash = GetTypeHash(Item);
		const int32 Existing = Table.FindIndexByHash(Item, Hash);
		if (bIsAlreadyInSetPtr)
		{
			*bIsAlreadyInSetPtr = Existing != INDEX_NONE;
		}
		// The stored hash is not refreshed here, which relies on equal elements having equal
		// hashes.
		if (Existing != INDEX_NONE)
		{
			// The engine replaces the stored element with the new one.
			Table.SlotValue(Existing) = MoveTemp(Item);
			return FSetElementId{Existing};
		}
		return FSetElementId{Table.EmplaceNewByHash(Hash, MoveTemp(Item))};
	}
	void Append(const TArray<ElementType>& Items)
	{
		for (const ElementType& Item : Items)
		{
			Add(Item);
		}
	}
	void Append(const TSet& Other)
	{
		for (const ElementType& Item : Other)
		{
			Add(Item);
		}
	}

	bool Contains(const ElementType& Item) const { return Table.FindIndex(Item) != INDEX_NONE; }
	// Useful when equality covers only part of the element, as it returns the stored instance and
	// not the one passed in.
	const ElementType* Find(const ElementType& Item) const
	{
		const int32 Index = Table.FindIndex(Item);
		return Index != INDEX_NONE ? &Table.SlotValue(Index) : nullptr;
	}
	// Changes made through this pointer must not alter the element's hash or equality, or later
	// look-ups will miss it.
	ElementType* Find(const ElementType& Item)
	{
		const int32 Index = Table.FindIndex(Item);
		return Index != INDEX_NONE ? &Table.SlotValue(Index) : nullptr;
	}
	// A miss passes INDEX_NONE through, so the result then fails IsValidId().
	FSetElementId FindId(const ElementType& Item) const { return FSetElementId{Table.FindIndex(Item)}; }
	int32 Remove(const ElementType& Item)
	{
		const int32 Index = Table.FindIndex(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		Table.RemoveIndex(Index);
		return 1;
	}
	void Remove(FSetElementId Id)
	{
		// An unset id, one past the last slot or one whose slot is already free is ignored;
		// RemoveIndex itself makes no such checks and would count the removal twice.
		if (Id.IsValidId() && Id.Index < Table.SlotCount() && Table.IsSlotUsed(Id.Index))
		{
			Table.RemoveIndex(Id.Index);
		}
	}

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const ElementType& Item : *this)
		{
			Result.Add(Item);
		}
		return Result;
	}
	// Elements of this set come first, then the new ones from Other: {1, 2} with {2, 3} gives {1,
	// 2, 3}. For equal elements the instance from Other is kept.
	TSet Union(const TSet& Other) const
	{
		TSet Result(*this);
		Result.Append(Other);
		return Result;
	}
	// Copies come from this set and follow its order, so for equal elements this set's instance is
	// kept, unlike in Union.
	TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Item : *this)
		{
			if (Other.Contains(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}
	// Not symmetric: {1, 2, 3} against {2, 4} gives {1, 3}, and 4 plays no part.
	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Item : *this)
		{
			if (!Other.Contains(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}
	// True when Other is empty, as nothing can then be missing.
	bool Includes(const TSet& Other) const
	{
		for (const ElementType& Item : Other)
		{
			if (!Contains(Item))
			{
				return false;
			}
		}
		return true;
	}
	// Stable, so ties keep their order; the elements are refilled from slot 0, which changes their
	// ids.
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate) { Table.SortSlots(Predicate); }

	// Elements are unique, so with equal counts inclusion one way proves equality, whatever the
	// order.
	bool operator==(const TSet& Other) const { return Num() == Other.Num() && Includes(Other); }
	bool operator!=(const TSet& Other) const { return !(*this == Other); }

	TIterator CreateIterator() { return TIterator(Table, 0); }
	TConstIterator CreateConstIterator() const { return TConstIterator(Table, 0); }
	// Elements are const even when iterating a mutable set, because editing one in place could put
	// it at odds with its stored hash.
	TIterator begin() { return TIterator(Table, 0); }
	TIterator end() { return TIterator(Table, Table.SlotCount()); }
	TConstIterator begin() const { return TConstIterator(Table, 0); }
	// Uses the slot count because gaps left by removals lie between used slots and are skipped on
	// the way.
	TConstIterator end() const { return TConstIterator(Table, Table.SlotCount()); }

	TableType& GetTable() { return Table; }
	const TableType& GetTable() const { return Table; }

private:
	TableType Table;
};
