/*
 * Saves a package as indented JSON text: a world as a list of its actors, anything else as one
 * asset with its class and properties. SaveContentPackage chooses between the two, builds the JSON
 * tree in memory and writes the file last. The values come from FPackagePropertyWriter, which
 * walks reflected properties and calls itself again for structs, containers and subobjects. Its
 * one piece of state is the object the writing began with, so each actor or asset gets a new
 * writer. Throughout the writer a null JSON pointer means "cannot be written", while a JSON null
 * is a real value.
 */
#include "Content/PackageWriter.h"

#include "Components/SceneComponent.h"
#include "Content/ContentLog.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Package.h"
#include "UObject/PropertyPortFlags.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UnrealType.h"

namespace HostEngine::Private
{
	namespace
	{
		/** Turns reflected values into the JSON the property reader takes back. */
		class FPackagePropertyWriter
		{
		public:
			/** The properties of Object that differ from those of Defaults (its class's defaults when null). */
			TSharedRef<FJsonObject> WriteObject(const UObject& Object, const UObject* Defaults = nullptr)
			{
				// Set by the first call only. Calls nested through WriteReference keep the
				// outermost object, which is how a link between two of its subobjects is
				// recognised. A writer reused for a second object would still hold the first one
				// here.
				if (!Root)
				{
					Root = &Object;
				}
				const UObject* Base = Defaults ? Defaults : Object.GetClass()->GetDefaultObject();
				// Defaults are compared by property offset, so a base of another class cannot be
				// used. Without a base, every saved property is written, whether changed or not.
				return WriteFields(Object.GetClass(), &Object, Base && Base->GetClass() == Object.GetClass() ? Base : nullptr, Object);
			}

		private:
			// Kinds of property that are left out along with transient ones. A weak pointer also
			// counts as an FObjectPropertyBase, so without this test it would reach the reference
			// branch of WriteValue.
			static bool IsSaved(const FProperty& Property)
			{
				return !Property.HasAnyPropertyFlags(CPF_Transient) && !Property.IsA<FDelegateProperty>() && !Property.IsA<FMulticastDelegateProperty>() &&
					!Property.IsA<FWeakObjectProperty>() && !Property.IsA<FInterfaceProperty>();
			}

			// Owner is the object that holds the data, not the struct. It is passed on unchanged
			// through structs and containers, so that WriteReference can tell the holder's own
			// subobjects from other objects. A null DefaultContainer writes every saved property.
			TSharedRef<FJsonObject> WriteFields(const UStruct* Struct, const void* Container, const void* DefaultContainer, const UObject& Owner)
			{
				TSharedRef<FJsonObject> Fields = MakeShared<FJsonObject>();
				for (TFieldIterator<FProperty> It(Struct); It; ++It)
				{
					const FProperty* Property = *It;
					if (!IsSaved(*Property))
					{
						continue;
					}
					// A fixed array is compared as a whole: one changed element causes all of its
					// elements to be written.
					if (DefaultContainer && AllIdentical(*Property, Container, DefaultContainer))
					{
						continue;
					}
					// A value that cannot be written (see WriteReference) leaves the property to its default.
					if (Property->ArrayDim == 1)
					{
						if (TSharedPtr<FJsonValue> Value = WriteValue(*Property, Property->ContainerPtrToValuePtr<void>(Container), Owner))
						{
							Fields->SetField(Property->GetName(), Value);
						}
						continue;
					}
					TArray<TSharedPtr<FJsonValue>> Elements;
					// The second condition stops at the first element that cannot be written. With
					// four elements and a failure at index 1, Elements stays at 1 while Index
					// moves to 2, the loop ends, and the count test below drops the whole property
					// instead of writing a shortened array.
					for (int32 Index = 0; Index < Property->ArrayDim && Elements.Num() == Index; ++Index)
					{
						if (TSharedPtr<FJsonValue> Value = WriteValue(*Property, Property->ContainerPtrToValuePtr<void>(Container, Index), Owner))
						{
							Elements.Add(Value);
						}
					}
					if (Elements.Num() == Property->ArrayDim)
					{
						Fields->SetArrayField(Property->GetName(), Elements);
					}
				}
				return Fields;
			}

