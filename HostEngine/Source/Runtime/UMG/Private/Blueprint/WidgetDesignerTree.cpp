/*
 * Reads a widget class's designer tree from JSON into nodes once, then builds real widgets from
 * those nodes for each instance. Find returns the cached tree or makes one through Read, which
 * checks structure and resolves classes but leaves property and slot values as JSON. Build walks
 * the nodes, and BuildNode applies those values to the new widgets and panel slots.
 * FirstBuildErrors collects lines from the reading until the first Build takes it over, so later
 * builds run with a quiet log.
 */
#include "Blueprint/WidgetDesignerTree.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelSlot.h"
#include "Components/PanelWidget.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "HostEngineContentProperties.h"
#include "Math/NumericLimits.h"
#include "UMGLog.h"

namespace HostEngine::Private
{
	namespace
	{
		struct FCachedTree
		{
			// The map key is a bare address that a new class may reuse after the old one is
			// collected. This weak pointer tells the two apart.
			TWeakObjectPtr<const UClass> Class;
			TSharedPtr<FWidgetDesignerTree> Tree;
		};

		/** The trees read so far, by class; an entry whose class has gone is dropped when another is added. */
		TMap<const UClass*, FCachedTree>& CachedTrees()
		{
			static TMap<const UClass*, FCachedTree> Trees;
			return Trees;
		}
	}

	// The tree is cached under the class that owns it, so subclasses without a tree of their own
	// share one entry and one error report.
	TSharedPtr<FWidgetDesignerTree> FWidgetDesignerTree::Find(const UClass* Class)
	{
		const UBlueprintGeneratedClass* TreeClass = nullptr;
		for (const UClass* It = Class; It && !TreeClass; It = It->GetSuperClass())
		{
			const UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(const_cast<UClass*>(It));
			if (Generated && Generated->DesignerTree)
			{
				TreeClass = Generated;
			}
		}
		if (!TreeClass)
		{
			return nullptr;
		}
		TMap<const UClass*, FCachedTree>& Trees = CachedTrees();
		if (const FCachedTree* Cached = Trees.Find(TreeClass); Cached && Cached->Class.Get() == TreeClass)
		{
			return Cached->Tree;
		}
		// Keys are gathered first because removing entries while iterating over the map would
		// upset the iteration.
		TArray<const UClass*> Gone;
		for (const TPair<const UClass*, FCachedTree>& Entry : Trees)
		{
			if (!Entry.Value.Class.IsValid())
			{
				Gone.Add(Entry.Key);
			}
		}
		for (const UClass* Key : Gone)
		{
			Trees.Remove(Key);
		}
		// Stored even if the reading found faults: a tree without a root is cached too, so it is
		// not read again for the next widget.
		TSharedPtr<FWidgetDesignerTree> Tree(new FWidgetDesignerTree(*TreeClass));
		Tree->Read(*TreeClass->DesignerTree);
		Trees.Add(TreeClass, FCachedTree{TreeClass, Tree});
		return Tree;
	}

	FWidgetDesignerTree::FWidgetDesignerTree(const UBlueprintGeneratedClass& InClass)
		: OwnerClass(&InClass), FirstBuildErrors(MakeUnique<FContentErrorLog>(LogUMG, InClass.SourceFile))
	{
	}

	void FWidgetDesignerTree::Read(const FJsonObject& Tree)
	{
		const FString ClassName = OwnerClass->GetName();
		const TSharedPtr<FJsonValue> RootValue = Tree.TryGetField(TEXT("Root"));
		const TSharedPtr<FJsonObject>* RootObject = nullptr;
		if (!RootValue || RootValue->Type != EJson::Object || !RootValue->TryGetObject(RootObject) || !RootObject->IsValid())
		{
			FirstBuildErrors->Errorf(FString(), TEXT("the designer tree of %s has no Root widget object; the widget is empty"), *OwnerClass->GetPathName());
		}
		else
		{
			Root = MakeUnique<FNode>();
			// A root that cannot be read takes its whole subtree with it, and Build then returns
			// null. Animations are still read below.
			if (!ReadNode(**RootObject, ClassName, *Root))
			{
				Root.Reset();
			}
		}
		if (const TSharedPtr<FJsonValue> AnimationsValue = Tree.TryGetField(TEXT("Animations")))
		{
			const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
			if (AnimationsValue->Type != EJson::Array || !AnimationsValue->TryGetArray(Entries))
			{
				FirstBuildErrors->Errorf(ClassName + TEXT(".Animations"), TEXT("must be an array of animations; the widget has none"));
			}
			else
			{
				ReadAnimations(*Entries);
			}
		}
		// These are bare pointers that do not keep a class alive, so they last only for the
		// reading. The nodes hold weak pointers instead.
		ResolvedClasses.Empty();
	}

