/*
 * Adds compile-time typing to FWeakObjectPtr. Every conversion into the template goes through a
 * static upcast to the element type, so the untyped handle in Weak can be cast straight back down
 * when read. Nothing about the object's state is cached: each read asks Weak again, and the answer
 * can turn null between two calls.
 */
#pragma once

#include "CoreTypes.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

template <typename T>
class TObjectPtr;

/** Typed FWeakObjectPtr. T must be complete where the pointer is read. */
template <typename T, typename TWeakObjectPtrBase = FWeakObjectPtr>
class TWeakObjectPtr
{
public:
	using ElementType = T;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(decltype(nullptr)) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(U* Object) : Weak(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TObjectPtr<U>& Object) : TWeakObjectPtr(Object.Get())
	{
	}
	/* Copies the index and serial number without resolving the object, so a stale source gives a
	   stale copy, not one that is explicitly null. */
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : Weak(Other.GetWeakPtr())
	{
	}
	TWeakObjectPtr(const TWeakObjectPtr&) = default;
	TWeakObjectPtr& operator=(const TWeakObjectPtr&) = default;
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr& operator=(U* Object)
	{
		Weak = static_cast<const UObject*>(static_cast<const T*>(Object));
		return *this;
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr& operator=(const TObjectPtr<U>& Object)
	{
		return *this = Object.Get();
	}
	TWeakObjectPtr& operator=(decltype(nullptr))
	{
		Weak.Reset();
		return *this;
	}

	void Reset() { Weak.Reset(); }
	/* The downcast has no runtime check. It relies on the constructors and assignments accepting
	   only pointers convertible to T*. */
	T* Get(bool bEvenIfGarbage = false) const { return static_cast<T*>(Weak.Get(bEvenIfGarbage)); }
	T* GetEvenIfUnreachable() const { return static_cast<T*>(Weak.GetEvenIfUnreachable()); }
	bool IsValid(bool bEvenIfGarbage = false) const { return Weak.IsValid(bEvenIfGarbage); }
	bool IsStale(bool bIncludingGarbage = true) const { return Weak.IsStale(bIncludingGarbage); }
	bool IsExplicitlyNull() const { return Weak.IsExplicitlyNull(); }
	T* operator->() const { return Get(); }
	/* Dereferences whatever Get() returns, so the caller must have established that the object is
	   alive. */
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	/** Holds the object strongly: the name the engine gives to reading a weak pointer for use. */
	T* Pin() const { return Get(); }

	const FWeakObjectPtr& GetWeakPtr() const { return Weak; }

	template <typename U, typename B>
	bool operator==(const TWeakObjectPtr<U, B>& Other) const { return Weak == Other.GetWeakPtr(); }
	/* Compares the resolved object, so a stale pointer equals a null U*. */
	template <typename U>
		requires std::is_convertible_v<U*, const T*>
	bool operator==(U* Other) const { return Get() == Other; }
	bool operator==(decltype(nullptr)) const { return !IsValid(); }

	/* Hashes the stored index and serial number, so the hash stays the same after the object is
	   destroyed. */
	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.Weak); }

private:
	FWeakObjectPtr Weak;
};

/* Weak must stay the only data member; another one, or a virtual method, would change the size and
   stop the build here. */
static_assert(sizeof(TWeakObjectPtr<UObject>) == sizeof(FWeakObjectPtr), "reflection reads TWeakObjectPtr as FWeakObjectPtr");

template <typename T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}