			/** FSoftObjectPath and the structs made from it (FSoftClassPath): written as their path. */
			static bool IsSoftPath(const FProperty& Property)
			{
				const FStructProperty* Struct = CastField<FStructProperty>(&Property);
				return Struct && Struct->Struct && Struct->Struct->IsChildOf(TBaseStructure<FSoftObjectPath>::Get());
			}

			static bool AllIdentical(const FProperty& Property, const void* Container, const void* DefaultContainer)
			{
				const bool bSoftPath = IsSoftPath(Property);
				for (int32 Index = 0; Index < Property.ArrayDim; ++Index)
				{
					// A soft path keeps its text outside reflection, where a field-by-field comparison does not look.
					const bool bSame = bSoftPath ? *Property.ContainerPtrToValuePtr<FSoftObjectPath>(Container, Index) == *Property.ContainerPtrToValuePtr<FSoftObjectPath>(DefaultContainer, Index)
												 : Property.Identical_InContainer(Container, DefaultContainer, Index, PPF_None);
					if (!bSame)
					{
						return false;
					}
				}
				return true;
			}

			static FString ExportText(const FProperty& Property, const void* Value)
			{
				FString Text;
				Property.ExportTextItem_Direct(Text, Value, nullptr, nullptr, PPF_None);
				return Text;
			}

