/*
 * Hashes numbers, enums and pointers to 32 bits through GetTypeHash overloads, and folds two such
 * hashes into one.
 */
#pragma once

#include "CoreTypes.h"

#include <cstring>
#include <type_traits>

inline uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;
	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);
	return C;
}

inline uint32 HashCombineFast(uint32 A, uint32 B)
{
	/* The argument order counts: (1, 0) gives 0x9e3779f8, (0, 1) gives 0x9e3779ba. */
	return A ^ (B + 0x9e3779b9 + (A << 6) + (A >> 2));
}

template <typename T>
inline std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, uint32> GetTypeHash(T Value)
{
	const uint64 V = static_cast<uint64>(Value);
	/* Values below 2^32 hash to themselves; a negative int32 is sign-extended first, so -1 gives
	   0x9E3779B0. */
	return static_cast<uint32>(V) ^ static_cast<uint32>(V >> 32) * 0x9E3779B1u;
}

inline uint32 GetTypeHash(float Value)
{
	uint32 Bits;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return Bits;
}

inline uint32 GetTypeHash(double Value)
{
	uint64 Bits;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return static_cast<uint32>(Bits) ^ static_cast<uint32>(Bits >> 32);
}

inline uint32 GetTypeHash(const void* Ptr)
{
	/* Addresses within one 16-byte block hash alike: 0x1230 and 0x1238 both give 0x123. */
	const UPTRINT V = reinterpret_cast<UPTRINT>(Ptr) >> 4;
	return static_cast<uint32>(V) ^ static_cast<uint32>(static_cast<uint64>(V) >> 32);
}

template <typename T>
inline uint32 GetTypeHash(T* Ptr)
{
	/* The cast selects the const void* overload; passing Ptr itself would call this template again
	   without end. */
	return GetTypeHash(static_cast<const void*>(Ptr));
}
