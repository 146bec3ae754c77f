#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HostEngineContentErrorLog.h"
#include "UObject/UnrealType.h"

namespace HostEngine::Private
{
	/**
	 * Sets reflected properties from the JSON of a content package. Each field names a property (ignoring case) and
	 * holds its value in the natural JSON form: true/false, numbers, strings (also for names, texts, enums, soft and
	 * hard references by path, classes), objects of fields for structs, arrays for arrays and sets, objects keyed by
	 * the key's text (or arrays of {"Key", "Value"}) for maps. A struct may also be given in its text form,
	 * "(X=1,Y=2)". An object property takes a path, null, or an object {"Class", "Name", "Properties"}: without a
	 * class over a subobject the property already holds (a default subobject), it sets that subobject's properties;
	 * otherwise it creates an instanced subobject of the given class.
	 *
	 * A value that does not fit is reported on one error line naming the file and the property, and the property
	 * keeps the value it had: the object loads with its defaults there. An element of an array or a set that does not
	 * fit is left out.
	 */
	class FPackagePropertyReader
	{
	public:
		/** Reports to an error log of its own for the file. */
		explicit FPackagePropertyReader(const FString& InFileName);
		/** Reports to Errors, which the caller keeps for the whole package. */
		explicit FPackagePropertyReader(FContentErrorLog& Errors);

		/** Reads each field of Fields into Object's properties; Label starts the property paths of error lines. */
		void ReadObject(UObject* Object, const FJsonObject& Fields, const FString& Label);
		/** Reads each field of Fields into the struct at Data (a Struct); Label starts the property paths of error lines. */
		void ReadStruct(const UStruct* Struct, void* Data, const FJsonObject& Fields, UObject* Owner, const FString& Label)
		{
			ReadFields(Struct, Data, Fields, Owner, Label);
		}
		/** Subobjects created on the way, for PostLoad. */
		const TArray<UObject*>& GetCreatedSubobjects() const { return CreatedSubobjects; }
		int32 GetNumErrors() const { return NumErrors; }
		/** Writes one error line about the value at Path (see FContentErrorLog for the lines of one kind). */
		void Error(const FString& Path, const FString& Message);
		void Errorf(const FString& Path, const TCHAR* Format, ...) __attribute__((format(printf, 3, 4)));

		/** The class a package names: a path ("/Script/Engine.StaticMesh", a Blueprint's "..._C") or a native class's short name. */
		static UClass* ResolveClass(const FString& Name);

	private:
		void ReadFields(const UStruct* Struct, void* Container, const FJsonObject& Fields, UObject* Owner, const FString& Path);
		void ReadProperty(const FProperty* Property, void* Container, const TSharedPtr<FJsonValue>& Json, UObject* Owner, const FString& Path);
		/** One value (one element of a fixed array); false when it was left as it was. */
		bool ReadValue(const FProperty* Property, void* Value, const TSharedPtr<FJsonValue>& Json, UObject* Owner, const FString& Path);

		bool ReadNumber(const FNumericProperty* Property, void* Value, const FJsonValue& Json, const FString& Path);
		bool ReadEnumName(UEnum* Enum, const FNumericProperty* Underlying, void* Value, const FJsonValue& Json, const FString& Path);
		bool ReadStruct(const FStructProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path);
		bool ReadObjectReference(const FObjectPropertyBase* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path);
		bool ReadSubobject(const FObjectProperty* Property, void* Value, const FJsonObject& Json, UObject* Owner, const FString& Path);
		bool ReadArray(const FArrayProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path);
		bool ReadSet(const FSetProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path);
		bool ReadMap(const FMapProperty* Property, void* Value, const FJsonValue& Json, UObject* Owner, const FString& Path);
		/** A map key from its text (the field name of a map written as an object). */
		bool ReadKeyText(const FProperty* KeyProperty, void* Key, const FString& Text, UObject* Owner, const FString& Path);

		bool WrongType(const FString& Path, const TCHAR* Expected, const FJsonValue& Json);

		/** What becomes of a value that does not fit, as its error line says: kept as it was, or left out of its container. */
		const TCHAR* ValueOutcome = KeptOutcome;
		static constexpr const TCHAR* KeptOutcome = TEXT("the value is left as it was");

		TUniquePtr<FContentErrorLog> OwnErrors;
		FContentErrorLog& Errors;
		TArray<UObject*> CreatedSubobjects;
		int32 NumErrors = 0;
	};
}