			// Returns null when the value cannot be written, and the caller then leaves out the
			// property or the whole container. The order of the tests matters where one property
			// class derives from another: soft references are also FObjectPropertyBase and have to
			// be caught before the branch for hard references.
			TSharedPtr<FJsonValue> WriteValue(const FProperty& Property, const void* Value, const UObject& Owner)
			{
				if (const FBoolProperty* Bool = CastField<FBoolProperty>(&Property))
				{
					return MakeShared<FJsonValueBoolean>(Bool->GetPropertyValue(Value));
				}
				if (const FNumericProperty* Number = CastField<FNumericProperty>(&Property))
				{
					// A byte that carries an enum is written by its enumerator's text, not as a
					// number.
					if (Number->GetIntPropertyEnum())
					{
						return MakeShared<FJsonValueString>(ExportText(Property, Value));
					}
					if (Number->IsFloatingPoint())
					{
						return MakeShared<FJsonValueNumber>(Number->GetFloatingPointPropertyValue(Value));
					}
					// Beyond 2^53 a JSON number loses digits; the text form keeps them.
					const int64 Signed = Number->GetSignedIntPropertyValue(Value);
					// Both bounds are strict: 9007199254740992 still goes out as a number,
					// 9007199254740993 as text.
					if (Signed > (int64(1) << 53) || Signed < -(int64(1) << 53))
					{
						return MakeShared<FJsonValueString>(ExportText(Property, Value));
					}
					return MakeShared<FJsonValueNumber>(double(Signed));
				}
				if (Property.IsA<FEnumProperty>())
				{
					return MakeShared<FJsonValueString>(ExportText(Property, Value));
				}
				if (Property.IsA<FStrProperty>())
				{
					return MakeShared<FJsonValueString>(*static_cast<const FString*>(Value));
				}
				if (Property.IsA<FNameProperty>())
				{
					return MakeShared<FJsonValueString>(static_cast<const FName*>(Value)->ToString());
				}
				if (Property.IsA<FTextProperty>())
				{
					return MakeShared<FJsonValueString>(static_cast<const FText*>(Value)->ToString());
				}
				if (const FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(&Property))
				{
					return MakeShared<FJsonValueString>(Soft->GetPropertyValue(Value).ToSoftObjectPath().ToString());
				}
				if (const FObjectPropertyBase* Reference = CastField<FObjectPropertyBase>(&Property))
				{
					return WriteReference(Reference->GetObjectPropertyValue(Value), Owner);
				}
				if (const FStructProperty* Struct = CastField<FStructProperty>(&Property))
				{
					if (IsSoftPath(Property))
					{
						return MakeShared<FJsonValueString>(static_cast<const FSoftObjectPath*>(Value)->ToString());
					}
					// No defaults are passed, so a changed struct is written with all its saved
					// fields: a vector that differs only in Z still gets X and Y. A field that
					// cannot be written is missing on its own and does not drop the struct.
					return MakeShared<FJsonValueObject>(WriteFields(Struct->Struct, Value, nullptr, Owner));
				}
				if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property))
				{
					FScriptArrayHelper Helper(Array, Value);
					TArray<TSharedPtr<FJsonValue>> Elements;
					for (int32 Index = 0; Index < Helper.Num(); ++Index)
					{
						TSharedPtr<FJsonValue> Element = WriteValue(*Array->Inner, Helper.GetRawPtr(Index), Owner);
						if (!Element)
						{
							// One element that cannot be written drops the whole array, so the
							// file never holds an array with shifted indices. An empty reference
							// is no such case: it comes back as a JSON null and keeps its place.
							return nullptr;
						}
						Elements.Add(Element);
					}
					return MakeShared<FJsonValueArray>(Elements);
				}
				if (const FSetProperty* Set = CastField<FSetProperty>(&Property))
				{
					FScriptSetHelper Helper(Set, Value);
					TArray<TSharedPtr<FJsonValue>> Elements;
					// A set's storage can have gaps after removals; the iterator visits only the
					// slots in use, where counting from 0 to Num would not.
					for (FScriptSetHelper::FIterator It(Helper); It; ++It)
					{
						TSharedPtr<FJsonValue> Element = WriteValue(*Set->ElementProp, Helper.GetElementPtr(*It), Owner);
						if (!Element)
						{
							return nullptr;
						}
						Elements.Add(Element);
					}
					return MakeShared<FJsonValueArray>(Elements);
				}
				if (const FMapProperty* Map = CastField<FMapProperty>(&Property))
				{
					// As pairs, which hold any key; an object keyed by text would need the key's text form to read back.
					FScriptMapHelper Helper(Map, Value);
					TArray<TSharedPtr<FJsonValue>> Pairs;
					for (FScriptMapHelper::FIterator It(Helper); It; ++It)
					{
						TSharedRef<FJsonObject> Pair = MakeShared<FJsonObject>();
						TSharedPtr<FJsonValue> Key = WriteValue(*Map->KeyProp, Helper.GetKeyPtr(*It), Owner);
						TSharedPtr<FJsonValue> PairValue = WriteValue(*Map->ValueProp, Helper.GetValuePtr(*It), Owner);
						// Both halves are needed: a key or a value that cannot be written drops
						// the whole map, not just its pair.
						if (!Key || !PairValue)
						{
							return nullptr;
						}
						Pair->SetField(TEXT("Key"), Key);
						Pair->SetField(TEXT("Value"), PairValue);
						Pairs.Add(MakeShared<FJsonValueObject>(Pair));
					}
					return MakeShared<FJsonValueArray>(Pairs);
				}
				// Property kinds not matched above go out in the engine's own text form.
				return MakeShared<FJsonValueString>(ExportText(Property, Value));
			}

