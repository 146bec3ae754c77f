#include "Content/PackagePropertyReader.h"

#include "Content/ContentLog.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"

#include <cmath>
#include <new>

namespace HostEngine::Private
{
	namespace
	{
		const TCHAR* DescribeJson(const FJsonValue& Json)
		{
			switch (Json.Type)
			{
			case EJson::String: return TEXT("a string");
			case EJson::Number: return TEXT("a number");
			case EJson::Boolean: return TEXT("true or false");
			case EJson::Array: return TEXT("an array");
			case EJson::Object: return TEXT("an object");
			default: return TEXT("null");
			}
		}

		/** One default-initialised value of a property, for building map and set entries. */
		class FTempValue
		{
		public:
			explicit FTempValue(const FProperty* InProperty) : Property(InProperty)
			{
				Memory = static_cast<uint8*>(::operator new(static_cast<size_t>(Property->GetSize() > 0 ? Property->GetSize() : 1),
					std::align_val_t{alignof(std::max_align_t)}));
				Property->InitializeValue(Memory);
			}
			~FTempValue()
			{
				Property->DestroyValue(Memory);
				::operator delete(Memory, std::align_val_t{alignof(std::max_align_t)});
			}
			FTempValue(const FTempValue&) = delete;
			FTempValue& operator=(const FTempValue&) = delete;
			uint8* Get() const { return Memory; }

		private:
			const FProperty* Property;
			uint8* Memory = nullptr;
		};

		FString JoinPath(const FString& Path, const FString& Field)
		{
			return Path.IsEmpty() ? Field : Path + TEXT(".") + Field;
		}
	}

	void FPackagePropertyReader::Error(const FString& Path, const FString& Message)
	{
		++NumErrors;
		UE_LOG(LogLinker, Error, TEXT("%s: %s: %s"), *FileName, *Path, *Message);
	}

	bool FPackagePropertyReader::WrongType(const FString& Path, const TCHAR* Expected, const FJsonValue& Json)
	{
		Error(Path, FString::Printf(TEXT("expected %s, found %s; the value is left as it was"), Expected, DescribeJson(Json)));
		return false;
	}

	UClass* FPackagePropertyReader::ResolveClass(const FString& InName)
	{
		const FString Name = InName.TrimStartAndEnd();
		if (Name.IsEmpty())
		{
			return nullptr;
		}
		if (Name.StartsWith(TEXT("/")))
		{
			return Cast<UClass>(StaticLoadObject(UClass::StaticClass(), nullptr, *Name, nullptr, LOAD_Quiet));
		}
		if (UClass* Class = FindFirstObject<UClass>(*Name, EFindFirstObjectOptions::NativeFirst))
		{
			return Class;
		}
		// The C++ name ("UStaticMesh") names the same class.
		if (Name.Len() > 1 && (Name[0] == 'U' || Name[0] == 'A'))
		{
			return FindFirstObject<UClass>(*Name.RightChop(1), EFindFirstObjectOptions::NativeFirst);
		}
		return nullptr;
	}

	void FPackagePropertyReader::ReadObject(UObject* Object, const FJsonObject& Fields, const FString& Label)
	{
		ReadFields(Object->GetClass(), Object, Fields, Object, Label);
	}

