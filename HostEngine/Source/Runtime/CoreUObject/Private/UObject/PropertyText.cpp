// The engine's property text format: what config files and property paths read and write.
#include "CoreUObjectPrivate.h"
#include "UObject/PropertyTextTokens.h"

#include "Misc/OutputDevice.h"
#include "UObject/PropertyFactory.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <charconv>
#include <cmath>

namespace HostEngine::Private
{
	// Single route by which struct and container code calls the text virtuals of a nested
	// property. It bypasses ImportText_Direct, so a nested value gets no scratch copy, no
	// trailing-text check and no warning of its own; a nested failure just travels up as null to
	// the outermost call.
	struct FPropertyAccess
	{
		static void Export(const FProperty* Property, FString& Out, const void* Value, const void* Default, UObject* Parent, int32 PortFlags)
		{
			Property->ExportText_Internal(Out, Value, Default, Parent, PortFlags);
		}
		static const TCHAR* Import(const FProperty* Property, const TCHAR* Buffer, void* Value, int32 PortFlags, UObject* Parent)
		{
			return Property->ImportText_Internal(Buffer, Value, PortFlags, Parent);
		}
	};

	FString FormatFloat(double Value, bool bSinglePrecision)
	{
		// 64 bytes hold any shortest-form double, so the result's error code needs no check.
		char Buffer[64];
		// The narrowing to float matters: to_chars yields the shortest digits that read back to
		// the same value of the given type. 0.1f comes out as 0.1, whereas its double widening
		// would print 0.10000000149011612.
		std::to_chars_result Result = bSinglePrecision ? std::to_chars(Buffer, Buffer + sizeof(Buffer), static_cast<float>(Value))
													   : std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		FString Out(static_cast<int32>(Result.ptr - Buffer), Buffer);
		// Keeps whole numbers recognisable as floating point: 3 becomes 3.0. Text with an
		// exponent, such as 1e+20, is left alone, and so are inf and nan, where a suffix would
		// make the word unreadable.
		if (std::isfinite(Value) && !Out.Contains(TEXT(".")) && !Out.Contains(TEXT("e")))
		{
			Out += TEXT(".0");
		}
		return Out;
	}

	// Looks a reference up in widening steps: inside Owner, then globally, then by loading. The
	// result alone is ambiguous, so bIsNone tells a deliberate null (empty text or None) from a
	// reference that could not be resolved; callers accept the first and reject the second.
	UObject* ResolveObjectReference(const FString& Text, UObject* Owner, bool& bIsNone)
	{
		const FString Path = StripObjectReferenceDecoration(Text);
		bIsNone = Path.IsEmpty() || Path == TEXT("None");
		if (bIsNone)
		{
			return nullptr;
		}
		// A path without a leading slash may name something inside Owner, and that match wins over
		// a global object of the same name.
		if (!Path.StartsWith(TEXT("/")) && Owner)
		{
			if (UObject* Relative = StaticFindObject(nullptr, Owner, *Path))
			{
				return Relative;
			}
		}
		if (UObject* Found = StaticFindObject(nullptr, nullptr, *Path))
		{
			return Found;
		}
		// Loading is attempted just for rooted paths; a bare name that is not already in memory
		// resolves to null.
		return Path.StartsWith(TEXT("/")) ? FSoftObjectPath(Path).TryLoad() : nullptr;
	}
}

using namespace HostEngine::Private;

namespace
{
	bool IsDelimited(int32 PortFlags)
	{
		return (PortFlags & PPF_Delimited) != 0;
	}