			/**
			 * A reference: null, a subobject written in place, or another object's path. Null (not written) for what a
			 * package cannot hold: a transient object (made again when the content runs), and a sibling inside the object
			 * being saved (the links between an actor's components, which its constructor makes again).
			 */
			TSharedPtr<FJsonValue> WriteReference(UObject* Target, const UObject& Owner)
			{
				if (!Target)
				{
					// Written out rather than skipped, so that a reference cleared to null still
					// overrides a default that is set.
					return MakeShared<FJsonValueNull>();
				}
				if (Target->GetPackage() == GetTransientPackage())
				{
					return nullptr;
				}
				// Only objects inside Owner are written in place, so each nested call goes deeper
				// into the outer chain and references in a circle cannot recurse forever. For an
				// actor with components B and C, the actor's own property holding C writes C in
				// place; a property of B holding C fails this test, is found inside Root and is
				// left out.
				if (!Target->IsIn(&Owner))
				{
					if (Root && (Target == Root || Target->IsIn(Root)))
					{
						return nullptr;
					}
					return MakeShared<FJsonValueString>(Target->GetPathName());
				}
				// A subobject: a default one takes only its changes, an instanced one is made again from its class.
				TSharedRef<FJsonObject> Subobject = MakeShared<FJsonObject>();
				// Compared with its archetype, not its class's defaults, because the owner's
				// constructor may have set it up differently. The missing "Class" tells the reader
				// to change the subobject already there. Even with no changes, an object with
				// empty "Properties" is written.
				if (Target->HasAnyFlags(RF_DefaultSubObject))
				{
					Subobject->SetObjectField(TEXT("Properties"), WriteObject(*Target, Target->GetArchetype()));
					return MakeShared<FJsonValueObject>(Subobject);
				}
				Subobject->SetStringField(TEXT("Class"), Target->GetClass()->GetPathName());
				Subobject->SetStringField(TEXT("Name"), Target->GetName());
				// Compared with the class's defaults, which is the state a newly created object of
				// that class starts from.
				Subobject->SetObjectField(TEXT("Properties"), WriteObject(*Target));
				return MakeShared<FJsonValueObject>(Subobject);
			}

