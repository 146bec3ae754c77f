/*
 * Writes the values of a JSON object into the reflected properties of a live object, recursing
 * through structs, containers and inline subobjects. ReadObject starts a walk: ReadFields looks up
 * each JSON key, ReadProperty spreads fixed-size arrays, and ReadValue picks the reader for the
 * property's kind, which may call back into ReadValue or ReadFields. A value that does not fit is
 * reported with its dotted path and skipped, so one bad field does not stop the rest. The state
 * shared along the way is the error log and count, the list of created subobjects, and
 * ValueOutcome, the closing words of an error, which the containers change while their elements
 * are read.
 */
#include "Content/PackagePropertyReader.h"

#include "Content/ContentLog.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"

#include <cmath>
#include <cstdarg>
#include <new>

namespace HostEngine::Private
{
	namespace
	{
		// Supplies the "found ..." half of a type error. JSON null and an untyped value both fall
		// to the default and read as null.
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
			// At least one byte is requested even for a property of size zero. InitializeValue
			// then makes the raw memory a live value, which readers may assign to and the
			// destructor may destroy.
			explicit FTempValue(const FProperty* InProperty) : Property(InProperty)
			{
				Memory = static_cast<uint8*>(::operator new(static_cast<size_t>(Property->GetSize() > 0 ? Property->GetSize() : 1),
					std::align_val_t{alignof(std::max_align_t)}));
				Property->InitializeValue(Memory);
			}
			// The value is destroyed before its memory goes, since a string or array inside it
			// owns memory of its own. The aligned delete has to match the aligned new in the
			// constructor.
			~FTempValue()
			{
				Property->DestroyValue(Memory);
				::operator delete(Memory, std::align_val_t{alignof(std::max_align_t)});
			}
			// A copy would share Memory, and both destructors would then destroy and free the same
			// value.
			FTempValue(const FTempValue&) = delete;
			FTempValue& operator=(const FTempValue&) = delete;
			uint8* Get() const { return Memory; }

		private:
			const FProperty* Property;
			uint8* Memory = nullptr;
		};

		// Builds the location shown in error lines: "Hero" and "Mesh" give "Hero.Mesh", while an
		// empty path gives just "Mesh", without a leading dot.
		FString JoinPath(const FString& Path, const FString& Field)
		{
			return Path.IsEmpty() ? Field : Path + TEXT(".") + Field;
		}

