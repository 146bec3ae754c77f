/*
 * Defines the class descriptors of the field hierarchy, the ownership and display queries of
 * fields, and the helpers that read typed metadata and turn code names into readable text. Each
 * descriptor is a function-local static linked to that of its base class. Display texts come from
 * metadata first and from the converted name otherwise.
 */
#include "CoreUObjectPrivate.h"

#include <cstdlib>

using namespace HostEngine::Private;

// Drops a leading F, so "FIntProperty" is registered as "IntProperty". A null name is passed on
// unchanged.
FFieldClass::FFieldClass(const TCHAR* InCPPName, uint64 InId, uint64 InCastFlags, FFieldClass* InSuperClass)
	: Name(InCPPName && InCPPName[0] == 'F' ? InCPPName + 1 : InCPPName), Id(InId), CastFlags(InCastFlags), SuperClass(InSuperClass)
{
}

// The root of the descriptor chain: it has no super, which is where a walk up the classes ends.
FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("FField"), 0, 0, nullptr);
	return &Class;
}

// The static is built on the first call, and its arguments call the base's StaticClass(). Base
// descriptors therefore exist before derived ones, whatever the order of static initialization.
#define IMPLEMENT_HOSTENGINE_FIELD(TClass) \
	FFieldClass* TClass::StaticClass() \
	{ \
		static FFieldClass Class(TEXT(#TClass), TClass::StaticClassCastFlagsPrivate(), TClass::StaticClassCastFlags(), TClass::Super::StaticClass()); \
		return &Class; \
	}

IMPLEMENT_HOSTENGINE_FIELD(FProperty)
IMPLEMENT_HOSTENGINE_FIELD(FNumericProperty)
IMPLEMENT_HOSTENGINE_FIELD(FInt8Property)
IMPLEMENT_HOSTENGINE_FIELD(FInt16Property)
IMPLEMENT_HOSTENGINE_FIELD(FIntProperty)
IMPLEMENT_HOSTENGINE_FIELD(FInt64Property)
IMPLEMENT_HOSTENGINE_FIELD(FUInt16Property)
IMPLEMENT_HOSTENGINE_FIELD(FUInt32Property)
IMPLEMENT_HOSTENGINE_FIELD(FUInt64Property)
IMPLEMENT_HOSTENGINE_FIELD(FFloatProperty)
IMPLEMENT_HOSTENGINE_FIELD(FDoubleProperty)
IMPLEMENT_HOSTENGINE_FIELD(FByteProperty)
IMPLEMENT_HOSTENGINE_FIELD(FBoolProperty)
IMPLEMENT_HOSTENGINE_FIELD(FEnumProperty)
IMPLEMENT_HOSTENGINE_FIELD(FStrProperty)
IMPLEMENT_HOSTENGINE_FIELD(FNameProperty)
IMPLEMENT_HOSTENGINE_FIELD(FTextProperty)
IMPLEMENT_HOSTENGINE_FIELD(FObjectPropertyBase)
IMPLEMENT_HOSTENGINE_FIELD(FObjectProperty)
IMPLEMENT_HOSTENGINE_FIELD(FClassProperty)
IMPLEMENT_HOSTENGINE_FIELD(FWeakObjectProperty)
IMPLEMENT_HOSTENGINE_FIELD(FSoftObjectProperty)
IMPLEMENT_HOSTENGINE_FIELD(FSoftClassProperty)
IMPLEMENT_HOSTENGINE_FIELD(FInterfaceProperty)
IMPLEMENT_HOSTENGINE_FIELD(FStructProperty)
IMPLEMENT_HOSTENGINE_FIELD(FArrayProperty)
IMPLEMENT_HOSTENGINE_FIELD(FMapProperty)
IMPLEMENT_HOSTENGINE_FIELD(FSetProperty)
IMPLEMENT_HOSTENGINE_FIELD(FDelegateProperty)
IMPLEMENT_HOSTENGINE_FIELD(FMulticastDelegateProperty)
IMPLEMENT_HOSTENGINE_FIELD(FMulticastInlineDelegateProperty)

#undef IMPLEMENT_HOSTENGINE_FIELD

FField::FField(FFieldClass* InClass, FName InName) : ClassPrivate(InClass), NamePrivate(InName), NameText(InName.ToString())
{
}

FField::~FField() = default;

FString FField::GetFullName() const
{
	FString Result = ClassPrivate ? ClassPrivate->GetName() : FString(TEXT("Field"));
	Result += TEXT(" ");
	// A struct owner contributes its full path, a field owner just its name, so deeper nesting
	// does not show.
	if (OwnerStruct)
	{
		Result += OwnerStruct->GetPathName() + TEXT(":");
	}
	else if (OwnerField)
	{
		Result += OwnerField->GetName() + TEXT(".");
	}
	return Result + GetName();
}

// A nested field, such as the element property of an array, may have only a field as owner; the
// walk climbs until one has a struct.
UStruct* FField::GetOwnerStruct() const
{
	for (const FField* Field = this; Field; Field = Field->OwnerField)
	{
		if (Field->OwnerStruct)
		{
			return Field->OwnerStruct;
		}
	}
	return nullptr;
}

UClass* FField::GetOwnerClass() const
{
	// Gives null when the owning struct is not a class, as for a property of a script struct or a
	// function parameter.
	return Cast<UClass>(GetOwnerStruct());
}

FText FField::GetDisplayNameText() const
{
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
	// Only bool properties have their "b" prefix removed.
	return FText::FromString(NameToDisplayString(GetName(), CastField<FBoolProperty>(this) != nullptr));
}

FText FField::GetToolTipText(bool bShortTooltip) const
{
	if (bShortTooltip)
	{
		if (const FString* Short = FindMetaData(TEXT("ShortTooltip")))
		{
			return FText::FromString(*Short);
		}
	}
	const FString* ToolTip = FindMetaData(TEXT("ToolTip"));
	return ToolTip ? FText::FromString(*ToolTip) : FText();
}

namespace HostEngine::Private
{
	const FString& FMetaDataStore::Get(const FName& Key) const
	{
		// Returning a reference needs an object that outlives the call, hence the static for
		// absent keys.
		static const FString Empty;
		const FString* Value = Map.Find(Key);
		return Value ? *Value : Empty;
	}

	bool FMetaDataStore::GetBool(const FName& Key) const
	{
		const FString* Value = Map.Find(Key);
		return Value && (*Value == TEXT("true") || *Value == TEXT("1"));
	}

	int32 FMetaDataStore::GetInt(const FName& Key) const
	{
		const FString* Value = Map.Find(Key);
		// Parsing stops at the first character that does not fit, so "12px" gives 12 and text
		// without a leading number gives 0, the same as a missing key.
		return Value ? static_cast<int32>(std::strtol(**Value, nullptr, 10)) : 0;
	}

	float FMetaDataStore::GetFloat(const FName& Key) const
	{
		const FString* Value = Map.Find(Key);
		return Value ? std::strtof(**Value, nullptr) : 0.f;
	}

	FString NameToDisplayString(const FString& InDisplayName, bool bIsBool)
	{
		FString Source = InDisplayName;
		// The capital after the "b" is required: "bIsOpen" becomes "IsOpen", but "bar" stays.
		if (bIsBool && Source.Len() > 1 && Source[0] == 'b' && Source[1] >= 'A' && Source[1] <= 'Z')
		{
			Source = Source.RightChop(1);
		}
		FString Out;
		auto IsUpper = [](TCHAR C) { return C >= 'A' && C <= 'Z'; };
		auto IsLower = [](TCHAR C) { return C >= 'a' && C <= 'z'; };
		auto IsDigit = [](TCHAR C) { return C >= '0' && C <= '9'; };
		for (int32 Index = 0; Index < Source.Len(); ++Index)
		{
			TCHAR C = Source[Index];
			if (C == '_')
			{
				// Leading underscores vanish and a run of them gives one space.
				if (!Out.IsEmpty() && !Out.EndsWith(TEXT(" ")))
				{
					Out += ' ';
				}
				continue;
			}
			if (Index > 0 && !Out.IsEmpty() && !Out.EndsWith(TEXT(" ")))
			{
				const TCHAR Prev = Source[Index - 1];
				const TCHAR Next = Index + 1 < Source.Len() ? Source[Index + 1] : '\0';
				// A word starts at a capital after a lowercase letter or digit, at the last
				// capital of a run before a lowercase letter, and at the first digit of a number.
				// "HTTPServer2D" becomes "HTTP Server 2 D".
				const bool bWordStart = (IsUpper(C) && (IsLower(Prev) || IsDigit(Prev))) || (IsUpper(C) && IsUpper(Prev) && IsLower(Next)) ||
					(IsDigit(C) && !IsDigit(Prev));
				if (bWordStart)
				{
					Out += ' ';
				}
			}
			// Only the very first letter is raised, so "my_var" becomes "My var".
			if (Out.IsEmpty() && IsLower(C))
			{
				C = static_cast<TCHAR>(C - 'a' + 'A');
			}
			Out += C;
		}
		return Out;
	}
}
