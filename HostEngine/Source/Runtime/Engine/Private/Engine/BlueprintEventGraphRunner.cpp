// Runs the events of Blueprint event graphs: each node's values are evaluated, converted to the parameter or property
// they go into, and the functions called through ProcessEvent, as calls by name are.
#include "Engine/BlueprintEventGraph.h"

#include "Content/PackagePropertyReader.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "HostEngineBlueprintGraphs.h"
#include "UObject/PropertyFactory.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

#include <new>

// Interprets event graphs node by node. FGraphRun walks an event's node list, turns expressions
// into FGraphValue copies, and writes those into reflected memory: a property, a call's parameter
// block or the event's return value. A failed step is logged once and sets bStopped, which unwinds
// nested node lists and loops; a Return node ends the run through the same flag. A static object
// installs the finder through which the host engine reaches graph events by name. Events tied to a
// child's delegate are bound per instance in BindDynamicDelegates, through functions that
// FindOrAddGraphEventFunction makes with the delegate's signature.
DEFINE_LOG_CATEGORY_STATIC(LogScript, Log, All);

namespace HostEngine::Private
{
	namespace
	{
		// A function-local static is built on first use, so finders can be registered from static
		// initializers in any order.
		TArray<FBlueprintGraphChildFinder>& ChildFinders()
		{
			static TArray<FBlueprintGraphChildFinder> Finders;
			return Finders;
		}

		/** A copy of one reflected value, destroyed with the last value that holds it. */
		class FValueStorage
		{
		public:
			// InitializeValue runs first because CopyCompleteValue assigns over a live value. With
			// a null Source the initialized value stays, which AreEqual uses as an empty
			// destination for a conversion.
			FValueStorage(const FProperty& InProperty, const void* Source) : Property(InProperty)
			{
				// Raised to at least the alignment of max_align_t and kept in a member, because
				// the aligned operator delete must be given the same alignment as the operator
				// new.
				Alignment = std::align_val_t(static_cast<size_t>(FMath::Max(Property.GetMinAlignment(), static_cast<int32>(alignof(std::max_align_t)))));
				Memory = static_cast<uint8*>(::operator new(static_cast<size_t>(FMath::Max(1, Property.GetSize())), Alignment));
				Property.InitializeValue(Memory);
				if (Source)
				{
					Property.CopyCompleteValue(Memory, Source);
				}
			}
			~FValueStorage()
			{
				// The value goes before its memory, so strings, arrays and other owning types can
				// release what they allocated.
				Property.DestroyValue(Memory);
				::operator delete(Memory, Alignment);
			}
			// Memory has a single owner; a copy would destroy and free it twice. FGraphValue
			// shares a storage through TSharedPtr instead.
			FValueStorage(const FValueStorage&) = delete;
			FValueStorage& operator=(const FValueStorage&) = delete;

			// Held by reference, so the property has to outlive the storage.
			const FProperty& Property;
			uint8* Memory = nullptr;

		private:
			std::align_val_t Alignment;
		};

		/** Properties for the values the graph makes itself: texts of formats, booleans of comparisons. */
		const FProperty& TextProperty()
		{
			// Made once and kept, since storages hold a reference to it for as long as they live.
			static const FProperty* const Property = MakeValueProperty<FText>(FName(TEXT("Text")), 0, CPF_None);
			return *Property;
		}

		const FProperty& BoolProperty()
		{
			static const FProperty* const Property = MakeValueProperty<bool>(FName(TEXT("Bool")), 0, CPF_None);
			return *Property;
		}

		/** A value while a graph runs: a literal not yet given a type, an object, a typed copy, an array of values, or a graph event. */
		struct FGraphValue
		{
			enum class EKind : uint8
			{
				Literal,
				Object,
				Typed,
				Array,
				Event
			};
			// A default value is a literal with no JSON behind it. CallFunction returns it for a
			// function without a result, and WriteLiteral clears the destination for it.
			EKind Kind = EKind::Literal;
			TSharedPtr<FJsonValue> Literal;
			UObject* Object = nullptr;
			// Copies of a value share this storage. That works because the run reads it without
			// changing it after construction: taking a member or setting a local puts a new value
			// in place of the old one.
			TSharedPtr<FValueStorage> Storage;
			TArray<FGraphValue> Elements;
			FName EventName;

			static FGraphValue FromObject(UObject* Object)
			{
				FGraphValue Value;
				Value.Kind = EKind::Object;
				Value.Object = Object;
				return Value;
			}

			/** A copy of the value at Data; what an object property holds becomes the object. */
			static FGraphValue FromProperty(const FProperty& Property, const void* Data)
			{
				// Class properties are object properties too, so a class reference becomes an
				// Object whose object is the UClass; WriteObject relies on that.
				if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(&Property))
				{
					return FromObject(ObjectProperty->GetObjectPropertyValue(Data));
				}
				FGraphValue Value;
				Value.Kind = EKind::Typed;
				Value.Storage = MakeShared<FValueStorage>(Property, Data);
				return Value;
			}

			static FGraphValue FromText(const FText& Text) { return FromProperty(TextProperty(), &Text); }
			static FGraphValue FromBool(bool bValue) { return FromProperty(BoolProperty(), &bValue); }

			// Null for the kinds without storage. CastField accepts null, so ForEach and Member
			// can cast the result without looking at Kind first.
			const FProperty* GetProperty() const { return Storage ? &Storage->Property : nullptr; }
			const void* GetData() const { return Storage ? Storage->Memory : nullptr; }

			// Wording for the messages given to Fail; no conversion depends on it.
			FString Describe() const
			{
				switch (Kind)
				{
				case EKind::Object:
					return Object ? FString::Printf(TEXT("the %s %s"), *Object->GetClass()->GetName(), *Object->GetName()) : FString(TEXT("none"));
				case EKind::Typed:
					return FString::Printf(TEXT("a %s"), *GetProperty()->GetCPPType());
				case EKind::Array:
					return TEXT("an array");
				case EKind::Event:
					return FString::Printf(TEXT("the event %s"), *EventName.ToString());
				default:
					break;
				}
				FString Text;
				if (!Literal || Literal->IsNull())
				{
					return TEXT("null");
				}
				return Literal->TryGetString(Text) ? FString::Printf(TEXT("\"%s\""), *Text) : FString(TEXT("the literal"));
			}
		};

		bool IsStringish(const FProperty* Property)
		{
			return CastField<FStrProperty>(Property) || CastField<FNameProperty>(Property) || CastField<FTextProperty>(Property);
		}

