/*
 * Keeps elements in one heap block with a count and a capacity, and constructs and destroys them
 * in place. Adding goes through GrowFor, which leaves slack, while Reserve, Shrink and Empty ask
 * for exact sizes; both routes end in Reallocate, which moves the elements and so invalidates
 * pointers, references and iterators. Slots from ArrayNum up to ArrayMax are raw memory: they must
 * be constructed, not assigned. Removal never gives capacity back, whatever bAllowShrinking says.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"
#include "Templates/TypeHash.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <type_traits>

namespace HostEngine::Private
{
	// Sorting predicates see the pointees of pointer arrays, as the engine's Sort does.
	template <typename T, typename PredType>
	struct TDereferencingPredicate
	{
		// Held by reference, which is enough because the wrapper lives only as long as the sort
		// call that builds it.
		const PredType& Pred;
		bool operator()(const T& A, const T& B) const
		{
			// Pointers are followed without a test, so a pointer array must hold no null when it
			// is sorted.
			if constexpr (std::is_pointer_v<T>)
			{
				return Pred(*A, *B);
			}
			else
			{
				return Pred(A, B);
			}
		}
	};
}

/** Contiguous growable array with the engine's interface. */
template <typename InElementType>
class TArray
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	TArray() = default;
	// Copies hold exactly their elements, with no growth slack.
	TArray(std::initializer_list<ElementType> Init) { Reserve(static_cast<int32>(Init.size())); Append(Init.begin(), static_cast<int32>(Init.size())); }
	// Reserving first sets the exact capacity; Append alone would go through GrowFor and could
	// leave slack.
	TArray(const ElementType* Ptr, int32 Count) { Reserve(Count); Append(Ptr, Count); }
	TArray(const TArray& Other) { Reserve(Other.Num()); Append(Other.GetData(), Other.Num()); }
	// Takes over the block without touching the elements, so pointers to them stay good. The
	// source is left empty and usable.
	TArray(TArray&& Other) noexcept : Data(Other.Data), ArrayNum(Other.ArrayNum), ArrayMax(Other.ArrayMax)
	{
		Other.Data = nullptr;
		Other.ArrayNum = Other.ArrayMax = 0;
	}
	// Converts element by element. It is disabled for the same element type, so the plain copy
	// constructor handles that case.
	template <typename OtherType, typename = std::enable_if_t<!std::is_same_v<OtherType, ElementType>>>
	explicit TArray(const TArray<OtherType>& Other)
	{
		Reserve(Other.Num());
		for (const OtherType& Item : Other)
		{
			Emplace(Item);
		}
	}
	~TArray()
	{
		DestructRange(0, ArrayNum);
		FreeElements(Data);
	}

	TArray& operator=(const TArray& Other)
	{
		// Without this test Reset would destroy the elements that are about to be copied.
		if (this != &Other)
		{
			// Keeps the present block when it is large enough.
			Reset(Other.Num());
			Append(Other.GetData(), Other.Num());
		}
		return *this;
	}
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// Destroys the elements and frees the block but leaves the fields stale, so all three
			// must be overwritten at once.
			this->~TArray();
			Data = Other.Data;
			ArrayNum = Other.ArrayNum;
			ArrayMax = Other.ArrayMax;
			Other.Data = nullptr;
			Other.ArrayNum = Other.ArrayMax = 0;
		}
		return *this;
	}
	TArray& operator=(std::initializer_list<ElementType> Init)
	{
		Reset(static_cast<int32>(Init.size()));
		Append(Init.begin(), static_cast<int32>(Init.size()));
		return *this;
	}

	int32 Num() const { return ArrayNum; }
	int32 Max() const { return ArrayMax; }
	bool IsEmpty() const { return ArrayNum == 0; }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }
	// Counts the capacity, slack included, but not memory that the elements own themselves.
	SIZE_T GetAllocatedSize() const { return static_cast<SIZE_T>(ArrayMax) * sizeof(ElementType); }
	static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }

	ElementType* GetData() { return Data; }
	const ElementType* GetData() const { return Data; }

	ElementType& operator[](int32 Index) { RangeCheck(Index); return Data[Index]; }
	const ElementType& operator[](int32 Index) const { RangeCheck(Index); return Data[Index]; }

	// 0 is the final element and 1 the one before it. On an empty array the index is -1, which
	// RangeCheck rejects.
	ElementType& Last(int32 IndexFromTheEnd = 0) { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
	const ElementType& Last(int32 IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }
	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	// Iterators are plain pointers, null for an array that never allocated. Adding or removing
	// elements during a range-based loop breaks it.
	ElementType* begin() { return Data; }
	ElementType* end() { return Data + ArrayNum; }
	const ElementType* begin() const { return Data; }
	const ElementType* end() const { return Data + ArrayNum; }

	// Asks for exactly Number slots and never shrinks.
	void Reserve(int32 Number)
	{
		if (Number > ArrayMax)
		{
			Reallocate(Number);
		}
	}
	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			Reallocate(ArrayNum);
		}
	}
	// Leaves a capacity of exactly Slack, freeing the block when that is 0. The count is cleared
	// first so that Reallocate has nothing to move.
	void Empty(int32 Slack = 0)
	{
		DestructRange(0, ArrayNum);
		ArrayNum = 0;
		if (ArrayMax != Slack)
		{
			Reallocate(Slack);
		}
	}
	// Unlike Empty, keeps the block for reuse and only grows it when NewSize needs more.
	void Reset(int32 NewSize = 0)
	{
		DestructRange(0, ArrayNum);
		ArrayNum = 0;
		Reserve(NewSize);
	}

	// Added elements are value-initialized, so plain numbers start at 0.
	void SetNum(int32 NewNum, bool bAllowShrinking = true)
	{
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}
	// Zeroing means construction with ElementType(): numbers and pointers become zero, while a
	// class with its own default constructor gets what that sets.
	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true) { SetNum(NewNum, bAllowShrinking); }
	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true)
	{
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else
		{
			// Shrinking and an equal size need no special care, as nothing new is constructed.
			SetNum(NewNum, bAllowShrinking);
		}
	}
	void Init(const ElementType& Element, int32 Number)
	{
		Reset(Number);
		for (int32 Index = 0; Index < Number; ++Index)
		{
			Emplace(Element);
		}
	}

	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		// Growth comes before construction and may move the block, so addresses of elements taken
		// earlier are stale by the time Args are read.
		GrowFor(ArrayNum + 1);
		new (Data + ArrayNum) ElementType(Forward<ArgsType>(Args)...);
		return ArrayNum++;
	}
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		return (*this)[Emplace(Forward<ArgsType>(Args)...)];
	}
	int32 Add(const ElementType& Item) { return Emplace(Item); }
	int32 Add(ElementType&& Item) { return Emplace(MoveTemp(Item)); }
	ElementType& Add_GetRef(const ElementType& Item) { return (*this)[Emplace(Item)]; }
	ElementType& Add_GetRef(ElementType&& Item) { return (*this)[Emplace(MoveTemp(Item))]; }
	void Push(const ElementType& Item) { Add(Item); }
	void Push(ElementType&& Item) { Add(MoveTemp(Item)); }
	int32 AddUnique(const ElementType& Item)
	{
		// Searches the whole array from the front, so the cost rises with its size.
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 Index = ArrayNum;
		GrowFor(ArrayNum + Count);
		for (int32 I = 0; I < Count; ++I)
		{
			// The count goes up after each construction, so it never covers a slot that has not
			// been built.
			new (Data + ArrayNum) ElementType();
			++ArrayNum;
		}
		return Index;
	}
	ElementType& AddDefaulted_GetRef() { return (*this)[AddDefaulted(1)]; }
	int32 AddZeroed(int32 Count = 1) { return AddDefaulted(Count); }
	ElementType& AddZeroed_GetRef() { return (*this)[AddDefaulted(1)]; }
	/** Grows without clearing: trivial elements keep whatever the memory held, as in the engine; others are default-constructed. */
	int32 AddUninitialized(int32 Count = 1)
	{
		const int32 Index = ArrayNum;
		GrowFor(ArrayNum + Count);
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			for (int32 I = 0; I < Count; ++I)
			{
				new (Data + ArrayNum + I) ElementType;
			}
		}
		ArrayNum += Count;
		return Index;
	}

	ElementType Pop(bool bAllowShrinking = true)
	{
		RangeCheck(ArrayNum - 1);
		// The value is moved out first, because RemoveAt destroys the slot.
		ElementType Result = MoveTemp(Data[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
		return Result;
	}

	void Append(const ElementType* Ptr, int32 Count)
	{
		// An empty source may have a null pointer, and this returns before it is used.
		if (Count <= 0)
		{
			return;
		}
		// The source may live inside this array: copy before growing would move it.
		if (Ptr >= Data && Ptr < Data + ArrayNum)
		{
			TArray Copy(Ptr, Count);
			Append(MoveTemp(Copy));
			return;
		}
		GrowFor(ArrayNum + Count);
		// Trivially copyable elements are copied as one run of bytes; others are copy-constructed,
		// since the slots behind the end hold no objects.
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			std::memcpy(static_cast<void*>(Data + ArrayNum), Ptr, sizeof(ElementType) * static_cast<SIZE_T>(Count));
			ArrayNum += Count;
		}
		else
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				new (Data + ArrayNum) ElementType(Ptr[Index]);
				++ArrayNum;
			}
		}
	}
	void Append(const TArray& Other) { Append(Other.GetData(), Other.Num()); }
	void Append(TArray&& Other)
	{
		// An empty array takes over the other's block whole and gives up its own, reserved
		// capacity included.
		if (ArrayNum == 0)
		{
			*this = MoveTemp(Other);
			return;
		}
		GrowFor(ArrayNum + Other.Num());
		for (ElementType& Item : Other)
		{
			new (Data + ArrayNum) ElementType(MoveTemp(Item));
			++ArrayNum;
		}
		// The moved-from elements still exist and have to be destroyed.
		Other.Empty();
	}
	void Append(std::initializer_list<ElementType> Init) { Append(Init.begin(), static_cast<int32>(Init.size())); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }
	TArray& operator+=(TArray&& Other) { Append(MoveTemp(Other)); return *this; }

	int32 Insert(const ElementType& Item, int32 Index) { return EmplaceAt(Index, Item); }
	int32 Insert(ElementType&& Item, int32 Index) { return EmplaceAt(Index, MoveTemp(Item)); }
	// Sets the tail aside, cuts the array at Index and appends both in turn. Inserting [8,9] at 1
	// in [1,2,3] saves [2,3], leaves [1], and ends as [1,8,9,2,3].
	int32 Insert(const TArray& Items, int32 Index)
	{
		check(Index >= 0 && Index <= ArrayNum);
		TArray Tail;
		for (int32 I = Index; I < ArrayNum; ++I)
		{
			Tail.Emplace(MoveTemp(Data[I]));
		}
		RemoveAt(Index, ArrayNum - Index, false);
		Append(Items);
		Append(MoveTemp(Tail));
		return Index;
	}
	template <typename... ArgsType>
	int32 EmplaceAt(int32 Index, ArgsType&&... Args)
	{
		check(Index >= 0 && Index <= ArrayNum);
		// Built before anything moves, so the arguments may refer to an element of this array.
		ElementType NewItem(Forward<ArgsType>(Args)...);
		GrowFor(ArrayNum + 1);
		if (Index == ArrayNum)
		{
			new (Data + ArrayNum) ElementType(MoveTemp(NewItem));
		}
		else
		{
			// The slot past the end is raw and must be constructed; the others are assigned from
			// the back so that none is overwritten before it is moved. Inserting x at 1 in [a,b,c]
			// puts c in slot 3, b in slot 2 and x in slot 1.
			new (Data + ArrayNum) ElementType(MoveTemp(Data[ArrayNum - 1]));
			for (int32 I = ArrayNum - 1; I > Index; --I)
			{
				Data[I] = MoveTemp(Data[I - 1]);
			}
			Data[Index] = MoveTemp(NewItem);
		}
		++ArrayNum;
		return Index;
	}

	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		if (Count <= 0)
		{
			return;
		}
		check(Index >= 0 && Index + Count <= ArrayNum);
		// Shifts the rest down and so keeps the order: removing index 1 from [a,b,c,d] moves c and
		// d forward, and the last slot is destroyed.
		for (int32 I = Index; I + Count < ArrayNum; ++I)
		{
			Data[I] = MoveTemp(Data[I + Count]);
		}
		DestructRange(ArrayNum - Count, ArrayNum);
		ArrayNum -= Count;
		(void)bAllowShrinking;
	}
	// Fills the gap from the end instead of shifting, so the order is not kept: removing index 0
	// from [a,b,c,d] gives [d,b,c].
	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		check(Index >= 0 && Index + Count <= ArrayNum);
		for (int32 I = 0; I < Count; ++I)
		{
			const int32 LastIndex = ArrayNum - 1;
			if (Index + I != LastIndex)
			{
				Data[Index + I] = MoveTemp(Data[LastIndex]);
			}
			DestructRange(LastIndex, ArrayNum);
			--ArrayNum;
		}
		(void)bAllowShrinking;
	}
	template <typename PredicateType>
	int32 RemoveAll(const PredicateType& Predicate)
	{
		// Compacts in one pass and keeps the order. Removing the even numbers from [1,2,3,4] moves
		// 3 to slot 1, destroys slots 2 and 3 and returns 2.
		int32 Write = 0;
		for (int32 Read = 0; Read < ArrayNum; ++Read)
		{
			if (!Predicate(Data[Read]))
			{
				// Nothing has been removed yet while both indexes agree, and an element must not
				// be moved onto itself.
				if (Write != Read)
				{
					Data[Write] = MoveTemp(Data[Read]);
				}
				++Write;
			}
		}
		const int32 Removed = ArrayNum - Write;
		DestructRange(Write, ArrayNum);
		ArrayNum = Write;
		return Removed;
	}
	template <typename PredicateType>
	int32 RemoveAllSwap(const PredicateType& Predicate, bool bAllowShrinking = true)
	{
		(void)bAllowShrinking;
		// Shares the compacting version, so the order survives here as well.
		return RemoveAll(Predicate);
	}
	int32 Remove(const ElementType& Item)
	{
		return RemoveAll([&Item](const ElementType& Element) { return Element == Item; });
	}
	int32 RemoveSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		(void)bAllowShrinking;
		return Remove(Item);
	}
	// Removes the first match only and keeps the order; the result is 0 or 1.
	int32 RemoveSingle(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	int32 RemoveSingleSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, bAllowShrinking);
		return 1;
	}

	// Key may be of another type as long as an element compares with it by ==, which saves
	// building an element just to search.
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename PredicateType>
	int32 IndexOfByPredicate(const PredicateType& Predicate) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	int32 Find(const ElementType& Item) const { return IndexOfByKey(Item); }
	bool Find(const ElementType& Item, int32& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}
	int32 FindLast(const ElementType& Item) const
	{
		for (int32 Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool FindLast(const ElementType& Item, int32& Index) const
	{
		Index = FindLast(Item);
		return Index != INDEX_NONE;
	}
	// The pointer leads into the block and lasts only until the array grows or shifts; it is null
	// when nothing matches.
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}
	template <typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}
	template <typename PredicateType>
	ElementType* FindByPredicate(const PredicateType& Predicate)
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}
	template <typename PredicateType>
	const ElementType* FindByPredicate(const PredicateType& Predicate) const
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Key) const { return IndexOfByKey(Key) != INDEX_NONE; }
	template <typename PredicateType>
	bool ContainsByPredicate(const PredicateType& Predicate) const { return IndexOfByPredicate(Predicate) != INDEX_NONE; }
	// Copies the matches in their order and leaves this array unchanged.
	template <typename PredicateType>
	TArray FilterByPredicate(const PredicateType& Predicate) const
	{
		TArray Result;
		for (const ElementType& Item : *this)
		{
			if (Predicate(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}

	void Sort() { std::sort(begin(), end(), HostEngine::Private::TDereferencingPredicate<ElementType, std::less<>>{std::less<>()}); }
	// The predicate must be a strict ordering, false for equal elements, as std::sort requires.
	// For pointer arrays it receives the pointees.
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate) { std::sort(begin(), end(), HostEngine::Private::TDereferencingPredicate<ElementType, PredicateType>{Predicate}); }
	// Elements that compare equal keep their relative order, which Sort does not promise.
	void StableSort() { std::stable_sort(begin(), end(), HostEngine::Private::TDereferencingPredicate<ElementType, std::less<>>{std::less<>()}); }
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate) { std::stable_sort(begin(), end(), HostEngine::Private::TDereferencingPredicate<ElementType, PredicateType>{Predicate}); }

	// Uses the indexes without RangeCheck, so the caller must pass valid ones.
	void Swap(int32 A, int32 B) { ::Swap(Data[A], Data[B]); }
	void SwapMemory(int32 A, int32 B) { Swap(A, B); }

	// Needs only == on the elements, and capacity plays no part.
	bool operator==(const TArray& Other) const
	{
		if (ArrayNum != Other.ArrayNum)
		{
			return false;
		}
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(Data[Index] == Other.Data[Index]))
			{
				return false;
			}
		}
		return true;
	}
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	/** Iterator that can remove the element it stands on. */
	template <bool bConst>
	class TIndexedIterator
	{
		using ArrayType = std::conditional_t<bConst, const TArray, TArray>;
		using RefType = std::conditional_t<bConst, const ElementType&, ElementType&>;
	public:
		explicit TIndexedIterator(ArrayType& InArray) : Array(InArray) {}
		// Tests against the current size, so a loop notices elements removed on the way.
		explicit operator bool() const { return Array.IsValidIndex(Index); }
		RefType operator*() const { return Array[Index]; }
		auto operator->() const { return &Array[Index]; }
		TIndexedIterator& operator++() { ++Index; return *this; }
		int32 GetIndex() const { return Index; }
		// Steps back so that the loop's ++ lands on the element that moved into the gap: after
		// removing at 2 the index is 1, then 2 again. It must not be dereferenced before that
		// step.
		void RemoveCurrent() { Array.RemoveAt(Index--); }
		void RemoveCurrentSwap() { Array.RemoveAtSwap(Index--); }
		void Reset() { Index = 0; }
	private:
		// Refers to the array and not to its block, so the iterator survives a reallocation.
		ArrayType& Array;
		int32 Index = 0;
	};
	TIndexedIterator<false> CreateIterator() { return TIndexedIterator<false>(*this); }
	TIndexedIterator<true> CreateConstIterator() const { return TIndexedIterator<true>(*this); }

