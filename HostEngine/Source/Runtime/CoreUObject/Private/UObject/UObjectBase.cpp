#include "CoreUObjectPrivate.h"

#include <unordered_map>
#include <vector>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);
DEFINE_LOG_CATEGORY(LogClass);
DEFINE_LOG_CATEGORY(LogProperty);
DEFINE_LOG_CATEGORY(LogGarbage);
DEFINE_LOG_CATEGORY(LogObj);

namespace HostEngine::Private
{
	namespace
	{
		std::vector<FConstructionRecord*>& ConstructionStack()
		{
			thread_local std::vector<FConstructionRecord*> Stack;
			return Stack;
		}

		struct FNameKey
		{
			const UObject* Outer;
			uint32 Name;
			uint32 Number;
			bool operator==(const FNameKey& Other) const { return Outer == Other.Outer && Name == Other.Name && Number == Other.Number; }
		};
		struct FNameKeyHash
		{
			size_t operator()(const FNameKey& Key) const { return std::hash<const void*>()(Key.Outer) ^ ((size_t(Key.Name) << 32 | Key.Number) * 0x9E3779B97F4A7C15ull); }
		};

		// Never destroyed: objects may outlive static destruction.
		std::unordered_map<FNameKey, UObjectBase*, FNameKeyHash>& NameIndex()
		{
			static auto* Index = new std::unordered_map<FNameKey, UObjectBase*, FNameKeyHash>();
			return *Index;
		}

		FNameKey KeyOf(const UObjectBase* Object)
		{
			const FName Name = Object->GetFName();
			return FNameKey{Object->GetOuter(), Name.GetComparisonIndex(), static_cast<uint32>(Name.GetNumber())};
		}

		void Hash(UObjectBase* Object)
		{
			NameIndex()[KeyOf(Object)] = Object;
		}

		// The children of each outer: asking for an object's children must not walk every object there is. Never
		// destroyed, like the name index.
		std::unordered_map<const UObject*, std::vector<UObjectBase*>>& OuterIndex()
		{
			static auto* Index = new std::unordered_map<const UObject*, std::vector<UObjectBase*>>();
			return *Index;
		}
	}

	void FObjectAccess::AddToOuterIndex(UObjectBase* Object)
	{
		std::vector<UObjectBase*>& Children = OuterIndex()[Object->OuterPrivate];
		Object->OuterSlot = static_cast<int32>(Children.size());
		Children.push_back(Object);
	}

	void FObjectAccess::RemoveFromOuterIndex(UObjectBase* Object)
	{
		if (Object->OuterSlot == INDEX_NONE)
		{
			return;
		}
		auto& Index = OuterIndex();
		const auto It = Index.find(Object->OuterPrivate);
		if (It != Index.end())
		{
			// The last child takes the leaving one's slot.
			std::vector<UObjectBase*>& Children = It->second;
			UObjectBase* Last = Children.back();
			Children[static_cast<size_t>(Object->OuterSlot)] = Last;
			Last->OuterSlot = Object->OuterSlot;
			Children.pop_back();
			if (Children.empty())
			{
				Index.erase(It);
			}
		}
		Object->OuterSlot = INDEX_NONE;
	}

	const std::vector<UObjectBase*>* FObjectAccess::ChildrenOf(const UObject* Outer)
	{
		auto& Index = OuterIndex();
		const auto It = Index.find(Outer);
		return It != Index.end() ? &It->second : nullptr;
	}

	void PushConstructionRecord(FConstructionRecord* Record)
	{
		ConstructionStack().push_back(Record);
	}

	void PopConstructionRecord()
	{
		ConstructionStack().pop_back();
	}

	UObject* FindObjectInOuter(const UObject* Outer, FName Name)
	{
		auto& Index = NameIndex();
		auto It = Index.find(FNameKey{Outer, Name.GetComparisonIndex(), static_cast<uint32>(Name.GetNumber())});
		return It != Index.end() ? static_cast<UObject*>(It->second) : nullptr;
	}

	void FObjectAccess::Unhash(UObjectBase* Object)
	{
		auto& Index = NameIndex();
		auto It = Index.find(KeyOf(Object));
		if (It != Index.end() && It->second == Object)
		{
			Index.erase(It);
		}
	}

	bool FObjectAccess::IsHashed(const UObjectBase* Object)
	{
		auto& Index = NameIndex();
		auto It = Index.find(KeyOf(Object));
		return It != Index.end() && It->second == Object;
	}

