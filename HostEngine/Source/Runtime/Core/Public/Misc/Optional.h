/*
 * Wraps std::optional behind engine-style accessors. Dereferencing with * or -> goes through
 * GetValue and its check that a value is set, while Get and GetPtrOrNull test for one themselves
 * and suit callers that may find none.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <optional>

/** Optional value with the engine's interface. */
template <typename T>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const T& InValue) : Value(InValue) {}
	TOptional(T&& InValue) : Value(MoveTemp(InValue)) {}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return Value.has_value(); }
	const T& GetValue() const { check(IsSet()); return *Value; }
	T& GetValue() { check(IsSet()); return *Value; }
	/* When unset this returns a reference to DefaultValue itself, so a temporary passed as the
	   default must not outlive the calling expression through it. */
	const T& Get(const T& DefaultValue) const { return IsSet() ? *Value : DefaultValue; }
	const T* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }
	T* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }
	void Reset() { Value.reset(); }
	template <typename... ArgsType>
	T& Emplace(ArgsType&&... Args) { return Value.emplace(Forward<ArgsType>(Args)...); }
	const T& operator*() const { return GetValue(); }
	T& operator*() { return GetValue(); }
	const T* operator->() const { return &GetValue(); }
	T* operator->() { return &GetValue(); }

	/* Two unset optionals compare equal, and an unset one differs from every set one. */
	bool operator==(const TOptional& Other) const { return Value == Other.Value; }
	bool operator!=(const TOptional& Other) const { return !(*this == Other); }

private:
	std::optional<T> Value;
};
