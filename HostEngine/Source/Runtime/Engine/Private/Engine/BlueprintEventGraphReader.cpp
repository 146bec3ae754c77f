// Reads a Blueprint package's event graph. The graph is a list of events, each a list of nodes:
//
//   "EventGraph": [
//     { "Event": "OnListItemObjectSet", "Do": [ ...nodes ] },        an event of the parent class or of an interface
//     { "Event": "OnClickWithID", "Of": "Btn_Login", "Do": [ ... ] }, a Blueprint-assignable delegate of a child widget
//                                                                      or component, bound when an object is made
//     { "Event": "OnPicture", "Do": [ ... ] }                         a custom event: a value { "Event": "OnPicture" }
//                                                                      passed for a delegate parameter binds it
//   ]
//
// Nodes run in order:
//   { "Call": "SetText", "On": target, "Args": { "InText": value }, "Out": { "OutParam": "Local" } }
//   { "Set": "Property", "On": target, "To": value }
//   { "Let": "Local", "To": value }
//   { "Branch": value, "Then": [ ... ], "Else": [ ... ] }
//   { "ForEach": value, "As": "Local", "Do": [ ... ] }          an array; a map gives "As" its keys and "Value" its values
//   { "Return": value }                                          the result of an event that returns one
//   { "CallParent": true }                                       the native implementation of the event
// A target ("On") is "Self" (also when left out), the name of a child widget, component or object property, a
// class { "Class": "/Script/Module.Class" } whose static function is called, or any value holding an object.
// Values are JSON literals (strings are read in the engine's text form of the parameter's type; null is none), arrays
// of values, { "Param": "Name.Member" }, { "Get": "Child.Member" } (from self), { "Local": "Name.Member" },
// { "Call": ..., "On": ..., "Args": ..., "Path": "Member" } (a call's return value), { "Format": "{A} of {B}",
// "Args": { ... } }, { "Equal": [ a, b ] }, { "Not": value } and { "Event": "CustomEvent" }.
//
// Where the types are known here (self, the designer tree's widgets, components, static classes, typed parameters),
// names are checked now and an event with a fault is left out with an error line naming the package file, the event
// and the node; through a value typed only as an object, names are resolved when the event runs.
#include "Engine/BlueprintEventGraph.h"

#include "Components/ActorComponent.h"
#include "Content/PackagePropertyReader.h"
#include "Dom/JsonObject.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "GameFramework/Actor.h"
#include "UObject/UnrealType.h"

namespace HostEngine::Private
{
	namespace
	{
		/** What is known of a value before it runs: the class of an object, the struct of a struct, or its property. */
		struct FStaticType
		{
			// False means nothing can be checked yet. The readers below then accept the use and
			// pass the unknown type on instead of reporting an error.
			bool bKnown = false;
			/** An object's class (never UObject itself: that is unknown) or a struct; null for other values. */
			const UStruct* Struct = nullptr;
			// Tells a class from a plain struct, since Struct can hold either. ReadCall relies on
			// it before casting Struct to UClass, and FollowPath uses it to decide whether
			// Blueprint visibility matters.
			bool bObject = false;
			/** The property describing a value that is neither object nor struct (arrays, maps, numbers...). */
			const FProperty* Property = nullptr;

			static FStaticType Unknown() { return FStaticType(); }
			// A null class also gives an unknown type. That is what happens to a designer widget
			// whose class was not found: its name is accepted, but its members go unchecked.
			static FStaticType OfClass(const UClass* Class)
			{
				FStaticType Type;
				if (Class && Class != UObject::StaticClass())
				{
					Type.bKnown = true;
					Type.Struct = Class;
					Type.bObject = true;
				}
				return Type;
			}
			static FStaticType Of(const FProperty* Property)
			{
				// Reached for a function without a return value, whose return property is null.
				if (!Property)
				{
					return Unknown();
				}
				// Tested before the object case because a class property is an object property
				// too. Treated as one, a TSubclassOf value would have its members looked up on
				// UClass itself.
				if (CastField<FClassProperty>(Property) || CastField<FInterfaceProperty>(Property))
				{
					return Unknown();
				}
				if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
				{
					return OfClass(Object->PropertyClass);
				}
				// What remains is a struct, which has members to follow, or a value such as an
				// array or a number, for which the property itself is kept so that ForEach can
				// find its element type.
				FStaticType Type;
				Type.bKnown = true;
				if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
				{
					Type.Struct = Struct->Struct;
				}
				else
				{
					Type.Property = Property;
				}
				return Type;
			}
		};

		FString Describe(const UStruct* Struct)
		{
			return Struct ? Struct->GetName() : FString(TEXT("the value"));
		}

		bool IsCallable(const UFunction* Function)
		{
			// One of the three flags is enough, so an event can be called even when it is not
			// marked BlueprintCallable.
			return Function->HasAnyFunctionFlags((EFunctionFlags)(FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_BlueprintEvent));
		}

		/** The declared name to class of every widget of a designer tree (null where the class cannot be found). */
		void CollectDesignerWidgets(const FJsonObject& Node, TMap<FName, UClass*>& OutWidgets)
		{
			FString Name;
			FString ClassName;
			// A node lacking a name or class is passed over, yet its children are still collected
			// below.
			if (Node.TryGetStringField(TEXT("Name"), Name) && Node.TryGetStringField(TEXT("Class"), ClassName) && !Name.IsEmpty())
			{
				// A class that cannot be found here is reported when the tree is built; the name still stands.
				OutWidgets.Add(FName(*Name), FPackagePropertyReader::ResolveClass(ClassName));
			}
			const TArray<TSharedPtr<FJsonValue>>* Children = nullptr;
			if (Node.TryGetArrayField(TEXT("Children"), Children))
			{
				for (const TSharedPtr<FJsonValue>& Child : *Children)
				{
					const TSharedPtr<FJsonObject>* ChildNode = nullptr;
					if (Child && Child->Type == EJson::Object && Child->TryGetObject(ChildNode))
					{
						CollectDesignerWidgets(**ChildNode, OutWidgets);
					}
				}
			}
		}

		void CollectDesignerTree(const FJsonObject& Tree, TMap<FName, UClass*>& OutWidgets)
		{
			const TSharedPtr<FJsonObject>* Root = nullptr;
			if (Tree.TryGetObjectField(TEXT("Root"), Root))
			{
				CollectDesignerWidgets(**Root, OutWidgets);
			}
		}