		// Text of a value as it goes into a format or a text-like property: an int32 of 1500 gives
		// "1500". Types with no case of their own fall back to their export text.
		FString StringOf(const FProperty* Property, const void* Data)
		{
			if (CastField<FStrProperty>(Property))
			{
				return *static_cast<const FString*>(Data);
			}
			if (CastField<FNameProperty>(Property))
			{
				return static_cast<const FName*>(Data)->ToString();
			}
			if (CastField<FTextProperty>(Property))
			{
				return static_cast<const FText*>(Data)->ToString();
			}
			const FNumericProperty* Numeric = CastField<FNumericProperty>(Property);
			// A byte property with an enum is numeric as well; leaving it out here lets it export
			// the name of its entry instead of a number.
			if (Numeric && !Numeric->IsEnum())
			{
				return Numeric->IsFloatingPoint() ? FText::AsNumber(Numeric->GetFloatingPointPropertyValue(Data)).ToString()
												  : LexToString(Numeric->GetSignedIntPropertyValue(Data));
			}
			FString Text;
			Property->ExportTextItem_Direct(Text, Data, nullptr, nullptr, PPF_None);
			return Text;
		}

		// The caller has to check IsStringish first: the last branch treats Data as an FText
		// whatever the property is.
		void SetString(const FProperty* Property, void* Data, const FString& Text)
		{
			if (CastField<FStrProperty>(Property))
			{
				*static_cast<FString*>(Data) = Text;
			}
			else if (CastField<FNameProperty>(Property))
			{
				*static_cast<FName*>(Data) = FName(*Text);
			}
			else
			{
				*static_cast<FText*>(Data) = FText::FromString(Text);
			}
		}

