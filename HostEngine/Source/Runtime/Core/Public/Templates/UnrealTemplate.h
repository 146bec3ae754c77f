/*
 * Small helpers for moving, forwarding and swapping values, plus a guard that restores a variable
 * and a base class that forbids copying.
 */
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

template <typename T>
constexpr std::remove_reference_t<T>&& MoveTemp(T&& Value) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Value);
}

template <typename T>
constexpr T CopyTemp(const T& Value)
{
	return Value;
}

template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>& Value) noexcept
{
	return static_cast<T&&>(Value);
}

/* Handles arguments that are themselves rvalues; the overload above takes named variables, for
   which T decides between copy and move. */
template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>&& Value) noexcept
{
	return static_cast<T&&>(Value);
}

template <typename T>
inline void Swap(T& A, T& B)
{
	T Tmp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Tmp);
}

template <typename T>
inline T Exchange(T& Target, T NewValue)
{
	T Old = MoveTemp(Target);
	Target = MoveTemp(NewValue);
	return Old;
}

template <typename T>
using TRemoveReference = std::remove_reference<T>;

/* The extent comes from the array type, so a pointer does not compile. A string literal counts its
   terminator: "ab" gives 3. */
template <typename T, SIZE_T N>
constexpr SIZE_T GetNum(T (&)[N]) { return N; }

/** Scoped assignment restored when the guard leaves scope. */
template <typename T>
class TGuardValue
{
public:
	/* Old is copied before Ref is overwritten. Nested guards on one variable unwind in reverse, so
	   the outermost value comes back last. */
	TGuardValue(T& InRef, const T& NewValue) : Ref(InRef), Old(InRef) { Ref = NewValue; }
	~TGuardValue() { Ref = Old; }
	TGuardValue(const TGuardValue&) = delete;
	TGuardValue& operator=(const TGuardValue&) = delete;
private:
	T& Ref;
	T Old;
};

class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;
public:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};