		/** Reads one graph: the nodes of each event, with the checks the known types allow. */
		class FGraphReader
		{
		public:
			FGraphReader(UBlueprintGeneratedClass& InClass, FPackagePropertyReader& InReader) : Class(InClass), Reader(InReader) {}

			/** The widgets of the class's designer tree or, for a Blueprint without a tree of its own, of the nearest one up its parents. */
			void CollectWidgets()
			{
				for (const UClass* It = &Class; It; It = It->GetSuperClass())
				{
					const UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(const_cast<UClass*>(It));
					if (Generated && Generated->DesignerTree)
					{
						CollectDesignerTree(*Generated->DesignerTree, Widgets);
						return;
					}
				}
			}

			// Goes over the graph three times: for the references to custom events, for the event
			// headers, and for the bodies. Each pass needs the sets the one before it filled. Null
			// is returned only when the graph is not an array; a faulty event is left out alone,
			// so the result may hold fewer events than the package, or none.
			TSharedPtr<FBlueprintEventGraph> Read(const FJsonValue& Json)
			{
				TSharedPtr<FBlueprintEventGraph> Graph = MakeShared<FBlueprintEventGraph>();
				Graph->PackageName = Class.GetOutermost()->GetName();
				const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
				if (Json.Type != EJson::Array || !Json.TryGetArray(Entries))
				{
					Reader.Error(TEXT("Blueprint.EventGraph"), TEXT("must be an array of events; the Blueprint has no graph"));
					return nullptr;
				}
				// Has to finish before the headers are read: ReadHeader accepts a name the parent
				// class lacks only if some value binds it, and that value may stand in a later
				// event.
				CollectEventReferences(Json);
				// Headers first: a custom event's parameters come from the delegate that binds it, checked with the others.
				TArray<FPendingEvent> Pending;
				for (int32 Index = 0; Index < Entries->Num(); ++Index)
				{
					FPendingEvent Event;
					Event.Label = FString::Printf(TEXT("Blueprint.EventGraph[%d]"), Index);
					if (ReadHeader((*Entries)[Index], Event, Graph->PackageName))
					{
						Pending.Add(MoveTemp(Event));
					}
				}
				// Overriding and bound events come first. Reading their calls gives custom events
				// a function with the delegate's signature, which the second round then looks up.
				// The events end up in the graph in this order, not in that of the package.
				for (const bool bCustom : {false, true})
				{
					for (FPendingEvent& Event : Pending)
					{
						if (Event.bCustom != bCustom)
						{
							continue;
						}
						if (bCustom)
						{
							// Only this class is searched, since the function sought is the one
							// added when the event was bound. If no body read so far has bound it,
							// as when the binding stands in a later custom event, the signature
							// stays unknown and parameter names pass unchecked.
							const UFunction* Function = Class.FindFunctionByName(Event.Event->FunctionName, EIncludeSuperFlag::ExcludeSuper);
							Event.Signature = Function ? Function->GetSuperStruct() : nullptr;
							Event.bSignatureKnown = Event.Signature != nullptr;
						}
						if (ReadBody(Event))
						{
							Graph->Events.Add(Event.Event.ToSharedRef());
						}
					}
				}
				return Graph;
			}

		private:
			struct FPendingEvent
			{
				// Where the event stands in the package, for error lines: "Blueprint.EventGraph[0]
				// (OnClicked of Btn_Login)".
				FString Label;
				TSharedPtr<FGraphEvent> Event;
				// Points into the JSON being read, so a pending event must not outlive it.
				const TArray<TSharedPtr<FJsonValue>>* Body = nullptr;
				/** The event's parameters (and result), when known now. */
				const UStruct* Signature = nullptr;
				bool bSignatureKnown = false;
				// Set when the event neither overrides an inherited function nor is bound through
				// Of.
				bool bCustom = false;
			};

			/** A scope of checks: the event's parameters and the locals set so far. */
			struct FScope
			{
				const FPendingEvent* Event = nullptr;
				// An entry with an unknown type still counts as set; a missing entry makes reading
				// that local an error.
				TMap<FName, FStaticType> Locals;
			};

			// Returns false so that a caller can report and give up in one statement. The false
			// travels up to Read, which means an event reports its first fault and no more.
			bool Fail(const FString& Label, const FString& Message)
			{
				Reader.Error(EventPrefix + Label, Message + TEXT("; the event is left out"));
				return false;
			}

			/** Every { "Event": name } value of the graph: the custom events something binds. */
			void CollectEventReferences(const FJsonValue& Json)
			{
				const TSharedPtr<FJsonObject>* Object = nullptr;
				const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
				if (Json.Type == EJson::Object && Json.TryGetObject(Object))
				{
					FString Name;
					// A value that binds an event has Event as its only field. An event's own
					// header carries Do as well, so it does not count as a reference to itself.
					if ((*Object)->Values.Num() == 1 && (*Object)->TryGetStringField(TEXT("Event"), Name))
					{
						BoundCustomEvents.Add(FName(*Name));
					}
					for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values)
					{
						if (Field.Value)
						{
							CollectEventReferences(*Field.Value);
						}
					}
				}
				else if (Json.Type == EJson::Array && Json.TryGetArray(Array))
				{
					for (const TSharedPtr<FJsonValue>& Element : *Array)
					{
						if (Element)
						{
							CollectEventReferences(*Element);
						}
					}
				}
			}

