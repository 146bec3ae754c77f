/*
 * Holds a raw class pointer and applies the restriction to T when it is read, not when it is set.
 * Assigning a UClass stores it unchecked; Get then tests it against T, and the operators and
 * GetDefaultObject go through Get.
 */
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"

/** A class reference restricted to T and its subclasses: reads null when set to anything else. */
template <class T>
class TSubclassOf
{
public:
	using ElementType = T;

	TSubclassOf() = default;
	TSubclassOf(decltype(nullptr)) {}
	TSubclassOf(UClass* From) : Class(From) {}
	/* Reads From through its own check, so a class that is not a U arrives here as null. */
	template <class U>
		requires std::is_base_of_v<T, U>
	TSubclassOf(const TSubclassOf<U>& From) : Class(*From)
	{
	}
	TSubclassOf& operator=(UClass* From)
	{
		Class = From;
		return *this;
	}
	template <class U>
		requires std::is_base_of_v<T, U>
	TSubclassOf& operator=(const TSubclassOf<U>& From)
	{
		Class = *From;
		return *this;
	}

	UClass* Get() const { return HostEngine::Private::ClassIsChildOf(Class, T::StaticClass()) ? Class : nullptr; }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	operator UClass*() const { return Get(); }
	/** The class default object as T. */
	T* GetDefaultObject() const
	{
		UClass* Result = Get();
		/* The downcast relies on Get having confirmed that the class derives from T. */
		return Result ? static_cast<T*>(HostEngine::Private::GetClassDefaultObject(Result)) : nullptr;
	}
	friend uint32 GetTypeHash(const TSubclassOf& Value) { return GetTypeHash(static_cast<const void*>(Value.Class)); }

private:
	UClass* Class = nullptr;
};