private:
	void RangeCheck(int32 Index) const
	{
		checkf(Index >= 0 && Index < ArrayNum, "Array index out of bounds: %d from an array of size %d", Index, ArrayNum);
	}
	// To is exclusive. For trivially destructible elements no code remains.
	void DestructRange(int32 From, int32 To)
	{
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			for (int32 Index = From; Index < To; ++Index)
			{
				Data[Index].~ElementType();
			}
		}
	}
	void GrowFor(int32 Needed)
	{
		if (Needed > ArrayMax)
		{
			// Growing by half keeps repeated adding cheap: one element at a time, the capacity
			// runs 4, 6, 9, 13. A large append takes exactly what it needs instead.
			const int32 NewMax = std::max(Needed, ArrayMax < 4 ? 4 : ArrayMax + ArrayMax / 2);
			Reallocate(NewMax);
		}
	}
	// NewMax must not be below ArrayNum, since all the elements are carried over. Zero leaves no
	// block at all.
	void Reallocate(int32 NewMax)
	{
		ElementType* NewData = nullptr;
		if (NewMax > 0)
		{
			NewData = AllocateElements(NewMax);
			if constexpr (std::is_trivially_copyable_v<ElementType>)
			{
				// An empty array may have a null Data, which memcpy must not be given even for
				// zero bytes.
				if (ArrayNum > 0)
				{
					std::memcpy(static_cast<void*>(NewData), Data, sizeof(ElementType) * static_cast<SIZE_T>(ArrayNum));
				}
			}
			else
			{
				for (int32 Index = 0; Index < ArrayNum; ++Index)
				{
					new (NewData + Index) ElementType(MoveTemp(Data[Index]));
				}
			}
		}
		// Moved-from elements are still objects, so they are destroyed before their block is
		// freed.
		DestructRange(0, ArrayNum);
		FreeElements(Data);
		Data = NewData;
		ArrayMax = NewMax;
	}

	// The aligned forms of new and delete only for elements that need more than the allocator's own alignment: they
	// go through the C library's slower aligned allocation, and arrays are allocated by the hundred thousand.
	static constexpr bool bOverAligned = alignof(ElementType) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
	// Returns raw memory and constructs nothing. FreeElements must use the same form of delete as
	// the new chosen here, which is why both test bOverAligned.
	static ElementType* AllocateElements(int32 Count)
	{
		const SIZE_T Bytes = sizeof(ElementType) * static_cast<SIZE_T>(Count);
		if constexpr (bOverAligned)
		{
			return static_cast<ElementType*>(::operator new(Bytes, std::align_val_t(alignof(ElementType))));
		}
		else
		{
			return static_cast<ElementType*>(::operator new(Bytes));
		}
	}
	static void FreeElements(ElementType* Elements)
	{
		if constexpr (bOverAligned)
		{
			::operator delete(Elements, std::align_val_t(alignof(ElementType)));
		}
		else
		{
			::operator delete(Elements);
		}
	}

	// Null exactly when ArrayMax is 0; ArrayNum never exceeds ArrayMax.
	ElementType* Data = nullptr;
	int32 ArrayNum = 0;
	int32 ArrayMax = 0;
};

// The order of the elements affects the result, and an empty array hashes to 0.
template <typename T>
uint32 GetTypeHash(const TArray<T>& Array)
{
	uint32 Hash = 0;
	for (const T& Item : Array)
	{
		Hash = HashCombineFast(Hash, GetTypeHash(Item));
	}
	return Hash;
}

// The engine's 64-bit-indexed array; the headless engine's buffers fit 32-bit sizes.
template <typename T>
using TArray64 = TArray<T>;

// A view is a full array here: building one from another array copies the elements, so later
// changes on one side do not reach the other.
template <typename T>
using TArrayView = TArray<T>;
template <typename T>
using TConstArrayView = TArray<T>;

// Only the plain array type matches the specialization below; a const or reference form of it
// gives false.
template <typename T>
struct TIsTArray { static constexpr bool Value = false; };
template <typename T>
struct TIsTArray<TArray<T>> { static constexpr bool Value = true; };
