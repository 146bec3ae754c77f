/*
 * Holds each element in its own heap allocation behind a TUniquePtr, so resizing moves only the
 * pointers. Adding hands ownership to the array, removal deletes the element, and indexing and
 * iteration look through the pointers to yield T itself.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/UniquePtr.h"

/** An array of heap-allocated elements: elements keep their address when the array grows or shrinks. */
template <typename T>
class TIndirectArray
{
public:
	using ElementType = T;

	TIndirectArray() = default;
	/* The owning pointers can't be copied; a move hands them over, leaving the elements where they
	   are. */
	TIndirectArray(const TIndirectArray&) = delete;
	TIndirectArray& operator=(const TIndirectArray&) = delete;
	TIndirectArray(TIndirectArray&&) = default;
	TIndirectArray& operator=(TIndirectArray&&) = default;

	int32 Num() const { return Items.Num(); }
	bool IsEmpty() const { return Items.Num() == 0; }
	bool IsValidIndex(int32 Index) const { return Items.IsValidIndex(Index); }
	/* Needs a valid index and a non-null element, as the stored pointer is dereferenced. */
	T& operator[](int32 Index) { return *Items[Index]; }
	const T& operator[](int32 Index) const { return *Items[Index]; }
	T& Last() { return *Items.Last(); }
	const T& Last() const { return *Items.Last(); }

	/** Takes ownership of Item. */
	int32 Add(T* Item) { return Items.Add(TUniquePtr<T>(Item)); }
	/* Later elements shift to lower indices but keep their addresses. */
	void RemoveAt(int32 Index, int32 Count = 1) { Items.RemoveAt(Index, Count); }
	void Empty() { Items.Empty(); }
	void Reset() { Items.Reset(); }

	/* Inner points at a slot of Items, so growing the array can invalidate an iterator even though
	   references to elements stay good. */
	template <typename Inner, typename Elem>
	class TIterator
	{
	public:
		explicit TIterator(Inner InPtr) : Ptr(InPtr) {}
		Elem& operator*() const { return **Ptr; }
		Elem* operator->() const { return Ptr->Get(); }
		TIterator& operator++() { ++Ptr; return *this; }
		bool operator!=(const TIterator& Other) const { return Ptr != Other.Ptr; }
		bool operator==(const TIterator& Other) const { return Ptr == Other.Ptr; }

	private:
		Inner Ptr;
	};

	TIterator<TUniquePtr<T>*, T> begin() { return TIterator<TUniquePtr<T>*, T>(Items.begin()); }
	TIterator<TUniquePtr<T>*, T> end() { return TIterator<TUniquePtr<T>*, T>(Items.end()); }
	TIterator<const TUniquePtr<T>*, const T> begin() const { return TIterator<const TUniquePtr<T>*, const T>(Items.begin()); }
	TIterator<const TUniquePtr<T>*, const T> end() const { return TIterator<const TUniquePtr<T>*, const T>(Items.end()); }

private:
	TArray<TUniquePtr<T>> Items;
};