	// Accepts an optional sign, then decimal or 0x hexadecimal digits, and requires the whole text
	// to be used. The digits are read as an unsigned 64-bit magnitude and then checked against the
	// range of T, so one parser serves the eight integer widths. Out is written on success only.
	template <typename T>
	bool ParseInteger(const FString& Text, T& Out)
	{
		std::string_view View = Text.ToView();
		int Base = 10;
		bool bNegative = false;
		if (!View.empty() && (View[0] == '+' || View[0] == '-'))
		{
			bNegative = View[0] == '-';
			View.remove_prefix(1);
		}
		// from_chars does not take a 0x prefix even in base 16, so it is stripped here: 0x1F
		// leaves 1F, which gives 31. A lone 0x stays in base 10 and fails below because the x is
		// left over.
		if (View.size() > 2 && View[0] == '0' && (View[1] == 'x' || View[1] == 'X'))
		{
			Base = 16;
			View.remove_prefix(2);
		}
		if (View.empty())
		{
			return false;
		}
		uint64 Magnitude = 0;
		const std::from_chars_result Result = std::from_chars(View.data(), View.data() + View.size(), Magnitude, Base);
		// Rejects magnitudes beyond 64 bits as well as leftovers: 12abc stops at the a, so it is
		// not taken as 12.
		if (Result.ec != std::errc() || Result.ptr != View.data() + View.size())
		{
			return false;
		}
		if constexpr (std::is_signed_v<T>)
		{
			if (bNegative)
			{
				// A negative signed value may reach one further than the positive maximum: for
				// int8 the limit is 127 + 1 = 128.
				if (Magnitude > static_cast<uint64>(std::numeric_limits<T>::max()) + 1)
				{
					return false;
				}
				// Subtracting one before negating keeps the most negative value from overflowing.
				// For int8 and -128: magnitude 128, minus 1 is 127, negated is -127, minus 1 is
				// -128. With -0 the unsigned subtraction wraps to all ones, which casts to -1, and
				// the result is 1 - 1 = 0.
				Out = static_cast<T>(-static_cast<int64>(Magnitude - 1) - 1);
				return true;
			}
			if (Magnitude > static_cast<uint64>(std::numeric_limits<T>::max()))
			{
				return false;
			}
			Out = static_cast<T>(Magnitude);
			return true;
		}
		else
		{
			// Unsigned types refuse a minus sign outright, even for -0.
			if (bNegative || Magnitude > static_cast<uint64>(std::numeric_limits<T>::max()))
			{
				return false;
			}
			Out = static_cast<T>(Magnitude);
			return true;
		}
	}

	bool ParseDouble(FString Text, double& Out)
	{
		// Drops a C-style suffix, so 1.5f reads as 1.5, but keeps the last letter of inf and -inf,
		// which from_chars understands.
		if (Text.EndsWith(TEXT("f"), ESearchCase::IgnoreCase) && !Text.EndsWith(TEXT("inf"), ESearchCase::IgnoreCase))
		{
			Text.LeftChopInline(1);
		}
		std::string_view View = Text.ToView();
		// from_chars accepts a leading minus but not a plus, so the plus is removed first.
		if (!View.empty() && View[0] == '+')
		{
			View.remove_prefix(1);
		}
		if (View.empty())
		{
			return false;
		}
		const std::from_chars_result Result = std::from_chars(View.data(), View.data() + View.size(), Out);
		return Result.ec == std::errc() && Result.ptr == View.data() + View.size();
	}

	/** Reads the value of one struct member or container element, all-or-nothing on the member. */
	const TCHAR* ImportElement(const FProperty* Property, const TCHAR* Buffer, void* Value, int32 PortFlags, UObject* Parent)
	{
		// Leading and trailing whitespace is consumed on both sides of the value, so callers can
		// test the very next character for a comma or closing bracket.
		SkipWhitespace(Buffer);
		// Forces delimited mode whatever the outer call used. Without it a string member would
		// swallow the rest of the buffer, taking a,b) as its value where it should stop at the
		// comma.
		const TCHAR* Result = FPropertyAccess::Import(Property, Buffer, Value, PortFlags | PPF_Delimited, Parent);
		if (Result)
		{
			SkipWhitespace(Result);
		}
		return Result;
	}
}

// FProperty: public entry points

void FProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
	UObject* ExportRootScope) const
{
	if (PropertyValue)
	{
		ExportText_Internal(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags);
	}
}

void FProperty::ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultContainer, UObject* Parent, int32 PortFlags,
	UObject* ExportRootScope) const
{
	// The default's address is computed only when there is a default container; offsetting a null
	// one would give a bogus non-null pointer.
	ExportTextItem_Direct(ValueStr, ContainerPtrToValuePtr<void>(Container), DefaultContainer ? ContainerPtrToValuePtr<void>(DefaultContainer) : nullptr,
		Parent, PortFlags, ExportRootScope);
}

