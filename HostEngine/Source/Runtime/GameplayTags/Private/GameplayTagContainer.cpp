/*
 * Compares hierarchical dotted tags, keeps sets of them and converts both to and from text. The
 * matching rule sits in the single tag's MatchesTag, and the container's hierarchical queries and
 * filters all come down to it, while the exact variants compare whole tags. A container keeps two
 * lists: the tags added explicitly, and the ancestors derived from them. Adding a tag extends the
 * second list, and removal rebuilds it from what is left, so code that edits the first list
 * directly must call FillParentTags afterwards. Text import builds its result aside and replaces
 * the container only once the whole text has parsed.
 */
#include "GameplayTagContainer.h"

#include "GameplayTagsManager.h"
#include "GameplayTagRegistry.h"

using HostEngine::Private::FGameplayTagRegistry;

const FGameplayTag FGameplayTag::EmptyTag;
const FGameplayTagContainer FGameplayTagContainer::EmptyContainer;

FGameplayTag FGameplayTag::RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound)
{
	return UGameplayTagsManager::Get().RequestGameplayTag(TagName, ErrorIfNotFound);
}

// An empty problem text from the registry means the string is valid. Both outputs are optional and
// are written only on failure, so a caller must not read them after a true result.
bool FGameplayTag::IsValidGameplayTagString(const FString& TagString, FText* OutError, FString* OutFixedString)
{
	FString Fixed;
	const FString Problem = FGameplayTagRegistry::Validate(TagString, Fixed);
	if (!Problem.IsEmpty() && OutError)
	{
		*OutError = FText::FromString(Problem);
	}
	if (!Problem.IsEmpty() && OutFixedString)
	{
		*OutFixedString = Fixed;
	}
	return Problem.IsEmpty();
}

// One-directional: the more specific tag matches its ancestor, so "A.B" matches "A" but "A" does
// not match "A.B". An invalid tag on either side matches nothing, not even another invalid one.
bool FGameplayTag::MatchesTag(const FGameplayTag& TagToCheck) const
{
	if (!IsValid() || !TagToCheck.IsValid())
	{
		return false;
	}
	if (TagName == TagToCheck.TagName)
	{
		return true;
	}
	const FString Mine = TagName.ToString();
	const FString Theirs = TagToCheck.TagName.ToString();
	// The length test comes first because it keeps the index in range. The dot test demands a
	// whole segment: "Damage.Fire" against "Damage" finds the dot at index 6 and matches, while
	// "Damages" finds an "s" there and does not.
	return Mine.Len() > Theirs.Len() && Mine[Theirs.Len()] == TEXT('.') && Mine.StartsWith(Theirs, ESearchCase::IgnoreCase);
}

// Counts the leading segments both tags share: "A.B.C" against "A.B.D" gives 2, and tags that
// differ in the first segment give 0.
int32 FGameplayTag::MatchesTagDepth(const FGameplayTag& TagToCheck) const
{
	TArray<FString> Mine, Theirs;
	ToString().ParseIntoArray(Mine, TEXT("."));
	TagToCheck.ToString().ParseIntoArray(Theirs, TEXT("."));
	int32 Depth = 0;
	while (Depth < Mine.Num() && Depth < Theirs.Num() && Mine[Depth] == Theirs[Depth])
	{
		++Depth;
	}
	return Depth;
}

