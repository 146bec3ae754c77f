#include "JsonNodeArena.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace HostEngine::Json
{
	namespace
	{
		/**
		 * Retired blocks kept for the next parse. Handing a freed tree's memory straight back lets the C library
		 * trim it to the system, and the next reply then pays a page fault for every page it touches. The pool
		 * keeps up to the largest tree seen warm, at most 32 MB (a 5 MB listing of 10,000 units takes about 24 MB).
		 */
		class FBlockPool
		{
		public:
			void* Take()
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				if (Free.empty())
				{
					return nullptr;
				}
				void* Block = Free.back();
				Free.pop_back();
				return Block;
			}

			/** False when the pool is full; the caller frees the block. */
			bool Put(void* Block)
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				if (Free.size() >= MaxPooledBlocks)
				{
					return false;
				}
				Free.push_back(Block);
				return true;
			}

		private:
			static constexpr SIZE_T MaxPooledBlocks = (32 * 1024 * 1024) / FJsonNodeArena::BlockSize;
			std::mutex Mutex;
			std::vector<void*> Free;
		};

		FBlockPool& Pool()
		{
			// Never destroyed: trees may be released by other static destructors at exit.
			static FBlockPool* Instance = new FBlockPool();
			return *Instance;
		}
	}

	FJsonNodeArena::FBlock FJsonNodeArena::AcquireBlock(SIZE_T Bytes, SIZE_T Wanted)
	{
		if (Wanted == BlockSize && Bytes <= BlockSize)
		{
			if (void* Block = Pool().Take())
			{
				return FBlock{Block, BlockSize};
			}
		}
		const SIZE_T Size = std::max(Bytes, Wanted);
		void* Block = std::malloc(Size);
		if (!Block)
		{
			throw std::bad_alloc();
		}
		return FBlock{Block, Size};
	}

	FJsonNodeArena::~FJsonNodeArena()
	{
		for (const FBlock& Block : Blocks)
		{
			// Only blocks of at least the whole size serve the next parse; a short reply's own block goes back to the heap.
			if (Block.Bytes < BlockSize || !Pool().Put(Block.Memory))
			{
				std::free(Block.Memory);
			}
		}
	}
}
