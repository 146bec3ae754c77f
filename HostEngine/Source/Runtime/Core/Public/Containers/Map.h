/*
 * Provides a key-to-value map as a thin layer over TSparseHashTable, storing each entry as a TPair
 * and hashing and comparing only its key. Insertions go through Emplace or FindOrAdd, which hash
 * the key once, look it up and reuse that hash if a slot must be filled, so a key occurs at most
 * once. Look-ups turn a slot index into a pointer or reference into the table's vector. Such a
 * pointer stays good only until the vector grows, the entry is removed, or the table is compacted,
 * sorted or emptied.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/SparseHashTable.h"

template <typename KeyType, typename ValueType>
struct TPair
{
	KeyType Key;
	ValueType Value;

	TPair() = default;
	// Forwards each argument separately, so the table can build a pair inside its slot from types
	// that merely convert to the key and value.
	template <typename K, typename V>
	TPair(K&& InKey, V&& InValue) : Key(Forward<K>(InKey)), Value(Forward<V>(InValue)) {}

	bool operator==(const TPair& Other) const { return Key == Other.Key && Value == Other.Value; }
	bool operator!=(const TPair& Other) const { return !(*this == Other); }
};

// Decaying strips references and const, so the pair owns its members: an int32 variable and the
// literal 5 give TPair<int32, int32>, not a pair holding a reference.
template <typename KeyType, typename ValueType>
TPair<std::decay_t<KeyType>, std::decay_t<ValueType>> MakeTuple(KeyType&& Key, ValueType&& Value)
{
	return TPair<std::decay_t<KeyType>, std::decay_t<ValueType>>(Forward<KeyType>(Key), Forward<ValueType>(Value));
}

namespace HostEngine::Private
{
	template <typename K, typename V>
	struct TPairKeyFuncs
	{
		using KeyType = K;
		// Tells the table which part of an element to hash and compare; the value plays no part in
		// look-up.
		static const K& GetKey(const TPair<K, V>& Pair) { return Pair.Key; }
	};
}

/** Hash map iterating in slot order (insertion order, with freed slots reused most recently freed first). */
template <typename InKeyType, typename InValueType>
class TMap
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;
	using TableType = HostEngine::Private::TSparseHashTable<ElementType, HostEngine::Private::TPairKeyFuncs<KeyType, ValueType>>;
	using TIterator = HostEngine::Private::TSparseIterator<TableType, ElementType>;
	using TConstIterator = HostEngine::Private::TSparseIterator<const TableType, const ElementType>;

	TMap() = default;
	// A repeated key keeps its first position but takes the last value: {1,a}, {2,b}, {1,c}
	// iterates as 1=c, 2=b.
	TMap(std::initializer_list<ElementType> Init)
	{
		for (const ElementType& Pair : Init)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }
	void Empty(int32 ExpectedNumElements = 0) { Table.Empty(ExpectedNumElements); }
	void Reset() { Table.Empty(); }
	// Above 8 elements this also builds the bucket index, sized by doubling from 16: Reserve(20)
	// gives 32 buckets.
	void Reserve(int32 Number) { Table.Reserve(Number); }
	void Compact() { Table.Compact(); }
	void Shrink() {}
	// Counts the capacity of the table's own vectors, not heap memory owned by the keys and
	// values.
	SIZE_T GetAllocatedSize() const { return Table.GetAllocatedSize(); }

	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTemp(Key), MoveTemp(Value)); }
	// Overwrites the value of an existing key with a default one; FindOrAdd is the call that
	// leaves it alone.
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	ValueType& Add(const ElementType& Pair) { return Emplace(Pair.Key, Pair.Value); }

	/** Replaces the value of an existing key in place, keeping its position. */
	template <typename K, typename V>
	ValueType& Emplace(K&& Key, V&& Value)
	{
		// Converted once when the argument is not of the key type (text for an FString key), so that it hashes as a key.
		const KeyType& KeyToFind = Key;
		// Hashed before anything is forwarded, because a moved-from key could no longer be hashed.
		// If the key exists, the argument is never moved from.
		const uint32 Hash = GetTypeHash(KeyToFind);
		const int32 Index = Table.FindIndexByHash(KeyToFind, Hash);
		if (Index != INDEX_NONE)
		{
			ValueType& Existing = Table.SlotValue(Index).Value;
			// The explicit construction also admits argument types that only convert explicitly,
			// and finishes before the old value is overwritten.
			Existing = ValueType(Forward<V>(Value));
			return Existing;
		}
		// The precomputed hash is stored in the slot, so the key built from the forwarded argument
		// must hash the same as KeyToFind.
		return Table.SlotValue(Table.EmplaceNewByHash(Hash, Forward<K>(Key), Forward<V>(Value))).Value;
	}
	template <typename K>
	ValueType& Emplace(K&& Key)
	{
		return Emplace(Forward<K>(Key), ValueType());
	}

	ValueType& FindOrAdd(const KeyType& Key)
	{
		const uint32 Hash = GetTypeHash(Key);
		const int32 Index = Table.FindIndexByHash(Key, Hash);
		// The default value is constructed only on a miss.
		return Index != INDEX_NONE ? Table.SlotValue(Index).Value : Table.SlotValue(Table.EmplaceNewByHash(Hash, Key, ValueType())).Value;
	}
	template <typename V>
	ValueType& FindOrAdd(const KeyType& Key, V&& Value)
	{
		const uint32 Hash = GetTypeHash(Key);
		const int32 Index = Table.FindIndexByHash(Key, Hash);
		// On a hit Value is ignored and not moved from, so the stored value wins, unlike in
		// Emplace.
		return Index != INDEX_NONE ? Table.SlotValue(Index).Value : Table.SlotValue(Table.EmplaceNewByHash(Hash, Key, Forward<V>(Value))).Value;
	}

	ValueType* Find(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? &Table.SlotValue(Index).Value : nullptr;
	}
	const ValueType* Find(const KeyType& Key) const
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? &Table.SlotValue(Index).Value : nullptr;
	}
	// Returns a copy, so a missing key can yield a default value without adding an entry.
	ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}
	// The key must be present; use Find when it may be missing.
	ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* Value = Find(Key);
		check(Value != nullptr);
		return *Value;
	}
	const ValueType& FindChecked(const KeyType& Key) const
	{
		const ValueType* Value = Find(Key);
		check(Value != nullptr);
		return *Value;
	}
	// Scans the entries linearly and returns the first match in slot order, since values are not
	// indexed.
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : *this)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}
	bool Contains(const KeyType& Key) const { return Table.FindIndex(Key) != INDEX_NONE; }
	ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
	const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }

	// The freed slot stays as a gap until reused: after removing B from A, B, C, adding D fills
	// slot 1 and iteration gives A, D, C.
	int32 Remove(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		Table.RemoveIndex(Index);
		return 1;
	}
	bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		const int32 Index = Table.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return false;
		}
		// Moved out first, because RemoveIndex destroys the pair. On a miss OutValue is left as it
		// was.
		OutValue = MoveTemp(Table.SlotValue(Index).Value);
		Table.RemoveIndex(Index);
		return true;
	}
	ValueType FindAndRemoveChecked(const KeyType& Key)
	{
		ValueType Result;
		// The removal itself happens inside verify, so the expression has to be evaluated even
		// where checks are disabled.
		verify(RemoveAndCopyValue(Key, Result));
		return Result;
	}

	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset(Num());
		for (const ElementType& Pair : *this)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}
	void GenerateKeyArray(TArray<KeyType>& OutKeys) const { GetKeys(OutKeys); }
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset(Num());
		for (const ElementType& Pair : *this)
		{
			OutValues.Add(Pair.Value);
		}
	}
	// The predicate receives the whole pair. Matches are copied in slot order into a new map,
	// which therefore has no gaps.
	template <typename PredicateType>
	TMap FilterByPredicate(const PredicateType& Predicate) const
	{
		TMap Result;
		for (const ElementType& Pair : *this)
		{
			if (Predicate(Pair))
			{
				Result.Add(Pair.Key, Pair.Value);
			}
		}
		return Result;
	}
	// For keys present in both maps, the value from Other replaces this map's value and the
	// position here is kept.
	void Append(const TMap& Other)
	{
		for (const ElementType& Pair : Other)
		{
			Add(Pair.Key, Pair.Value);
		}
	}
	template <typename PredicateType>
	void KeySort(const PredicateType& Predicate)
	{
		// SortSlots compacts, sorts stably and refills the table, so ties keep their order while
		// slot indices, iterators and pointers become stale. Later additions are not placed in
		// sorted order.
		Table.SortSlots([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	template <typename PredicateType>
	void ValueSort(const PredicateType& Predicate)
	{
		Table.SortSlots([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
	}
	bool OrderIndependentCompareEqual(const TMap& Other) const
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		// Checking one direction is enough: keys are unique and the counts match, so if each key
		// here is found in Other, Other has no extra ones.
		for (const ElementType& Pair : *this)
		{
			const ValueType* OtherValue = Other.Find(Pair.Key);
			if (!OtherValue || !(*OtherValue == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}
	bool operator==(const TMap& Other) const { return OrderIndependentCompareEqual(Other); }
	bool operator!=(const TMap& Other) const { return !(*this == Other); }

	// The iterator exposes the key as mutable, but changing it so that its hash differs would
	// leave the entry filed under the old hash.
	TIterator CreateIterator() { return TIterator(Table, 0); }
	TConstIterator CreateConstIterator() const { return TConstIterator(Table, 0); }
	TIterator begin() { return TIterator(Table, 0); }
	// The end is the slot count, not Num(): with three slots and the middle one freed, Num() is 2
	// but iteration must run to 3.
	TIterator end() { return TIterator(Table, Table.SlotCount()); }
	TConstIterator begin() const { return TConstIterator(Table, 0); }
	TConstIterator end() const { return TConstIterator(Table, Table.SlotCount()); }

	/** The slot storage, for the reflection helpers that work on maps without knowing their types. */
	TableType& GetTable() { return Table; }
	const TableType& GetTable() const { return Table; }

private:
	TableType Table;
};

template <typename KeyType, typename ValueType>
using TMultiMap = TMap<KeyType, ValueType>;