bool FGameplayTag::MatchesAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck)
	{
		if (MatchesTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTag::MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
	return ContainerToCheck.HasTagExact(*this);
}

FGameplayTagContainer FGameplayTag::GetSingleTagContainer() const
{
	return FGameplayTagContainer(*this);
}

// Derived from the name alone, without asking the tags manager. Loops over ancestors rely on the
// result being invalid once there is no parent left.
FGameplayTag FGameplayTag::RequestDirectParent() const
{
	return FGameplayTag(FGameplayTagRegistry::GetParentName(TagName));
}

FGameplayTagContainer FGameplayTag::GetGameplayTagParents() const
{
	FGameplayTagContainer Result;
	// Starts at the tag's own name, so the result holds the tag itself first and then its
	// ancestors, nearest first.
	for (FName Name = TagName; !Name.IsNone(); Name = FGameplayTagRegistry::GetParentName(Name))
	{
		Result.GameplayTags.Add(FGameplayTag(Name));
	}
	return Result;
}

FGameplayTagContainer FGameplayTagContainer::CreateFromArray(const TArray<FGameplayTag>& SourceTags)
{
	FGameplayTagContainer Result;
	for (const FGameplayTag& Tag : SourceTags)
	{
		Result.AddTag(Tag);
	}
	return Result;
}

// Order does not matter. Equal counts plus one-way containment prove equality only while neither
// list holds a tag twice, which AddTag ensures and AddTagFast leaves to its caller.
bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
	return GameplayTags.Num() == Other.GameplayTags.Num() && HasAllExact(Other);
}

bool FGameplayTagContainer::HasTag(const FGameplayTag& TagToCheck) const
{
	// From the tags themselves rather than ParentTags: a container filled through reflection has none.
	return TagToCheck.IsValid() && GameplayTags.ContainsByPredicate([&TagToCheck](const FGameplayTag& Tag) { return Tag.MatchesTag(TagToCheck); });
}

bool FGameplayTagContainer::HasTagExact(const FGameplayTag& TagToCheck) const
{
	return TagToCheck.IsValid() && GameplayTags.Contains(TagToCheck);
}

// False for an empty argument, whereas HasAll is true for one, since no tag is then missing.
bool FGameplayTagContainer::HasAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTagExact(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::HasAll(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTag(Tag))
		{
			return false;
		}
	}
	return true;
}

bool FGameplayTagContainer::HasAllExact(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTagExact(Tag))
		{
			return false;
		}
	}
	return true;
}

// The explicit tags followed by their ancestors, all as explicit tags: a container of "A.B.C"
// gives "A.B.C", "A.B" and "A". It reads ParentTags, so that list must be up to date.
FGameplayTagContainer FGameplayTagContainer::GetGameplayTagParents() const
{
	FGameplayTagContainer Result = *this;
	for (const FGameplayTag& Parent : ParentTags)
	{
		Result.AddTag(Parent);
	}
	return Result;
}

FGameplayTagContainer FGameplayTagContainer::Filter(const FGameplayTagContainer& OtherContainer) const
{
	FGameplayTagContainer Result;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (Tag.MatchesAny(OtherContainer))
		{
			Result.AddTagFast(Tag);
		}
	}
	return Result;
}

FGameplayTagContainer FGameplayTagContainer::FilterExact(const FGameplayTagContainer& OtherContainer) const
{
	FGameplayTagContainer Result;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (Tag.MatchesAnyExact(OtherContainer))
		{
			Result.AddTagFast(Tag);
		}
	}
	return Result;
}

void FGameplayTagContainer::AddTag(const FGameplayTag& TagToAdd)
{
	if (TagToAdd.IsValid() && !GameplayTags.Contains(TagToAdd))
	{
		AddTagFast(TagToAdd);
	}
}

// Skips the validity and duplicate checks of AddTag; the caller must know that the tag is valid
// and not yet present.
void FGameplayTagContainer::AddTagFast(const FGameplayTag& TagToAdd)
{
	GameplayTags.Add(TagToAdd);
	AddParentsForTag(TagToAdd);
}

// Keeps only the most specific tags of a branch. Adding "A.B.C" to a container with "A.B" replaces
// the latter; adding "A" after that changes nothing and returns false. True means the tag itself
// is in the container.
bool FGameplayTagContainer::AddLeafTag(const FGameplayTag& TagToAdd)
{
	if (HasTagExact(TagToAdd))
	{
		return true;
	}
	// A more specific tag already present stands for this one.
	if (HasTag(TagToAdd))
	{
		return false;
	}
	for (FGameplayTag Parent = TagToAdd.RequestDirectParent(); Parent.IsValid(); Parent = Parent.RequestDirectParent())
	{
		GameplayTags.RemoveSingle(Parent);
	}
	GameplayTags.Add(TagToAdd);
	FillParentTags();
	return true;
}

