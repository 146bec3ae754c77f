#include "Engine/TextureBulkData.h"
#include "Texture/TextureLog.h"

#include <cstring>
#include <new>

void* FByteBulkData::Lock(uint32 LockFlags)
{
	if (LockStatus != 0)
	{
		UE_LOG(LogTexture, Error, TEXT("Bulk data locked twice; unlock it first"));
		return nullptr;
	}
	LockStatus = LockFlags;
	return Data.get();
}

const void* FByteBulkData::LockReadOnly() const
{
	if (LockStatus != 0)
	{
		UE_LOG(LogTexture, Error, TEXT("Bulk data locked twice; unlock it first"));
		return nullptr;
	}
	LockStatus = LOCK_READ_ONLY;
	return Data.get();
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
	std::unique_ptr<uint8[]> NewData;
	if (Bytes > 0)
	{
		NewData.reset(new (std::nothrow) uint8[static_cast<size_t>(Bytes)]);
		if (!NewData)
		{
			UE_LOG(LogTexture, Error, TEXT("Out of memory for %lld bytes of texture data"), static_cast<long long>(Bytes));
			return false;
		}
		std::memset(NewData.get(), 0, static_cast<size_t>(Bytes));
	}
	Data = std::move(NewData);
	Size = Bytes;
	return true;
}
