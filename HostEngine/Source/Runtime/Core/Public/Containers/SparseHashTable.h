#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <optional>
#include <vector>

namespace HostEngine::Private
{
	/**
	 * Slot storage with a hash index, shared by TSet and TMap. Iteration follows slot order, and a freed slot
	 * is reused before new ones, the most recently freed first, as the engine's sparse storage does.
	 */
	template <typename ElementType, typename KeyFuncs>
	class TSparseHashTable
	{
	public:
		using KeyType = typename KeyFuncs::KeyType;

		int32 Num() const { return NumElements; }
		int32 SlotCount() const { return static_cast<int32>(Slots.size()); }
		bool IsSlotUsed(int32 Index) const { return Slots[static_cast<SIZE_T>(Index)].Value.has_value(); }
		ElementType& SlotValue(int32 Index) { return *Slots[static_cast<SIZE_T>(Index)].Value; }
		const ElementType& SlotValue(int32 Index) const { return *Slots[static_cast<SIZE_T>(Index)].Value; }

		int32 FindIndex(const KeyType& Key) const
		{
			return Slots.empty() ? INDEX_NONE : FindIndexByHash(Key, GetTypeHash(Key));
		}

		/** FindIndex with the key's hash already known, so that an insertion after a failed look-up hashes once. */
		int32 FindIndexByHash(const KeyType& Key, uint32 Hash) const
		{
			if (Slots.empty())
			{
				return INDEX_NONE;
			}
			if (Buckets.empty())
			{
				// Small tables are scanned: most JSON objects and reflected maps hold a handful of entries, and
				// skipping the index saves an allocation per table.
				for (int32 Index = 0; Index < static_cast<int32>(Slots.size()); ++Index)
				{
					const FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
					if (Slot.Value && Slot.Hash == Hash && KeyFuncs::GetKey(*Slot.Value) == Key)
					{
						return Index;
					}
				}
				return INDEX_NONE;
			}
			for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE; Index = Slots[static_cast<SIZE_T>(Index)].HashNext)
			{
				const FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
				if (Slot.Hash == Hash && KeyFuncs::GetKey(*Slot.Value) == Key)
				{
					return Index;
				}
			}
			return INDEX_NONE;
		}

		/** Inserts a new element; the caller has checked that its key is absent. */
		template <typename... ArgsType>
		int32 EmplaceNew(ArgsType&&... Args)
		{
			const int32 Index = ConstructInSlot(Forward<ArgsType>(Args)...);
			FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
			Slot.Hash = GetTypeHash(KeyFuncs::GetKey(*Slot.Value));
			return IndexNew(Index);
		}

		/** EmplaceNew for an element whose key hashes to Hash (as the look-up before it found). */
		template <typename... ArgsType>
		int32 EmplaceNewByHash(uint32 Hash, ArgsType&&... Args)
		{
			const int32 Index = ConstructInSlot(Forward<ArgsType>(Args)...);
			Slots[static_cast<SIZE_T>(Index)].Hash = Hash;
			return IndexNew(Index);
		}

		void RemoveIndex(int32 Index)
		{
			FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
			if (!Buckets.empty())
			{
				int32* Link = &Buckets[Slot.Hash & (Buckets.size() - 1)];
				while (*Link != Index)
				{
					Link = &Slots[static_cast<SIZE_T>(*Link)].HashNext;
				}
				*Link = Slot.HashNext;
			}
			Slot.Value.reset();
			Slot.HashNext = INDEX_NONE;
			FreeSlots.push_back(Index);
			--NumElements;
		}

		void Empty(int32 ExpectedNumElements = 0)
		{
			Slots.clear();
			FreeSlots.clear();
			Buckets.clear();
			NumElements = 0;
			if (ExpectedNumElements > 0)
			{
				Slots.reserve(static_cast<SIZE_T>(ExpectedNumElements));
			}
		}

		void Reserve(int32 Number)
		{
			Slots.reserve(static_cast<SIZE_T>(Number > 0 ? Number : 0));
			// A table known to outgrow scanning gets its index at its final size now, rather than rebuilt as it grows.
			if (static_cast<SIZE_T>(Number) > MaxScannedSlots && static_cast<SIZE_T>(Number) > Buckets.size())
			{
				SIZE_T BucketCount = MaxScannedSlots * 2;
				while (BucketCount < static_cast<SIZE_T>(Number))
				{
					BucketCount *= 2;
				}
				Rehash(BucketCount);
			}
		}

