/*
 * Wraps std::shared_ptr and std::weak_ptr as a nullable, a non-null and a weak pointer type.
 * Converting between them hands on the standard pointer from GetStd, so one control block serves
 * them all. Ownership starts in MakeShared, MakeShareable or an explicit constructor taking a raw
 * pointer. A weak pointer is turned back into an owner with Pin, and a nullable one into a
 * reference with ToSharedRef, which checks for null. Mode is part of each type and the conversions
 * keep it, so pointers of different modes do not mix.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <memory>
#include <type_traits>

namespace ESPMode
{
	enum class Type { NotThreadSafe, ThreadSafe };
	inline constexpr Type NotThreadSafe = Type::NotThreadSafe;
	inline constexpr Type ThreadSafe = Type::ThreadSafe;
}

// Reference-counted pointers with the engine's interface, over the standard library's shared ownership
// (whose counts are atomic: both of the engine's modes behave the same here).
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe> class TSharedRef;
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe> class TSharedPtr;
template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe> class TWeakPtr;

template <typename T, ESPMode::Type Mode>
class TSharedPtr
{
public:
	using ElementType = T;

	TSharedPtr() = default;
	// Left implicit so that nullptr can be returned or passed where a pointer is expected.
	TSharedPtr(std::nullptr_t) {}
	explicit TSharedPtr(std::shared_ptr<T> InPtr) : Ptr(std::move(InPtr)) {}
	// Starts a new control block, so a raw pointer that already has an owner must not be passed:
	// each block would delete the object. The standard pointer remembers U, so deletion goes
	// through U even when T has no virtual destructor.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	explicit TSharedPtr(U* Raw) : Ptr(Raw) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TSharedPtr(const TSharedPtr<U, Mode>& Other) : Ptr(Other.GetStd()) {}
	// A reference converts implicitly because it can only narrow the promise; the other direction
	// has to be asked for with ToSharedRef.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TSharedPtr(const TSharedRef<U, Mode>& Other) : Ptr(Other.GetStd()) {}

	T* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	T* operator->() const { check(Ptr); return Ptr.get(); }
	T& operator*() const { check(Ptr); return *Ptr; }
	void Reset() { Ptr.reset(); }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	// False for an empty pointer, whose use count is 0.
	bool IsUnique() const { return Ptr.use_count() == 1; }
	TSharedRef<T, Mode> ToSharedRef() const;
	const std::shared_ptr<T>& GetStd() const { return Ptr; }

	template <typename U>
	bool operator==(const TSharedPtr<U, Mode>& Other) const { return Ptr == Other.GetStd(); }
	template <typename U>
	bool operator!=(const TSharedPtr<U, Mode>& Other) const { return Ptr != Other.GetStd(); }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }
	bool operator!=(std::nullptr_t) const { return Ptr != nullptr; }

	// Hashes the address, in step with operator==, which compares addresses too; the pointed-to
	// values play no part in either.
	friend uint32 GetTypeHash(const TSharedPtr& P) { return GetTypeHash(static_cast<const void*>(P.Get())); }

private:
	std::shared_ptr<T> Ptr;
};

template <typename T, ESPMode::Type Mode>
class TSharedRef
{
public:
	using ElementType = T;

	/** Only the pointer helpers build references from a checked non-null pointer. */
	explicit TSharedRef(std::shared_ptr<T> InPtr) : Ptr(std::move(InPtr)) { check(Ptr); }
	// Takes ownership under the same rule as the raw constructor of TSharedPtr: the object must
	// not have an owner yet.
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	explicit TSharedRef(U* Raw) : Ptr(Raw) { check(Ptr); }
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TSharedRef(const TSharedRef<U, Mode>& Other) : Ptr(Other.GetStd()) {}

	// Null was ruled out when the reference was built, so the accessors do not check again.
	T* operator->() const { return Ptr.get(); }
	T& operator*() const { return *Ptr; }
	T& Get() const { return *Ptr; }
	bool IsValid() const { return true; }
	int32 GetSharedReferenceCount() const { return static_cast<int32>(Ptr.use_count()); }
	bool IsUnique() const { return Ptr.use_count() == 1; }
	TSharedPtr<T, Mode> ToSharedPtr() const { return TSharedPtr<T, Mode>(Ptr); }
	const std::shared_ptr<T>& GetStd() const { return Ptr; }

	template <typename U>
	bool operator==(const TSharedRef<U, Mode>& Other) const { return Ptr == Other.GetStd(); }
	template <typename U>
	bool operator!=(const TSharedRef<U, Mode>& Other) const { return Ptr != Other.GetStd(); }

	friend uint32 GetTypeHash(const TSharedRef& R) { return GetTypeHash(static_cast<const void*>(R.Ptr.get())); }

private:
	std::shared_ptr<T> Ptr;
};