void FGameplayTagContainer::AppendTags(const FGameplayTagContainer& Other)
{
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		AddTag(Tag);
	}
}

void FGameplayTagContainer::AppendMatchingTags(const FGameplayTagContainer& OtherA, const FGameplayTagContainer& OtherB)
{
	for (const FGameplayTag& Tag : OtherA.GameplayTags)
	{
		if (Tag.MatchesAny(OtherB))
		{
			AddTag(Tag);
		}
	}
}

// With bDeferParentTags the ancestors stay stale until the caller runs FillParentTags, which saves
// a rebuild per tag when removing several.
bool FGameplayTagContainer::RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags)
{
	if (GameplayTags.RemoveSingle(TagToRemove) == 0)
	{
		return false;
	}
	if (!bDeferParentTags)
	{
		// A full rebuild, because an ancestor of the removed tag may still belong to another tag.
		FillParentTags();
	}
	return true;
}

void FGameplayTagContainer::RemoveTags(const FGameplayTagContainer& TagsToRemove)
{
	int32 Removed = 0;
	for (const FGameplayTag& Tag : TagsToRemove.GameplayTags)
	{
		Removed += GameplayTags.RemoveSingle(Tag);
	}
	if (Removed > 0)
	{
		FillParentTags();
	}
}

void FGameplayTagContainer::Reset(int32 Slack)
{
	GameplayTags.Reset(Slack);
	ParentTags.Reset(Slack);
}

FString FGameplayTagContainer::ToStringSimple(bool bQuoted) const
{
	FString Result;
	for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
	{
		if (Index > 0)
		{
			Result += TEXT(", ");
		}
		Result += bQuoted ? TEXT("\"") + GameplayTags[Index].ToString() + TEXT("\"") : GameplayTags[Index].ToString();
	}
	return Result;
}

FString FGameplayTagContainer::ToString() const
{
	FString Result = TEXT("(GameplayTags=(");
	for (int32 Index = 0; Index < GameplayTags.Num(); ++Index)
	{
		Result += Index > 0 ? TEXT(",(TagName=\"") : TEXT("(TagName=\"");
		Result += GameplayTags[Index].ToString() + TEXT("\")");
	}
	return Result + TEXT("))");
}

TArray<FString> FGameplayTagContainer::ToStringsMaxLen(int32 MaxLen) const
{
	TArray<FString> Result;
	FString Current;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		const FString Name = Tag.ToString();
		// The 2 is the length of the ", " separator. With MaxLen 10, "A.B" and "C.D" share a
		// string (3 + 2 + 3 = 8), and a third such tag would make 13 and starts a new one. A name
		// longer than MaxLen is not cut; it gets a string of its own.
		if (!Current.IsEmpty() && Current.Len() + 2 + Name.Len() > MaxLen)
		{
			Result.Add(Current);
			Current.Reset();
		}
		Current += Current.IsEmpty() ? Name : TEXT(", ") + Name;
	}
	if (!Current.IsEmpty())
	{
		Result.Add(Current);
	}
	return Result;
}

namespace
{
	bool IsTagChar(TCHAR C)
	{
		return C != TEXT(',') && C != TEXT(')') && C != TEXT('(') && C != TEXT('"') && C != TEXT(' ') && C != TEXT('\t') && C != TEXT('\r') && C != TEXT('\n') && C != 0;
	}