// Returns the position after the value, or null on failure. Null arguments fail without a warning;
// a value that cannot be parsed is reported to ErrorText if given, otherwise to the log.
const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	if (!Buffer || !PropertyPtr)
	{
		return nullptr;
	}
	// Parse into a copy so that a bad value leaves the property as it was.
	const FPropertyValueOps* Ops = ValueOps;
	// Types lacking a construct or copy operation are parsed in place by the else branch.
	const bool bUseCopy = Ops && Ops->Construct && Ops->Copy;
	const TCHAR* Result = nullptr;
	if (bUseCopy)
	{
		alignas(16) uint8 Small[256];
		// Values up to 256 bytes with alignment of at most 16 use the stack; a 300-byte struct
		// goes to the heap. The release further down must pass the same alignment as this
		// allocation.
		uint8* Storage = Ops->Size <= static_cast<int32>(sizeof(Small)) && Ops->Alignment <= 16
			? Small
			: static_cast<uint8*>(::operator new(static_cast<size_t>(Ops->Size), std::align_val_t(static_cast<size_t>(Ops->Alignment))));
		Ops->Construct(Storage);
		// The scratch value starts as the current one, because struct text may name just some
		// members and the others have to keep their values when the scratch is copied back.
		Ops->Copy(Storage, PropertyPtr);
		Result = ImportText_Internal(Buffer, Storage, PortFlags, OwnerObject);
		// Undelimited text must be a single value with nothing but whitespace after it, so 5 x is
		// rejected. In delimited mode the remainder belongs to the caller and is left unread.
		if (Result && !IsDelimited(PortFlags))
		{
			SkipWhitespace(Result);
			if (*Result)
			{
				Result = nullptr;
			}
		}
		if (Result)
		{
			Ops->Copy(PropertyPtr, Storage);
		}
		// Runs on success and failure alike, since the scratch value was constructed either way.
		Ops->Destruct(Storage);
		if (Storage != Small)
		{
			::operator delete(Storage, std::align_val_t(static_cast<size_t>(Ops->Alignment)));
		}
	}
	else
	{
		Result = ImportText_Internal(Buffer, PropertyPtr, PortFlags, OwnerObject);
		if (Result && !IsDelimited(PortFlags))
		{
			SkipWhitespace(Result);
			if (*Result)
			{
				Result = nullptr;
			}
		}
	}
	if (!Result)
	{
		if (ErrorText)
		{
			ErrorText->Logf(ELogVerbosity::Warning, TEXT("%s: cannot read '%s' as %s"), *GetName(), Buffer, *GetCPPType());
		}
		else
		{
			UE_LOG(LogProperty, Warning, TEXT("%s: cannot read '%s' as %s"), *GetName(), Buffer, *GetCPPType());
		}
	}
	return Result;
}

const TCHAR* FProperty::ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	return Container ? ImportText_Direct(Buffer, ContainerPtrToValuePtr<void>(Container), OwnerObject, PortFlags, ErrorText) : nullptr;
}

// Numbers and bool

void FNumericProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32) const
{
	ValueStr += GetNumericPropertyValueToString(PropertyValue);
}

