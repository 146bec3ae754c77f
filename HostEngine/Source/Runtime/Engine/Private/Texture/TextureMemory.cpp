#include "Texture/TextureMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace HostEngine::Private
{
	namespace
	{
		// From here on a block gets its own mapping: the allocator would otherwise hand back recycled memory that
		// calloc must clear, and a texture is written in full right after it is made.
		constexpr SIZE_T MappedBlockBytes = SIZE_T(256) << 10;
		constexpr SIZE_T HugePageBytes = SIZE_T(2) << 20;

		SIZE_T SystemPageBytes()
		{
			static const SIZE_T PageBytes = static_cast<SIZE_T>(::sysconf(_SC_PAGESIZE));
			return PageBytes;
		}

		/**
		 * A mapping of Bytes starting on a huge-page boundary, where the kernel can back it with huge pages: a
		 * page-sized texture faulted in 4 KiB at a time costs more than filling it.
		 */
		uint8* MapZeroed(SIZE_T Bytes)
		{
			const bool bHuge = Bytes >= HugePageBytes;
			const SIZE_T Mapped = bHuge ? Bytes + HugePageBytes : Bytes;
			void* Mapping = ::mmap(nullptr, Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
			if (Mapping == MAP_FAILED)
			{
				return nullptr;
			}
			if (!bHuge)
			{
				return static_cast<uint8*>(Mapping);
			}
			const UPTRINT Start = reinterpret_cast<UPTRINT>(Mapping);
			const UPTRINT Aligned = (Start + HugePageBytes - 1) & ~UPTRINT(HugePageBytes - 1);
			const UPTRINT End = (Aligned + Bytes + SystemPageBytes() - 1) & ~UPTRINT(SystemPageBytes() - 1);
			if (Aligned > Start)
			{
				::munmap(Mapping, Aligned - Start);
			}
			if (Start + Mapped > End)
			{
				::munmap(reinterpret_cast<void*>(End), Start + Mapped - End);
			}
			::madvise(reinterpret_cast<void*>(Aligned), Bytes, MADV_HUGEPAGE);
			return reinterpret_cast<uint8*>(Aligned);
		}
	}

	uint8* AllocateZeroedTextureMemory(SIZE_T Bytes)
	{
		if (Bytes == 0)
		{
			return nullptr;
		}
		return Bytes >= MappedBlockBytes ? MapZeroed(Bytes) : static_cast<uint8*>(std::calloc(Bytes, 1));
	}

	void FreeTextureMemory(uint8* Memory, SIZE_T Bytes)
	{
		if (Memory == nullptr)
		{
			return;
		}
		if (Bytes >= MappedBlockBytes)
		{
			::munmap(Memory, Bytes);
		}
		else
		{
			std::free(Memory);
		}
	}
}
