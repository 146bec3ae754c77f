#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FProperty;
class UObject;

/**
 * One property of the edited objects as the details panel holds it: a property of their class at the root, a
 * member of the parent node's struct below. Handles share nodes, so callbacks registered through one handle hear
 * changes made through another.
 */
class FPropertyNode : public TSharedFromThis<FPropertyNode>
{
public:
	static TSharedPtr<FPropertyNode> MakeRoot(const TArray<UObject*>& Objects, FProperty* Property);

	/** The member of that name (searching members of members with bRecurse); null when there is none. */
	TSharedPtr<FPropertyNode> FindChild(FName Name, bool bRecurse);
	TArray<UObject*> GetObjects() const;
	/** The property's value in each live object, in the objects' order. */
	TArray<void*> GetValueAddresses() const;
	FProperty* GetProperty() const { return Property; }
	TSharedPtr<FPropertyNode> GetParent() const { return Parent; }
	/** The root's property: the one the objects are told changed. */
	FProperty* GetMemberProperty() const;
	/** The sibling's value text in each object, for edit conditions; empty when there is no such sibling. */
	TArray<FString> GetSiblingValueTexts(FName Sibling) const;

	/** Runs the callbacks of this node, then the member-changed callbacks of its parents. */
	void NotifyValueChanged();

	FSimpleMulticastDelegate OnValueChanged;
	FSimpleMulticastDelegate OnChildValueChanged;

private:
	FProperty* Property = nullptr;
	TSharedPtr<FPropertyNode> Parent;
	TArray<TWeakObjectPtr<UObject>> RootObjects;
	TMap<FName, TWeakPtr<FPropertyNode>> Children;
};