		/**
		 * Whether a soft path names an object where one can be: "/Root/Dir/Package.Asset" under a mounted root, or a
		 * native type ("/Script/Module.Type"). Checked as content is read, since a soft path is only followed later, far
		 * from the file and the property that held it.
		 */
		bool IsObjectPath(const FSoftObjectPath& SoftPath, FString& OutReason)
		{
			const FString PackageName = SoftPath.GetLongPackageName();
			const FString AssetName = SoftPath.GetAssetName();
			if (!SoftPath.GetAssetPathString().StartsWith(TEXT("/")) || AssetName.IsEmpty())
			{
				OutReason = TEXT("it names no asset");
				return false;
			}
			// Both slashes and control characters below 0x20 are refused in the asset part, so
			// "/Game/Dir/Pack.A/B" fails here although it begins with a slash and has an asset
			// name.
			for (int32 Index = 0; Index < AssetName.Len(); ++Index)
			{
				const TCHAR Char = AssetName[Index];
				if (Char == '/' || Char == '\\' || static_cast<unsigned char>(Char) < 0x20)
				{
					OutReason = TEXT("its asset name holds a character a name cannot hold");
					return false;
				}
			}
			if (PackageName.StartsWith(TEXT("/Script/")))
			{
				// "/Script/" is 8 characters long, so "/Script/Engine" leaves "Engine". A further
				// slash, as in "/Script/A/B", cannot be part of a module name. Native types return
				// before the package name check below, which is for content under mounted roots.
				const FString Module = PackageName.RightChop(8);
				if (Module.IsEmpty() || Module.Contains(TEXT("/")))
				{
					OutReason = TEXT("it names no module");
					return false;
				}
				return true;
			}
			FText Reason;
			if (!FPackageName::IsValidLongPackageName(PackageName, false, &Reason))
			{
				OutReason = Reason.ToString();
				return false;
			}
			return true;
		}
	}

	// Errors is a reference bound to the log that OwnErrors holds, so OwnErrors must be declared
	// before Errors in the class: members are initialised in declaration order, whatever the order
	// written here.
	FPackagePropertyReader::FPackagePropertyReader(const FString& InFileName)
		: OwnErrors(MakeUnique<FContentErrorLog>(LogLinker, InFileName)), Errors(*OwnErrors)
	{
	}

	// Borrows the caller's log, which must outlive this reader. OwnErrors stays empty, and
	// NumErrors counts just the errors reported through this reader.
	FPackagePropertyReader::FPackagePropertyReader(FContentErrorLog& InErrors) : Errors(InErrors)
	{
	}

	void FPackagePropertyReader::Error(const FString& Path, const FString& Message)
	{
		++NumErrors;
		Errors.Error(Path, Message);
	}

	void FPackagePropertyReader::Errorf(const FString& Path, const TCHAR* Format, ...)
	{
		++NumErrors;
		va_list Args;
		va_start(Args, Format);
		Errors.ErrorV(Path, Format, Args);
		va_end(Args);
	}

	// Returns false in every case, so that a reader can report a mismatch and give up in one
	// return statement.
	bool FPackagePropertyReader::WrongType(const FString& Path, const TCHAR* Expected, const FJsonValue& Json)
	{
		Errorf(Path, TEXT("expected %s, found %s; %s"), Expected, DescribeJson(Json), ValueOutcome);
		return false;
	}

	// Accepts a full path, a bare class name or a C++ name with its prefix. Returns null without
	// an error line, because the caller knows the property path to report. Only the path form can
	// load a class; the bare forms find classes that are already in memory.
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
		// The name is tried as written before any prefix is dropped: "Actor" also begins with 'A',
		// and must be found as itself rather than looked up as "ctor".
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

	// The object is both the memory written to and the owner, in which bare subobject names are
	// looked up and inline subobjects are created.
	void FPackagePropertyReader::ReadObject(UObject* Object, const FJsonObject& Fields, const FString& Label)
	{
		ReadFields(Object->GetClass(), Object, Fields, Object, Label);
	}

	// Container is the memory holding the fields and Owner the object around it; they differ for a
	// struct, whose Container is the struct's own memory. Properties that the JSON does not
	// mention are left alone, so a package needs to list only what differs from the defaults.
	void FPackagePropertyReader::ReadFields(const UStruct* Struct, void* Container, const FJsonObject& Fields, UObject* Owner, const FString& Path)
	{
		// A field that does not fit keeps its value, even in an element that is itself left out when it does not fit.
		TGuardValue<const TCHAR*> Outcome(ValueOutcome, KeptOutcome);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Fields.Values)
		{
			const FProperty* Property = Struct->FindPropertyByName(FName(*Field.Key));
			if (!Property)
			{
				Errorf(JoinPath(Path, Field.Key), TEXT("%s has no property %s; ignored"), *Struct->GetName(), *Field.Key);
				continue;
			}
			// The path uses the property's own name rather than the JSON key, because FName lookup
			// ignores case and the two spellings may differ.
			const FString PropertyPath = JoinPath(Path, Property->GetName());
			if (Property->HasAnyPropertyFlags(CPF_Transient))
			{
				Error(PropertyPath, TEXT("is transient, so content does not set it; ignored"));
				continue;
			}
			ReadProperty(Property, Container, Field.Value, Owner, PropertyPath);
		}
	}

	// Handles the C array dimension of a property (int32 Slots[4]), which is separate from TArray.
	// An ordinary property has ArrayDim 1 and goes straight to ReadValue.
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
			Errorf(Path, TEXT("holds %d values, not %d; the rest are ignored"), Property->ArrayDim, Elements->Num());
		}
		// Stops at the shorter of the two lengths. For a dimension of 4, two JSON values set
		// elements 0 and 1 and leave 2 and 3 as they were, while six values set all four and drop
		// the last two.
		for (int32 Index = 0; Index < Elements->Num() && Index < Property->ArrayDim; ++Index)
		{
			ReadValue(Property, Property->ContainerPtrToValuePtr<void>(Container, Index), (*Elements)[Index], Owner,
				FString::Printf(TEXT("%s[%d]"), *Path, Index));
		}
	}

	// Returns true when the value was accepted and false after reporting an error, and the
	// containers use that to decide whether an element stays. True does not mean that everything
	// nested inside fitted: a struct or array is accepted even when some of its fields or elements
	// were reported. The order of the tests matters where one property class derives from another.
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
			// The JSON type is tested before the getter, here and below, because the TryGet
			// functions convert between types: the string "true" would otherwise pass as a
			// boolean.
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
		// A byte property is also numeric, so one that carries an enum must be caught before the
		// numeric test, or the names of its values would be refused as non-numbers.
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
			// The text is used as an object path only; unlike ReadObjectReference, this does not
			// look for a subobject of the owner. SetObject failing means the loaded object does
			// not implement the interface.
			UObject* Target = StaticLoadObject(UObject::StaticClass(), nullptr, *Text, nullptr, LOAD_Quiet);
			if (!Target || !Interface->SetObject(Value, Target))
			{
				Errorf(Path, TEXT("%s is not an object implementing %s; %s"), *Text,
					Interface->InterfaceClass ? *Interface->InterfaceClass->GetName() : TEXT("the interface"), ValueOutcome);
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
		// Reached only when none of the property kinds above matched.
		Error(Path, TEXT("is a delegate or event, which content cannot set; ignored"));
		return false;
	}

	// Writes a number only if the target type can hold it: 300 for a uint8 is reported and the old
	// value stays, instead of being wrapped or clamped.
	bool FPackagePropertyReader::ReadNumber(const FNumericProperty* Property, void* Value, const FJsonValue& Json, const FString& Path)
	{
		double Number = 0.0;
		if (Json.Type != EJson::Number || !Json.TryGetNumber(Number))
		{
			return WrongType(Path, TEXT("a number"), Json);
		}
		if (!std::isfinite(Number))
		{
			Errorf(Path, TEXT("is not a finite number; %s"), ValueOutcome);
			return false;
		}
		// Checked before any conversion: a double out of the target's range does not convert (for an integer, the
		// conversion is undefined).
		if (!Property->CanHoldDoubleValue(Number))
		{
			// The error prints the number through TryGetString, as the JSON value renders it, so
			// no format has to be chosen for a double.
			FString Text;
			Json.TryGetString(Text);
			Errorf(Path, TEXT("%s does not fit %s; %s"), *Text, *Property->GetCPPType(), ValueOutcome);
			return false;
		}
		if (Property->IsFloatingPoint())
		{
			Property->SetFloatingPointPropertyValue(Value, Number);
		}
		else
		{
			Property->SetIntPropertyValue(Value, static_cast<int64>(Number));
		}
		return true;
	}

	// Serves enum class properties and bytes with an enum alike; Underlying is the integer
	// property that stores the value. Content may give a value by name or by number.
	bool FPackagePropertyReader::ReadEnumName(UEnum* Enum, const FNumericProperty* Underlying, void* Value, const FJsonValue& Json, const FString& Path)
	{
		if (!Underlying)
		{
			Error(Path, TEXT("has no storage; ignored"));
			return false;
		}
		// Without the enum's description there are no names to check against, so the value is read
		// as a plain number.
		if (!Enum)
		{
			return ReadNumber(Underlying, Value, Json, Path);
		}
		if (Json.Type == EJson::Number)
		{
			double Number = 0.0;
			Json.TryGetNumber(Number);
			// Whole and in the underlying type's range before the conversion, then one of the enum's values (the MAX entry
			// reflection adds past the largest is not one).
			if (!Underlying->CanHoldDoubleValue(Number) || !Enum->IsValidEnumValue(static_cast<int64>(Number)) ||
				static_cast<int64>(Number) > Enum->GetMaxEnumValue())
			{
				FString Text;
				Json.TryGetString(Text);
				Errorf(Path, TEXT("%s has no value %s; %s"), *Enum->GetName(), *Text, ValueOutcome);
				return false;
			}
			Underlying->SetIntPropertyValue(Value, static_cast<int64>(Number));
			return true;
		}
		FString Name;
		if (Json.Type != EJson::String || !Json.TryGetString(Name))
		{
			return WrongType(Path, TEXT("the name of a value"), Json);
		}
		// Existence is checked by index rather than by the returned value, because the lookup by
		// name answers -1 for an unknown name, and -1 can also be a real enum value.
		if (Enum->GetIndexByNameString(Name) == INDEX_NONE)
		{
			Errorf(Path, TEXT("%s has no value %s; %s"), *Enum->GetName(), *Name, ValueOutcome);
			return false;
		}
		Underlying->SetIntPropertyValue(Value, Enum->GetValueByNameString(Name));
		return true;
	}

	// Takes a struct in three forms: an object of fields, a hex string for the two colour types,
	// or the struct's exported text such as "(X=1,Y=2)".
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
			// Fields are written straight into the existing struct, so those left out keep their
			// values. The result is true even if a field was refused, so an array element with one
			// bad field stays in the array with that field at its default.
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
			// The '#' is not counted. "#F80" has 3 digits and passes, "#12345" has 5 and is
			// refused, and "#GG0000" has 6 but fails the hex test. Both checks come before
			// FromHex, which has no way to report bad text.
			const int32 Digits = Text.Len() - 1;
			bool bAllHex = true;
			for (int32 Index = 1; Index < Text.Len(); ++Index)
			{
				bAllHex = bAllHex && FChar::IsHexDigit(Text[Index]);
			}
			if ((Digits != 3 && Digits != 6 && Digits != 8) || !bAllHex)
			{
				Errorf(Path, TEXT("'%s' is not a hex colour (#RGB, #RRGGBB or #RRGGBBAA); %s"), *Text, ValueOutcome);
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
		// The copy starts from the current value, so text that names only some members, such as
		// "(X=1)", leaves the others as they are.
		Property->CopySingleValue(Parsed.Get(), Value);
		if (!Property->ImportText_Direct(*Text, Parsed.Get(), Owner, PPF_None))
		{
			Errorf(Path, TEXT("'%s' is not a %s; %s"), *Text, *Property->Struct->GetName(), ValueOutcome);
			return false;
		}
		// A soft path struct, or one derived from it, accepts almost any text on import, so its
		// shape is checked separately. A null path is let through, since that is how content
		// clears the property.
		const FSoftObjectPath* ParsedPath =
			Property->Struct->IsChildOf(TBaseStructure<FSoftObjectPath>::Get()) ? reinterpret_cast<const FSoftObjectPath*>(Parsed.Get()) : nullptr;
		FString Reason;
		if (ParsedPath && !ParsedPath->IsNull() && !IsObjectPath(*ParsedPath, Reason))
		{
			Errorf(Path, TEXT("'%s' is not an object path such as /Game/Dir/Asset.Asset (%s); %s"), *Text, *Reason, ValueOutcome);
			return false;
		}
		Property->CopySingleValue(Value, Parsed.Get());
		return true;
	}

	// Covers hard, soft and class references. Null clears the reference, an object describes an
	// inline subobject, and a string is a path, a class name or the name of a subobject, depending
	// on the property.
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
			// Only a plain object property can hold a subobject written inline. A class property
			// derives from FObjectProperty too, so it has to be excluded by its own test.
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
			// Empty text and "None" are handled as JSON null. The second call takes the null
			// branch at once, so the recursion is one level deep.
			return ReadObjectReference(Property, Value, FJsonValueNull(), Owner, Path);
		}
		if (Soft)
		{
			// A soft reference is stored without loading its target, so the form of the path is
			// all that is checked at this point.
			const FSoftObjectPath SoftPath(Text);
			FString Reason;
			if (!IsObjectPath(SoftPath, Reason))
			{
				Errorf(Path, TEXT("'%s' is not an object path such as /Game/Dir/Asset.Asset (%s); %s"), *Text, *Reason, ValueOutcome);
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
				Errorf(Path, TEXT("there is no class %s; %s"), *Text, ValueOutcome);
				return false;
			}
			// The class has to derive from the property's MetaClass: a property limited to actor
			// classes refuses "StaticMesh", although that class exists.
			if (ClassProperty->MetaClass && !Class->IsChildOf(ClassProperty->MetaClass))
			{
				Errorf(Path, TEXT("%s is not a %s; %s"), *Class->GetName(), *ClassProperty->MetaClass->GetName(), ValueOutcome);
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
				Errorf(Path, TEXT("%s has no subobject %s; %s"), Owner ? *Owner->GetName() : TEXT("(none)"), *Text, ValueOutcome);
				return false;
			}
		}
		else
		{
			// LOAD_Quiet leaves the reporting to the error below, which can name the property that
			// holds the path.
			Target = StaticLoadObject(UObject::StaticClass(), nullptr, *Text, nullptr, LOAD_Quiet);
			if (!Target)
			{
				Errorf(Path, TEXT("cannot load %s; %s"), *Text, ValueOutcome);
				return false;
			}
		}
		if (Property->PropertyClass && !Target->IsA(Property->PropertyClass))
		{
			Errorf(Path, TEXT("%s is a %s, not a %s; %s"), *Text, *Target->GetClass()->GetName(),
				*Property->PropertyClass->GetName(), ValueOutcome);
			return false;
		}
		Property->SetObjectPropertyValue(Value, Target);
		return true;
	}

	// Reads { "Class", "Name", "Properties" } and either changes the subobject the property
	// already holds or creates a new one in Owner. The whole shape is checked first, so a
	// malformed value creates and changes nothing.
	bool FPackagePropertyReader::ReadSubobject(const FObjectProperty* Property, void* Value, const FJsonObject& Json, UObject* Owner, const FString& Path)
	{
		FString ClassName;
		FString Name;
		const TSharedPtr<FJsonObject>* Properties = nullptr;
		// Absent keys leave this true, since each of the three is optional here. Only a key that
		// is present with the wrong type clears it.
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
				Errorf(Path, TEXT("an object value holds Class, Name and Properties, not %s; %s"), *Field.Key, ValueOutcome);
				return false;
			}
		}
		if (!bShapeOk)
		{
			Errorf(Path, TEXT("Class and Name must be strings and Properties an object; %s"), ValueOutcome);
			return false;
		}
		UObject* Existing = Property->GetObjectPropertyValue(Value);
		// A property may point to an asset or to another object's subobject. Requiring the
		// existing object to lie inside Owner keeps these properties from being written into
		// something that others share.
		const bool bOwnSubobject = Existing && Owner && Existing->IsIn(Owner);
		UClass* Class = nullptr;
		if (!ClassName.IsEmpty())
		{
			Class = ResolveClass(ClassName);
			if (!Class)
			{
				Errorf(Path, TEXT("there is no class %s; %s"), *ClassName, ValueOutcome);
				return false;
			}
			if (Property->PropertyClass && !Class->IsChildOf(Property->PropertyClass))
			{
				Errorf(Path, TEXT("%s is not a %s; %s"), *Class->GetName(), *Property->PropertyClass->GetName(), ValueOutcome);
				return false;
			}
		}
		UObject* Target = nullptr;
		// The held subobject is reused only if the given Class and Name both match it; one left
		// out matches anything. So { "Properties": { ... } } alone adjusts a default subobject,
		// while a different Class falls through to creating a new object.
		if (bOwnSubobject && (!Class || Existing->GetClass() == Class) && (Name.IsEmpty() || Existing->GetFName() == FName(*Name)))
		{
			// Overrides of a subobject the owner made itself (a default subobject) or made earlier.
			Target = Existing;
		}
		else if (!Class)
		{
			Errorf(Path, TEXT("names no Class, and the property holds no subobject whose properties it could set; %s"), ValueOutcome);
			return false;
		}
		else if (!Owner)
		{
			Errorf(Path, TEXT("has no object to create a subobject in; %s"), ValueOutcome);
			return false;
		}
		else
		{
			// A subobject of a class default object or archetype is itself a template, so it is
			// marked as an archetype; other owners just pass on the flags meant to propagate.
			EObjectFlags Flags = (EObjectFlags)(Owner->GetFlags() & RF_PropagateToSubObjects);
			if (Owner->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
			{
				Flags |= RF_ArchetypeObject;
			}
			const FName SubobjectName = Name.IsEmpty() ? MakeUniqueObjectName(Owner, Class) : FName(*Name);
			// NewObject given a name already taken in the same outer would rebuild that object in
			// place, under whatever still points to it, so a taken name is refused before the
			// call.
			if (StaticFindObjectFast(nullptr, Owner, SubobjectName))
			{
				Errorf(Path, TEXT("%s already has a subobject named %s; %s"), *Owner->GetName(), *SubobjectName.ToString(), ValueOutcome);
				return false;
			}
			Target = NewObject<UObject>(Owner, Class, SubobjectName, Flags);
			if (!Target)
			{
				Errorf(Path, TEXT("cannot create a %s here; %s"), *Class->GetName(), ValueOutcome);
				return false;
			}
			// Recorded before its properties are read, so an outer subobject comes ahead of those
			// nested within it.
			CreatedSubobjects.Add(Target);
		}
		if (Properties)
		{
			// The subobject becomes the owner for its own fields, so bare names inside it are
			// looked up in it and deeper inline objects are created in it. Fields that do not fit
			// are reported, but the subobject is still assigned.
			ReadFields(Target->GetClass(), Target, **Properties, Target, Path);
		}
		Property->SetObjectPropertyValue(Value, Target);
		return true;
	}

	// Replaces the array's contents rather than merging. A JSON value of the wrong type is refused
	// before the array is emptied, so the old elements survive that error.
	bool FPackagePropertyReader::ReadArray(const FArrayProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (Json.Type != EJson::Array || !Json.TryGetArray(Elements))
		{
			return WrongType(Path, TEXT("an array"), Json);
		}
		FScriptArrayHelper Helper(Property, Value);
		Helper.EmptyValues(Elements->Num());
		TGuardValue<const TCHAR*> Outcome(ValueOutcome, TEXT("the element is left out"));
		for (int32 Index = 0; Index < Elements->Num(); ++Index)
		{
			// Read in place, and taken out again when it does not fit: a default element would pass for content.
			const int32 Added = Helper.AddValue();
			if (!ReadValue(Property->Inner, Helper.GetRawPtr(Added), (*Elements)[Index], Owner, FString::Printf(TEXT("%s[%d]"), *Path, Index)))
			{
				Helper.RemoveValues(Added, 1);
			}
		}
		return true;
	}

	// Replaces the set's contents, under the same rule as ReadArray for a value of the wrong type.
	// Equal elements end up as one.
	bool FPackagePropertyReader::ReadSet(const FSetProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (Json.Type != EJson::Array || !Json.TryGetArray(Elements))
		{
			return WrongType(Path, TEXT("an array"), Json);
		}
		FScriptSetHelper Helper(Property, Value);
		Helper.EmptyElements();
		TGuardValue<const TCHAR*> Outcome(ValueOutcome, TEXT("the element is left out"));
		for (int32 Index = 0; Index < Elements->Num(); ++Index)
		{
			// Unlike an array element, this is read outside the container: a set places elements
			// by hash, so the value has to be complete before it is added.
			FTempValue Element(Property->ElementProp);
			if (ReadValue(Property->ElementProp, Element.Get(), (*Elements)[Index], Owner, FString::Printf(TEXT("%s[%d]"), *Path, Index)))
			{
				Helper.AddElement(Element.Get());
			}
		}
		return true;
	}

	// Turns the name of a JSON field, which is text whatever the map's key type, into a key.
	// Strings, names and enums go through ReadValue as a JSON string; numbers are parsed from the
	// text, because ReadNumber refuses strings; other types use their import text.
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
				Errorf(Path, TEXT("'%s' is not a %s key; the entry is ignored"), *Text, *KeyProperty->GetCPPType());
				return false;
			}
			return true;
		}
		if (!KeyProperty->ImportText_Direct(*Text, Key, Owner, PPF_None))
		{
			Errorf(Path, TEXT("'%s' is not a %s key; the entry is ignored"), *Text, *KeyProperty->GetCPPType());
			return false;
		}
		return true;
	}

	// Accepts { "key text": value } or [ { "Key": ..., "Value": ... } ]; the second form lets a
	// key be any JSON value that ReadValue accepts. Either form replaces the old entries, and the
	// map is emptied only once the form is recognised.
	bool FPackagePropertyReader::ReadMap(const FMapProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path)
	{
		FScriptMapHelper Helper(Property, Value);
		const TSharedPtr<FJsonObject>* Fields = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Pairs = nullptr;
		TGuardValue<const TCHAR*> Outcome(ValueOutcome, TEXT("the entry is left out"));
		if (Json.Type == EJson::Object && Json.TryGetObject(Fields) && Fields->IsValid())
		{
			Helper.EmptyValues();
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Fields)->Values)
			{
				const FString EntryPath = FString::Printf(TEXT("%s[%s]"), *Path, *Field.Key);
				FTempValue Key(Property->KeyProp);
				FTempValue Entry(Property->ValueProp);
				// The value is read only after its key was accepted, so an entry with a bad key
				// gives one error and creates no subobjects for its value. Key and Entry are
				// temporaries, because a pair has to be complete before the map hashes its key.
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
				// Both fields must be present before either is read. A "Value" of null still
				// counts as present, so a map of references can hold an empty one.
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
		// The map has not been emptied here, so the message must say that the old value stays
		// instead of that an entry is left out. The guard above still restores the caller's text
		// on return.
		ValueOutcome = KeptOutcome;
		return WrongType(Path, TEXT("an object keyed by the keys' text, or an array of {\"Key\", \"Value\"} entries"), Json);
	}
}