			/** The object the writing began with: the package's asset, or one actor of a level. */
			const UObject* Root = nullptr;
		};

		// Gives the struct's text form, "(X=1,Y=2)", as one string. T needs a TBaseStructure
		// specialisation, as FVector and FRotator have.
		template <typename T>
		FString StructText(const T& Value)
		{
			FString Text;
			TBaseStructure<T>::Get()->ExportText(Text, &Value, nullptr, nullptr, PPF_None, nullptr);
			return Text;
		}

		TSharedRef<FJsonObject> WriteActor(const AActor& Actor)
		{
			TSharedRef<FJsonObject> Entry = MakeShared<FJsonObject>();
			Entry->SetStringField(TEXT("Class"), Actor.GetClass()->GetPathName());
			Entry->SetStringField(TEXT("Name"), Actor.GetName());
			// An actor without a root component gets none of the three fields. With one, they are
			// written even when they equal the defaults, unlike ordinary properties.
			if (const USceneComponent* Root = Actor.GetRootComponent())
			{
				Entry->SetStringField(TEXT("Location"), StructText(Root->GetRelativeLocation()));
				Entry->SetStringField(TEXT("Rotation"), StructText(Root->GetRelativeRotation()));
				Entry->SetStringField(TEXT("Scale"), StructText(Root->GetRelativeScale3D()));
			}
			if (Actor.Tags.Num() > 0)
			{
				TArray<TSharedPtr<FJsonValue>> Tags;
				for (const FName& Tag : Actor.Tags)
				{
					Tags.Add(MakeShared<FJsonValueString>(Tag.ToString()));
				}
				Entry->SetArrayField(TEXT("Tags"), Tags);
			}
			// A new writer for each actor makes this actor the root, so a reference to another
			// actor in the level is written as a path and not dropped as an inner link.
			TSharedRef<FJsonObject> Properties = FPackagePropertyWriter().WriteObject(Actor);
			// The transform and tags have fields of their own.
			Properties->RemoveField(TEXT("Tags"));
			// Without this the root component would be written a second time as a subobject, with
			// its transform. Its other values reach the file only through another property that
			// holds it.
			Properties->RemoveField(TEXT("RootComponent"));
			if (Properties->Values.Num() > 0)
			{
				Entry->SetObjectField(TEXT("Properties"), Properties);
			}
			return Entry;
		}

		// A world directly inside the package wins even when the caller passed some other asset.
		// Null means the package is saved as a single asset.
		UWorld* FindWorld(UPackage& Package, UObject* Asset)
		{
			if (UWorld* World = Cast<UWorld>(Asset))
			{
				return World;
			}
			UObject* Found = nullptr;
			// The visit cannot be stopped early, so the test on Found keeps the first match. The
			// last argument, false, limits it to objects directly in the package.
			ForEachObjectWithOuter(&Package, [&Found](UObject* Object) {
				if (!Found && Object->IsA<UWorld>())
				{
					Found = Object;
				}
			}, false);
			return static_cast<UWorld*>(Found);
		}

		// Picks the first direct child that is standalone or public; either flag is enough.
		// Classes are passed over, since SaveContentPackage refuses them as assets. With several
		// candidates the choice depends on the order of the visit.
		UObject* FindAsset(UPackage& Package)
		{
			UObject* Found = nullptr;
			ForEachObjectWithOuter(&Package, [&Found](UObject* Object) {
				if (!Found && Object->HasAnyFlags(RF_Standalone | RF_Public) && !Object->IsA<UClass>())
				{
					Found = Object;
				}
			}, false);
			return Found;
		}
	}

	// Returns true only once the file is written. Each failure logs an error and returns false,
	// and all checks on the content come before the file is touched.
	bool SaveContentPackage(UPackage& Package, UObject* InAsset, const FString& FileName)
	{
		TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
		if (UWorld* World = FindWorld(Package, InAsset))
		{
			TArray<TSharedPtr<FJsonValue>> Actors;
			// Only the world's current level is saved. Without one, the file still gets an empty
			// "Actors" array.
			if (ULevel* Level = World->GetCurrentLevel())
			{
				for (AActor* Actor : Level->Actors)
				{
					// The level's actor list can hold null entries and actors being destroyed;
					// IsValid filters both before the pointer is used.
					if (IsValid(Actor) && !Actor->HasAnyFlags(RF_Transient))
					{
						Actors.Add(MakeShared<FJsonValueObject>(WriteActor(*Actor)));
					}
				}
			}
			TSharedRef<FJsonObject> WorldObject = MakeShared<FJsonObject>();
			WorldObject->SetArrayField(TEXT("Actors"), Actors);
			Root->SetObjectField(TEXT("World"), WorldObject);
		}
		else
		{
			UObject* Asset = InAsset ? InAsset : FindAsset(Package);
			if (!Asset)
			{
				UE_LOG(LogLinker, Error, TEXT("Can't save %s: it holds no asset"), *Package.GetName());
				return false;
			}
			// FindAsset does not return classes, so this catches one passed in by the caller.
			if (Asset->IsA<UClass>())
			{
				UE_LOG(LogLinker, Error, TEXT("Can't save %s: a class is not written as a package's asset"), *Package.GetName());
				return false;
			}
			Root->SetStringField(TEXT("Class"), Asset->GetClass()->GetPathName());
			// The name is written only when it differs from the last part of the package's name:
			// in /Game/Props/Crate an asset Crate gets no "Name", an asset Crate2 does.
			if (Asset->GetName() != FPackageName::GetShortName(Package.GetName()))
			{
				Root->SetStringField(TEXT("Name"), Asset->GetName());
			}
			Root->SetObjectField(TEXT("Properties"), FPackagePropertyWriter().WriteObject(*Asset));
		}
		FString Text;
		// The writer appends to Text through the pointer, so Text has to outlive it. Serialize
		// also closes the writer, which is why the final newline can be added directly afterwards.
		const TSharedRef<TJsonWriter<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Text);
		if (!FJsonSerializer::Serialize(Root, Writer))
		{
			UE_LOG(LogLinker, Error, TEXT("Can't save %s: its values could not be written as JSON"), *Package.GetName());
			return false;
		}
		Text += TEXT("\n");
		// The encoding is forced because the automatic choice depends on the content: a single
		// character outside the plain range would turn the whole file into UTF-16.
		if (!FFileHelper::SaveStringToFile(Text, *FileName, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
		{
			UE_LOG(LogLinker, Error, TEXT("Can't save %s to %s (see the line above)"), *Package.GetName(), *FileName);
			return false;
		}
		return true;
	}
}
