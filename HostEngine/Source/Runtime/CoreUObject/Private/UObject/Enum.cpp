/*
 * Stores an enum's entries as name and value pairs and converts between index, value, full name,
 * short name and display text. EntryMetaData runs parallel to Names, so both have to be resized
 * together. Lookups by value or name first find an index and then use the index accessors, and a
 * failed search travels through them as INDEX_NONE.
 */
#include "CoreUObjectPrivate.h"

using namespace HostEngine::Private;

void UEnum::SetEnums(const TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing)
{
	Names = InNames;
	CppForm = InCppForm;
	EntryMetaData.SetNum(Names.Num());
	// Computed before a "_MAX" entry is added, so the generated entry does not count towards the
	// maximum.
	MaxEnumValue = ComputeMaxEnumValue();
	if (!bAddMaxKeyIfMissing)
	{
		return;
	}
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		// An entry with this suffix at any position is enough to suppress the generated one.
		if (ShortName(Index).EndsWith(TEXT("_MAX"), ESearchCase::CaseSensitive))
		{
			return;
		}
	}
	// The engine gives every reflected enum a trailing "<Prefix>_MAX" entry, one past the largest value.
	const FString MaxShort = GenerateEnumPrefix() + TEXT("_MAX");
	// Scoped forms need the qualified name. For "EColor::Red" and "EColor::Green" there is no
	// shared prefix, so the enum's own name is used: "EColor::EColor_MAX".
	const FString MaxFull = CppForm == ECppForm::Regular ? MaxShort : GetName() + TEXT("::") + MaxShort;
	// Values 0, 1 and 2 give 3; an enum without entries gets 0.
	const int64 MaxValue = Names.Num() > 0 ? MaxEnumValue + 1 : 0;
	Names.Add(TPair<FName, int64>(FName(*MaxFull), MaxValue));
	EntryMetaData.SetNum(Names.Num());
}

// Returns the part after the last "::", or the whole name if there is none. Index must be valid,
// as it is not checked here.
FString UEnum::ShortName(int32 Index) const
{
	const FString Full = Names[Index].Key.ToString();
	int32 Colon = Full.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	return Colon != INDEX_NONE ? Full.Mid(Colon + 2) : Full;
}

// Finds the prefix shared by all short names and cuts it at its last underscore. "MOVE_Walking"
// and "MOVE_Water" share "MOVE_Wa", which becomes "MOVE".
FString UEnum::GenerateEnumPrefix() const
{
	if (Names.Num() == 0)
	{
		return GetName();
	}
	FString Prefix = ShortName(0);
	for (int32 Index = 1; Index < Names.Num(); ++Index)
	{
		const FString Name = ShortName(Index);
		int32 Common = 0;
		while (Common < Prefix.Len() && Common < Name.Len() && Prefix[Common] == Name[Common])
		{
			++Common;
		}
		Prefix = Prefix.Left(Common);
	}
	int32 Underscore = INDEX_NONE;
	// An underscore at position 0 would leave an empty prefix, so that case uses the enum's name
	// as well.
	if (Prefix.FindLastChar('_', Underscore) && Underscore > 0)
	{
		return Prefix.Left(Underscore);
	}
	return GetName();
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? ShortName(Index) : FString();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// An invalid index gives -1, which looks the same as an entry whose value is -1.
	return Names.IsValidIndex(Index) ? Names[Index].Value : static_cast<int64>(INDEX_NONE);
}

// If several entries share a value, the first one wins.
int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// Full names are compared over all entries before short names get a chance.
int32 UEnum::GetIndexByName(const FName InName) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key == InName)
		{
			return Index;
		}
	}
	// The engine also accepts the short name of a scoped enum here.
	return CppForm == ECppForm::Regular ? INDEX_NONE : GetIndexByNameString(InName.ToString());
}

int32 UEnum::GetIndexByNameString(const FString& SearchString) const
{
	const FString Trimmed = SearchString.TrimStartAndEnd();
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key.ToString() == Trimmed || ShortName(Index) == Trimmed)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

int64 UEnum::GetValueByName(FName InName) const
{
	const int32 Index = GetIndexByName(InName);
	return Index != INDEX_NONE ? Names[Index].Value : static_cast<int64>(INDEX_NONE);
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
	const int32 Index = GetIndexByNameString(SearchString);
	return Index != INDEX_NONE ? Names[Index].Value : static_cast<int64>(INDEX_NONE);
}

// Leaves a closing "_MAX" entry out of the maximum, unless it is the only entry. An enum without
// entries gives 0.
int64 UEnum::ComputeMaxEnumValue() const
{
	const int32 Last = Names.Num() - 1;
	const bool bLastIsMax = Last > 0 && ShortName(Last).EndsWith(TEXT("_MAX"), ESearchCase::CaseSensitive);
	int64 Max = 0;
	bool bAny = false;
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (bLastIsMax && Index == Last)
		{
			continue;
		}
		// bAny makes the first value count whatever its sign: -5 and -2 give -2, not the initial
		// 0.
		if (!bAny || Names[Index].Value > Max)
		{
			Max = Names[Index].Value;
			bAny = true;
		}
	}
	return Max;
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FText();
	}
	if (const FString* DisplayName = EntryMetaData[Index].Find(FName(TEXT("DisplayName"))))
	{
		return FText::FromString(*DisplayName);
	}
	return FText::FromString(ShortName(Index));
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

FText UEnum::GetToolTipTextByIndex(int32 Index) const
{
	// INDEX_NONE passes through to GetMetaData and yields the tooltip of the enum itself.
	return FText::FromString(GetMetaData(TEXT("ToolTip"), Index));
}

// In the metadata methods INDEX_NONE addresses the enum as a whole, and any other index a single
// entry.
bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return MetaData.Has(FName(Key));
	}
	return EntryMetaData.IsValidIndex(NameIndex) && EntryMetaData[NameIndex].Has(FName(Key));
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return MetaData.Get(FName(Key));
	}
	return EntryMetaData.IsValidIndex(NameIndex) ? EntryMetaData[NameIndex].Get(FName(Key)) : FString();
}

void UEnum::SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex)
{
	if (NameIndex == INDEX_NONE)
	{
		MetaData.Set(FName(Key), FString(InValue));
	}
	else if (EntryMetaData.IsValidIndex(NameIndex))
	{
		// Reached only for existing entries; a write to any other index is dropped.
		EntryMetaData[NameIndex].Set(FName(Key), FString(InValue));
	}
}
