#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

// Under AddressSanitizer every node gets its own heap block, so a node used after its tree was freed is caught.
#if defined(__SANITIZE_ADDRESS__)
#define HOSTENGINE_JSON_NODE_ARENA 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTENGINE_JSON_NODE_ARENA 0
#endif
#endif
#ifndef HOSTENGINE_JSON_NODE_ARENA
#define HOSTENGINE_JSON_NODE_ARENA 1
#endif

namespace HostEngine::Json
{
	/**
	 * Bump storage for the nodes of one parsed tree. A large reply holds hundreds of thousands of small values;
	 * carving them out of a few big blocks makes building the tree cheaper and releasing it far cheaper than one
	 * heap block per node. Every node holds a reference, so the blocks go when the last node of the tree is freed,
	 * on whichever thread that happens; a subtree kept after the rest is dropped keeps its document's blocks.
	 * Only the parsing thread allocates.
	 */
	class FJsonNodeArena
	{
	public:
		/**
		 * Starts with the creator's reference; pair it with Release. TextBytes, the length of the text parsed into it,
		 * sizes the first block: the few nodes of a short reply take a small block of their own rather than a whole one,
		 * which the tree would hold until it goes.
		 */
		static FJsonNodeArena* Create(SIZE_T TextBytes = BlockSize) { return new FJsonNodeArena(FirstBlockBytes(TextBytes)); }

		void* Allocate(SIZE_T Bytes, SIZE_T Alignment)
		{
			SIZE_T Offset = (Used + Alignment - 1) & ~(Alignment - 1);
			if (Blocks.empty() || Offset + Bytes > Blocks.back().Bytes)
			{
				Blocks.push_back(AcquireBlock(Bytes, Blocks.empty() ? FirstBlock : BlockSize));
				Offset = 0;
			}
			Used = Offset + Bytes;
			References.fetch_add(1, std::memory_order_relaxed);
			return static_cast<std::byte*>(Blocks.back().Memory) + Offset;
		}

		void Release()
		{
			if (References.fetch_sub(1, std::memory_order_acq_rel) == 1)
			{
				delete this;
			}
		}

		static constexpr SIZE_T BlockSize = 64 * 1024;

	private:
		struct FBlock
		{
			void* Memory = nullptr;
			SIZE_T Bytes = 0;
		};

		/** Nodes take some tens of bytes each, and a value's text can be as short as two characters. */
		static constexpr SIZE_T NodeBytesPerTextByte = 16;
		static constexpr SIZE_T MinFirstBlock = 1024;

		static SIZE_T FirstBlockBytes(SIZE_T TextBytes)
		{
			return TextBytes >= BlockSize / NodeBytesPerTextByte ? BlockSize : std::max(MinFirstBlock, TextBytes * NodeBytesPerTextByte);
		}

		explicit FJsonNodeArena(SIZE_T InFirstBlock) : FirstBlock(InFirstBlock) {}
		~FJsonNodeArena();

		/** A block of at least Bytes and Wanted bytes; whole blocks reuse retired ones when they can. */
		static FBlock AcquireBlock(SIZE_T Bytes, SIZE_T Wanted);

		std::vector<FBlock> Blocks;
		SIZE_T FirstBlock = BlockSize;
		SIZE_T Used = 0;
		std::atomic<int64> References{1};
	};

	/** Allocator for std::allocate_shared: node and control block come from the arena; freeing drops a reference. */
	template <typename T>
	struct TJsonNodeAllocator
	{
		using value_type = T;

		explicit TJsonNodeAllocator(FJsonNodeArena* InArena) : Arena(InArena) {}
		template <typename U>
		TJsonNodeAllocator(const TJsonNodeAllocator<U>& Other) : Arena(Other.Arena) {}

		T* allocate(SIZE_T Count) { return static_cast<T*>(Arena->Allocate(Count * sizeof(T), alignof(T))); }
		void deallocate(T*, SIZE_T) { Arena->Release(); }

		template <typename U>
		bool operator==(const TJsonNodeAllocator<U>& Other) const { return Arena == Other.Arena; }

		FJsonNodeArena* Arena;
	};
}