		/** Reads Text into Property as the engine's text form of its type. */
		bool ImportString(const FProperty& Property, void* Dest, const FString& Text, FString& OutError)
		{
			// Text-like properties take the text verbatim, without trimming or parsing, so this
			// branch cannot fail.
			if (IsStringish(&Property))
			{
				SetString(&Property, Dest, Text);
				return true;
			}
			// Surrounding spaces are dropped for numbers, so " 42 " reads as 42. Enum-backed bytes
			// skip this branch and go through ImportText_Direct, which knows entry names. Text
			// that does not parse falls through to the error below.
			if (const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property); Numeric && !Numeric->IsEnum())
			{
				if (Numeric->SetNumericPropertyValueFromString(Dest, *Text.TrimStartAndEnd()))
				{
					return true;
				}
			}
			else if (Property.ImportText_Direct(*Text, Dest, nullptr, PPF_None))
			{
				return true;
			}
			OutError = FString::Printf(TEXT("\"%s\" is not a %s"), *Text, *Property.GetCPPType());
			return false;
		}

		/** The run of one event: its call, its locals, and where it stopped. */
		class FGraphRun
		{
		public:
			// Event and Call are kept by reference, so the run must not outlive them;
			// FGraphEvent::Run uses it as a temporary. Self is dereferenced without further
			// checks, which is why that method tests the object first.
			FGraphRun(const FGraphEvent& InEvent, HostEngine::FBlueprintEventCall& InCall) : Event(InEvent), Call(InCall), Self(InCall.GetObject()) {}

			void Run() { RunNodes(Event.Nodes); }

		private:
			// Logs, stops the run and returns false, so a caller can write "return Fail(...)". The
			// Write functions fill OutError instead and leave the call to their caller, which can
			// add context such as the parameter's name and keeps it to one message per failure.
			bool Fail(const FGraphNode& Node, const FString& Message)
			{
				UE_LOG(LogScript, Error, TEXT("%s, %s: %s; the rest of the event is skipped"), *Event.Where, *Node.Label, *Message);
				bStopped = true;
				return false;
			}

			void RunNodes(const TArray<FGraphNode>& Nodes)
			{
				for (const FGraphNode& Node : Nodes)
				{
					// Tested before each node, so a Return or failure inside a Branch also ends
					// the lists around it: the inner RunNodes returns, and the outer loop stops at
					// its next node.
					if (bStopped)
					{
						return;
					}
					RunNode(Node);
				}
			}

			void RunNode(const FGraphNode& Node)
			{
				switch (Node.Kind)
				{
				case FGraphNode::EKind::Call:
				{
					// A Call node drops the function's result; its named outputs still reach the
					// locals through Outs.
					FGraphValue Ignored;
					CallFunction(Node, Node.Name, Node.Target, Node.Args, &Node.Outs, Ignored);
					return;
				}
				case FGraphNode::EKind::Set:
					SetProperty(Node);
					return;
				case FGraphNode::EKind::Let:
				{
					FGraphValue Value;
					if (Evaluate(Node, *Node.Value, Value))
					{
						// Added after a successful evaluation, so the expression can read the old
						// value of the same local. Add replaces an existing entry.
						Locals.Add(Node.Name, MoveTemp(Value));
					}
					return;
				}
				case FGraphNode::EKind::Branch:
				{
					bool bCondition = false;
					if (EvaluateBool(Node, *Node.Value, bCondition))
					{
						// The chosen list runs with the same Locals, so what it sets stays visible
						// to the nodes after the Branch.
						RunNodes(bCondition ? Node.Then : Node.Else);
					}
					return;
				}
				case FGraphNode::EKind::ForEach:
					ForEach(Node);
					return;
				case FGraphNode::EKind::Return:
					if (Node.Value)
					{
						const FProperty* Result = Call.GetFunction()->GetReturnProperty();
						FGraphValue Value;
						FString Error;
						// Checked before the value is evaluated, so the functions in its
						// expression are not called for an event that cannot return it.
						if (!Result)
						{
							Fail(Node, TEXT("the event returns nothing"));
							return;
						}
						if (!Evaluate(Node, *Node.Value, Value))
						{
							return;
						}
						if (!Write(Node, Value, *Result, Result->ContainerPtrToValuePtr<void>(Call.GetParms()), Error))
						{
							Fail(Node, Error);
							return;
						}
					}
					// The normal way to stop, with no message. A Return without a value comes
					// straight here and leaves the return memory as it is.
					bStopped = true;
					return;
				case FGraphNode::EKind::CallParent:
					// Does not touch bStopped, so the nodes after this one still run once the
					// parent returns.
					Call.CallParent();
					return;
				}
			}

			// Resolves the target, then evaluates the value, then looks up the property; calls
			// inside the value have therefore already run when the property turns out to be
			// missing. The value is written directly into the target's memory, with no setter in
			// between.
			void SetProperty(const FGraphNode& Node)
			{
				UObject* Target = nullptr;
				FGraphValue Value;
				FString Error;
				if (!ResolveTarget(Node, Node.Target, Target) || !Evaluate(Node, *Node.Value, Value))
				{
					return;
				}
				const FProperty* Property = Target->GetClass()->FindPropertyByName(Node.Name);
				if (!Property)
				{
					Fail(Node, FString::Printf(TEXT("%s has no property %s"), *Target->GetClass()->GetName(), *Node.Name.ToString()));
					return;
				}
				// A graph may set any property of its own object, but on another object the
				// property must be BlueprintVisible and not BlueprintReadOnly. A BlueprintReadOnly
				// property can thus be set on Self, while the same property on a child is refused.
				if (Target != Self && (!Property->HasAnyPropertyFlags(CPF_BlueprintVisible) || Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly)))
				{
					Fail(Node, FString::Printf(TEXT("%s of %s cannot be set from a graph (not BlueprintReadWrite)"), *Node.Name.ToString(), *Target->GetClass()->GetName()));
					return;
				}
				if (!Write(Node, Value, *Property, Property->ContainerPtrToValuePtr<void>(Target), Error))
				{
					Fail(Node, Error);
				}
			}

			// The collection is evaluated once and held by value, so a body that changes the
			// original array or map does not disturb the loop. Loop variables are ordinary locals:
			// they keep the last element after the loop, and an empty collection leaves them as
			// they were.
			void ForEach(const FGraphNode& Node)
			{
				FGraphValue Collection;
				if (!Evaluate(Node, *Node.Value, Collection))
				{
					return;
				}
				if (Collection.Kind == FGraphValue::EKind::Array)
				{
					// Elements of an array expression were all evaluated before the first pass and
					// may differ in kind, so they are handed on as they are.
					for (const FGraphValue& Element : Collection.Elements)
					{
						Locals.Add(Node.Name, Element);
						RunNodes(Node.Then);
						if (bStopped)
						{
							return;
						}
					}
					return;
				}
				const FArrayProperty* Array = CastField<FArrayProperty>(Collection.GetProperty());
				const FMapProperty* Map = CastField<FMapProperty>(Collection.GetProperty());
				// An array has no second value to give, so a node that names one skips this branch
				// and ends in the error below.
				if (Array && Node.ValueName == NAME_None)
				{
					FScriptArrayHelper Helper(Array, Collection.GetData());
					// The stop flag is part of the condition, so a Return in the body ends the
					// loop before the next element is copied.
					for (int32 Index = 0; Index < Helper.Num() && !bStopped; ++Index)
					{
						Locals.Add(Node.Name, FGraphValue::FromProperty(*Array->Inner, Helper.GetRawPtr(Index)));
						RunNodes(Node.Then);
					}
					return;
				}
				if (Map)
				{
					FScriptMapHelper Helper(Map, Collection.GetData());
					// Maps are sparse and can have gaps after removals; the iterator steps over
					// these, where counting from 0 to Num would not.
					for (FScriptMapHelper::FIterator It(Helper); It && !bStopped; ++It)
					{
						Locals.Add(Node.Name, FGraphValue::FromProperty(*Map->KeyProp, Helper.GetKeyPtr(*It)));
						// Without a ValueName the loop goes through the keys alone.
						if (Node.ValueName != NAME_None)
						{
							Locals.Add(Node.ValueName, FGraphValue::FromProperty(*Map->ValueProp, Helper.GetValuePtr(*It)));
						}
						RunNodes(Node.Then);
					}
					return;
				}
				Fail(Node, FString::Printf(TEXT("ForEach goes through an array%s, not %s"), Node.ValueName == NAME_None ? TEXT(" or a map") : TEXT(" or, with a Value, a map"),
					*Collection.Describe()));
			}

			// Finds the object a node acts on. A false result has already been reported, so
			// callers just return.
			bool ResolveTarget(const FGraphNode& Node, const FGraphTarget& Target, UObject*& OutObject)
			{
				switch (Target.Kind)
				{
				case FGraphTarget::EKind::Self:
					OutObject = Self;
					break;
				case FGraphTarget::EKind::Named:
					OutObject = FindGraphChild(*Self, Target.Name);
					// FindGraphChild may return null for an object property that is set to none;
					// IsValid catches that along with a name that was not found and an object
					// being destroyed.
					if (!IsValid(OutObject))
					{
						return Fail(Node, FString::Printf(TEXT("%s has no child widget, component or property %s, or it is none"), *Self->GetName(), *Target.Name.ToString()));
					}
					break;
				case FGraphTarget::EKind::Class:
				{
					UClass* Class = FPackagePropertyReader::ResolveClass(Target.ClassPath);
					// The class default object stands in as the target, which is how static
					// functions, such as those of function libraries, are called without an
					// instance.
					OutObject = Class ? Class->GetDefaultObject() : nullptr;
					if (!OutObject)
					{
						return Fail(Node, FString::Printf(TEXT("there is no class %s"), *Target.ClassPath));
					}
					break;
				}
				case FGraphTarget::EKind::Value:
				{
					FGraphValue Value;
					if (!Evaluate(Node, *Target.Value, Value))
					{
						return false;
					}
					// A null literal is of kind Literal, so it is refused here just like an object
					// value that is none.
					if (Value.Kind != FGraphValue::EKind::Object || !IsValid(Value.Object))
					{
						return Fail(Node, FString::Printf(TEXT("the target is %s, not an object"), *Value.Describe()));
					}
					OutObject = Value.Object;
					break;
				}
				}
				return true;
			}

			/** Calls Name on the target with Args; its outputs go to the locals Outs names, its result to OutResult. */
			bool CallFunction(const FGraphNode& Node, FName Name, const FGraphTarget& TargetSpec, const TArray<FGraphArgument>& Args,
				const TArray<TPair<FName, FName>>* Outs, FGraphValue& OutResult)
			{
				// The target is resolved before the arguments are evaluated, so a missing target
				// stops the event without running the calls nested in its arguments.
				UObject* Target = nullptr;
				if (!ResolveTarget(Node, TargetSpec, Target))
				{
					return false;
				}
				UFunction* Function = Target->FindFunction(Name);
				if (!Function)
				{
					return Fail(Node, FString::Printf(TEXT("%s has no function %s"), *Target->GetClass()->GetName(), *Name.ToString()));
				}
				// Arguments, outputs and the result are all found through the function's reflected
				// properties, so a function without reflected parameters is refused along with
				// those not exposed to graphs.
				if (!Function->HasAnyFunctionFlags((EFunctionFlags)(FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_BlueprintEvent)) || !Function->bParmsReflected)
				{
					return Fail(Node, FString::Printf(TEXT("%s of %s cannot be called from a graph"), *Name.ToString(), *Target->GetClass()->GetName()));
				}
				// Initializes all parameters and destroys them when the scope ends, on the failing
				// returns as well. A parameter that no argument names keeps its initialized value.
				FStructOnScope Parms(Function);
				uint8* Memory = Parms.GetStructMemory();
				for (const FGraphArgument& Argument : Args)
				{
					const FProperty* Param = Function->FindPropertyByName(Argument.Name);
					FGraphValue Value;
					FString Error;
					// The return value is also a property of the function, so it would be found by
					// name; the flag keeps it from being passed as an argument.
					if (!Param || Param->HasAnyPropertyFlags(CPF_ReturnParm))
					{
						return Fail(Node, FString::Printf(TEXT("%s has no parameter %s"), *Name.ToString(), *Argument.Name.ToString()));
					}
					if (!Evaluate(Node, *Argument.Value, Value))
					{
						return false;
					}
					if (!Write(Node, Value, *Param, Param->ContainerPtrToValuePtr<void>(Memory), Error))
					{
						return Fail(Node, FString::Printf(TEXT("parameter %s: %s"), *Argument.Name.ToString(), *Error));
					}
				}
				Target->ProcessEvent(Function, Memory);
				if (Outs)
				{
					// Key is the parameter's name and Value the local that receives it. This runs
					// after ProcessEvent because the function writes its outputs into the same
					// block; a wrong output name therefore stops the event after the function has
					// run.
					for (const TPair<FName, FName>& Out : *Outs)
					{
						const FProperty* Param = Function->FindPropertyByName(Out.Key);
						if (!Param || !Param->HasAnyPropertyFlags(CPF_OutParm))
						{
							return Fail(Node, FString::Printf(TEXT("%s has no output %s"), *Name.ToString(), *Out.Key.ToString()));
						}
						// FromProperty copies the output, since the block is gone when this method
						// returns.
						Locals.Add(Out.Value, FGraphValue::FromProperty(*Param, Param->ContainerPtrToValuePtr<void>(Memory)));
					}
				}
				if (const FProperty* Result = Function->GetReturnProperty())
				{
					OutResult = FGraphValue::FromProperty(*Result, Result->ContainerPtrToValuePtr<void>(Memory));
				}
				else
				{
					// Cleared explicitly, because the Call expression takes an empty literal to
					// mean that nothing was returned.
					OutResult = FGraphValue();
				}
				return true;
			}

			// Replaces Value with one of its members. On an object the property is read from the
			// live object and must be BlueprintVisible; on a struct it is read from the copy in
			// Value, with no check of flags.
			bool Member(const FGraphNode& Node, FGraphValue& Value, FName Name)
			{
				if (Value.Kind == FGraphValue::EKind::Object)
				{
					if (!IsValid(Value.Object))
					{
						return Fail(Node, FString::Printf(TEXT("the value is none, so it has no %s"), *Name.ToString()));
					}
					const FProperty* Property = Value.Object->GetClass()->FindPropertyByName(Name);
					if (!Property)
					{
						return Fail(Node, FString::Printf(TEXT("%s has no property %s"), *Value.Describe(), *Name.ToString()));
					}
					if (!Property->HasAnyPropertyFlags(CPF_BlueprintVisible))
					{
						return Fail(Node, FString::Printf(TEXT("%s of %s is not visible to Blueprints"), *Name.ToString(), *Value.Object->GetClass()->GetName()));
					}
					Value = FGraphValue::FromProperty(*Property, Property->ContainerPtrToValuePtr<void>(Value.Object));
					return true;
				}
				const FStructProperty* Struct = CastField<FStructProperty>(Value.GetProperty());
				// Struct is null for literals, arrays and events as well as for types other than
				// structs, so all of these end in the "has no member" error.
				const FProperty* Property = Struct && Struct->Struct ? Struct->Struct->FindPropertyByName(Name) : nullptr;
				if (!Property)
				{
					return Fail(Node, FString::Printf(TEXT("%s has no member %s"), *Value.Describe(), *Name.ToString()));
				}
				// The data lies inside Value's own storage. FromProperty finishes its copy before
				// the assignment releases that storage, so the order is sound. The const_cast
				// serves the pointer arithmetic; nothing is written.
				Value = FGraphValue::FromProperty(*Property, Property->ContainerPtrToValuePtr<void>(const_cast<void*>(Value.GetData())));
				return true;
			}

			// First skips the names the caller has already resolved. For a local read as {Hit,
			// Location}, Path[0] finds the local Hit and First is 1, so one Member step reads
			// Location. A call's path holds members from the start, so it passes 0.
			bool FollowPath(const FGraphNode& Node, FGraphValue& Value, const TArray<FName>& Path, int32 First)
			{
				for (int32 Index = First; Index < Path.Num(); ++Index)
				{
					if (!Member(Node, Value, Path[Index]))
					{
						return false;
					}
				}
				return true;
			}

			// Turns an expression into a value, recursing through operands, arguments and targets.
			// Out is meaningful when the result is true; callers return on false without a message
			// of their own.
			bool Evaluate(const FGraphNode& Node, const FGraphExpr& Expr, FGraphValue& Out)
			{
				switch (Expr.Kind)
				{
				case FGraphExpr::EKind::Literal:
					// Out may still hold an earlier value, so it is reset before the literal is
					// put in.
					Out = FGraphValue();
					Out.Literal = Expr.Literal;
					return true;
				case FGraphExpr::EKind::Array:
					Out = FGraphValue();
					Out.Kind = FGraphValue::EKind::Array;
					// Elements keep their own kinds here; they get a common type when Write puts
					// them into an array property.
					for (const TSharedPtr<FGraphExpr>& Element : Expr.Operands)
					{
						FGraphValue Value;
						if (!Evaluate(Node, *Element, Value))
						{
							return false;
						}
						Out.Elements.Add(MoveTemp(Value));
					}
					return true;
				case FGraphExpr::EKind::Param:
				{
					const FProperty* Param = Call.GetFunction()->FindPropertyByName(Expr.Path[0]);
					if (!Param || Param->HasAnyPropertyFlags(CPF_ReturnParm) || !Call.GetParms())
					{
						return Fail(Node, FString::Printf(TEXT("the event has no parameter %s"), *Expr.Path[0].ToString()));
					}
					// Reads the call's parameter block at this moment and copies from it, so later
					// steps work on the copy.
					Out = FGraphValue::FromProperty(*Param, Param->ContainerPtrToValuePtr<void>(Call.GetParms()));
					return FollowPath(Node, Out, Expr.Path, 1);
				}
				case FGraphExpr::EKind::Local:
				{
					const FGraphValue* Local = Locals.Find(Expr.Path[0]);
					if (!Local)
					{
						return Fail(Node, FString::Printf(TEXT("the local %s is not set"), *Expr.Path[0].ToString()));
					}
					// The copy shares the local's storage. FollowPath replaces Out with the member
					// it finds, so the local itself keeps its whole value.
					Out = *Local;
					return FollowPath(Node, Out, Expr.Path, 1);
				}
				case FGraphExpr::EKind::Get:
					// A property wins over a child of the same name, even an object property that
					// is none. The first name is read without a visibility check because it
					// belongs to the graph's own object; names after it go through Member.
					if (const FProperty* Property = Self->GetClass()->FindPropertyByName(Expr.Path[0]))
					{
						Out = FGraphValue::FromProperty(*Property, Property->ContainerPtrToValuePtr<void>(Self));
					}
					else if (UObject* Child = FindGraphChild(*Self, Expr.Path[0]))
					{
						Out = FGraphValue::FromObject(Child);
					}
					else
					{
						return Fail(Node, FString::Printf(TEXT("%s has no property, child widget or component %s"), *Self->GetName(), *Expr.Path[0].ToString()));
					}
					return FollowPath(Node, Out, Expr.Path, 1);
				case FGraphExpr::EKind::Call:
					if (!CallFunction(Node, Expr.Name, Expr.Target, Expr.Args, nullptr, Out))
					{
						return false;
					}
					// Real results come from FromProperty and are Object or Typed, so a literal
					// without JSON can only mean that the function has no return value.
					if (Out.Kind == FGraphValue::EKind::Literal && !Out.Literal)
					{
						return Fail(Node, FString::Printf(TEXT("%s returns nothing"), *Expr.Name.ToString()));
					}
					return FollowPath(Node, Out, Expr.Path, 0);
				case FGraphExpr::EKind::Format:
				{
					FFormatNamedArguments Arguments;
					for (const FGraphArgument& Argument : Expr.Args)
					{
						FGraphValue Value;
						if (!Evaluate(Node, *Argument.Value, Value))
						{
							return false;
						}
						Arguments.Add(Argument.Name.ToString(), FormatArgument(Value));
					}
					// Arguments are matched to the pattern by name: "{Count} left" with Count
					// given as the literal 3 becomes "3 left".
					Out = FGraphValue::FromText(FText::Format(FText::FromString(Expr.Pattern), Arguments));
					return true;
				}
				case FGraphExpr::EKind::Equal:
				{
					FGraphValue Left;
					FGraphValue Right;
					bool bEqual = false;
					// Left is evaluated first, and a failure there means the calls in Right do not
					// run.
					if (!Evaluate(Node, *Expr.Operands[0], Left) || !Evaluate(Node, *Expr.Operands[1], Right) || !AreEqual(Node, Left, Right, bEqual))
					{
						return false;
					}
					Out = FGraphValue::FromBool(bEqual);
					return true;
				}
				case FGraphExpr::EKind::Not:
				{
					bool bValue = false;
					if (!EvaluateBool(Node, *Expr.Operands[0], bValue))
					{
						return false;
					}
					Out = FGraphValue::FromBool(!bValue);
					return true;
				}
				case FGraphExpr::EKind::Event:
					Out = FGraphValue();
					Out.Kind = FGraphValue::EKind::Event;
					Out.EventName = Expr.Name;
					return true;
				}
				return false;
			}

			// An object counts as true when it is valid, so a Branch or Not on an object tests
			// whether there is one. Other kinds are converted to a boolean by Write: the literal 2
			// gives true, while 0 and null give false.
			bool EvaluateBool(const FGraphNode& Node, const FGraphExpr& Expr, bool& bOut)
			{
				FGraphValue Value;
				FString Error;
				if (!Evaluate(Node, Expr, Value))
				{
					return false;
				}
				if (Value.Kind == FGraphValue::EKind::Object)
				{
					bOut = IsValid(Value.Object);
					return true;
				}
				return Write(Node, Value, BoolProperty(), &bOut, Error) || Fail(Node, Error);
			}

			// Has no failure path: null literals, arrays and events become an empty string in the
			// text.
			static FFormatArgumentValue FormatArgument(const FGraphValue& Value)
			{
				FString Text;
				double Number = 0.0;
				bool bValue = false;
				switch (Value.Kind)
				{
				case FGraphValue::EKind::Object:
					return FFormatArgumentValue(Value.Object ? Value.Object->GetName() : FString(TEXT("None")));
				case FGraphValue::EKind::Typed:
					return FFormatArgumentValue(StringOf(Value.GetProperty(), Value.GetData()));
				case FGraphValue::EKind::Literal:
					if (!Value.Literal)
					{
						break;
					}
					// The JSON type is checked as well because TryGetNumber also accepts strings
					// that look like numbers; without it, the string "007" would lose its zeros.
					if (Value.Literal->Type == EJson::Number && Value.Literal->TryGetNumber(Number))
					{
						return FFormatArgumentValue(Number);
					}
					if (Value.Literal->Type == EJson::Boolean && Value.Literal->TryGetBool(bValue))
					{
						return FFormatArgumentValue(bValue ? TEXT("true") : TEXT("false"));
					}
					if (Value.Literal->TryGetString(Text))
					{
						return FFormatArgumentValue(Text);
					}
					break;
				default:
					break;
				}
				return FFormatArgumentValue(FString());
			}

			// The typed side decides the type and the other side is converted to it: an int32 of 3
			// against the literal "3" converts the text to 3 and is equal. When both sides are
			// typed, Right is converted to Left's type. Without a typed side, objects are compared
			// by identity and literals by their string form.
			bool AreEqual(const FGraphNode& Node, const FGraphValue& Left, const FGraphValue& Right, bool& bOutEqual)
			{
				const FGraphValue& Typed = Left.Kind == FGraphValue::EKind::Typed ? Left : Right;
				// Compares addresses, not values, to find which side Typed refers to. If neither
				// side is typed, Typed is Right and the check below skips this part.
				const FGraphValue& Other = &Typed == &Left ? Right : Left;
				if (Typed.Kind == FGraphValue::EKind::Typed)
				{
					FValueStorage Converted(*Typed.GetProperty(), nullptr);
					FString Error;
					if (!Write(Node, Other, *Typed.GetProperty(), Converted.Memory, Error))
					{
						return Fail(Node, FString::Printf(TEXT("cannot compare %s with %s: %s"), *Typed.Describe(), *Other.Describe(), *Error));
					}
					bOutEqual = Typed.GetProperty()->Identical(Typed.GetData(), Converted.Memory, PPF_None);
					return true;
				}
				if (Left.Kind == FGraphValue::EKind::Object || Right.Kind == FGraphValue::EKind::Object)
				{
					// A null literal stands for none, so an object can be compared with null; any
					// other kind opposite an object is an error.
					const bool bLeftNone = Left.Kind == FGraphValue::EKind::Literal ? (!Left.Literal || Left.Literal->IsNull()) : false;
					const bool bRightNone = Right.Kind == FGraphValue::EKind::Literal ? (!Right.Literal || Right.Literal->IsNull()) : false;
					UObject* A = Left.Kind == FGraphValue::EKind::Object ? Left.Object : nullptr;
					UObject* B = Right.Kind == FGraphValue::EKind::Object ? Right.Object : nullptr;
					if ((Left.Kind != FGraphValue::EKind::Object && !bLeftNone) || (Right.Kind != FGraphValue::EKind::Object && !bRightNone))
					{
						return Fail(Node, FString::Printf(TEXT("cannot compare %s with %s"), *Left.Describe(), *Right.Describe()));
					}
					bOutEqual = A == B;
					return true;
				}
				if (Left.Kind == FGraphValue::EKind::Literal && Right.Kind == FGraphValue::EKind::Literal && Left.Literal && Right.Literal)
				{
					FString A;
					FString B;
					// The JSON types have to match before the strings are compared, so the number
					// 1 and the string "1" are not equal.
					bOutEqual = Left.Literal->Type == Right.Literal->Type && Left.Literal->TryGetString(A) && Right.Literal->TryGetString(B) && A == B;
					return true;
				}
				return Fail(Node, FString::Printf(TEXT("cannot compare %s with %s"), *Left.Describe(), *Right.Describe()));
			}

			/** Converts Value into the property's type at Dest, as a graph's wires do (texts, strings and names into each other, numbers widened). */
			bool Write(const FGraphNode& Node, const FGraphValue& Value, const FProperty& Property, void* Dest, FString& OutError)
			{
				switch (Value.Kind)
				{
				case FGraphValue::EKind::Literal:
					return WriteLiteral(Value.Literal, Property, Dest, OutError);
				case FGraphValue::EKind::Object:
					return WriteObject(Value.Object, Property, Dest, OutError);
				case FGraphValue::EKind::Typed:
					return WriteTyped(*Value.GetProperty(), Value.GetData(), Property, Dest, OutError);
				case FGraphValue::EKind::Array:
				{
					const FArrayProperty* Array = CastField<FArrayProperty>(&Property);
					if (!Array)
					{
						OutError = FString::Printf(TEXT("an array is not a %s"), *Property.GetCPPType());
						return false;
					}
					FScriptArrayHelper Helper(Array, Dest);
					// Sizes the destination once, dropping what it held, and gives each element an
					// initialized slot to write into. If element 2 fails, elements 0 and 1 have
					// already been written.
					Helper.EmptyAndAddValues(Value.Elements.Num());
					for (int32 Index = 0; Index < Value.Elements.Num(); ++Index)
					{
						if (!Write(Node, Value.Elements[Index], *Array->Inner, Helper.GetRawPtr(Index), OutError))
						{
							// Each level of nesting adds its own index in front, so an error in a
							// nested array shows the path to the element.
							OutError = FString::Printf(TEXT("element %d: %s"), Index, *OutError);
							return false;
						}
					}
					return true;
				}
				case FGraphValue::EKind::Event:
					return WriteEvent(Value.EventName, Property, Dest, OutError);
				}
				return false;
			}

			static bool WriteLiteral(const TSharedPtr<FJsonValue>& Literal, const FProperty& Property, void* Dest, FString& OutError)
			{
				if (!Literal || Literal->IsNull())
				{
					// Null means the type's cleared value, such as zero, an empty string or no
					// object, and is accepted for any property.
					Property.ClearValue(Dest);
					return true;
				}
				FString Text;
				double Number = 0.0;
				bool bValue = false;
				const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property);
				if (Literal->Type == EJson::Number && Literal->TryGetNumber(Number))
				{
					if (Numeric && !Numeric->IsEnum())
					{
						// Checked before the cast: 300 for a uint8 is refused with an error, since
						// the type ends at 255, instead of being stored as another number.
						if (Numeric->CanHoldDoubleValue(Number))
						{
							if (Numeric->IsFloatingPoint())
							{
								Numeric->SetFloatingPointPropertyValue(Dest, Number);
							}
							else
							{
								Numeric->SetIntPropertyValue(Dest, static_cast<int64>(Number));
							}
							return true;
						}
						OutError = FString::Printf(TEXT("%s does not fit a %s"), *FText::AsNumber(Number).ToString(), *Property.GetCPPType());
						return false;
					}
					if (const FBoolProperty* Bool = CastField<FBoolProperty>(&Property))
					{
						// Any number other than zero is true, the same rule WriteTyped applies to
						// typed numbers.
						Bool->SetPropertyValue(Dest, Number != 0.0);
						return true;
					}
					return ImportString(Property, Dest, FText::AsNumber(Number).ToString(), OutError);
				}
				if (Literal->Type == EJson::Boolean && Literal->TryGetBool(bValue))
				{
					if (const FBoolProperty* Bool = CastField<FBoolProperty>(&Property))
					{
						Bool->SetPropertyValue(Dest, bValue);
						return true;
					}
					return ImportString(Property, Dest, bValue ? TEXT("true") : TEXT("false"), OutError);
				}
				if (Literal->Type == EJson::String && Literal->TryGetString(Text))
				{
					return ImportString(Property, Dest, Text, OutError);
				}
				// Reached by JSON arrays and objects, which have no conversion here.
				OutError = FString::Printf(TEXT("the literal cannot be a %s"), *Property.GetCPPType());
				return false;
			}

			// Stores an object reference once its class fits the property. Null fits any object
			// property; any object, null included, is refused for other types.
			static bool WriteObject(UObject* Object, const FProperty& Property, void* Dest, FString& OutError)
			{
				const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(&Property);
				if (!ObjectProperty)
				{
					OutError = FString::Printf(TEXT("the %s %s is not a %s"), Object ? *Object->GetClass()->GetName() : TEXT("object"),
						Object ? *Object->GetName() : TEXT("none"), *Property.GetCPPType());
					return false;
				}
				const FClassProperty* ClassProperty = CastField<FClassProperty>(&Property);
				// For a class property the object must itself be a class, and a child of MetaClass
				// if one is set; PropertyClass alone would not tell one class from another. The
				// IsA test has to come before the cast to UClass. A missing MetaClass or
				// PropertyClass puts no limit on the object.
				const bool bFits = !Object || (ClassProperty ? (Object->IsA(UClass::StaticClass()) && (!ClassProperty->MetaClass ||
												   static_cast<UClass*>(Object)->IsChildOf(ClassProperty->MetaClass)))
											 : (!ObjectProperty->PropertyClass || Object->IsA(ObjectProperty->PropertyClass)));
				if (!bFits)
				{
					OutError = FString::Printf(TEXT("the %s %s is not a %s"), *Object->GetClass()->GetName(), *Object->GetName(), *Property.GetCPPType());
					return false;
				}
				ObjectProperty->SetObjectPropertyValue(Dest, Object);
				return true;
			}

			// Tries the closest conversion first: a direct copy, number to number, number to
			// boolean, through a string, and last through the engine's text form. From is not an
			// object property, since FromProperty turns those into the Object kind.
			static bool WriteTyped(const FProperty& From, const void* Data, const FProperty& To, void* Dest, FString& OutError)
			{
				if (From.GetClass() == To.GetClass() && From.GetCPPType() == To.GetCPPType())
				{
					To.CopyCompleteValue(Dest, Data);
					return true;
				}
				const FNumericProperty* FromNumber = CastField<FNumericProperty>(&From);
				const FNumericProperty* ToNumber = CastField<FNumericProperty>(&To);
				if (FromNumber && ToNumber && !FromNumber->IsEnum() && !ToNumber->IsEnum())
				{
					// A floating-point destination takes any number, so an int32 of 3 becomes 3.0.
					if (ToNumber->IsFloatingPoint())
					{
						ToNumber->SetFloatingPointPropertyValue(Dest, FromNumber->IsFloatingPoint() ? FromNumber->GetFloatingPointPropertyValue(Data)
																								  : static_cast<double>(FromNumber->GetSignedIntPropertyValue(Data)));
						return true;
					}
					// Integers go into another integer type when the value fits: 200 fits a uint8,
					// 300 does not. A floating-point value is not turned into an integer, not even
					// 2.0, and ends in the error below.
					if (FromNumber->IsInteger() && ToNumber->CanHoldValue(FromNumber->GetSignedIntPropertyValue(Data)))
					{
						ToNumber->SetIntPropertyValue(Dest, FromNumber->GetSignedIntPropertyValue(Data));
						return true;
					}
					OutError = FString::Printf(TEXT("a %s does not fit a %s"), *From.GetCPPType(), *To.GetCPPType());
					return false;
				}
				if (const FBoolProperty* Bool = CastField<FBoolProperty>(&To); Bool && FromNumber && !FromNumber->IsEnum())
				{
					Bool->SetPropertyValue(Dest, FromNumber->IsFloatingPoint() ? FromNumber->GetFloatingPointPropertyValue(Data) != 0.0
																			  : FromNumber->GetSignedIntPropertyValue(Data) != 0);
					return true;
				}
				// One text-like side is enough: the name Door becomes the text "Door", and the
				// string "42" becomes an int32 of 42. ImportString reports text that the
				// destination cannot read.
				if (IsStringish(&To) || IsStringish(&From))
				{
					return ImportString(To, Dest, StringOf(&From, Data), OutError);
				}
				FString Text;
				// For the remaining pairs, such as two different structs, the exported text of one
				// is offered to the other, which accepts it or not.
				From.ExportTextItem_Direct(Text, Data, nullptr, nullptr, PPF_None);
				if (To.ImportText_Direct(*Text, Dest, nullptr, PPF_None))
				{
					return true;
				}
				OutError = FString::Printf(TEXT("a %s is not a %s"), *From.GetCPPType(), *To.GetCPPType());
				return false;
			}

			/** A custom event of the graph bound to a delegate parameter: the function it is called through, made with the delegate's signature. */
			bool WriteEvent(FName EventName, const FProperty& Property, void* Dest, FString& OutError)
			{
				const FDelegateProperty* Delegate = CastField<FDelegateProperty>(&Property);
				if (!Delegate)
				{
					OutError = FString::Printf(TEXT("the event %s can only be passed for a delegate, not a %s"), *EventName.ToString(), *Property.GetCPPType());
					return false;
				}
				// Goes from the object's class to its bases, so an event in a child class is found
				// before one of the same name in a parent.
				for (UClass* Class = Self->GetClass(); Class; Class = Class->GetSuperClass())
				{
					UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(Class);
					if (Generated && Generated->EventGraph && Generated->EventGraph->FindEvent(EventName))
					{
						// The function is made on the class whose graph holds the event, and
						// before the binding, because BindUFunction refers to it by name. It fails
						// when the name already belongs to a function with another signature.
						if (!FindOrAddGraphEventFunction(*Generated, EventName, Delegate->GetSignatureFunction()) || !Delegate->BindUFunction(Dest, Self, EventName))
						{
							OutError = FString::Printf(TEXT("the event %s cannot be bound to %s"), *EventName.ToString(), *Property.GetName());
							return false;
						}
						return true;
					}
				}
				OutError = FString::Printf(TEXT("%s has no event %s"), *Self->GetClass()->GetName(), *EventName.ToString());
				return false;
			}

			const FGraphEvent& Event;
			HostEngine::FBlueprintEventCall& Call;
			UObject* Self;
			// One flat table for the whole run: Let, ForEach and call outputs all write here, and
			// a later entry replaces an earlier one of the same name.
			TMap<FName, FGraphValue> Locals;
			bool bStopped = false;
		};

		// Looks at the given class alone and returns null if its graph has no such event; it does
		// not go on to parent classes. The const_cast is there for Cast, and nothing is changed
		// through it.
		TSharedPtr<const HostEngine::IBlueprintEventImplementation> FindGraphImplementation(const UClass& Class, FName EventName)
		{
			const UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(const_cast<UClass*>(&Class));
			return Generated && Generated->EventGraph ? Generated->EventGraph->FindEvent(EventName) : nullptr;
		}

		// Ties the finder to this object's lifetime: set during static initialization and taken
		// back on destruction, so the engine is not left with a pointer to a function that may be
		// unloaded.
		struct FInstallGraphImplementationFinder
		{
			FInstallGraphImplementationFinder() { HostEngine::SetBlueprintEventImplementationFinder(&FindGraphImplementation); }
			~FInstallGraphImplementationFinder() { HostEngine::SetBlueprintEventImplementationFinder(nullptr); }
		} GInstallGraphImplementationFinder;
	}

	void FGraphEvent::Run(HostEngine::FBlueprintEventCall& Call) const
	{
		// A null object or one being destroyed makes the event do nothing, without a message; the
		// run dereferences Self freely after this point.
		if (!IsValid(Call.GetObject()))
		{
			return;
		}
		FGraphRun(*this, Call).Run();
	}

	// Searches in list order, so the first of two events with the same function name is the one
	// returned.
	TSharedPtr<const FGraphEvent> FBlueprintEventGraph::FindEvent(FName FunctionName) const
	{
		for (const TSharedRef<FGraphEvent>& Event : Events)
		{
			if (Event->FunctionName == FunctionName)
			{
				return Event;
			}
		}
		return nullptr;
	}

	// Searches in a fixed order: the name Self, an object property, a direct subobject, then the
	// registered finders. The result can be null, which callers have to check.
	UObject* FindGraphChild(UObject& Self, FName Name)
	{
		if (Name == FName(TEXT("Self")))
		{
			return &Self;
		}
		// An object property with this name ends the search even when it holds none, so a
		// subobject of the same name does not take its place.
		if (const FObjectPropertyBase* Property = CastField<FObjectPropertyBase>(Self.GetClass()->FindPropertyByName(Name)))
		{
			return Property->GetObjectPropertyValue_InContainer(&Self);
		}
		if (UObject* Subobject = StaticFindObjectFast(nullptr, &Self, Name))
		{
			return Subobject;
		}
		// Asked last, in the order they were registered; the first that returns an object decides.
		for (const FBlueprintGraphChildFinder Finder : ChildFinders())
		{
			if (UObject* Found = Finder(Self, Name))
			{
				return Found;
			}
		}
		return nullptr;
	}

	UFunction* FindOrAddGraphEventFunction(UBlueprintGeneratedClass& Class, FName FunctionName, UFunction* Signature)
	{
		// Inherited functions are left out, so a class gets its own function even when a parent
		// has one of that name. An existing function is reused if it was made for the same
		// signature, so one event can serve several delegates of that signature; any other match
		// returns null and the caller reports it.
		if (UFunction* Existing = Class.FindFunctionByName(FunctionName, EIncludeSuperFlag::ExcludeSuper))
		{
			return Existing->GetSuperStruct() == Signature ? Existing : nullptr;
		}
		if (!Signature || !Signature->bParmsReflected)
		{
			return nullptr;
		}
		// Its parameters are the signature's (its super struct), so a delegate's arguments fill its block as they would the signature's.
		UFunction* Function = NewObject<UFunction>(&Class, FunctionName, (EObjectFlags)(RF_Public | RF_Transient));
		if (!Function)
		{
			return nullptr;
		}
		Function->SetSuperStruct(Signature);
		// FUNC_BlueprintEvent together with the reflected parameters below also satisfies the
		// check in CallFunction, so graphs can call this function by name.
		Function->FunctionFlags = (EFunctionFlags)(FUNC_Public | FUNC_Event | FUNC_BlueprintEvent);
		Function->bParmsReflected = true;
		// The function declares no parameters of its own, so count, sizes and return offset are
		// taken from the signature; they describe the block that a broadcasting delegate passes
		// in.
		Function->NumParms = Signature->NumParms;
		Function->ParmsSize = Signature->ParmsSize;
		Function->ReturnValueOffset = Signature->ReturnValueOffset;
		Function->SetPropertiesSize(Signature->GetPropertiesSize(), Signature->GetMinAlignment());
		Function->Link();
		// Done before returning, because callers bind by name and the lookup at the top of this
		// function has to find it the next time.
		Class.AddFunction(Function);
		Class.EventFunctions.Add(Function);
		return Function;
	}
}