		/** Drops the free slots so that iteration order equals insertion order of the survivors. */
		void Compact()
		{
			std::vector<FSlot> Old;
			Old.swap(Slots);
			FreeSlots.clear();
			Buckets.clear();
			NumElements = 0;
			for (FSlot& Slot : Old)
			{
				if (Slot.Value)
				{
					EmplaceNew(MoveTemp(*Slot.Value));
				}
			}
		}

		SIZE_T GetAllocatedSize() const
		{
			return Slots.capacity() * sizeof(FSlot) + Buckets.capacity() * sizeof(int32) + FreeSlots.capacity() * sizeof(int32);
		}

		template <typename PredicateType>
		void SortSlots(const PredicateType& Predicate)
		{
			Compact();
			std::vector<ElementType> Values;
			Values.reserve(Slots.size());
			for (FSlot& Slot : Slots)
			{
				Values.push_back(MoveTemp(*Slot.Value));
			}
			std::stable_sort(Values.begin(), Values.end(), Predicate);
			Empty(static_cast<int32>(Values.size()));
			for (ElementType& Value : Values)
			{
				EmplaceNew(MoveTemp(Value));
			}
		}

	private:
		static constexpr SIZE_T MaxScannedSlots = 8;

		template <typename... ArgsType>
		int32 ConstructInSlot(ArgsType&&... Args)
		{
			int32 Index;
			if (!FreeSlots.empty())
			{
				Index = FreeSlots.back();
				FreeSlots.pop_back();
			}
			else
			{
				Index = static_cast<int32>(Slots.size());
				Slots.emplace_back();
			}
			Slots[static_cast<SIZE_T>(Index)].Value.emplace(Forward<ArgsType>(Args)...);
			return Index;
		}

		/** Counts a newly filled slot and enters it in the index, which grows (or first appears) as needed. */
		int32 IndexNew(int32 Index)
		{
			++NumElements;
			if (Buckets.empty())
			{
				if (Slots.size() > MaxScannedSlots)
				{
					Rehash(MaxScannedSlots * 2);
				}
			}
			else if (static_cast<SIZE_T>(NumElements) > Buckets.size())
			{
				Rehash(Buckets.size() * 2);
			}
			else
			{
				Link(Index);
			}
			return Index;
		}

		struct FSlot
		{
			std::optional<ElementType> Value;
			uint32 Hash = 0;
			int32 HashNext = INDEX_NONE;
		};

		void Link(int32 Index)
		{
			FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
			int32& Head = Buckets[Slot.Hash & (Buckets.size() - 1)];
			Slot.HashNext = Head;
			Head = Index;
		}

		void Rehash(SIZE_T BucketCount)
		{
			Buckets.assign(BucketCount, INDEX_NONE);
			for (int32 Index = 0; Index < static_cast<int32>(Slots.size()); ++Index)
			{
				if (Slots[static_cast<SIZE_T>(Index)].Value)
				{
					Link(Index);
				}
			}
		}

		std::vector<FSlot> Slots;
		std::vector<int32> FreeSlots;
		std::vector<int32> Buckets;
		int32 NumElements = 0;
	};

	/** Iterator over the used slots of a table; RemoveCurrent is safe while iterating. */
	template <typename TableType, typename ElementType>
	class TSparseIterator
	{
	public:
		TSparseIterator(TableType& InTable, int32 InIndex) : Table(&InTable), Index(InIndex) { SkipFree(); }
		ElementType& operator*() const { return Table->SlotValue(Index); }
		ElementType* operator->() const { return &Table->SlotValue(Index); }
		TSparseIterator& operator++() { ++Index; SkipFree(); return *this; }
		bool operator!=(const TSparseIterator& Other) const { return Index != Other.Index; }
		bool operator==(const TSparseIterator& Other) const { return Index == Other.Index; }
		explicit operator bool() const { return Index < Table->SlotCount(); }
		void RemoveCurrent() { Table->RemoveIndex(Index); }
		int32 GetSlotIndex() const { return Index; }
	private:
		void SkipFree()
		{
			while (Index < Table->SlotCount() && !Table->IsSlotUsed(Index))
			{
				++Index;
			}
		}
		TableType* Table;
		int32 Index;
	};
}