	UClass* FWidgetDesignerTree::ResolveWidgetClass(const FString& ClassName)
	{
		if (UClass** Known = ResolvedClasses.Find(ClassName))
		{
			return *Known;
		}
		UClass* Class = HostEngine::ResolveContentClass(ClassName);
		if (Class && (!Class->IsChildOf(UWidget::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract)))
		{
			Class = nullptr;
		}
		// A failed lookup is stored as null too, so a bad name used by ten nodes is looked up
		// once, though each node still logs its own error.
		ResolvedClasses.Add(ClassName, Class);
		return Class;
	}

	// Returns false only when the class is absent or unusable, which drops the node and its
	// children. Other faults are logged and the node is kept with defaults or fewer children.
	bool FWidgetDesignerTree::ReadNode(const FJsonObject& Json, const FString& ParentPath, FNode& OutNode)
	{
		FContentErrorLog& Errors = *FirstBuildErrors;
		const TSharedPtr<FJsonValue> ClassValue = Json.TryGetField(TEXT("Class"));
		if (!ClassValue || ClassValue->Type != EJson::String || !ClassValue->TryGetString(OutNode.ClassName))
		{
			Errors.Error(ParentPath, TEXT("a widget of the designer tree names no Class; it is left out"));
			return false;
		}
		UClass* Class = ResolveWidgetClass(OutNode.ClassName);
		if (!Class)
		{
			Errors.Errorf(ParentPath, TEXT("%s is not a widget class; the widget is left out"), *OutNode.ClassName);
			return false;
		}
		OutNode.Class = Class;
		FString Name;
		if (const TSharedPtr<FJsonValue> NameValue = Json.TryGetField(TEXT("Name")))
		{
			if (NameValue->Type != EJson::String || !NameValue->TryGetString(Name))
			{
				Errors.Error(ParentPath + TEXT("/") + OutNode.ClassName + TEXT(".Name"), TEXT("must be a string; the widget is named after its class"));
			}
		}
		// An empty name counts as none: the node stores NAME_None while the path shows the class
		// name. An unnamed TextBlock under "WBP_Panel_C/Root" gets the path
		// "WBP_Panel_C/Root/TextBlock".
		OutNode.Name = Name.IsEmpty() ? NAME_None : FName(*Name);
		OutNode.Path = ParentPath + TEXT("/") + (Name.IsEmpty() ? Class->GetName() : Name);

		const TSharedPtr<FJsonValue> PropertiesValue = Json.TryGetField(TEXT("Properties"));
		if (PropertiesValue && PropertiesValue->Type != EJson::Object)
		{
			Errors.Error(OutNode.Path + TEXT(".Properties"), TEXT("must be an object of property values; the widget keeps its defaults"));
		}
		else if (PropertiesValue)
		{
			// Only the outer shape is checked here. The values are matched against real properties
			// in BuildNode, once there is a widget to write to.
			OutNode.Properties = PropertiesValue->AsObject();
		}
		const TSharedPtr<FJsonValue> SlotValue = Json.TryGetField(TEXT("Slot"));
		if (SlotValue && SlotValue->Type != EJson::Object)
		{
			Errors.Error(OutNode.Path + TEXT(".Slot"), TEXT("must be an object of slot values; the slot keeps its defaults"));
		}
		else if (SlotValue)
		{
			OutNode.Slot = SlotValue->AsObject();
		}

		const TSharedPtr<FJsonValue> ChildrenValue = Json.TryGetField(TEXT("Children"));
		const TArray<TSharedPtr<FJsonValue>>* Children = nullptr;
		if (ChildrenValue && (ChildrenValue->Type != EJson::Array || !ChildrenValue->TryGetArray(Children)))
		{
			Errors.Error(OutNode.Path + TEXT(".Children"), TEXT("must be an array of widgets; the widget has no children"));
			return true;
		}
		if (!Children || Children->Num() == 0)
		{
			return true;
		}
		// No widget exists yet, so the class default object answers whether the class is a panel
		// and how many children it takes.
		const UPanelWidget* Panel = Cast<UPanelWidget>(Class->GetDefaultObject());
		if (!Panel)
		{
			Errors.Errorf(OutNode.Path, TEXT("a %s takes no children; they are left out"), *Class->GetName());
			return true;
		}
		const int32 MaxChildren = Panel->CanHaveMultipleChildren() ? MAX_int32 : 1;
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			const TSharedPtr<FJsonValue>& ChildValue = (*Children)[Index];
			if (!ChildValue || ChildValue->Type != EJson::Object)
			{
				Errors.Error(OutNode.Path, TEXT("a child must be a widget object; it is left out"));
				continue;
			}
			// Counts the children kept, not those seen. With a limit of 1 and three entries, a bad
			// first entry is skipped, the second is kept, and the third logs the error and ends
			// the loop.
			if (OutNode.Children.Num() == MaxChildren)
			{
				Errors.Errorf(OutNode.Path, TEXT("a %s takes one child; the rest are left out"), *Class->GetName());
				break;
			}
			FNode Child;
			if (ReadNode(*ChildValue->AsObject(), OutNode.Path, Child))
			{
				OutNode.Children.Add(MoveTemp(Child));
			}
		}
		return true;
	}

	// An entry without a usable name is left out and the rest are still read. The name matters
	// because BindAnimation finds animations by it.
	void FWidgetDesignerTree::ReadAnimations(const TArray<TSharedPtr<FJsonValue>>& Entries)
	{
		for (const TSharedPtr<FJsonValue>& Entry : Entries)
		{
			const TSharedPtr<FJsonObject>* Node = nullptr;
			FString Name;
			if (!Entry || Entry->Type != EJson::Object || !Entry->TryGetObject(Node) || !(*Node)->TryGetStringField(TEXT("Name"), Name) || Name.IsEmpty())
			{
				FirstBuildErrors->Errorf(FString(), TEXT("an animation of %s names no Name; it is left out"), *OwnerClass->GetPathName());
				continue;
			}
			FAnimation Animation;
			Animation.Name = FName(*Name);
			double Length = 0.0;
			// Length is optional: an entry with 1.5 stores 1.5, and one without the field keeps
			// the default of 0.
			if ((*Node)->TryGetNumberField(TEXT("Length"), Length))
			{
				Animation.Length = static_cast<float>(Length);
			}
			Animations.Add(Animation);
		}
	}

	UWidget* FWidgetDesignerTree::Build(UUserWidget& Widget)
	{
		// The first widget of the class reports what does not fit, with the reading's lines; the others are quiet.
		TUniquePtr<FContentErrorLog> Errors = MoveTemp(FirstBuildErrors);
		// The move above left FirstBuildErrors null, so from the second build on this branch makes
		// a quiet log. The owner class is held weakly, hence the fallback to an empty file name.
		if (!Errors)
		{
			Errors = MakeUnique<FContentErrorLog>(LogUMG, OwnerClass.IsValid() ? OwnerClass->SourceFile : FString(), true);
		}
		return Root ? BuildNode(*Root, Widget, *Errors) : nullptr;
	}

	// Works depth first: a widget gets its own values and finishes loading before its children are
	// built and added. Null means that this node is left out together with its children.
	UWidget* FWidgetDesignerTree::BuildNode(const FNode& Node, UUserWidget& Owner, FContentErrorLog& Errors) const
	{
		UClass* Class = Node.Class.Get();
		if (!Class)
		{
			// Collected since the tree was read (a widget Blueprint nobody held): found, or loaded, again.
			Class = HostEngine::ResolveContentClass(Node.ClassName);
			if (!Class || !Class->IsChildOf(UWidget::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
			{
				Errors.Errorf(Node.Path, TEXT("%s is not a widget class; the widget is left out"), *Node.ClassName);
				return nullptr;
			}
		}
		// Owner.WidgetTree must already exist; UUserWidget::Initialize creates it before it calls
		// Build.
		UWidget* Widget = Owner.WidgetTree->ConstructWidget<UWidget>(Class, Node.Name);
		if (!Widget)
		{
			return nullptr;
		}
		if (Node.Properties)
		{
			HostEngine::ReadContentProperties(Widget, *Node.Properties, Errors, Node.Path);
		}
		// A designer widget comes from content: it finishes loading as a loaded object does (a combo box takes its
		// default options then).
		Widget->PostLoad();
		if (UUserWidget* UserWidget = Cast<UUserWidget>(Widget))
		{
			// The player goes in before Initialize, because Initialize may build a nested tree
			// that passes the same player further down.
			UserWidget->SetOwningPlayer(Owner.GetOwningPlayer());
			UserWidget->Initialize();
		}
		UPanelWidget* Panel = Cast<UPanelWidget>(Widget);
		for (const FNode& ChildNode : Node.Children)
		{
			// Asked of the built widget this time, since the reading could only ask the default
			// object of the class it had then.
			if (!Panel || !Panel->CanAddMoreChildren())
			{
				Errors.Error(Node.Path, TEXT("takes no more children; the rest are left out"));
				break;
			}
			UWidget* Child = BuildNode(ChildNode, Owner, Errors);
			if (!Child)
			{
				// A child that could not be built uses up no place in the panel, and its siblings
				// are still tried.
				continue;
			}
			UPanelSlot* Slot = Panel->AddChild(Child);
			if (Slot && ChildNode.Slot)
			{
				// Slot values can be applied only now, because the slot comes from AddChild.
				// SynchronizeProperties then passes the new values on to the slot's Slate side.
				HostEngine::ReadContentProperties(Slot, *ChildNode.Slot, Errors, ChildNode.Path + TEXT(".Slot"));
				Slot->SynchronizeProperties();
			}
		}
		return Widget;
	}
}
