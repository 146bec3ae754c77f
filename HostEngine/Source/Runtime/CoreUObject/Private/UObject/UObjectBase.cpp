/*
 * Tracks objects in three shared structures: a registry of numbered slots, an index from outer and
 * name to object, and a table of child lists addressed by slot number. A new object takes its
 * class, outer, name and flags from the record on top of a per-thread stack, claims a slot and
 * then enters the two indexes. Destruction leaves both indexes before giving the slot back,
 * because they need the object's name, outer and slot number. The three structures are shared
 * between threads and take no lock here, so callers must not change them concurrently.
 */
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
		// A stack, because a constructor may create further objects; each nested creation puts its
		// own record on top of the outer one.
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
			// Name and number are packed into one 64-bit value before mixing: name 5 with number 2
			// gives 0x0000000500000002. The shift needs a 64-bit size_t.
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
			// Replaces an entry that has the same outer and name, so callers look for a clash
			// first.
			NameIndex()[KeyOf(Object)] = Object;
		}

		/**
		 * The children of each object, as lists threaded through a table beside the registry: asking for an object's
		 * children must not walk every object there is, and the table, one block indexed like the registry, adds no
		 * allocation among the objects themselves. Never destroyed, like the name index.
		 */
		struct FOuterLinks
		{
			int32 FirstChild = INDEX_NONE;
			int32 NextSibling = INDEX_NONE;
			int32 PrevSibling = INDEX_NONE;
			/** The outer's index while the object is on its outer's list. */
			int32 Outer = INDEX_NONE;
		};

		std::vector<FOuterLinks>& OuterLinks()
		{
			static auto* Links = new std::vector<FOuterLinks>();
			return *Links;
		}

		FOuterLinks& LinksAt(int32 Index)
		{
			std::vector<FOuterLinks>& Links = OuterLinks();
			if (static_cast<size_t>(Index) >= Links.size())
			{
				// Growing moves the table, so a reference from an earlier LinksAt call is valid
				// only while later calls stay within the current size.
				Links.resize(static_cast<size_t>(Index) + 1);
			}
			return Links[static_cast<size_t>(Index)];
		}

		void Unlink(int32 Index)
		{
			FOuterLinks& Links = LinksAt(Index);
			if (Links.Outer == INDEX_NONE)
			{
				return;
			}
			if (Links.PrevSibling != INDEX_NONE)
			{
				LinksAt(Links.PrevSibling).NextSibling = Links.NextSibling;
			}
			else
			{
				// With no previous sibling the object heads its list, so the outer's first child
				// has to move on.
				LinksAt(Links.Outer).FirstChild = Links.NextSibling;
			}
			if (Links.NextSibling != INDEX_NONE)
			{
				LinksAt(Links.NextSibling).PrevSibling = Links.PrevSibling;
			}
			// FirstChild is kept: leaving one list doesn't disturb the object's own children.
			Links.NextSibling = Links.PrevSibling = Links.Outer = INDEX_NONE;
		}
	}

	void FObjectAccess::AddToOuterIndex(UObjectBase* Object)
	{
		const UObjectBase* Outer = Object->OuterPrivate;
		const int32 Index = Object->InternalIndex;
		const int32 OuterIndex = Outer ? Outer->InternalIndex : INDEX_NONE;
		// Objects without an outer, or whose outer has no slot, are on no list.
		if (Index == INDEX_NONE || OuterIndex == INDEX_NONE)
		{
			return;
		}
		LinksAt(FMath::Max(Index, OuterIndex)); // grown once, so that the references below stay put
		FOuterLinks& Links = LinksAt(Index);
		FOuterLinks& ParentLinks = LinksAt(OuterIndex);
		Links.Outer = OuterIndex;
		Links.PrevSibling = INDEX_NONE;
		// New children go to the front, which takes constant time but leaves the list in reverse
		// order of adding.
		Links.NextSibling = ParentLinks.FirstChild;
		if (ParentLinks.FirstChild != INDEX_NONE)
		{
			LinksAt(ParentLinks.FirstChild).PrevSibling = Index;
		}
		ParentLinks.FirstChild = Index;
	}

	void FObjectAccess::RemoveFromOuterIndex(UObjectBase* Object)
	{
		const int32 Index = Object->InternalIndex;
		if (Index == INDEX_NONE)
		{
			return;
		}
		Unlink(Index);
		// Children that outlive their outer (the collector frees in any order) leave its list with it: the slot is
		// reused by the next object made.
		for (int32 Child = LinksAt(Index).FirstChild; Child != INDEX_NONE;)
		{
			FOuterLinks& ChildLinks = LinksAt(Child);
			// Read before the links are cleared, or the walk would lose the rest of the list.
			const int32 Next = ChildLinks.NextSibling;
			ChildLinks.NextSibling = ChildLinks.PrevSibling = ChildLinks.Outer = INDEX_NONE;
			Child = Next;
		}
		LinksAt(Index) = FOuterLinks();
	}

	void FObjectAccess::GetChildIndices(const UObject* Outer, bool bNested, std::vector<int32>& OutIndices)
	{
		const int32 OuterIndex = Outer ? static_cast<const UObjectBase*>(Outer)->InternalIndex : INDEX_NONE;
		if (OuterIndex == INDEX_NONE)
		{
			return;
		}
		// The caller's vector may already hold entries; the nested walk must start after them.
		const size_t First = OutIndices.size();
		for (int32 Child = LinksAt(OuterIndex).FirstChild; Child != INDEX_NONE; Child = LinksAt(Child).NextSibling)
		{
			OutIndices.push_back(Child);
		}
		// Breadth first through the children's children.
		for (size_t Next = First; bNested && Next < OutIndices.size(); ++Next)
		{
			// Indices appended here are reached by the outer loop later, so the vector doubles as
			// the queue. If A holds B and C, and B holds D, the order is B and C in list order,
			// then D.
			for (int32 Child = LinksAt(OutIndices[Next]).FirstChild; Child != INDEX_NONE; Child = LinksAt(Child).NextSibling)
			{
				OutIndices.push_back(Child);
			}
		}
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
		// The entry may belong to another object that has since taken the same outer and name;
		// that one must stay.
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
		// Finding the object itself is no clash, so renaming to the current name and outer
		// succeeds.
		UObject* Existing = FindObjectInOuter(NewOuter, NewName);
		if (Existing && Existing != Object)
		{
			return false;
		}
		const bool bWasHashed = IsHashed(Object);
		// Has to come before the name and outer change, since the key is computed from both and
		// the old entry could not be found afterwards.
		Unhash(Object);
		// Its own children stay with it.
		Unlink(Object->InternalIndex);
		Object->NamePrivate = NewName;
		Object->OuterPrivate = NewOuter;
		// An object that was already out of the name index stays out; hashing it here would make
		// it findable again.
		if (bWasHashed)
		{
			Hash(Object);
		}
		AddToOuterIndex(Object);
		return true;
	}
}

