/*
 * Refers to objects and classes by path, so that a reference can exist before its target is
 * loaded. The untyped pointer holds the path, which is its identity, and a weak pointer that does
 * not keep the object alive. The two templates wrap it and check the type each time the target is
 * read, not when a path is stored. Get() gives only what is loaded, while LoadSynchronous() may
 * load.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/Casts.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/UObjectGlobals.h"

/** A soft path plus a weak pointer to the object once it has been found. */
struct COREUOBJECT_API FSoftObjectPtr
{
	FSoftObjectPtr() = default;
	FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
	/* Sets both halves at once, as the object is already at hand; construction from a path leaves
	   Weak empty. */
	FSoftObjectPtr(const UObject* Object) : Path(Object), Weak(Object) {}

	/** The object when loaded; never loads. */
	UObject* Get() const;
	UObject* LoadSynchronous() const;
	const FSoftObjectPath& GetUniqueID() const { return Path; }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	void Reset()
	{
		Path.Reset();
		Weak.Reset();
	}
	bool IsNull() const { return Path.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	/* A path is set but Get() finds no object for it. */
	bool IsPending() const { return !IsNull() && !IsValid(); }
	bool IsStale() const { return Weak.IsStale(); }
	FString ToString() const { return Path.ToString(); }

	/* Only paths are compared, so a pointer that has found its object equals one with the same
	   path that has not. The hash follows the same rule, which keeps a map key stable across
	   loading. */
	bool operator==(const FSoftObjectPtr& Other) const { return Path == Other.Path; }
	bool operator!=(const FSoftObjectPtr& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
	FSoftObjectPath Path;
	/* Mutable so that const methods can update it; it takes no part in equality or hashing. */
	mutable FWeakObjectPtr Weak;
};

/** A soft reference to an asset of type T. */
template <class T = UObject>
class TSoftObjectPtr
{
public:
	using ElementType = T;

	TSoftObjectPtr() = default;
	TSoftObjectPtr(decltype(nullptr)) {}
	TSoftObjectPtr(const FSoftObjectPath& InPath) : Ptr(InPath) {}
	TSoftObjectPtr(const FSoftObjectPtr& InPtr) : Ptr(InPtr) {}
	/* The inner cast to const T* makes the upcast from U go through T before it reaches UObject. */
	template <class U>
		requires std::is_convertible_v<U*, const T*>
	TSoftObjectPtr(const U* Object) : Ptr(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}
	/* Takes over the path alone, so the new pointer starts with an empty weak half. */
	template <class U>
		requires std::is_convertible_v<U*, T*>
	TSoftObjectPtr(const TSoftObjectPtr<U>& Other) : Ptr(Other.ToSoftObjectPath())
	{
	}

	/* A loaded object that is not a T gives null here, although the path stays set. */
	T* Get() const { return Cast<T>(Ptr.Get()); }
	T* LoadSynchronous() const { return Cast<T>(Ptr.LoadSynchronous()); }
	T* operator->() const { return Get(); }
	/* Needs a loaded T: check IsValid() first, since Get() may return null. */
	T& operator*() const { return *Get(); }
	void Reset() { Ptr.Reset(); }
	bool IsNull() const { return Ptr.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	/* Built on the typed Get(), so a loaded object of another type also counts as pending. */
	bool IsPending() const { return !IsNull() && !IsValid(); }
	explicit operator bool() const { return IsValid(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Ptr.ToSoftObjectPath(); }
	const FSoftObjectPath& GetUniqueID() const { return Ptr.ToSoftObjectPath(); }
	FString ToString() const { return Ptr.ToString(); }
	FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }

	bool operator==(const TSoftObjectPtr& Other) const { return Ptr == Other.Ptr; }
	bool operator!=(const TSoftObjectPtr& Other) const { return Ptr != Other.Ptr; }
	/* Tests the path, not the object: with a path set but nothing loaded, this is false and
	   operator bool is false too. */
	bool operator==(decltype(nullptr)) const { return IsNull(); }
	friend uint32 GetTypeHash(const TSoftObjectPtr& Value) { return GetTypeHash(Value.Ptr); }

private:
	FSoftObjectPtr Ptr;
};

/** A soft reference to a class that is T or a subclass of it. */
template <class T = UObject>
class TSoftClassPtr
{
public:
	using ElementType = T;

	TSoftClassPtr() = default;
	TSoftClassPtr(decltype(nullptr)) {}
	TSoftClassPtr(const FSoftObjectPath& InPath) : Ptr(InPath) {}
	TSoftClassPtr(const FSoftObjectPtr& InPtr) : Ptr(InPtr) {}
	TSoftClassPtr(const UClass* InClass) : Ptr(reinterpret_cast<const UObject*>(InClass)) {}

	/** The class when loaded and a T (or subclass); never loads. */
	UClass* Get() const { return Checked(Ptr.Get()); }
	UClass* LoadSynchronous() const { return Checked(Ptr.LoadSynchronous()); }
	void Reset() { Ptr.Reset(); }
	bool IsNull() const { return Ptr.IsNull(); }
	bool IsValid() const { return Get() != nullptr; }
	bool IsPending() const { return !IsNull() && !IsValid(); }
	explicit operator bool() const { return IsValid(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Ptr.ToSoftObjectPath(); }
	const FSoftObjectPath& GetUniqueID() const { return Ptr.ToSoftObjectPath(); }
	FString ToString() const { return Ptr.ToString(); }
	FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
	FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }

	bool operator==(const TSoftClassPtr& Other) const { return Ptr == Other.Ptr; }
	bool operator!=(const TSoftClassPtr& Other) const { return Ptr != Other.Ptr; }
	friend uint32 GetTypeHash(const TSoftClassPtr& Value) { return GetTypeHash(Value.Ptr); }

private:
	/* Both Get() and LoadSynchronous() pass through here, so a path that leads to an object that
	   is not a class, or to a class outside T's hierarchy, yields null. */
	static UClass* Checked(UObject* Object) { return HostEngine::Private::AsClassChildOf(Object, T::StaticClass()); }

	FSoftObjectPtr Ptr;
};

