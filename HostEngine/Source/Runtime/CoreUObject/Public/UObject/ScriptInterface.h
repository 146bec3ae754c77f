/*
 * Pairs an object pointer with the address of its interface part, since the two can differ for one
 * object. The untyped base stores both and reports a null interface whenever the object is null.
 * The typed template adds no fields: assigning an object casts it to InterfaceType and fills both
 * halves through the base's setters.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"

/** An object and the address of its interface part, as an interface property stores them. */
struct FScriptInterface
{
	FScriptInterface() = default;
	FScriptInterface(UObject* InObjectPointer, void* InInterfacePointer) : ObjectPointer(InObjectPointer), InterfacePointer(InInterfacePointer) {}

	UObject* GetObject() const { return ObjectPointer; }
	UObject*& GetObjectRef() { return ObjectPointer; }
	void* GetInterface() const { return ObjectPointer ? InterfacePointer : nullptr; }
	void SetObject(UObject* InObjectPointer)
	{
		ObjectPointer = InObjectPointer;
		/* A non-null object leaves the old interface address in place, so SetInterface must follow
		   with the address that belongs to the new object. */
		if (!ObjectPointer)
		{
			InterfacePointer = nullptr;
		}
	}
	void SetInterface(void* InInterfacePointer) { InterfacePointer = InInterfacePointer; }
	explicit operator bool() const { return GetInterface() != nullptr; }
	bool operator==(const FScriptInterface& Other) const { return ObjectPointer == Other.ObjectPointer && GetInterface() == Other.GetInterface(); }
	bool operator!=(const FScriptInterface& Other) const { return !(*this == Other); }
	/* Equal values hold the same object, so hashing the object alone agrees with operator==. */
	friend uint32 GetTypeHash(const FScriptInterface& Value) { return GetTypeHash(static_cast<const void*>(Value.ObjectPointer)); }

private:
	UObject* ObjectPointer = nullptr;
	void* InterfacePointer = nullptr;
};

/** An object implementing the native interface InterfaceType (IFoo). */
template <class InterfaceType>
class TScriptInterface : public FScriptInterface
{
public:
	TScriptInterface() = default;
	TScriptInterface(decltype(nullptr)) {}
	template <class U>
		requires std::is_base_of_v<UObject, U>
	TScriptInterface(U* Source)
	{
		*this = Source;
	}
	template <class U>
		requires std::is_base_of_v<UObject, U>
	TScriptInterface(const TObjectPtr<U>& Source) : TScriptInterface(Source.Get())
	{
	}

	template <class U>
		requires std::is_base_of_v<UObject, U>
	TScriptInterface& operator=(U* Source)
	{
		UObject* Object = Source;
		InterfaceType* Interface = Cast<InterfaceType>(Object);
		/* An object that does not implement InterfaceType is dropped as well, so a failed cast
		   leaves both halves null. */
		SetObject(Interface ? Object : nullptr);
		SetInterface(Interface);
		return *this;
	}
	TScriptInterface& operator=(decltype(nullptr))
	{
		SetObject(nullptr);
		return *this;
	}

	/* The stored void* must have come from an InterfaceType*, as in operator=; static_cast cannot
	   adjust any other address. */
	InterfaceType* GetInterface() const { return static_cast<InterfaceType*>(FScriptInterface::GetInterface()); }
	InterfaceType* operator->() const { return GetInterface(); }
	InterfaceType& operator*() const { return *GetInterface(); }
	explicit operator bool() const { return GetInterface() != nullptr; }
};