template <typename T, ESPMode::Type Mode>
TSharedRef<T, Mode> TSharedPtr<T, Mode>::ToSharedRef() const
{
	// The constructor of TSharedRef does the null check, so calling this on an empty pointer fails
	// there.
	return TSharedRef<T, Mode>(Ptr);
}

template <typename T, ESPMode::Type Mode>
class TWeakPtr
{
public:
	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakPtr(const TSharedPtr<U, Mode>& Shared) : Ptr(Shared.GetStd()) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakPtr(const TSharedRef<U, Mode>& Shared) : Ptr(Shared.GetStd()) {}
	template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	TWeakPtr(const TWeakPtr<U, Mode>& Other) : Ptr(Other.GetStd()) {}
	explicit TWeakPtr(std::weak_ptr<T> InPtr) : Ptr(std::move(InPtr)) {}

	// Locks in one step: the result either keeps the object alive or is empty. Test the pinned
	// pointer rather than calling IsValid first, since the last owner may go between the two
	// calls.
	TSharedPtr<T, Mode> Pin() const { return TSharedPtr<T, Mode>(Ptr.lock()); }
	bool IsValid() const { return !Ptr.expired(); }
	void Reset() { Ptr.reset(); }
	// An expired pointer pins to null and therefore matches a null Other.
	bool HasSameObject(const void* Other) const { return Pin().Get() == Other; }
	const std::weak_ptr<T>& GetStd() const { return Ptr; }

	// Compares control blocks, not addresses, so the answer stays the same after the object has
	// died. Two pointers that never had an object are equal.
	bool operator==(const TWeakPtr& Other) const { return !Ptr.owner_before(Other.Ptr) && !Other.Ptr.owner_before(Ptr); }
	bool operator!=(const TWeakPtr& Other) const { return !(*this == Other); }

private:
	std::weak_ptr<T> Ptr;
};

template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe>
class TSharedFromThis : public std::enable_shared_from_this<T>
{
public:
	// Needs a shared pointer that already owns the object; without one, as inside the constructor,
	// shared_from_this throws std::bad_weak_ptr.
	TSharedRef<T, Mode> AsShared() { return TSharedRef<T, Mode>(this->shared_from_this()); }
	TSharedRef<const T, Mode> AsShared() const { return TSharedRef<const T, Mode>(std::shared_ptr<const T>(this->shared_from_this())); }
	// Unlike AsShared this does not throw without an owner; the result is then an expired pointer.
	TWeakPtr<T, Mode> AsWeak() { return TWeakPtr<T, Mode>(this->weak_from_this()); }
	bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }
};

/** Adopts a raw pointer; converts to either pointer kind. */
template <typename T>
struct TRawPtrProxy
{
	// Not owned by the proxy: it is not freed if no conversion takes place, and a second
	// conversion would start a second control block for the same object.
	T* Object;
	template <typename U, ESPMode::Type Mode>
	operator TSharedPtr<U, Mode>() const { return TSharedPtr<U, Mode>(std::shared_ptr<U>(Object)); }
	template <typename U, ESPMode::Type Mode>
	operator TSharedRef<U, Mode>() const { return TSharedRef<U, Mode>(std::shared_ptr<U>(Object)); }
};

template <typename T>
TRawPtrProxy<T> MakeShareable(T* Object)
{
	return TRawPtrProxy<T>{Object};
}

template <typename T, ESPMode::Type Mode = ESPMode::ThreadSafe, typename... ArgsType>
TSharedRef<T, Mode> MakeShared(ArgsType&&... Args)
{
	// Object and counts share one allocation, so the memory itself is released only when the last
	// weak pointer is gone too. T needs an accessible constructor; MakeShareable serves where only
	// the caller can construct it.
	return TSharedRef<T, Mode>(std::make_shared<T>(std::forward<ArgsType>(Args)...));
}

template <typename To, typename From, ESPMode::Type Mode>
TSharedPtr<To, Mode> StaticCastSharedPtr(const TSharedPtr<From, Mode>& Ptr)
{
	// The cast is not checked at run time, so the object must really be a To. The result shares
	// ownership with Ptr, and null stays null.
	return TSharedPtr<To, Mode>(std::static_pointer_cast<To>(Ptr.GetStd()));
}

template <typename To, typename From, ESPMode::Type Mode>
TSharedRef<To, Mode> StaticCastSharedRef(const TSharedRef<From, Mode>& Ref)
{
	return TSharedRef<To, Mode>(std::static_pointer_cast<To>(Ref.GetStd()));
}

template <typename To, typename From, ESPMode::Type Mode>
TSharedRef<To, Mode> ConstCastSharedRef(const TSharedRef<From, Mode>& Ref)
{
	return TSharedRef<To, Mode>(std::const_pointer_cast<To>(Ref.GetStd()));
}

template <typename To, typename From, ESPMode::Type Mode>
TSharedPtr<To, Mode> ConstCastSharedPtr(const TSharedPtr<From, Mode>& Ptr)
{
	return TSharedPtr<To, Mode>(std::const_pointer_cast<To>(Ptr.GetStd()));
}