namespace HostEngine
{
	void AddBlueprintGraphChildFinder(FBlueprintGraphChildFinder Finder)
	{
		// AddUnique makes registering the same finder again harmless; it keeps its first place in
		// the order.
		Private::ChildFinders().AddUnique(Finder);
	}
}

// Connects the events of an instance that belong to a delegate of one of its children or of the
// instance itself. It walks from ThisClass up through its bases, so events from inherited graphs
// are bound too. An event that cannot be bound is logged and the others still go ahead.
void UBlueprintGeneratedClass::BindDynamicDelegates(const UClass* ThisClass, UObject* InInstance)
{
	using namespace HostEngine::Private;
	if (!InInstance)
	{
		return;
	}
	for (const UClass* Class = ThisClass; Class; Class = Class->GetSuperClass())
	{
		UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(const_cast<UClass*>(Class));
		if (!Generated || !Generated->EventGraph)
		{
			continue;
		}
		for (const TSharedRef<FGraphEvent>& Event : Generated->EventGraph->Events)
		{
			// An event without BoundTo belongs to no delegate, so there is nothing to bind.
			if (Event->BoundTo == NAME_None)
			{
				continue;
			}
			// Resolved against the instance, so each instance binds to its own child. A BoundTo of
			// Self finds the instance, and with it the delegates of its own class.
			UObject* Child = FindGraphChild(*InInstance, Event->BoundTo);
			// EventName is the name of the delegate property on the child, while FunctionName
			// below is the function the delegate will call on the instance.
			const FMulticastDelegateProperty* Delegate =
				IsValid(Child) ? CastField<FMulticastDelegateProperty>(Child->GetClass()->FindPropertyByName(Event->EventName)) : nullptr;
			if (!Delegate)
			{
				UE_LOG(LogScript, Error, TEXT("%s: %s has no %s with that event; the event is not bound"), *Event->Where, *InInstance->GetName(),
					*Event->BoundTo.ToString());
				continue;
			}
			// The function has to exist on the class before AddUFunction names it. It goes on
			// Generated, the class whose graph holds the event, so further instances find and
			// reuse it.
			if (!FindOrAddGraphEventFunction(*Generated, Event->FunctionName, Delegate->GetSignatureFunction()) ||
				!Delegate->AddUFunction(Delegate->ContainerPtrToValuePtr<void>(Child), InInstance, Event->FunctionName))
			{
				UE_LOG(LogScript, Error, TEXT("%s: the parameters of %s are not reflected; the event is not bound"), *Event->Where, *Event->EventName.ToString());
			}
		}
	}
}