const TCHAR* FNumericProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	// ReadWord moves the local Buffer past the word, which is why returning Buffer reports the end
	// of the number.
	const FString Word = ReadWord(Buffer);
	bool bOk = false;
	// The type of V sets the accepted range: for Int8, 127 passes and 200 fails. Parsing goes into
	// a local first, so a rejected word does not touch the property.
	switch (NumericKind)
	{
	case ENumericKind::Int8: { int8 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::Int16: { int16 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::Int32: { int32 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::Int64: { int64 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::UInt8: { uint8 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::UInt16: { uint16 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::UInt32: { uint32 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::UInt64: { uint64 V; bOk = ParseInteger(Word, V); if (bOk) { std::memcpy(PropertyValue, &V, sizeof(V)); } break; }
	case ENumericKind::Float:
	case ENumericKind::Double:
	{
		double V = 0.0;
		bOk = ParseDouble(Word, V);
		if (bOk)
		{
			SetFloatingPointPropertyValue(PropertyValue, V);
		}
		break;
	}
	}
	return bOk ? Buffer : nullptr;
}

void FByteProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const
{
	const uint8 Value = *static_cast<const uint8*>(PropertyValue);
	const FString Name = Enum ? Enum->GetNameStringByValue(Value) : FString();
	// A value with no enum name is written as its number; the import below takes numbers back if
	// the enum recognises them.
	ValueStr += Name.IsEmpty() ? FString(std::to_string(Value)) : Name;
}

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	if (!Enum)
	{
		return FNumericProperty::ImportText_Internal(Buffer, PropertyValue, PortFlags, Parent);
	}
	const FString Word = ReadWord(Buffer);
	int64 Value = Enum->GetValueByNameString(Word);
	// INDEX_NONE is -1, which could also be the value of a real entry, so the name's index is
	// checked before the word is treated as unknown and tried as a number.
	if (Value == INDEX_NONE && Enum->GetIndexByNameString(Word) == INDEX_NONE)
	{
		int64 Number = 0;
		if (!ParseInteger(Word, Number) || !Enum->IsValidEnumValue(Number))
		{
			return nullptr;
		}
		Value = Number;
	}
	// Enum values are 64-bit while the property stores one byte; 256 would otherwise wrap to 0.
	if (Value < 0 || Value > 255)
	{
		return nullptr;
	}
	*static_cast<uint8*>(PropertyValue) = static_cast<uint8>(Value);
	return Buffer;
}

void FBoolProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	const FString Word = ReadWord(Buffer);
	// Export writes True and False while these lists are lower case, so reading exported text back
	// depends on FString's == ignoring case. Words outside both lists fail the import.
	static const TCHAR* const TrueWords[] = {TEXT("true"), TEXT("1"), TEXT("yes"), TEXT("on")};
	static const TCHAR* const FalseWords[] = {TEXT("false"), TEXT("0"), TEXT("no"), TEXT("off")};
	for (const TCHAR* True : TrueWords)
	{
		if (Word == True)
		{
			SetPropertyValue(PropertyValue, true);
			return Buffer;
		}
	}
	for (const TCHAR* False : FalseWords)
	{
		if (Word == False)
		{
			SetPropertyValue(PropertyValue, false);
			return Buffer;
		}
	}
	return nullptr;
}

void FEnumProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32) const
{
	if (!UnderlyingProp)
	{
		return;
	}
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	const FString Name = Enum ? Enum->GetNameStringByValue(Value) : FString();
	ValueStr += Name.IsEmpty() ? FString(std::to_string(Value)) : Name;
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	if (!UnderlyingProp || !Enum)
	{
		return nullptr;
	}
	const FString Word = ReadWord(Buffer);
	// Looking up the index rather than the value keeps an entry whose value is -1 distinct from a
	// name that was not found.
	const int32 Index = Enum->GetIndexByNameString(Word);
	int64 Value = 0;
	if (Index != INDEX_NONE)
	{
		Value = Enum->GetValueByIndex(Index);
	}
	else if (!ParseInteger(Word, Value) || !Enum->IsValidEnumValue(Value))
	{
		return nullptr;
	}
	// The enum may define values wider than its storage property; such a value is refused here,
	// before the write could truncate it.
	if (!UnderlyingProp->CanHoldValue(Value))
	{
		return nullptr;
	}
	UnderlyingProp->SetIntPropertyValue(PropertyValue, Value);
	return Buffer;
}

// Strings

void FStrProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32 PortFlags) const
{
	// Quoting applies inside structs and containers, where a bare comma or bracket in the string
	// would end it early.
	ValueStr += IsDelimited(PortFlags) ? QuoteString(GetPropertyValue(PropertyValue)) : GetPropertyValue(PropertyValue);
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	if (!IsDelimited(PortFlags))
	{
		// Config values are raw text; quotes are the config layer's business.
		*GetPropertyValuePtr(PropertyValue) = FString(Buffer);
		// Pointing at the terminator reports that everything was used, which satisfies the
		// trailing-text check in ImportText_Direct. Leading and trailing spaces stay part of the
		// string.
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	if (!ReadDelimitedToken(Buffer, Value))
	{
		return nullptr;
	}
	*GetPropertyValuePtr(PropertyValue) = MoveTemp(Value);
	return Buffer;
}

void FNameProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32 PortFlags) const
{
	const FString Name = GetPropertyValue(PropertyValue).ToString();
	ValueStr += IsDelimited(PortFlags) ? QuoteString(Name) : Name;
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	// As with strings, an undelimited name takes the whole remaining buffer, spaces included.
	if (!IsDelimited(PortFlags))
	{
		*GetPropertyValuePtr(PropertyValue) = FName(Buffer);
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	if (!ReadDelimitedToken(Buffer, Value))
	{
		return nullptr;
	}
	*GetPropertyValuePtr(PropertyValue) = FName(*Value);
	return Buffer;
}

namespace
{
	/** NSLOCTEXT("ns", "key", "text"), LOCTEXT("key", "text") or INVTEXT("text"); null when Buffer holds none. */
	const TCHAR* ReadTextMacro(const TCHAR* Buffer, FText& Out)
	{
		// Works on its own cursor, and Out is assigned after the closing bracket has been seen, so
		// a null return leaves the caller free to read the same buffer as plain text.
		const TCHAR* Cursor = Buffer;
		SkipWhitespace(Cursor);
		int32 NumArgs = 0;
		// The count is the length of the prefix including its bracket, and the comparison ignores
		// case. The same number is then used to step over the prefix.
		if (FCString::Strnicmp(Cursor, TEXT("NSLOCTEXT("), 10) == 0)
		{
			Cursor += 10;
			NumArgs = 3;
		}
		else if (FCString::Strnicmp(Cursor, TEXT("LOCTEXT("), 8) == 0)
		{
			Cursor += 8;
			NumArgs = 2;
		}
		else if (FCString::Strnicmp(Cursor, TEXT("INVTEXT("), 8) == 0)
		{
			Cursor += 8;
			NumArgs = 1;
		}
		else
		{
			return nullptr;
		}
		FString Args[3];
		for (int32 Index = 0; Index < NumArgs; ++Index)
		{
			SkipWhitespace(Cursor);
			if (!ReadQuotedString(Cursor, Args[Index]))
			{
				return nullptr;
			}
			SkipWhitespace(Cursor);
			// A comma is required between arguments but not after the last one, where the closing
			// bracket is checked instead.
			if (Index + 1 < NumArgs)
			{
				if (*Cursor != ',')
				{
					return nullptr;
				}
				++Cursor;
			}
		}
		if (*Cursor != ')')
		{
			return nullptr;
		}
		if (NumArgs == 3)
		{
			Out = FText::AsLocalizable_Advanced(*Args[0], *Args[1], *Args[2]);
		}
		else if (NumArgs == 2)
		{
			// The two-argument form carries no namespace, so the key is Args[0] and the text
			// Args[1], one place earlier than in the three-argument form.
			Out = FText::AsLocalizable_Advanced(TEXT(""), *Args[0], *Args[1]);
		}
		else
		{
			Out = FText::AsCultureInvariant(Args[0]);
		}
		return Cursor + 1;
	}
}

void FTextProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32 PortFlags) const
{
	const FText& Text = GetPropertyValue(PropertyValue);
	// Localized text is written as a macro in both modes, because plain text would lose its
	// namespace and key. The import tries the macro first in both modes too, so it reads back.
	if (Text.IsLocalized())
	{
		ValueStr += FString::Printf(TEXT("NSLOCTEXT(%s, %s, %s)"), *QuoteString(Text.GetNamespace()), *QuoteString(Text.GetKey()), *QuoteString(Text.ToString()));
	}
	else
	{
		ValueStr += IsDelimited(PortFlags) ? QuoteString(Text.ToString()) : Text.ToString();
	}
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	FText Text;
	// A malformed macro is no error here: it falls through and is read as ordinary text. After a
	// complete macro, extra characters are left for the caller, so at top level INVTEXT("a") b is
	// rejected.
	if (const TCHAR* AfterMacro = ReadTextMacro(Buffer, Text))
	{
		*GetPropertyValuePtr(PropertyValue) = Text;
		return AfterMacro;
	}
	if (!IsDelimited(PortFlags))
	{
		*GetPropertyValuePtr(PropertyValue) = FText::FromString(FString(Buffer));
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	if (!ReadDelimitedToken(Buffer, Value))
	{
		return nullptr;
	}
	*GetPropertyValuePtr(PropertyValue) = FText::FromString(Value);
	return Buffer;
}

// Object references

void FObjectPropertyBase::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32 PortFlags) const
{
	const FString Path = GetExportPath(GetObjectPropertyValue(PropertyValue));
	// Paths are quoted just when they hold a character that could end or split a delimited token;
	// others stay bare.
	const bool bNeedsQuotes = IsDelimited(PortFlags) && (Path.Contains(TEXT(",")) || Path.Contains(TEXT(")")) || Path.Contains(TEXT("(")) ||
		Path.Contains(TEXT("\"")) || Path.Contains(TEXT(" ")));
	ValueStr += bNeedsQuotes ? QuoteString(Path) : Path;
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	FString Text;
	if (IsDelimited(PortFlags))
	{
		if (!ReadDelimitedToken(Buffer, Text))
		{
			return nullptr;
		}
	}
	else
	{
		Text = FString(Buffer).TrimStartAndEnd();
		Buffer += FCString::Strlen(Buffer);
	}
	bool bIsNone = false;
	UObject* Object = ResolveObjectReference(Text, Parent, bIsNone);
	// None clears the reference. Anything else must resolve to an object that this property
	// allows, otherwise the old reference is kept and the import fails.
	if (!bIsNone && (!Object || !AllowObject(Object)))
	{
		return nullptr;
	}
	SetObjectPropertyValue(PropertyValue, Object);
	return Buffer;
}

void FSoftObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject* Parent, int32 PortFlags) const
{
	GetPropertyValue(PropertyValue).ToSoftObjectPath().ExportTextItem(ValueStr, FSoftObjectPath(), Parent, PortFlags, nullptr);
}

const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	FSoftObjectPath Path;
	if (!Path.ImportTextItem(Buffer, PortFlags, Parent, nullptr))
	{
		return nullptr;
	}
	// A soft reference need not be loaded, so the type check applies if the object is already in
	// memory. An unloaded path is stored unchecked, without triggering a load.
	if (UObject* Loaded = Path.ResolveObject(); Loaded && !AllowObject(Loaded))
	{
		return nullptr;
	}
	SetPropertyValue(PropertyValue, FSoftObjectPtr(Path));
	return Buffer;
}

void FInterfaceProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject*, int32) const
{
	ValueStr += FObjectPropertyBase::GetExportPath(GetPropertyValue(PropertyValue).GetObject());
}

const TCHAR* FInterfaceProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	FString Text;
	if (IsDelimited(PortFlags))
	{
		if (!ReadDelimitedToken(Buffer, Text))
		{
			return nullptr;
		}
	}
	else
	{
		Text = FString(Buffer).TrimStartAndEnd();
		Buffer += FCString::Strlen(Buffer);
	}
	bool bIsNone = false;
	UObject* Object = ResolveObjectReference(Text, Parent, bIsNone);
	if (!bIsNone && !Object)
	{
		return nullptr;
	}
	// SetObject has the last word: if it refuses the object, the import fails even though the
	// reference resolved.
	return SetObject(PropertyValue, Object) ? Buffer : nullptr;
}

// Structs

void UScriptStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope,
	bool bAllowNativeOverride) const
{
	// A native exporter may decline by returning false, in which case the generic member list
	// below is written instead.
	if (bAllowNativeOverride && CppStructOps && CppStructOps->ExportTextItem && CppStructOps->ExportTextItem(ValueStr, Value, Defaults, OwnerObject, PortFlags))
	{
		return;
	}
	ValueStr += '(';
	bool bFirst = true;
	for (FProperty* Property : GetLinkedProperties())
	{
		// Delegates have no place in the text form and are left out entirely.
		if (CastField<FDelegateProperty>(Property) || CastField<FMulticastDelegateProperty>(Property))
		{
			continue;
		}
		// Fixed-size array members are written one entry per element, such as Tags[0]=5,Tags[1]=6;
		// a single member has no index.
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!bFirst)
			{
				ValueStr += ',';
			}
			bFirst = false;
			ValueStr += Property->GetName();
			if (Property->ArrayDim > 1)
			{
				ValueStr += FString::Printf(TEXT("[%d]"), Index);
			}
			ValueStr += '=';
			// Members get no default to compare with, so they are written even when unchanged.
			// Delimited mode makes nested strings quote themselves.
			FPropertyAccess::Export(Property, ValueStr, Property->ContainerPtrToValuePtr<void>(Value, Index), nullptr, OwnerObject, PortFlags | PPF_Delimited);
		}
	}
	ValueStr += ')';
}