	void FPackagePropertyReader::ReadFields(const UStruct* Struct, void* Container, const FJsonObject& Fields, UObject* Owner, const FString& Path)
	{
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Fields.Values)
		{
			const FProperty* Property = Struct->FindPropertyByName(FName(*Field.Key));
			if (!Property)
			{
				Error(JoinPath(Path, Field.Key), FString::Printf(TEXT("%s has no property %s; ignored"), *Struct->GetName(), *Field.Key));
				continue;
			}
			const FString PropertyPath = JoinPath(Path, Property->GetName());
			if (Property->HasAnyPropertyFlags(CPF_Transient))
			{
				Error(PropertyPath, TEXT("is transient, so content does not set it; ignored"));
				continue;
			}
			ReadProperty(Property, Container, Field.Value, Owner, PropertyPath);
		}
	}

	void FPackagePropertyReader::ReadProperty(const FProperty* Property, void* Container, const TSharedPtr<FJsonValue>& Json, UObject* Owner, const FString& Path)
	{
		if (Property->ArrayDim == 1)
		{
			ReadValue(Property, Property->ContainerPtrToValuePtr<void>(Container), Json, Owner, Path);
			return;
		}
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (!Json || !Json->TryGetArray(Elements))
		{
			if (Json)
			{
				WrongType(Path, TEXT("an array"), *Json);
			}
			return;
		}
		if (Elements->Num() > Property->ArrayDim)
		{
			Error(Path, FString::Printf(TEXT("holds %d values, not %d; the rest are ignored"), Property->ArrayDim, Elements->Num()));
		}
		for (int32 Index = 0; Index < Elements->Num() && Index < Property->ArrayDim; ++Index)
		{
			ReadValue(Property, Property->ContainerPtrToValuePtr<void>(Container, Index), (*Elements)[Index], Owner,
				FString::Printf(TEXT("%s[%d]"), *Path, Index));
		}
	}

	bool FPackagePropertyReader::ReadValue(const FProperty* Property, void* Value, const TSharedPtr<FJsonValue>& JsonPtr, UObject* Owner, const FString& Path)
	{
		if (!JsonPtr)
		{
			Error(Path, TEXT("has no value"));
			return false;
		}
		const FJsonValue& Json = *JsonPtr;
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			if (Json.Type != EJson::Boolean)
			{
				return WrongType(Path, TEXT("true or false"), Json);
			}
			bool bValue = false;
			Json.TryGetBool(bValue);
			Bool->SetPropertyValue(Value, bValue);
			return true;
		}
		if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
		{
			return ReadEnumName(Enum->GetEnum(), Enum->GetUnderlyingProperty(), Value, Json, Path);
		}
		if (const FByteProperty* Byte = CastField<FByteProperty>(Property); Byte && Byte->Enum)
		{
			return ReadEnumName(Byte->Enum, Byte, Value, Json, Path);
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			return ReadNumber(Numeric, Value, Json, Path);
		}
		if (CastField<FStrProperty>(Property) || CastField<FNameProperty>(Property) || CastField<FTextProperty>(Property))
		{
			FString Text;
			if (Json.Type != EJson::String || !Json.TryGetString(Text))
			{
				return WrongType(Path, TEXT("a string"), Json);
			}
			if (CastField<FStrProperty>(Property))
			{
				*static_cast<FString*>(Value) = Text;
			}
			else if (CastField<FNameProperty>(Property))
			{
				*static_cast<FName*>(Value) = FName(*Text);
			}
			else
			{
				*static_cast<FText*>(Value) = FText::FromString(Text);
			}
			return true;
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			return ReadStruct(Struct, Value, Json, Owner, Path);
		}
		if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			return ReadObjectReference(Object, Value, Json, Owner, Path);
		}
		if (const FInterfaceProperty* Interface = CastField<FInterfaceProperty>(Property))
		{
			FString Text;
			if (Json.IsNull())
			{
				Interface->SetObject(Value, nullptr);
				return true;
			}
			if (Json.Type != EJson::String || !Json.TryGetString(Text))
			{
				return WrongType(Path, TEXT("a path or null"), Json);
			}
			UObject* Target = StaticLoadObject(UObject::StaticClass(), nullptr, *Text, nullptr, LOAD_Quiet);
			if (!Target || !Interface->SetObject(Value, Target))
			{
				Error(Path, FString::Printf(TEXT("%s is not an object implementing %s; the value is left as it was"), *Text,
					Interface->InterfaceClass ? *Interface->InterfaceClass->GetName() : TEXT("the interface")));
				return false;
			}
			return true;
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			return ReadArray(Array, Value, Json, Owner, Path);
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			return ReadSet(Set, Value, Json, Owner, Path);
		}
		if (const FMapProperty* Map = CastField<FMapProperty>(Property))
		{
			return ReadMap(Map, Value, Json, Owner, Path);
		}
		Error(Path, TEXT("is a delegate or event, which content cannot set; ignored"));
		return false;
	}

	bool FPackagePropertyReader::ReadNumber(const FNumericProperty* Property, void* Value, const FJsonValue& Json, const FString& Path)
	{
		double Number = 0.0;
		if (Json.Type != EJson::Number || !Json.TryGetNumber(Number))
		{
			return WrongType(Path, TEXT("a number"), Json);
		}
		if (!std::isfinite(Number))
		{
			Error(Path, TEXT("is not a finite number; the value is left as it was"));
			return false;
		}
		if (Property->IsFloatingPoint())
		{
			Property->SetFloatingPointPropertyValue(Value, Number);
			return true;
		}
		// Past 2^63 a double no longer converts to int64; no integer property here is that wide in practice.
		if (std::trunc(Number) != Number || Number < -9.2233720368547758e18 || Number >= 9.2233720368547758e18 ||
			!Property->CanHoldValue(static_cast<int64>(Number)))
		{
			FString Text;
			Json.TryGetString(Text);
			Error(Path, FString::Printf(TEXT("%s does not fit %s; the value is left as it was"), *Text, *Property->GetCPPType()));
			return false;
		}
		Property->SetIntPropertyValue(Value, static_cast<int64>(Number));
		return true;
	}

	bool FPackagePropertyReader::ReadEnumName(UEnum* Enum, const FNumericProperty* Underlying, void* Value, const FJsonValue& Json, const FString& Path)
	{
		if (!Underlying)
		{
			Error(Path, TEXT("has no storage; ignored"));
			return false;
		}
		if (!Enum || Json.Type == EJson::Number)
		{
			double Number = 0.0;
			if (Json.Type != EJson::Number || !Json.TryGetNumber(Number))
			{
				return WrongType(Path, TEXT("a number"), Json);
			}
			if (Enum && !Enum->IsValidEnumValue(static_cast<int64>(Number)))
			{
				Error(Path, FString::Printf(TEXT("%s has no value %g; the value is left as it was"), *Enum->GetName(), Number));
				return false;
			}
			return ReadNumber(Underlying, Value, Json, Path);
		}
		FString Name;
		if (Json.Type != EJson::String || !Json.TryGetString(Name))
		{
			return WrongType(Path, TEXT("the name of a value"), Json);
		}
		if (Enum->GetIndexByNameString(Name) == INDEX_NONE)
		{
			Error(Path, FString::Printf(TEXT("%s has no value %s; the value is left as it was"), *Enum->GetName(), *Name));
			return false;
		}
		Underlying->SetIntPropertyValue(Value, Enum->GetValueByNameString(Name));
		return true;
	}

	bool FPackagePropertyReader::ReadStruct(const FStructProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		if (!Property->Struct)
		{
			Error(Path, TEXT("has an unknown struct type; ignored"));
			return false;
		}
		const TSharedPtr<FJsonObject>* Fields = nullptr;
		if (Json.Type == EJson::Object && Json.TryGetObject(Fields) && Fields->IsValid())
		{
			ReadFields(Property->Struct, Value, **Fields, Owner, Path);
			return true;
		}
		FString Text;
		if (Json.Type != EJson::String || !Json.TryGetString(Text))
		{
			return WrongType(Path, TEXT("an object of fields or the struct's text"), Json);
		}
		// Colours may be written as designers pick them, in sRGB hex; a linear colour decodes it as FLinearColor(FColor) does.
		if (Text.StartsWith(TEXT("#")) && (Property->Struct == TBaseStructure<FLinearColor>::Get() || Property->Struct == TBaseStructure<FColor>::Get()))
		{
			const int32 Digits = Text.Len() - 1;
			bool bAllHex = true;
			for (int32 Index = 1; Index < Text.Len(); ++Index)
			{
				bAllHex = bAllHex && FChar::IsHexDigit(Text[Index]);
			}
			if ((Digits != 3 && Digits != 6 && Digits != 8) || !bAllHex)
			{
				Error(Path, FString::Printf(TEXT("'%s' is not a hex colour (#RGB, #RRGGBB or #RRGGBBAA); the value is left as it was"), *Text));
				return false;
			}
			const FColor Color = FColor::FromHex(Text);
			if (Property->Struct == TBaseStructure<FColor>::Get())
			{
				*static_cast<FColor*>(Value) = Color;
			}
			else
			{
				*static_cast<FLinearColor*>(Value) = FLinearColor(Color);
			}
			return true;
		}
		// Parsed into a copy, so that text that fails halfway changes nothing.
		FTempValue Parsed(Property);
		Property->CopySingleValue(Parsed.Get(), Value);
		if (!Property->ImportText_Direct(*Text, Parsed.Get(), Owner, PPF_None))
		{
			Error(Path, FString::Printf(TEXT("'%s' is not a %s; the value is left as it was"), *Text, *Property->Struct->GetName()));
			return false;
		}
		Property->CopySingleValue(Value, Parsed.Get());
		return true;
	}

	bool FPackagePropertyReader::ReadObjectReference(const FObjectPropertyBase* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		const FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(Property);
		if (Json.IsNull())
		{
			if (Soft)
			{
				Soft->SetPropertyValue(Value, FSoftObjectPtr());
			}
			else
			{
				Property->SetObjectPropertyValue(Value, nullptr);
			}
			return true;
		}
		if (Json.Type == EJson::Object)
		{
			const FObjectProperty* Strong = CastField<FObjectProperty>(Property);
			const TSharedPtr<FJsonObject>* Fields = nullptr;
			if (!Strong || CastField<FClassProperty>(Property) || !Json.TryGetObject(Fields) || !Fields->IsValid())
			{
				return WrongType(Path, TEXT("a path or null"), Json);
			}
			return ReadSubobject(Strong, Value, **Fields, Owner, Path);
		}
		FString Text;
		if (Json.Type != EJson::String || !Json.TryGetString(Text))
		{
			return WrongType(Path, TEXT("a path, null or an object"), Json);
		}
		Text = Text.TrimStartAndEnd();
		if (Text.IsEmpty() || Text == TEXT("None"))
		{
			return ReadObjectReference(Property, Value, FJsonValueNull(), Owner, Path);
		}
		if (Soft)
		{
			const FSoftObjectPath SoftPath(Text);
			if (SoftPath.IsNull() || !SoftPath.GetAssetPathString().StartsWith(TEXT("/")))
			{
				Error(Path, FString::Printf(TEXT("'%s' is not an object path such as /Game/Dir/Asset.Asset; the value is left as it was"), *Text));
				return false;
			}
			Soft->SetPropertyValue(Value, FSoftObjectPtr(SoftPath));
			return true;
		}
		if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
		{
			UClass* Class = ResolveClass(Text);
			if (!Class)
			{
				Error(Path, FString::Printf(TEXT("there is no class %s; the value is left as it was"), *Text));
				return false;
			}
			if (ClassProperty->MetaClass && !Class->IsChildOf(ClassProperty->MetaClass))
			{
				Error(Path, FString::Printf(TEXT("%s is not a %s; the value is left as it was"), *Class->GetName(), *ClassProperty->MetaClass->GetName()));
				return false;
			}
			Property->SetObjectPropertyValue(Value, Class);
			return true;
		}
		UObject* Target = nullptr;
		if (!Text.StartsWith(TEXT("/")))
		{
			// A bare name is a subobject of the object being read ("CollisionComponent").
			Target = Owner ? StaticFindObject(nullptr, Owner, *Text) : nullptr;
			if (!Target)
			{
				Error(Path, FString::Printf(TEXT("%s has no subobject %s; the value is left as it was"), Owner ? *Owner->GetName() : TEXT("(none)"), *Text));
				return false;
			}
		}
		else
		{
			Target = StaticLoadObject(UObject::StaticClass(), nullptr, *Text, nullptr, LOAD_Quiet);
			if (!Target)
			{
				Error(Path, FString::Printf(TEXT("cannot load %s; the value is left as it was"), *Text));
				return false;
			}
		}
		if (Property->PropertyClass && !Target->IsA(Property->PropertyClass))
		{
			Error(Path, FString::Printf(TEXT("%s is a %s, not a %s; the value is left as it was"), *Text, *Target->GetClass()->GetName(),
				*Property->PropertyClass->GetName()));
			return false;
		}
		Property->SetObjectPropertyValue(Value, Target);
		return true;
	}

	bool FPackagePropertyReader::ReadSubobject(const FObjectProperty* Property, void* Value, const FJsonObject& Json, UObject* Owner, const FString& Path)
	{
		FString ClassName;
		FString Name;
		const TSharedPtr<FJsonObject>* Properties = nullptr;
		bool bShapeOk = true;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Json.Values)
		{
			if (Field.Key == TEXT("Class"))
			{
				bShapeOk &= Field.Value && Field.Value->Type == EJson::String && Field.Value->TryGetString(ClassName);
			}
			else if (Field.Key == TEXT("Name"))
			{
				bShapeOk &= Field.Value && Field.Value->Type == EJson::String && Field.Value->TryGetString(Name);
			}
			else if (Field.Key == TEXT("Properties"))
			{
				bShapeOk &= Field.Value && Field.Value->TryGetObject(Properties) && Properties->IsValid();
			}
			else
			{
				Error(Path, FString::Printf(TEXT("an object value holds Class, Name and Properties, not %s; the value is left as it was"), *Field.Key));
				return false;
			}
		}
		if (!bShapeOk)
		{
			Error(Path, TEXT("Class and Name must be strings and Properties an object; the value is left as it was"));
			return false;
		}
		UObject* Existing = Property->GetObjectPropertyValue(Value);
		const bool bOwnSubobject = Existing && Owner && Existing->IsIn(Owner);
		UClass* Class = nullptr;
		if (!ClassName.IsEmpty())
		{
			Class = ResolveClass(ClassName);
			if (!Class)
			{
				Error(Path, FString::Printf(TEXT("there is no class %s; the value is left as it was"), *ClassName));
				return false;
			}
			if (Property->PropertyClass && !Class->IsChildOf(Property->PropertyClass))
			{
				Error(Path, FString::Printf(TEXT("%s is not a %s; the value is left as it was"), *Class->GetName(), *Property->PropertyClass->GetName()));
				return false;
			}
		}
		UObject* Target = nullptr;
		if (bOwnSubobject && (!Class || Existing->GetClass() == Class) && (Name.IsEmpty() || Existing->GetFName() == FName(*Name)))
		{
			// Overrides of a subobject the owner made itself (a default subobject) or made earlier.
			Target = Existing;
		}
		else if (!Class)
		{
			Error(Path, TEXT("names no Class, and the property holds no subobject whose properties it could set; the value is left as it was"));
			return false;
		}
		else if (!Owner)
		{
			Error(Path, TEXT("has no object to create a subobject in; the value is left as it was"));
			return false;
		}
		else
		{
			EObjectFlags Flags = (EObjectFlags)(Owner->GetFlags() & RF_PropagateToSubObjects);
			if (Owner->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
			{
				Flags |= RF_ArchetypeObject;
			}
			const FName SubobjectName = Name.IsEmpty() ? MakeUniqueObjectName(Owner, Class) : FName(*Name);
			if (StaticFindObjectFast(nullptr, Owner, SubobjectName))
			{
				Error(Path, FString::Printf(TEXT("%s already has a subobject named %s; the value is left as it was"), *Owner->GetName(), *SubobjectName.ToString()));
				return false;
			}
			Target = NewObject<UObject>(Owner, Class, SubobjectName, Flags);
			if (!Target)
			{
				Error(Path, FString::Printf(TEXT("cannot create a %s here; the value is left as it was"), *Class->GetName()));
				return false;
			}
			CreatedSubobjects.Add(Target);
		}
		if (Properties)
		{
			ReadFields(Target->GetClass(), Target, **Properties, Target, Path);
		}
		Property->SetObjectPropertyValue(Value, Target);
		return true;
	}

	bool FPackagePropertyReader::ReadArray(const FArrayProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (Json.Type != EJson::Array || !Json.TryGetArray(Elements))
		{
			return WrongType(Path, TEXT("an array"), Json);
		}
		FScriptArrayHelper Helper(Property, Value);
		Helper.EmptyAndAddValues(Elements->Num());
		for (int32 Index = 0; Index < Elements->Num(); ++Index)
		{
			ReadValue(Property->Inner, Helper.GetRawPtr(Index), (*Elements)[Index], Owner, FString::Printf(TEXT("%s[%d]"), *Path, Index));
		}
		return true;
	}

	bool FPackagePropertyReader::ReadSet(const FSetProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (Json.Type != EJson::Array || !Json.TryGetArray(Elements))
		{
			return WrongType(Path, TEXT("an array"), Json);
		}
		FScriptSetHelper Helper(Property, Value);
		Helper.EmptyElements();
		for (int32 Index = 0; Index < Elements->Num(); ++Index)
		{
			FTempValue Element(Property->ElementProp);
			if (ReadValue(Property->ElementProp, Element.Get(), (*Elements)[Index], Owner, FString::Printf(TEXT("%s[%d]"), *Path, Index)))
			{
				Helper.AddElement(Element.Get());
			}
		}
		return true;
	}

	bool FPackagePropertyReader::ReadKeyText(const FProperty* KeyProperty, void* Key, const FString& Text, UObject* Owner, const FString& Path)
	{
		if (CastField<FStrProperty>(KeyProperty) || CastField<FNameProperty>(KeyProperty) || CastField<FEnumProperty>(KeyProperty) ||
			(CastField<FByteProperty>(KeyProperty) && CastField<FByteProperty>(KeyProperty)->Enum))
		{
			return ReadValue(KeyProperty, Key, MakeShared<FJsonValueString>(Text), Owner, Path);
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(KeyProperty))
		{
			if (!Numeric->SetNumericPropertyValueFromString(Key, *Text))
			{
				Error(Path, FString::Printf(TEXT("'%s' is not a %s key; the entry is ignored"), *Text, *KeyProperty->GetCPPType()));
				return false;
			}
			return true;
		}
		if (!KeyProperty->ImportText_Direct(*Text, Key, Owner, PPF_None))
		{
			Error(Path, FString::Printf(TEXT("'%s' is not a %s key; the entry is ignored"), *Text, *KeyProperty->GetCPPType()));
			return false;
		}
		return true;
	}

	bool FPackagePropertyReader::ReadMap(const FMapProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		FScriptMapHelper Helper(Property, Value);
		const TSharedPtr<FJsonObject>* Fields = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Pairs = nullptr;
		if (Json.Type == EJson::Object && Json.TryGetObject(Fields) && Fields->IsValid())
		{
			Helper.EmptyValues();
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Fields)->Values)
			{
				const FString EntryPath = FString::Printf(TEXT("%s[%s]"), *Path, *Field.Key);
				FTempValue Key(Property->KeyProp);
				FTempValue Entry(Property->ValueProp);
				if (ReadKeyText(Property->KeyProp, Key.Get(), Field.Key, Owner, EntryPath) &&
					ReadValue(Property->ValueProp, Entry.Get(), Field.Value, Owner, EntryPath))
				{
					Helper.AddPair(Key.Get(), Entry.Get());
				}
			}
			return true;
		}
		if (Json.Type == EJson::Array && Json.TryGetArray(Pairs))
		{
			Helper.EmptyValues();
			for (int32 Index = 0; Index < Pairs->Num(); ++Index)
			{
				const FString EntryPath = FString::Printf(TEXT("%s[%d]"), *Path, Index);
				const TSharedPtr<FJsonObject>* Pair = nullptr;
				if (!(*Pairs)[Index] || !(*Pairs)[Index]->TryGetObject(Pair) || !Pair->IsValid() || !(*Pair)->HasField(TEXT("Key")) ||
					!(*Pair)->HasField(TEXT("Value")))
				{
					Error(EntryPath, TEXT("an entry is an object with Key and Value; the entry is ignored"));
					continue;
				}
				FTempValue Key(Property->KeyProp);
				FTempValue Entry(Property->ValueProp);
				if (ReadValue(Property->KeyProp, Key.Get(), (*Pair)->TryGetField(TEXT("Key")), Owner, EntryPath + TEXT(".Key")) &&
					ReadValue(Property->ValueProp, Entry.Get(), (*Pair)->TryGetField(TEXT("Value")), Owner, EntryPath + TEXT(".Value")))
				{
					Helper.AddPair(Key.Get(), Entry.Get());
				}
			}
			return true;
		}
		return WrongType(Path, TEXT("an object keyed by the keys' text, or an array of {\"Key\", \"Value\"} entries"), Json);
	}
}
