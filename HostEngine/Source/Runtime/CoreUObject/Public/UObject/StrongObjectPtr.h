/*
 * Holds an object through a heap-allocated FGCObject that reports it to the garbage collector. The
 * holder exists only while there is an object to keep, so an empty pointer registers nothing.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/GCObject.h"

/** Keeps its object alive for as long as it holds it, from outside the object graph. */
template <class T>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	explicit TStrongObjectPtr(T* InObject) { Reset(InObject); }
	/* Each copy gets its own holder, so resetting one does not release the object for the others. */
	TStrongObjectPtr(const TStrongObjectPtr& Other) { Reset(Other.Get()); }
	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		Reset(Other.Get());
		return *this;
	}
	~TStrongObjectPtr() = default;

	T* Get() const { return Holder ? static_cast<T*>(Holder->Object) : nullptr; }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	bool IsValid() const { return Get() != nullptr; }
	void Reset(T* NewObject = nullptr)
	{
		if (!NewObject)
		{
			/* Destroying the holder ends the reference; the object itself is left to the
			   collector. */
			Holder.Reset();
			return;
		}
		if (!Holder)
		{
			Holder = MakeUnique<FHolder>();
		}
		/* An existing holder is reused and just pointed at the new object. */
		Holder->Object = NewObject;
	}
	bool operator==(const TStrongObjectPtr& Other) const { return Get() == Other.Get(); }

private:
	struct FHolder : public FGCObject
	{
		UObject* Object = nullptr;
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return FString(TEXT("TStrongObjectPtr")); }
	};
	TUniquePtr<FHolder> Holder;
};