	/** One tag at Buffer, in any of its text forms; advances past it. */
	bool ReadTag(const TCHAR*& Buffer, FName& OutName)
	{
		while (*Buffer == TEXT(' ') || *Buffer == TEXT('\t'))
		{
			++Buffer;
		}
		if (*Buffer == TEXT('('))
		{
			const TCHAR* Key = Buffer + 1;
			if (FCString::Strnicmp(Key, TEXT("TagName="), 8) != 0)
			{
				return false;
			}
			// Skips the 8 characters of "TagName=" and reads the value by recursion, so it may be
			// quoted or bare; the closing parenthesis must follow directly.
			Buffer = Key + 8;
			if (!ReadTag(Buffer, OutName) || *Buffer != TEXT(')'))
			{
				return false;
			}
			++Buffer;
			return true;
		}
		FString Text;
		if (*Buffer == TEXT('"'))
		{
			++Buffer;
			while (*Buffer && *Buffer != TEXT('"'))
			{
				Text.AppendChar(*Buffer++);
			}
			if (*Buffer != TEXT('"'))
			{
				return false;
			}
			++Buffer;
		}
		else
		{
			while (IsTagChar(*Buffer))
			{
				Text.AppendChar(*Buffer++);
			}
		}
		// Empty text and "None" count as a successful read of the empty name, not as an error.
		OutName = Text.IsEmpty() || Text == TEXT("None") ? FName() : FName(Text);
		return true;
	}
}

bool FGameplayTag::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	FName Name;
	if (!ReadTag(Buffer, Name))
	{
		return false;
	}
	// The registered spelling when the tag is known; an unknown name is kept, so that text round-trips.
	const FGameplayTag Known = FGameplayTag::RequestGameplayTag(Name, false);
	TagName = Known.IsValid() ? Known.TagName : Name;
	return true;
}

bool FGameplayTag::ExportTextItem(FString& ValueStr, const FGameplayTag& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += TEXT("(TagName=\"") + TagName.ToString() + TEXT("\")");
	return true;
}

bool FGameplayTagContainer::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	static const TCHAR Prefix[] = TEXT("(GameplayTags=");
	// The array count includes the terminating zero, which must not take part in the comparison.
	const int32 PrefixLength = UE_ARRAY_COUNT(Prefix) - 1;
	if (FCString::Strnicmp(Buffer, Prefix, PrefixLength) != 0)
	{
		return false;
	}
	// Parsing moves a separate cursor, so on failure both Buffer and the container keep their old
	// state.
	const TCHAR* Cursor = Buffer + PrefixLength;
	FGameplayTagContainer Result;
	if (*Cursor == TEXT('('))
	{
		++Cursor;
		while (*Cursor && *Cursor != TEXT(')'))
		{
			FGameplayTag Tag;
			if (!Tag.ImportTextItem(Cursor, PortFlags, Parent, ErrorText))
			{
				return false;
			}
			// AddTag drops empty names and duplicates from the text and derives the ancestors, so
			// ParentTags need not be read from it.
			Result.AddTag(Tag);
			if (*Cursor == TEXT(','))
			{
				++Cursor;
			}
		}
		if (*Cursor != TEXT(')'))
		{
			return false;
		}
		++Cursor;
	}
	// Anything else of the struct (ParentTags, written by other tools) is skipped up to the closing parenthesis.
	for (int32 Depth = 1; *Cursor && Depth > 0; ++Cursor)
	{
		// Depth starts at 1 for the parenthesis that opens the prefix. In ",ParentTags=(...))" it
		// goes to 2, back to 1 and reaches 0 at the last character; text that ends earlier fails
		// the import.
		Depth += *Cursor == TEXT('(') ? 1 : (*Cursor == TEXT(')') ? -1 : 0);
		if (Depth == 0)
		{
			// One past the closing parenthesis, since returning here skips the loop's own
			// increment.
			Buffer = Cursor + 1;
			*this = MoveTemp(Result);
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::ExportTextItem(FString& ValueStr, const FGameplayTagContainer& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += ToString();
	return true;
}

void FGameplayTagContainer::FillParentTags()
{
	ParentTags.Reset();
	for (const FGameplayTag& Tag : GameplayTags)
	{
		AddParentsForTag(Tag);
	}
}

void FGameplayTagContainer::AddParentsForTag(const FGameplayTag& Tag)
{
	for (FGameplayTag Parent = Tag.RequestDirectParent(); Parent.IsValid(); Parent = Parent.RequestDirectParent())
	{
		// Tags of one branch share ancestors: "A.B.C" and "A.B.D" together leave just "A.B" and
		// "A".
		ParentTags.AddUnique(Parent);
	}
}
