/*
 * Walks a dotted text path through reflected properties and hands back a raw pointer to the value
 * at its end. Each segment is split into a name and an optional array index, looked up on the
 * current type, and then either returned or used as the next place to search. The result points
 * straight into live memory, so it must be used before the owning object goes away or an array on
 * the way is resized.
 */
#include "CapturedPropertyPath.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "VariantManagerContentLog.h"

namespace VariantContent
{
	namespace
	{
		/** "Name" or "Name[3]"; false for an empty name or a malformed index. */
		bool SplitSegment(const FString& Segment, FString& OutName, int32& OutIndex)
		{
			OutIndex = INDEX_NONE;
			int32 Open = INDEX_NONE;
			if (!Segment.FindChar(TEXT('['), Open))
			{
				OutName = Segment;
				return !OutName.IsEmpty();
			}
			if (!Segment.EndsWith(TEXT("]")) || Open == 0)
			{
				return false;
			}
			OutName = Segment.Left(Open);
			// For "List[2]" Open is 4 and the length 7, so one character is taken from position 5.
			// A second index such as "A[1][2]" leaves "1][2", which is not numeric and is refused.
			const FString Digits = Segment.Mid(Open + 1, Segment.Len() - Open - 2);
			if (Digits.IsEmpty() || !Digits.IsNumeric() || Digits.Contains(TEXT("-")) || Digits.Contains(TEXT(".")))
			{
				return false;
			}
			OutIndex = FCString::Atoi(*Digits);
			return true;
		}

		bool Fail(const UObject* Object, const FString& Path, const TCHAR* Why)
		{
			UE_LOG(LogVariantContent, Warning, TEXT("Property path %s on %s: %s"), *Path, *(Object ? Object->GetName() : FString(TEXT("None"))), Why);
			return false;
		}
	}

	bool ResolvePropertyPath(UObject* Object, const FString& Path, FResolvedProperty& OutResolved)
	{
		// Cleared first, so a failed call cannot leave an earlier result behind.
		OutResolved = FResolvedProperty();
		if (Object == nullptr)
		{
			return false;
		}
		TArray<FString> Segments;
		// Empty segments are kept rather than culled, so "A..B" fails in SplitSegment instead of
		// passing as "A.B".
		Path.ParseIntoArray(Segments, TEXT("."), false);
		if (Segments.IsEmpty())
		{
			return Fail(Object, Path, TEXT("the path is empty"));
		}

		// These three move together: Struct describes the memory at Container, and Owner is the
		// object around it. A struct step changes the first two only; an object step changes all
		// three.
		UObject* Owner = Object;
		const UStruct* Struct = Object->GetClass();
		void* Container = Object;
		for (int32 Index = 0; Index < Segments.Num(); ++Index)
		{
			FString Name;
			int32 ElementIndex = INDEX_NONE;
			if (!SplitSegment(Segments[Index], Name, ElementIndex))
			{
				return Fail(Object, Path, TEXT("a segment is not a name or a name with an index"));
			}
			const FProperty* Property = Struct ? Struct->FindPropertyByName(FName(*Name)) : nullptr;
			if (Property == nullptr)
			{
				return Fail(Object, Path, TEXT("no property of that name"));
			}
			void* Value = Property->ContainerPtrToValuePtr<void>(Container);
			if (ElementIndex != INDEX_NONE)
			{
				const FArrayProperty* Array = CastField<FArrayProperty>(Property);
				if (Array == nullptr)
				{
					return Fail(Object, Path, TEXT("an index on a property that is not an array"));
				}
				FScriptArrayHelper Elements(Array, Value);
				if (!Elements.IsValidIndex(ElementIndex))
				{
					return Fail(Object, Path, TEXT("the index is past the end of the array"));
				}
				// From here the element stands in for the array, so it can be the result or be
				// entered like a plain property. Without an index the path ends at the whole
				// array.
				Property = Array->Inner;
				Value = Elements.GetRawPtr(ElementIndex);
			}
			// Tested before stepping inside, so a path may end on a struct or on an object
			// pointer, even a null one.
			if (Index == Segments.Num() - 1)
			{
				OutResolved.Property = Property;
				OutResolved.Value = Value;
				OutResolved.Owner = Owner;
				return true;
			}
			if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
			{
				Struct = StructProperty->Struct;
				Container = Value;
			}
			else if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
			{
				UObject* Inner = ObjectProperty->GetObjectPropertyValue(Value);
				if (Inner == nullptr)
				{
					return Fail(Object, Path, TEXT("an object on the way is null"));
				}
				Owner = Inner;
				Struct = Inner->GetClass();
				Container = Inner;
			}
			else
			{
				return Fail(Object, Path, TEXT("a segment before the last is neither an object nor a struct"));
			}
		}
		// Not reached: the last segment returns from inside the loop, whether it resolves or
		// fails.
		return false;
	}
}