			// Sorts an event into one of three kinds: bound to a child's delegate when Of is
			// given, an override when the parent class has a function of that name, and otherwise
			// custom. It settles the function name, and the signature where known, before a body
			// is read.
			bool ReadHeader(const TSharedPtr<FJsonValue>& Json, FPendingEvent& Out, const FString& PackageName)
			{
				const TSharedPtr<FJsonObject>* Object = nullptr;
				FString EventName;
				if (!Json || Json->Type != EJson::Object || !Json->TryGetObject(Object) || !(*Object)->TryGetStringField(TEXT("Event"), EventName) ||
					EventName.IsEmpty() || !(*Object)->TryGetArrayField(TEXT("Do"), Out.Body))
				{
					return Fail(Out.Label, TEXT("an event must be an object with its Event name and the Do list of its nodes"));
				}
				// Unknown fields are refused so that a misspelt Of does not quietly turn a bound
				// event into something else.
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values)
				{
					if (Field.Key != TEXT("Event") && Field.Key != TEXT("Of") && Field.Key != TEXT("Do"))
					{
						return Fail(Out.Label + TEXT(".") + Field.Key, TEXT("an event holds Event, Of and Do"));
					}
				}
				TSharedPtr<FGraphEvent> Event = MakeShared<FGraphEvent>();
				Event->EventName = FName(*EventName);
				FString Of;
				if ((*Object)->TryGetStringField(TEXT("Of"), Of))
				{
					Out.Label += FString::Printf(TEXT(" (%s of %s)"), *EventName, *Of);
					Event->BoundTo = FName(*Of);
					Event->FunctionName = BoundEventFunctionName(Event->BoundTo, Event->EventName);
					Event->Where = FString::Printf(TEXT("%s: event %s of %s"), *PackageName, *EventName, *Of);
					bool bFound = false;
					const FStaticType Child = NamedType(Event->BoundTo, bFound);
					if (!bFound)
					{
						return Fail(Out.Label, FString::Printf(TEXT("%s has no child widget, component or property %s"), *Class.GetName(), *Of));
					}
					// With a child of unknown class the delegate cannot be looked up. The event is
					// still accepted, but its signature stays unknown and its parameters go
					// unchecked.
					if (Child.bKnown && Child.bObject)
					{
						const FMulticastDelegateProperty* Delegate = CastField<FMulticastDelegateProperty>(Child.Struct->FindPropertyByName(Event->EventName));
						if (!Delegate)
						{
							return Fail(Out.Label, FString::Printf(TEXT("%s %s has no Blueprint-assignable event %s"), *Describe(Child.Struct), *Of, *EventName));
						}
						UFunction* Signature = Delegate->GetSignatureFunction();
						if (!Signature)
						{
							return Fail(Out.Label, FString::Printf(TEXT("the parameters of %s of %s are not reflected"), *EventName, *Of));
						}
						// This can add the function to the class already now, before the body has
						// been read.
						if (!FindOrAddGraphEventFunction(Class, Event->FunctionName, Signature))
						{
							return Fail(Out.Label, FString::Printf(TEXT("%s already has a function %s"), *Class.GetName(), *Event->FunctionName.ToString()));
						}
						Out.Signature = Signature;
						Out.bSignatureKnown = true;
					}
				}
				else
				{
					Out.Label += FString::Printf(TEXT(" (%s)"), *EventName);
					Event->FunctionName = Event->EventName;
					Event->Where = FString::Printf(TEXT("%s: event %s"), *PackageName, *EventName);
					UFunction* Function = Class.FindFunctionByName(Event->EventName);
					// A function whose outer is this class was made for a graph event rather than
					// inherited, so it must not be taken for an override.
					if (Function && Function->GetOuter() != &Class)
					{
						if (!Function->HasAnyFunctionFlags(FUNC_BlueprintEvent))
						{
							return Fail(Out.Label, FString::Printf(TEXT("%s is a function of %s, not an event a graph can implement"), *EventName,
								*Class.GetSuperClass()->GetName()));
						}
						Out.Signature = Function;
						Out.bSignatureKnown = true;
					}
					else if (!BoundCustomEvents.Contains(Event->EventName))
					{
						// A misspelt override ends here, because neither the parent class nor a
						// value in the graph knows the name.
						return Fail(Out.Label, FString::Printf(TEXT("%s is no event of %s, and no value of the graph binds it as a custom event"), *EventName,
							*Class.GetSuperClass()->GetName()));
					}
					else
					{
						Out.bCustom = true;
						// From here on ReadExpr accepts { "Event": name } for this event.
						CustomEvents.Add(Event->EventName);
					}
				}
				bool bAlreadyRead = false;
				// Compared by function name, so OnClicked of two different buttons is fine, while
				// two entries for the same button and delegate clash. The first entry stays and
				// the second is left out.
				ReadFunctions.Add(Event->FunctionName, &bAlreadyRead);
				if (bAlreadyRead)
				{
					return Fail(Out.Label, TEXT("the graph implements this event twice"));
				}
				Out.Event = Event;
				return true;
			}

			bool ReadBody(FPendingEvent& Event)
			{
				FScope Scope;
				Scope.Event = &Event;
				// Nodes are read into a local array and moved over only on success, so the event
				// does not end up with half a body.
				TArray<FGraphNode> Nodes;
				// Node labels are the event's own ("Do[2] (Call SetText)"), as running events report them.
				EventPrefix = Event.Label + TEXT(".");
				const bool bRead = ReadNodes(*Event.Body, TEXT("Do"), Scope, Nodes);
				EventPrefix.Reset();
				if (!bRead)
				{
					return false;
				}
				Event.Event->Nodes = MoveTemp(Nodes);
				return true;
			}

			// The nodes share one scope by reference, which is how a local set by one node becomes
			// known to those after it, and only to those.
			bool ReadNodes(const TArray<TSharedPtr<FJsonValue>>& List, const FString& Label, FScope& Scope, TArray<FGraphNode>& Out)
			{
				for (int32 Index = 0; Index < List.Num(); ++Index)
				{
					FGraphNode Node;
					if (!ReadNode(List[Index], FString::Printf(TEXT("%s[%d]"), *Label, Index), Scope, Node))
					{
						return false;
					}
					Out.Add(MoveTemp(Node));
				}
				return true;
			}

			bool ReadNodeList(const FJsonObject& Object, const TCHAR* Field, const FString& Label, FScope& Scope, TArray<FGraphNode>& Out, bool bRequired)
			{
				const TSharedPtr<FJsonValue> Value = Object.TryGetField(Field);
				const TArray<TSharedPtr<FJsonValue>>* List = nullptr;
				// An absent optional list, such as a Branch without Else, leaves Out empty and
				// succeeds. A field that is present must be an array, so an explicit null is an
				// error.
				if (!Value)
				{
					return bRequired ? Fail(Label, FString::Printf(TEXT("the node needs its %s list"), Field)) : true;
				}
				if (Value->Type != EJson::Array || !Value->TryGetArray(List))
				{
					return Fail(Label + TEXT(".") + Field, TEXT("must be an array of nodes"));
				}
				return ReadNodes(*List, Label + TEXT(".") + Field, Scope, Out);
			}