	bool FObjectAccess::Rename(UObjectBase* Object, FName NewName, UObject* NewOuter)
	{
		UObject* Existing = FindObjectInOuter(NewOuter, NewName);
		if (Existing && Existing != Object)
		{
			return false;
		}
		const bool bWasHashed = IsHashed(Object);
		const bool bWasIndexed = Object->OuterSlot != INDEX_NONE;
		Unhash(Object);
		RemoveFromOuterIndex(Object);
		Object->NamePrivate = NewName;
		Object->OuterPrivate = NewOuter;
		if (bWasHashed)
		{
			Hash(Object);
		}
		if (bWasIndexed)
		{
			AddToOuterIndex(Object);
		}
		return true;
	}
}

using namespace HostEngine::Private;

UObjectBase::UObjectBase()
{
	std::vector<FConstructionRecord*>& Stack = ConstructionStack();
	FConstructionRecord* Record = Stack.empty() ? nullptr : Stack.back();
	if (Record && !Record->bConsumed)
	{
		Record->bConsumed = true;
		ClassPrivate = Record->Class;
		OuterPrivate = Record->Outer;
		NamePrivate = Record->Name;
		ObjectFlags = Record->Flags;
		if (Record->Initializer)
		{
			HostEngine::Private::FObjectInitializerAccess::SetObject(*Record->Initializer, reinterpret_cast<UObject*>(this));
		}
	}
	else
	{
		// Constructed with plain new or on the stack: it gets a registry slot so it can't corrupt the
		// registry, but nothing else works on it.
		UE_LOG(LogUObjectGlobals, Error, TEXT("An object was constructed without NewObject; use NewObject<T>()"));
		ObjectFlags = RF_Transient;
	}
	InternalIndex = GUObjectArray.AllocateIndex(this);
	if (Record && !NamePrivate.IsNone())
	{
		Hash(this);
	}
	if (Record)
	{
		FObjectAccess::AddToOuterIndex(this);
	}
	if (ClassPrivate && (ObjectFlags & RF_ClassDefaultObject))
	{
		ClassPrivate->ClassDefaultObject = reinterpret_cast<UObject*>(this);
	}
}

UObjectBase::~UObjectBase()
{
	FObjectAccess::Unhash(this);
	FObjectAccess::RemoveFromOuterIndex(this);
	if (ClassPrivate && (ObjectFlags & RF_ClassDefaultObject) && ClassPrivate->ClassDefaultObject == reinterpret_cast<UObject*>(this))
	{
		ClassPrivate->ClassDefaultObject = nullptr;
	}
	GUObjectArray.FreeIndex(InternalIndex);
	InternalIndex = INDEX_NONE;
}

EInternalObjectFlags UObjectBase::GetInternalFlags() const
{
	const FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex);
	return Item ? Item->GetFlags() : EInternalObjectFlags::None;
}

bool UObjectBase::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	return (GetInternalFlags() & FlagsToCheck) != EInternalObjectFlags::None;
}

bool UObjectBase::IsValidLowLevel() const
{
	return GUObjectArray.IsValid(this) && ClassPrivate != nullptr;
}

// The registry

int32 FUObjectArray::AllocateIndex(UObjectBase* Object)
{
	int32 Index;
	if (!FreeList.empty())
	{
		Index = FreeList.back();
		FreeList.pop_back();
	}
	else
	{
		Index = static_cast<int32>(Objects.size());
		Objects.emplace_back();
	}
	FUObjectItem& Item = Objects[static_cast<size_t>(Index)];
	Item.Object = Object;
	Item.Flags = 0;
	Item.SerialNumber = NextSerialNumber++;
	if (NextSerialNumber <= 0)
	{
		NextSerialNumber = 1;
	}
	return Index;
}

void FUObjectArray::FreeIndex(int32 Index)
{
	if (Index < 0 || Index >= GetObjectArrayNum())
	{
		return;
	}
	FUObjectItem& Item = Objects[static_cast<size_t>(Index)];
	Item.Object = nullptr;
	Item.Flags = 0;
	Item.SerialNumber = 0;
	FreeList.push_back(Index);
}

FUObjectItem* FUObjectArray::ObjectToObjectItem(const UObjectBase* Object)
{
	return Object ? IndexToObject(FObjectAccess::GetIndex(Object)) : nullptr;
}

int32 FUObjectArray::ObjectToIndex(const UObjectBase* Object) const
{
	return Object ? FObjectAccess::GetIndex(Object) : INDEX_NONE;
}

bool FUObjectArray::IsValid(const UObjectBase* Object) const
{
	const FUObjectItem* Item = Object ? IndexToObject(FObjectAccess::GetIndex(Object)) : nullptr;
	return Item && Item->Object == Object;
}

FUObjectArray& GetUObjectArray()
{
	static FUObjectArray* Array = new FUObjectArray();
	return *Array;
}
