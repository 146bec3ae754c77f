/*
 * Models the edited property as a chain of nodes, from a root property of the objects' class down
 * through struct members. Only the root holds the objects, weakly; each child asks its parent for
 * objects and container addresses and adds its own offset. Addresses are worked out on every call
 * and never stored, so objects that have died drop out. Changes travel the other way, from the
 * changed node up to the root.
 */
#include "PropertyNode.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/PropertyPortFlags.h"
#include "UObject/UnrealType.h"

TSharedPtr<FPropertyNode> FPropertyNode::MakeRoot(const TArray<UObject*>& Objects, FProperty* Property)
{
	if (!Property || Objects.IsEmpty())
	{
		return nullptr;
	}
	const TSharedPtr<FPropertyNode> Node = MakeShared<FPropertyNode>();
	Node->Property = Property;
	for (UObject* Object : Objects)
	{
		// One null or unrelated object rejects the whole set, because the property's offset is
		// only meaningful inside an instance of its owner struct.
		if (!Object || !Object->GetClass()->IsChildOf(Property->GetOwnerStruct()))
		{
			return nullptr;
		}
		Node->RootObjects.Add(Object);
	}
	return Node;
}

TSharedPtr<FPropertyNode> FPropertyNode::FindChild(FName Name, bool bRecurse)
{
	const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
	if (!StructProperty || !StructProperty->Struct)
	{
		return nullptr;
	}
	if (const TWeakPtr<FPropertyNode>* Cached = Children.Find(Name))
	{
		// A cached child may have expired, as the parent holds it weakly. In that case the search
		// goes on and the new node overwrites the stale entry.
		if (TSharedPtr<FPropertyNode> Alive = Cached->Pin())
		{
			return Alive;
		}
	}
	for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
	{
		if (It->GetFName() == Name)
		{
			const TSharedPtr<FPropertyNode> Child = MakeShared<FPropertyNode>();
			Child->Property = *It;
			// The child owns its parent and the parent only watches the child, so a handle on a
			// member keeps the chain above it alive without an ownership cycle.
			Child->Parent = AsShared();
			Children.Add(Name, Child);
			return Child;
		}
	}
	// Direct members were tried first, so a name at this level wins over the same name deeper
	// down.
	if (bRecurse)
	{
		for (TFieldIterator<FProperty> It(StructProperty->Struct); It; ++It)
		{
			if (CastField<FStructProperty>(*It))
			{
				if (TSharedPtr<FPropertyNode> Member = FindChild(It->GetFName(), false))
				{
					if (TSharedPtr<FPropertyNode> Found = Member->FindChild(Name, true))
					{
						return Found;
					}
				}
			}
		}
	}
	return nullptr;
}

TArray<UObject*> FPropertyNode::GetObjects() const
{
	if (Parent)
	{
		return Parent->GetObjects();
	}
	TArray<UObject*> Objects;
	for (const TWeakObjectPtr<UObject>& Object : RootObjects)
	{
		if (UObject* Alive = Object.Get())
		{
			Objects.Add(Alive);
		}
	}
	return Objects;
}

TArray<void*> FPropertyNode::GetValueAddresses() const
{
	TArray<void*> Addresses;
	if (Parent)
	{
		for (void* Container : Parent->GetValueAddresses())
		{
			// With a struct at offset 16 of the object and this member at offset 4 of the struct,
			// the parent yields object + 16 and this yields object + 20.
			Addresses.Add(Property->ContainerPtrToValuePtr<void>(Container));
		}
		return Addresses;
	}
	for (UObject* Object : GetObjects())
	{
		Addresses.Add(Property->ContainerPtrToValuePtr<void>(Object));
	}
	return Addresses;
}

FProperty* FPropertyNode::GetMemberProperty() const
{
	return Parent ? Parent->GetMemberProperty() : Property;
}

TArray<FString> FPropertyNode::GetSiblingValueTexts(FName Sibling) const
{
	TArray<FString> Texts;
	// A member's siblings are its struct's members; a root property's are the other properties of the objects' class.
	const FStructProperty* Container = Parent ? CastField<FStructProperty>(Parent->GetProperty()) : nullptr;
	const UStruct* Owner = Parent ? (Container ? Container->Struct : nullptr) : Property->GetOwnerStruct();
	const FProperty* SiblingProperty = nullptr;
	if (Owner)
	{
		for (TFieldIterator<FProperty> It(Owner); It; ++It)
		{
			if (It->GetFName() == Sibling)
			{
				SiblingProperty = *It;
			}
		}
	}
	if (!SiblingProperty)
	{
		return Texts;
	}
	TArray<void*> Containers;
	if (Parent)
	{
		Containers = Parent->GetValueAddresses();
	}
	else
	{
		for (UObject* Object : GetObjects())
		{
			Containers.Add(Object);
		}
	}
	for (void* ContainerAddress : Containers)
	{
		FString Text;
		// Appends one text per container, in the order of GetObjects, so equal indexes mean the
		// same object.
		SiblingProperty->ExportTextItem_InContainer(Text, ContainerAddress, nullptr, nullptr, PPF_None);
		Texts.Add(Text);
	}
	return Texts;
}

void FPropertyNode::NotifyValueChanged()
{
	OnValueChanged.Broadcast();
	// For a change to C in A.B.C, C's OnValueChanged runs first, then OnChildValueChanged on B and
	// then on A. OnValueChanged of B and A stays silent.
	for (TSharedPtr<FPropertyNode> Ancestor = Parent; Ancestor; Ancestor = Ancestor->Parent)
	{
		Ancestor->OnChildValueChanged.Broadcast();
	}
}
