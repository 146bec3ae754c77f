/*
 * Owns one block of texture bytes and guards it with a single lock status. A caller locks to get
 * the pointer and unlocks when done; resizing is refused in between, as it would free the block
 * under that pointer. Size must match the block, because freeing chooses between munmap and free
 * by it.
 */
#include "Engine/TextureBulkData.h"
#include "Texture/TextureLog.h"
#include "Texture/TextureMemory.h"

FByteBulkData::~FByteBulkData()
{
	HostEngine::Private::FreeTextureMemory(Data, static_cast<SIZE_T>(Size));
}

void* FByteBulkData::Lock(uint32 LockFlags)
{
	if (LockStatus != 0)
	{
		UE_LOG(LogTexture, Error, TEXT("Bulk data locked twice; unlock it first"));
		return nullptr;
	}
	LockStatus = LockFlags;
	return Data;
}

const void* FByteBulkData::LockReadOnly() const
{
	if (LockStatus != 0)
	{
		UE_LOG(LogTexture, Error, TEXT("Bulk data locked twice; unlock it first"));
		return nullptr;
	}
	LockStatus = LOCK_READ_ONLY;
	return Data;
}

void FByteBulkData::Unlock() const
{
	if (LockStatus == 0)
	{
		UE_LOG(LogTexture, Warning, TEXT("Bulk data unlocked without a lock"));
	}
	LockStatus = 0;
}

bool FByteBulkData::Realloc(int64 Bytes)
{
	if (LockStatus != 0 || Bytes < 0)
	{
		UE_LOG(LogTexture, Error, TEXT("Bulk data cannot be resized while locked or to a negative size"));
		return false;
	}
	uint8* NewData = nullptr;
	if (Bytes > 0)
	{
		// Obtained before the old block is given back, so a failed allocation leaves Data and Size
		// untouched. The old contents are not carried over.
		NewData = HostEngine::Private::AllocateZeroedTextureMemory(static_cast<SIZE_T>(Bytes));
		if (NewData == nullptr)
		{
			UE_LOG(LogTexture, Error, TEXT("Out of memory for %lld bytes of texture data"), static_cast<long long>(Bytes));
			return false;
		}
	}
	HostEngine::Private::FreeTextureMemory(Data, static_cast<SIZE_T>(Size));
	Data = NewData;
	Size = Bytes;
	return true;
}
