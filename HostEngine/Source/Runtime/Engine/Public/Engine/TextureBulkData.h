#pragma once

#include "CoreTypes.h"
#include "Containers/IndirectArray.h"
#include "PixelFormat.h"

enum EBulkDataLockFlags : uint32
{
	LOCK_READ_ONLY = 1,
	LOCK_READ_WRITE = 2,
};

/** The bytes of one mip. Lock hands out the memory; one lock at a time, as the engine asserts. */
class ENGINE_API FByteBulkData
{
public:
	FByteBulkData() = default;
	~FByteBulkData();
	FByteBulkData(const FByteBulkData&) = delete;
	FByteBulkData& operator=(const FByteBulkData&) = delete;

	/** The bytes, or null when already locked (logged) or empty. */
	void* Lock(uint32 LockFlags);
	const void* LockReadOnly() const;
	void Unlock() const;
	bool IsLocked() const { return LockStatus != 0; }
	int64 GetBulkDataSize() const { return Size; }

	/** Sizes the storage to Bytes zeroed bytes; false (logged) when the memory cannot be had. */
	bool Realloc(int64 Bytes);

private:
	uint8* Data = nullptr;
	int64 Size = 0;
	mutable uint32 LockStatus = 0;
};

struct ENGINE_API FTexture2DMipMap
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	FByteBulkData BulkData;
};

struct ENGINE_API FTexturePlatformData
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	EPixelFormat PixelFormat = PF_Unknown;
	TIndirectArray<FTexture2DMipMap> Mips;
};