			bool ReadNode(const TSharedPtr<FJsonValue>& Json, const FString& InLabel, FScope& Scope, FGraphNode& Out)
			{
				const TSharedPtr<FJsonObject>* ObjectPtr = nullptr;
				if (!Json || Json->Type != EJson::Object || !Json->TryGetObject(ObjectPtr))
				{
					return Fail(InLabel, TEXT("a node must be an object"));
				}
				const FJsonObject& Object = **ObjectPtr;
				// The order must match FGraphNode::EKind, because the index found here is cast to
				// that enum below.
				static const TCHAR* const Kinds[] = {TEXT("Call"), TEXT("Set"), TEXT("Let"), TEXT("Branch"), TEXT("ForEach"), TEXT("Return"), TEXT("CallParent")};
				int32 KindIndex = INDEX_NONE;
				// The loop goes on after a match so that a node with two kinds is reported instead
				// of being read as the first.
				for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Kinds)); ++Index)
				{
					if (Object.HasField(Kinds[Index]))
					{
						if (KindIndex != INDEX_NONE)
						{
							return Fail(InLabel, FString::Printf(TEXT("a node is one of Call, Set, Let, Branch, ForEach, Return or CallParent, not both %s and %s"),
								Kinds[KindIndex], Kinds[Index]));
						}
						KindIndex = Index;
					}
				}
				if (KindIndex == INDEX_NONE)
				{
					return Fail(InLabel, TEXT("a node is one of Call, Set, Let, Branch, ForEach, Return or CallParent"));
				}
				Out.Kind = static_cast<FGraphNode::EKind>(KindIndex);
				FString NameText;
				const TSharedPtr<FJsonValue> KindField = Object.TryGetField(Kinds[KindIndex]);
				if (KindField && KindField->Type == EJson::String)
				{
					KindField->TryGetString(NameText);
				}
				// The name is added only when the kind's field is a string: a Branch on an object
				// value reads "Do[1] (Branch)".
				Out.Label = InLabel + FString::Printf(TEXT(" (%s%s%s)"), Kinds[KindIndex], NameText.IsEmpty() ? TEXT("") : TEXT(" "), *NameText);
				const FString& Label = Out.Label;
				switch (Out.Kind)
				{
				case FGraphNode::EKind::Call:
				{
					// A node has no use for the result type; it keeps the return value, if wanted,
					// through Out like other outputs.
					FStaticType Result;
					if (!ReadCall(Object, Label, Scope, Out.Name, Out.Target, Out.Args, &Out.Outs, Result))
					{
						return false;
					}
					return AllowedFields(Object, Label, {TEXT("Call"), TEXT("On"), TEXT("Args"), TEXT("Out")});
				}
				case FGraphNode::EKind::Set:
				{
					if (NameText.IsEmpty() || !Object.HasField(TEXT("To")))
					{
						return Fail(Label, TEXT("Set names a property and gives its value in To"));
					}
					Out.Name = FName(*NameText);
					FStaticType Target;
					if (!ReadTarget(Object.TryGetField(TEXT("On")), Label + TEXT(".On"), Scope, Out.Target, Target))
					{
						return false;
					}
					if (Target.bKnown && Target.Struct)
					{
						const FProperty* Property = Target.Struct->FindPropertyByName(Out.Name);
						if (!Property)
						{
							return Fail(Label, FString::Printf(TEXT("%s has no property %s"), *Describe(Target.Struct), *NameText));
						}
						// On self a graph may set a property whatever its flags are. On another
						// target the property must be visible to Blueprints and not read-only.
						if (Out.Target.Kind != FGraphTarget::EKind::Self &&
							(!Property->HasAnyPropertyFlags(CPF_BlueprintVisible) || Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly)))
						{
							return Fail(Label, FString::Printf(TEXT("%s of %s cannot be set from a graph (not BlueprintReadWrite)"), *NameText, *Describe(Target.Struct)));
						}
					}
					// The value's type is not compared with the property's, so a mismatch is not
					// reported at this point.
					FStaticType Ignored;
					return ReadExpr(Object.TryGetField(TEXT("To")), Label + TEXT(".To"), Scope, Out.Value, Ignored) &&
						AllowedFields(Object, Label, {TEXT("Set"), TEXT("On"), TEXT("To")});
				}
				case FGraphNode::EKind::Let:
				{
					if (NameText.IsEmpty() || !Object.HasField(TEXT("To")))
					{
						return Fail(Label, TEXT("Let names a local and gives its value in To"));
					}
					Out.Name = FName(*NameText);
					FStaticType Type;
					if (!ReadExpr(Object.TryGetField(TEXT("To")), Label + TEXT(".To"), Scope, Out.Value, Type))
					{
						return false;
					}
					// Added after the value has been read, so in a Let that reads its own name the
					// value still means the earlier local, and with no earlier one it is an error.
					// Setting a local again replaces its type.
					Scope.Locals.Add(Out.Name, Type);
					return AllowedFields(Object, Label, {TEXT("Let"), TEXT("To")});
				}
				case FGraphNode::EKind::Branch:
				{
					FStaticType Ignored;
					if (!ReadExpr(Object.TryGetField(TEXT("Branch")), Label + TEXT(".Branch"), Scope, Out.Value, Ignored))
					{
						return false;
					}
					// Locals set in one arm are not known after the branch: each arm has its own scope.
					FScope ThenScope = Scope;
					FScope ElseScope = Scope;
					return ReadNodeList(Object, TEXT("Then"), Label, ThenScope, Out.Then, false) && ReadNodeList(Object, TEXT("Else"), Label, ElseScope, Out.Else, false) &&
						AllowedFields(Object, Label, {TEXT("Branch"), TEXT("Then"), TEXT("Else")});
				}
				case FGraphNode::EKind::ForEach:
				{
					FStaticType Collection;
					FString As;
					FString ValueName;
					if (!ReadExpr(Object.TryGetField(TEXT("ForEach")), Label + TEXT(".ForEach"), Scope, Out.Value, Collection))
					{
						return false;
					}
					if (!Object.TryGetStringField(TEXT("As"), As) || As.IsEmpty())
					{
						return Fail(Label, TEXT("ForEach names the local of each element in As"));
					}
					Out.Name = FName(*As);
					if (Object.TryGetStringField(TEXT("Value"), ValueName) && !ValueName.IsEmpty())
					{
						Out.ValueName = FName(*ValueName);
					}
					// A copy, so the element locals and whatever the body sets are unknown again
					// after the loop.
					FScope Body = Scope;
					const FArrayProperty* Array = Collection.bKnown ? CastField<FArrayProperty>(Collection.Property) : nullptr;
					const FMapProperty* Map = Collection.bKnown ? CastField<FMapProperty>(Collection.Property) : nullptr;
					// An unknown type is let through. That includes a literal array, for which
					// ReadExpr reports no type.
					if (Collection.bKnown && !Array && !Map)
					{
						return Fail(Label, TEXT("ForEach goes through an array or a map, and this value is neither"));
					}
					if (Array && Out.ValueName != NAME_None)
					{
						return Fail(Label, TEXT("only a map has a Value for each key"));
					}
					// For a map of FName to int32, As gets the type FName and Value gets int32.
					// For an array As gets the element type, and for an unknown collection both
					// stay unknown.
					Body.Locals.Add(Out.Name, Array ? FStaticType::Of(Array->Inner) : (Map ? FStaticType::Of(Map->KeyProp) : FStaticType::Unknown()));
					if (Out.ValueName != NAME_None)
					{
						Body.Locals.Add(Out.ValueName, Map ? FStaticType::Of(Map->ValueProp) : FStaticType::Unknown());
					}
					return ReadNodeList(Object, TEXT("Do"), Label, Body, Out.Then, true) && AllowedFields(Object, Label, {TEXT("ForEach"), TEXT("As"), TEXT("Value"), TEXT("Do")});
				}
				case FGraphNode::EKind::Return:
				{
					const TSharedPtr<FJsonValue> Value = Object.TryGetField(TEXT("Return"));
					const UStruct* Signature = Scope.Event->Signature;
					// A null or absent value just ends the event and is accepted whatever the
					// signature. A real value is refused only when the signature is known to lack
					// a ReturnValue.
					if (Scope.Event->bSignatureKnown && Signature && !Signature->FindPropertyByName(FName(TEXT("ReturnValue"))) && Value && !Value->IsNull())
					{
						return Fail(Label, TEXT("the event returns nothing"));
					}
					FStaticType Ignored;
					if (Value && !Value->IsNull() && !ReadExpr(Value, Label + TEXT(".Return"), Scope, Out.Value, Ignored))
					{
						return false;
					}
					return AllowedFields(Object, Label, {TEXT("Return")});
				}
				case FGraphNode::EKind::CallParent:
					if (Scope.Event->Event->BoundTo != NAME_None || Scope.Event->bCustom)
					{
						return Fail(Label, TEXT("only an event of the parent class has a parent implementation to call"));
					}
					return AllowedFields(Object, Label, {TEXT("CallParent")});
				}
				return false;
			}

			// Without this check a misspelt field, say Arg for Args, would be dropped in silence.
			// Callers run it after reading the fields they know, so a fault inside one of those is
			// reported first.
			bool AllowedFields(const FJsonObject& Object, const FString& Label, std::initializer_list<const TCHAR*> Allowed)
			{
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object.Values)
				{
					bool bAllowed = false;
					for (const TCHAR* Name : Allowed)
					{
						bAllowed = bAllowed || Field.Key == Name;
					}
					if (!bAllowed)
					{
						return Fail(Label + TEXT(".") + Field.Key, TEXT("the node does not use this field"));
					}
				}
				return true;
			}

			/** The class of a named part of the Blueprint's object, as far as it is known now. */
			FStaticType NamedType(FName Name, bool& bOutFound)
			{
				// Found with an unknown type means that the name exists but its class cannot be
				// told. The lookups run from self through object properties, designer widgets and
				// Blueprint components to the parent's native subobjects, and the first match
				// wins.
				bOutFound = true;
				if (Name == FName(TEXT("Self")))
				{
					return FStaticType::OfClass(&Class);
				}
				// A property that holds no object, such as a number, does not match here, since it
				// cannot be a target or have delegates.
				if (const FObjectPropertyBase* Property = CastField<FObjectPropertyBase>(Class.FindPropertyByName(Name)))
				{
					return FStaticType::Of(Property);
				}
				if (UClass* const* Widget = Widgets.Find(Name))
				{
					return FStaticType::OfClass(*Widget);
				}
				// Walks up the parents because each Blueprint class lists only its own component
				// templates; an inherited component is found on the class that added it.
				for (const UClass* It = &Class; It; It = It->GetSuperClass())
				{
					if (const UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(const_cast<UClass*>(It)))
					{
						for (const UActorComponent* Template : Generated->ComponentTemplates)
						{
							if (Template && Template->GetFName() == Name)
							{
								return FStaticType::OfClass(Template->GetClass());
							}
						}
					}
				}
				// Components and other subobjects made by a native constructor exist on the
				// parent's default object, where they can be found by name.
				if (UObject* Defaults = Class.GetSuperClass() ? Class.GetSuperClass()->GetDefaultObject() : nullptr)
				{
					if (UObject* Subobject = StaticFindObjectFast(nullptr, Defaults, Name))
					{
						return FStaticType::OfClass(Subobject->GetClass());
					}
				}
				// A widget Blueprint finds its children when it is built; without a tree here, that is where it is told.
				bOutFound = Widgets.IsEmpty() && !Class.IsChildOf(AActor::StaticClass());
				return FStaticType::Unknown();
			}

			/** Follows member names from a value of type Start; Label and Path name the value for errors. */
			bool FollowPath(FStaticType Start, const TArray<FName>& Path, int32 First, const FString& Label, FStaticType& OutType)
			{
				FStaticType Type = Start;
				// First skips the names the caller has resolved. For { "Param": "Item.Name" } the
				// root Item is already typed, so First is 1; for the Path of a call the result
				// itself is the start, so First is 0.
				for (int32 Index = First; Index < Path.Num(); ++Index)
				{
					if (!Type.bKnown)
					{
						// Once a type is unknown, the remaining names are accepted unchecked.
						OutType = FStaticType::Unknown();
						return true;
					}
					if (!Type.Struct)
					{
						return Fail(Label, FString::Printf(TEXT("%s has no members, so no %s"), Type.Property ? *Type.Property->GetCPPType() : TEXT("the value"),
							*Path[Index].ToString()));
					}
					const FProperty* Member = Type.Struct->FindPropertyByName(Path[Index]);
					if (!Member)
					{
						return Fail(Label, FString::Printf(TEXT("%s has no property %s"), *Describe(Type.Struct), *Path[Index].ToString()));
					}
					// Only properties of objects need the Blueprint flag; members of a struct are
					// followed without it.
					if (Type.bObject && !Member->HasAnyPropertyFlags(CPF_BlueprintVisible))
					{
						return Fail(Label, FString::Printf(TEXT("%s of %s is not visible to Blueprints"), *Path[Index].ToString(), *Describe(Type.Struct)));
					}
					Type = FStaticType::Of(Member);
				}
				OutType = Type;
				return true;
			}

			static bool ParsePath(const FString& Text, TArray<FName>& OutPath)
			{
				TArray<FString> Parts;
				// Empty parts are kept so that they can be refused: "Item.Name" gives two names,
				// while "Item..Name" and ".Name" fail instead of being shortened. Empty text fails
				// as well.
				Text.ParseIntoArray(Parts, TEXT("."), false);
				for (const FString& Part : Parts)
				{
					if (Part.IsEmpty())
					{
						return false;
					}
					OutPath.Add(FName(*Part));
				}
				return !OutPath.IsEmpty();
			}

			bool ReadTarget(const TSharedPtr<FJsonValue>& Json, const FString& Label, FScope& Scope, FGraphTarget& Out, FStaticType& OutType)
			{
				FString Name;
				const TSharedPtr<FJsonObject>* Object = nullptr;
				// The null test comes first, which lets the rest of the method dereference Json.
				if (!Json || (Json->Type == EJson::String && Json->TryGetString(Name) && Name == TEXT("Self")))
				{
					Out.Kind = FGraphTarget::EKind::Self;
					OutType = FStaticType::OfClass(&Class);
					return true;
				}
				if (Json->Type == EJson::String && Json->TryGetString(Name) && !Name.IsEmpty())
				{
					Out.Kind = FGraphTarget::EKind::Named;
					Out.Name = FName(*Name);
					bool bFound = false;
					OutType = NamedType(Out.Name, bFound);
					return bFound || Fail(Label, FString::Printf(TEXT("%s has no child widget, component or property %s"), *Class.GetName(), *Name));
				}
				FString ClassPath;
				// Any object with more than this one field is left to be read as a value below.
				if (Json->Type == EJson::Object && Json->TryGetObject(Object) && (*Object)->Values.Num() == 1 && (*Object)->TryGetStringField(TEXT("Class"), ClassPath))
				{
					UClass* Target = FPackagePropertyReader::ResolveClass(ClassPath);
					if (!Target)
					{
						return Fail(Label, FString::Printf(TEXT("there is no class %s"), *ClassPath));
					}
					Out.Kind = FGraphTarget::EKind::Class;
					// Stores the path of the class that was found, whatever form the package wrote
					// it in.
					Out.ClassPath = Target->GetPathName();
					OutType = FStaticType::OfClass(Target);
					return true;
				}
				Out.Kind = FGraphTarget::EKind::Value;
				if (!ReadExpr(Json, Label, Scope, Out.Value, OutType))
				{
					return false;
				}
				// A struct, number or array cannot be acted on. An unknown type passes and is
				// settled when the event runs.
				if (OutType.bKnown && !OutType.bObject)
				{
					return Fail(Label, TEXT("the target is a value that holds no object"));
				}
				return true;
			}

			// Used for the arguments of a call and of a Format. Absent Args mean none. Out and
			// OutTypes grow together, so the same index in both belongs to one argument.
			bool ReadArguments(const TSharedPtr<FJsonValue>& Json, const FString& Label, FScope& Scope, TArray<FGraphArgument>& Out, TArray<FStaticType>& OutTypes)
			{
				const TSharedPtr<FJsonObject>* Object = nullptr;
				if (!Json)
				{
					return true;
				}
				if (Json->Type != EJson::Object || !Json->TryGetObject(Object))
				{
					return Fail(Label, TEXT("must be an object of named arguments"));
				}
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values)
				{
					FGraphArgument Argument;
					Argument.Name = FName(*Field.Key);
					FStaticType Type;
					if (!ReadExpr(Field.Value, Label + TEXT(".") + Field.Key, Scope, Argument.Value, Type))
					{
						return false;
					}
					Out.Add(MoveTemp(Argument));
					OutTypes.Add(Type);
				}
				return true;
			}

			/** A call (node or value): target, function, arguments and, for a node, the locals that keep its outputs. */
			bool ReadCall(const FJsonObject& Object, const FString& Label, FScope& Scope, FName& OutName, FGraphTarget& OutTarget, TArray<FGraphArgument>& OutArgs,
				TArray<TPair<FName, FName>>* OutOuts, FStaticType& OutResult)
			{
				FString Name;
				if (!Object.TryGetStringField(TEXT("Call"), Name) || Name.IsEmpty())
				{
					return Fail(Label, TEXT("Call names the function"));
				}
				OutName = FName(*Name);
				FStaticType Target;
				if (!ReadTarget(Object.TryGetField(TEXT("On")), Label + TEXT(".On"), Scope, OutTarget, Target))
				{
					return false;
				}
				TArray<FStaticType> ArgumentTypes;
				if (!ReadArguments(Object.TryGetField(TEXT("Args")), Label + TEXT(".Args"), Scope, OutArgs, ArgumentTypes))
				{
					return false;
				}
				const UFunction* Function = nullptr;
				if (Target.bKnown && Target.bObject)
				{
					// The cast holds because bObject is set only by OfClass, which stores a
					// UClass.
					Function = static_cast<const UClass*>(Target.Struct)->FindFunctionByName(OutName);
					if (!Function)
					{
						return Fail(Label, FString::Printf(TEXT("%s has no function %s"), *Describe(Target.Struct), *Name));
					}
					if (!IsCallable(Function))
					{
						return Fail(Label, FString::Printf(TEXT("%s of %s cannot be called from a graph (not BlueprintCallable)"), *Name, *Describe(Target.Struct)));
					}
					if (OutTarget.Kind == FGraphTarget::EKind::Class && !Function->HasAnyFunctionFlags(FUNC_Static))
					{
						return Fail(Label, FString::Printf(TEXT("%s of %s is not static: call it on an object"), *Name, *Describe(Target.Struct)));
					}
					if (!Function->bParmsReflected)
					{
						return Fail(Label, FString::Printf(TEXT("%s of %s has a parameter whose type is not reflected"), *Name, *Describe(Target.Struct)));
					}
					// Checks the arguments that are given; a parameter without an argument is not
					// reported. The return value is a property of the function too, so it has to
					// be ruled out by its flag.
					for (int32 Index = 0; Index < OutArgs.Num(); ++Index)
					{
						const FProperty* Param = Function->FindPropertyByName(OutArgs[Index].Name);
						if (!Param || Param->HasAnyPropertyFlags(CPF_ReturnParm))
						{
							return Fail(Label, FString::Printf(TEXT("%s has no parameter %s"), *Name, *OutArgs[Index].Name.ToString()));
						}
						// This is where a custom event gets its signature: an Event argument can
						// add a function to the class, which Read looks up before it reads the
						// custom events' bodies.
						if (!BindCustomEvent(*OutArgs[Index].Value, Param, Label))
						{
							return false;
						}
					}
				}
				else if (OutTarget.Kind == FGraphTarget::EKind::Class)
				{
					// ReadTarget has already refused a class it could not find, so this is reached
					// when the class is UObject itself, whose type counts as unknown.
					return Fail(Label, TEXT("a static call needs a class it can find"));
				}
				if (OutOuts)
				{
					const TSharedPtr<FJsonValue> Outs = Object.TryGetField(TEXT("Out"));
					const TSharedPtr<FJsonObject>* OutsObject = nullptr;
					if (Outs && (Outs->Type != EJson::Object || !Outs->TryGetObject(OutsObject)))
					{
						return Fail(Label + TEXT(".Out"), TEXT("must be an object of output parameter to local"));
					}
					// Gives the loop an empty map to go through when the node has no Out.
					const TMap<FString, TSharedPtr<FJsonValue>> NoOuts;
					for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : OutsObject ? (*OutsObject)->Values : NoOuts)
					{
						FString Local;
						if (!Field.Value || Field.Value->Type != EJson::String || !Field.Value->TryGetString(Local) || Local.IsEmpty())
						{
							return Fail(Label + TEXT(".Out.") + Field.Key, TEXT("names the local that keeps the output"));
						}
						FStaticType Type;
						if (Function)
						{
							const FProperty* Param = Function->FindPropertyByName(FName(*Field.Key));
							// The reflected return value carries the output flag as well, so
							// "ReturnValue" is accepted here like an output parameter.
							if (!Param || !Param->HasAnyPropertyFlags(CPF_OutParm))
							{
								return Fail(Label, FString::Printf(TEXT("%s has no output %s"), *Name, *Field.Key));
							}
							Type = FStaticType::Of(Param);
						}
						OutOuts->Add(TPair<FName, FName>(FName(*Field.Key), FName(*Local)));
						// Outputs become known only after the arguments were read, so a call
						// cannot take its own output as an argument. With an unknown function the
						// local is still registered, with an unknown type.
						Scope.Locals.Add(FName(*Local), Type);
					}
				}
				OutResult = Function ? FStaticType::Of(Function->GetReturnProperty()) : FStaticType::Unknown();
				return true;
			}

			/** A { "Event": name } argument: the custom event takes the signature of the delegate parameter it is bound to. */
			bool BindCustomEvent(const FGraphExpr& Value, const FProperty* Param, const FString& Label)
			{
				// Only an argument that is itself an Event value gets a signature; other kinds
				// pass through unchanged.
				if (Value.Kind != FGraphExpr::EKind::Event)
				{
					return true;
				}
				const FDelegateProperty* Delegate = CastField<FDelegateProperty>(Param);
				if (!Delegate)
				{
					return Fail(Label, FString::Printf(TEXT("%s is no delegate parameter, so no event can be bound to it"), *Param->GetName()));
				}
				UFunction* Signature = Delegate->GetSignatureFunction();
				if (!Signature)
				{
					return Fail(Label, FString::Printf(TEXT("the parameters of the delegate %s are not reflected"), *Param->GetName()));
				}
				// The first binding fixes the event's signature. Binding the event again to a
				// delegate with the same parameters reuses the function, and a different signature
				// makes this fail.
				if (!FindOrAddGraphEventFunction(Class, Value.Name, Signature))
				{
					return Fail(Label, FString::Printf(TEXT("%s is bound to delegates of different signatures"), *Value.Name.ToString()));
				}
				return true;
			}

			// Reads a value and, where it can, its type. OutType stays unknown for literals,
			// arrays, Format, Equal, Not and Event, so checks that depend on it are skipped for
			// them. On failure Out may be partly filled, which does no harm because the whole
			// event is dropped.
			bool ReadExpr(const TSharedPtr<FJsonValue>& Json, const FString& Label, FScope& Scope, TSharedPtr<FGraphExpr>& Out, FStaticType& OutType)
			{
				Out = MakeShared<FGraphExpr>();
				OutType = FStaticType::Unknown();
				if (!Json)
				{
					return Fail(Label, TEXT("a value is missing"));
				}
				const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
				const TSharedPtr<FJsonObject>* ObjectPtr = nullptr;
				if (Json->Type == EJson::Array && Json->TryGetArray(Array))
				{
					Out->Kind = FGraphExpr::EKind::Array;
					for (int32 Index = 0; Index < Array->Num(); ++Index)
					{
						TSharedPtr<FGraphExpr> Element;
						FStaticType Ignored;
						if (!ReadExpr((*Array)[Index], FString::Printf(TEXT("%s[%d]"), *Label, Index), Scope, Element, Ignored))
						{
							return false;
						}
						Out->Operands.Add(Element);
					}
					return true;
				}
				if (Json->Type != EJson::Object || !Json->TryGetObject(ObjectPtr))
				{
					// Kept as JSON, because how a string is read depends on the type of the
					// parameter it goes to. An explicit null is a literal too, unlike a missing
					// value, which failed above.
					Out->Kind = FGraphExpr::EKind::Literal;
					Out->Literal = Json;
					return true;
				}
				const FJsonObject& Object = **ObjectPtr;
				FString Text;
				// Tested ahead of the single-field rule below, since a call carries On, Args and
				// Path beside its name.
				if (Object.HasField(TEXT("Call")))
				{
					Out->Kind = FGraphExpr::EKind::Call;
					FStaticType Result;
					if (!ReadCall(Object, Label, Scope, Out->Name, Out->Target, Out->Args, nullptr, Result))
					{
						return false;
					}
					if (Object.TryGetStringField(TEXT("Path"), Text) && !ParsePath(Text, Out->Path))
					{
						return Fail(Label + TEXT(".Path"), TEXT("must be member names joined by '.'"));
					}
					return FollowPath(Result, Out->Path, 0, Label, OutType) && AllowedFields(Object, Label, {TEXT("Call"), TEXT("On"), TEXT("Args"), TEXT("Path")});
				}
				// Format is exempt because it brings its Args along. For the others a second field
				// would be ambiguous.
				if (Object.Values.Num() != 1 && !Object.HasField(TEXT("Format")))
				{
					return Fail(Label, TEXT("a value object holds one of Param, Get, Local, Call, Format, Equal, Not or Event"));
				}
				if (Object.TryGetStringField(TEXT("Param"), Text))
				{
					Out->Kind = FGraphExpr::EKind::Param;
					if (!ParsePath(Text, Out->Path))
					{
						return Fail(Label, TEXT("Param names a parameter, then members joined by '.'"));
					}
					// Happens for a custom event nothing has bound yet, or a bound event on a
					// child of unknown class: the name is taken as written and its type stays
					// unknown.
					if (!Scope.Event->bSignatureKnown)
					{
						return true;
					}
					const FProperty* Param = Scope.Event->Signature ? Scope.Event->Signature->FindPropertyByName(Out->Path[0]) : nullptr;
					// The signature lists its return value among its properties, but the event
					// does not receive it as a parameter.
					if (!Param || Param->HasAnyPropertyFlags(CPF_ReturnParm))
					{
						return Fail(Label, FString::Printf(TEXT("the event has no parameter %s"), *Out->Path[0].ToString()));
					}
					return FollowPath(FStaticType::Of(Param), Out->Path, 1, Label, OutType);
				}
				if (Object.TryGetStringField(TEXT("Get"), Text))
				{
					Out->Kind = FGraphExpr::EKind::Get;
					if (!ParsePath(Text, Out->Path))
					{
						return Fail(Label, TEXT("Get names a property or child of self, then members joined by '.'"));
					}
					FStaticType Root;
					// Takes a property of any type, so { "Get": "Count" } can read a number,
					// whereas NamedType knows only parts that are objects.
					if (const FProperty* Property = Class.FindPropertyByName(Out->Path[0]))
					{
						Root = FStaticType::Of(Property);
					}
					else
					{
						bool bFound = false;
						Root = NamedType(Out->Path[0], bFound);
						if (!bFound)
						{
							return Fail(Label, FString::Printf(TEXT("%s has no property, child widget or component %s"), *Class.GetName(), *Out->Path[0].ToString()));
						}
					}
					return FollowPath(Root, Out->Path, 1, Label, OutType);
				}
				if (Object.TryGetStringField(TEXT("Local"), Text))
				{
					Out->Kind = FGraphExpr::EKind::Local;
					if (!ParsePath(Text, Out->Path))
					{
						return Fail(Label, TEXT("Local names a local, then members joined by '.'"));
					}
					// Looks only at locals set on the way to this node. One set inside a Branch
					// arm or a ForEach body is not found after that node, because those work on
					// copies of the scope.
					const FStaticType* Local = Scope.Locals.Find(Out->Path[0]);
					if (!Local)
					{
						return Fail(Label, FString::Printf(TEXT("no node before this one sets the local %s"), *Out->Path[0].ToString()));
					}
					return FollowPath(*Local, Out->Path, 1, Label, OutType);
				}
				if (Object.TryGetStringField(TEXT("Format"), Text))
				{
					Out->Kind = FGraphExpr::EKind::Format;
					Out->Pattern = Text;
					TArray<FStaticType> Ignored;
					// Args may be absent for a pattern without names. Whether the names in the
					// pattern match the arguments is not checked here.
					return ReadArguments(Object.TryGetField(TEXT("Args")), Label + TEXT(".Args"), Scope, Out->Args, Ignored) &&
						AllowedFields(Object, Label, {TEXT("Format"), TEXT("Args")});
				}
				if (Object.TryGetArrayField(TEXT("Equal"), Array))
				{
					Out->Kind = FGraphExpr::EKind::Equal;
					if (Array->Num() != 2)
					{
						return Fail(Label, TEXT("Equal compares two values"));
					}
					// The two sides are read independently, and their types are not compared with
					// each other.
					for (int32 Index = 0; Index < 2; ++Index)
					{
						TSharedPtr<FGraphExpr> Side;
						FStaticType Ignored;
						if (!ReadExpr((*Array)[Index], FString::Printf(TEXT("%s.Equal[%d]"), *Label, Index), Scope, Side, Ignored))
						{
							return false;
						}
						Out->Operands.Add(Side);
					}
					return true;
				}
				if (Object.HasField(TEXT("Not")))
				{
					Out->Kind = FGraphExpr::EKind::Not;
					TSharedPtr<FGraphExpr> Operand;
					FStaticType Ignored;
					if (!ReadExpr(Object.TryGetField(TEXT("Not")), Label + TEXT(".Not"), Scope, Operand, Ignored))
					{
						return false;
					}
					Out->Operands.Add(Operand);
					return true;
				}
				if (Object.TryGetStringField(TEXT("Event"), Text))
				{
					Out->Kind = FGraphExpr::EKind::Event;
					Out->Name = FName(*Text);
					// All headers have been read by now, so a custom event may be declared after
					// the event that refers to it. One whose header failed before it was
					// registered is reported here again, at each event that uses it.
					return CustomEvents.Contains(Out->Name) ||
						Fail(Label, FString::Printf(TEXT("the graph has no custom event %s"), *Text));
				}
				return Fail(Label, TEXT("a value object holds one of Param, Get, Local, Call, Format, Equal, Not or Event"));
			}

			UBlueprintGeneratedClass& Class;
			FPackagePropertyReader& Reader;
			// Values may be null for widgets whose class was not found. An empty map makes
			// NamedType lenient for a Blueprint that is not an actor, since its children may then
			// be known only later.
			TMap<FName, UClass*> Widgets;
			// Names that some value in the graph refers to, whether or not an event of that name
			// exists.
			TSet<FName> BoundCustomEvents;
			// Names declared by a header and accepted as custom events, which is what an Event
			// value is checked against.
			TSet<FName> CustomEvents;
			// Function names taken by the headers so far, used to catch an event implemented
			// twice.
			TSet<FName> ReadFunctions;
			// Fail puts this before a label. It is empty while headers are read, because their
			// labels are complete, and holds the event's label and a dot while its body is read,
			// giving "Blueprint.EventGraph[0] (OnClicked of Btn_Login).Do[2] (Call SetText)".
			FString EventPrefix;
		};
	}

	FName BoundEventFunctionName(FName Child, FName Delegate)
	{
		// OnClicked of Btn_Login becomes BndEvt__Btn_Login_OnClicked. Including the child keeps
		// the same delegate on two widgets apart.
		return FName(*FString::Printf(TEXT("BndEvt__%s_%s"), *Child.ToString(), *Delegate.ToString()));
	}

	void ReadBlueprintEventGraph(UBlueprintGeneratedClass& Class, const FJsonValue& Graph, FPackagePropertyReader& Reader)
	{
		FGraphReader GraphReader(Class, Reader);
		// Needed before Read, because the headers already look up widgets by name. The class's
		// DesignerTree therefore has to be set before this function is called.
		GraphReader.CollectWidgets();
		// A graph that is not an array leaves the class with a null EventGraph, replacing whatever
		// was there.
		Class.EventGraph = GraphReader.Read(Graph);
	}
}