const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText,
	const FString& StructName, bool bAllowNativeOverride) const
{
	SkipWhitespace(Buffer);
	// Unlike export, a native importer is final: its failure fails the struct, with no fallback to
	// the member list.
	if (bAllowNativeOverride && CppStructOps && CppStructOps->ImportTextItem)
	{
		const TCHAR* Cursor = Buffer;
		if (CppStructOps->ImportTextItem(Cursor, Value, PortFlags, OwnerObject))
		{
			return Cursor;
		}
		return nullptr;
	}
	if (*Buffer != '(')
	{
		return nullptr;
	}
	++Buffer;
	// Reads Name=Value pairs in whatever order they come. Members not mentioned keep their values,
	// and a repeated member takes the later one. Since the closing bracket is tested at the top,
	// both () and a trailing comma as in (X=1,) are accepted.
	for (;;)
	{
		SkipWhitespace(Buffer);
		if (*Buffer == ')')
		{
			return Buffer + 1;
		}
		const TCHAR* NameStart = Buffer;
		while ((*Buffer >= '0' && *Buffer <= '9') || (*Buffer >= 'a' && *Buffer <= 'z') || (*Buffer >= 'A' && *Buffer <= 'Z') || *Buffer == '_')
		{
			++Buffer;
		}
		const FString MemberName(static_cast<int32>(Buffer - NameStart), NameStart);
		if (MemberName.IsEmpty())
		{
			return nullptr;
		}
		int32 ArrayIndex = 0;
		// The element index may be written in square or round brackets, as Tags[1] or Tags(1), but
		// the closing one has to match.
		if (*Buffer == '[' || *Buffer == '(')
		{
			const TCHAR Close = *Buffer == '[' ? ']' : ')';
			++Buffer;
			int64 ParsedIndex = 0;
			const FString IndexText = ReadWord(Buffer);
			if (!ParseInteger(IndexText, ParsedIndex) || *Buffer != Close)
			{
				return nullptr;
			}
			++Buffer;
			ArrayIndex = static_cast<int32>(ParsedIndex);
		}
		SkipWhitespace(Buffer);
		if (*Buffer != '=')
		{
			return nullptr;
		}
		++Buffer;
		FProperty* Property = FindPropertyByName(FName(*MemberName));
		// An unknown name or an index outside the member's dimension costs a warning, not the
		// struct: the value is stepped over and reading goes on. The import fails if the end of
		// that value cannot be found.
		if (!Property || ArrayIndex < 0 || ArrayIndex >= Property->ArrayDim)
		{
			UE_LOG(LogProperty, Warning, TEXT("%s has no member %s; value skipped"), *GetStructCPPName(), *MemberName);
			if (!SkipDelimitedValue(Buffer))
			{
				return nullptr;
			}
		}
		else
		{
			// The nested parser returns null on failure, so Buffer must be checked before it is
			// used again.
			Buffer = ImportElement(Property, Buffer, Property->ContainerPtrToValuePtr<void>(Value, ArrayIndex), PortFlags, OwnerObject);
			if (!Buffer)
			{
				return nullptr;
			}
		}
		SkipWhitespace(Buffer);
		if (*Buffer == ',')
		{
			++Buffer;
		}
		else if (*Buffer != ')')
		{
			return nullptr;
		}
	}
}

void FStructProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags) const
{
	if (Struct)
	{
		Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, nullptr);
	}
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	return Struct ? Struct->ImportText(Buffer, PropertyValue, Parent, PortFlags, nullptr, Struct->GetName()) : nullptr;
}

// Containers

void FArrayProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject* Parent, int32 PortFlags) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr += '(';
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += ',';
		}
		FPropertyAccess::Export(Inner, ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited);
	}
	ValueStr += ')';
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	SkipWhitespace(Buffer);
	if (!Inner)
	{
		return nullptr;
	}
	FScriptArrayHelper Helper(this, PropertyValue);
	// No value at all, as in the engine's own "CustomResponses=," of its standard collision profiles: an empty array.
	if (*Buffer == '\0' || *Buffer == ',' || *Buffer == ')')
	{
		Helper.EmptyValues();
		return Buffer;
	}
	if (*Buffer != '(')
	{
		return nullptr;
	}
	++Buffer;
	// Imported elements replace the old ones. This happens before the new ones are known to parse;
	// keeping the old contents on failure is up to the scratch copy in ImportText_Direct.
	Helper.EmptyValues();
	SkipWhitespace(Buffer);
	if (*Buffer == ')')
	{
		return Buffer + 1;
	}
	for (;;)
	{
		// The element is added first and parsed in place. Its address is fetched after the add,
		// since growing the array can move its storage. After a comma another element is expected,
		// so (1,2,) fails for integers, unlike a struct's trailing comma.
		const int32 Index = Helper.AddValue();
		Buffer = ImportElement(Inner, Buffer, Helper.GetRawPtr(Index), PortFlags, Parent);
		if (!Buffer)
		{
			return nullptr;
		}
		if (*Buffer == ',')
		{
			++Buffer;
			continue;
		}
		return *Buffer == ')' ? Buffer + 1 : nullptr;
	}
}

// Produces a bracketed list of bracketed pairs, for example ((1, 2.0),(3, 4.0)).
void FMapProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject* Parent, int32 PortFlags) const
{
	FScriptMapHelper Helper(this, PropertyValue);
	ValueStr += '(';
	bool bFirst = true;
	for (FScriptMapHelper::FIterator It(Helper); It; ++It)
	{
		if (!bFirst)
		{
			ValueStr += ',';
		}
		bFirst = false;
		ValueStr += '(';
		FPropertyAccess::Export(KeyProp, ValueStr, Helper.GetKeyPtr(*It), nullptr, Parent, PortFlags | PPF_Delimited);
		ValueStr += TEXT(", ");
		FPropertyAccess::Export(ValueProp, ValueStr, Helper.GetValuePtr(*It), nullptr, Parent, PortFlags | PPF_Delimited);
		ValueStr += ')';
	}
	ValueStr += ')';
}