using namespace HostEngine::Private;

UObjectBase::UObjectBase()
{
	std::vector<FConstructionRecord*>& Stack = ConstructionStack();
	FConstructionRecord* Record = Stack.empty() ? nullptr : Stack.back();
	// The first object built after the push takes the record. One made with plain new inside the
	// same constructor finds it consumed and doesn't inherit its class, outer and name.
	if (Record && !Record->bConsumed)
	{
		Record->bConsumed = true;
		ClassPrivate = Record->Class;
		OuterPrivate = Record->Outer;
		NamePrivate = Record->Name;
		ObjectFlags = Record->Flags;
		if (Record->Initializer)
		{
			// From here on the initializer can hand out the object, though the constructors of
			// derived classes haven't run yet.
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
	// Must precede AddToOuterIndex, which ignores an object without a slot.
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
		// The class points at its default object while that object is still being built.
		ClassPrivate->ClassDefaultObject = reinterpret_cast<UObject*>(this);
	}
}

UObjectBase::~UObjectBase()
{
	FObjectAccess::Unhash(this);
	FObjectAccess::RemoveFromOuterIndex(this);
	// Another default object may have been registered since, and its pointer must survive.
	if (ClassPrivate && (ObjectFlags & RF_ClassDefaultObject) && ClassPrivate->ClassDefaultObject == reinterpret_cast<UObject*>(this))
	{
		ClassPrivate->ClassDefaultObject = nullptr;
	}
	GUObjectArray.FreeIndex(InternalIndex);
	// Marks the object as having no slot, which the registry's range checks turn away.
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
		// The slot freed last is reused first, so slot order is not creation order.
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
	// Each use of a slot gets a new serial, which lets a holder of index and serial notice that
	// the slot now belongs to another object.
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
	// A slot must be freed once per allocation; listed twice, it would be given to two objects.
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
	// Comparing the pointers catches an object whose index now leads to a slot that is empty or
	// used by another.
	return Item && Item->Object == Object;
}

FUObjectArray& GetUObjectArray()
{
	static FUObjectArray* Array = new FUObjectArray();
	return *Array;
}