const TCHAR* FMapProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	SkipWhitespace(Buffer);
	if (*Buffer != '(' || !KeyProp || !ValueProp)
	{
		return nullptr;
	}
	++Buffer;
	FScriptMapHelper Helper(this, PropertyValue);
	Helper.EmptyValues();
	const FPropertyValueOps* KeyOps = KeyProp->GetValueOps();
	const FPropertyValueOps* ValueOpsOfValue = ValueProp->GetValueOps();
	SkipWhitespace(Buffer);
	if (*Buffer == ')')
	{
		return Buffer + 1;
	}
	TArray<uint8> KeyStorage;
	TArray<uint8> ValueStorage;
	// The extra Alignment bytes leave room to round the start address up and still fit a full
	// value.
	KeyStorage.SetNum(KeyOps->Size + KeyOps->Alignment);
	ValueStorage.SetNum(ValueOpsOfValue->Size + ValueOpsOfValue->Alignment);
	auto Align = [](TArray<uint8>& Storage, int32 Alignment) {
		UPTRINT Address = reinterpret_cast<UPTRINT>(Storage.GetData());
		// Rounds up to the next multiple of a power-of-two alignment: address 0x1003 with
		// alignment 8 gives 0x100A, and clearing the low three bits leaves 0x1008.
		Address = (Address + static_cast<UPTRINT>(Alignment) - 1) & ~(static_cast<UPTRINT>(Alignment) - 1);
		return reinterpret_cast<uint8*>(Address);
	};
	// Both pointers lead into the byte arrays, so those must not be resized while the loop runs.
	uint8* Key = Align(KeyStorage, KeyOps->Alignment);
	uint8* Value = Align(ValueStorage, ValueOpsOfValue->Alignment);
	for (;;)
	{
		SkipWhitespace(Buffer);
		if (*Buffer != '(')
		{
			return nullptr;
		}
		++Buffer;
		// Key and value are built afresh for each pair, so nothing from the previous pair leaks
		// into one whose text names only some struct members.
		KeyOps->Construct(Key);
		ValueOpsOfValue->Construct(Value);
		const TCHAR* Cursor = ImportElement(KeyProp, Buffer, Key, PortFlags, Parent);
		bool bOk = Cursor && *Cursor == ',';
		if (bOk)
		{
			// ImportElement skips the space that export puts after the comma.
			Cursor = ImportElement(ValueProp, Cursor + 1, Value, PortFlags, Parent);
			bOk = Cursor && *Cursor == ')';
		}
		if (bOk)
		{
			// The pair is added only once both halves and the closing bracket have been read. The
			// temporaries are destroyed straight afterwards, so the map has to hold its own
			// copies.
			Helper.AddPair(Key, Value);
		}
		// Destruction comes before the failure return so that a bad pair does not leak what its
		// key or value had allocated.
		KeyOps->Destruct(Key);
		ValueOpsOfValue->Destruct(Value);
		if (!bOk)
		{
			return nullptr;
		}
		Buffer = Cursor + 1;
		SkipWhitespace(Buffer);
		if (*Buffer == ',')
		{
			++Buffer;
			continue;
		}
		return *Buffer == ')' ? Buffer + 1 : nullptr;
	}
}

void FSetProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void*, UObject* Parent, int32 PortFlags) const
{
	FScriptSetHelper Helper(this, PropertyValue);
	ValueStr += '(';
	bool bFirst = true;
	for (FScriptSetHelper::FIterator It(Helper); It; ++It)
	{
		if (!bFirst)
		{
			ValueStr += ',';
		}
		bFirst = false;
		FPropertyAccess::Export(ElementProp, ValueStr, Helper.GetElementPtr(*It), nullptr, Parent, PortFlags | PPF_Delimited);
	}
	ValueStr += ')';
}

const TCHAR* FSetProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, int32 PortFlags, UObject* Parent) const
{
	SkipWhitespace(Buffer);
	// A set needs its brackets even when empty; the missing-value form that arrays accept fails
	// here.
	if (*Buffer != '(' || !ElementProp)
	{
		return nullptr;
	}
	++Buffer;
	FScriptSetHelper Helper(this, PropertyValue);
	Helper.EmptyElements();
	SkipWhitespace(Buffer);
	if (*Buffer == ')')
	{
		return Buffer + 1;
	}
	const FPropertyValueOps* Ops = ElementProp->GetValueOps();
	TArray<uint8> Storage;
	// Same over-allocation and rounding as for map keys, giving one aligned scratch element that
	// is reused through the loop.
	Storage.SetNum(Ops->Size + Ops->Alignment);
	UPTRINT Address = reinterpret_cast<UPTRINT>(Storage.GetData());
	Address = (Address + static_cast<UPTRINT>(Ops->Alignment) - 1) & ~(static_cast<UPTRINT>(Ops->Alignment) - 1);
	uint8* Element = reinterpret_cast<uint8*>(Address);
	for (;;)
	{
		Ops->Construct(Element);
		Buffer = ImportElement(ElementProp, Buffer, Element, PortFlags, Parent);
		// An element that fails to parse is not added, but it is still destroyed below before the
		// function returns.
		if (Buffer)
		{
			Helper.AddElement(Element);
		}
		Ops->Destruct(Element);
		if (!Buffer)
		{
			return nullptr;
		}
		// ImportElement has already skipped trailing whitespace, so this character is the
		// separator itself; anything other than a comma or closing bracket fails the import.
		if (*Buffer == ',')
		{
			++Buffer;
			continue;
		}
		return *Buffer == ')' ? Buffer + 1 : nullptr;
	}
}
