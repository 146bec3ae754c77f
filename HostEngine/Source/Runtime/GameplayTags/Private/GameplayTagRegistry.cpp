/*
 * Keeps one flat list of declared tags, in declaration order, and derives from it a set of known
 * names that also holds every parent. Adding and removing change only the list and set bDirty; the
 * set is rebuilt by the next FindKnown. An entry's Owner tells the two kinds apart: non-null for
 * native tags, null for tags that ResetRuntimeTags may drop. Nothing here takes a lock, and even
 * the const lookups can write the set.
 */
#include "GameplayTagRegistry.h"

#include "NativeGameplayTags.h"

namespace HostEngine::Private
{
	FGameplayTagRegistry& FGameplayTagRegistry::Get()
	{
		// Never destroyed: native tags unregister from their destructors, which may run during process exit.
		static FGameplayTagRegistry* Instance = new FGameplayTagRegistry();
		return *Instance;
	}

	void FGameplayTagRegistry::AddNative(const FNativeGameplayTag* Owner)
	{
		Entries.Add({Owner->GetTag().GetTagName(), Owner->GetDevComment(), FName(TEXT("Native")), Owner});
		bDirty = true;
	}

	void FGameplayTagRegistry::RemoveNative(const FNativeGameplayTag* Owner)
	{
		// Matched by object, not by name: when two native objects declare the same tag, it stays
		// known until the second one goes too.
		Entries.RemoveAll([Owner](const FEntry& Entry) { return Entry.Owner == Owner; });
		bDirty = true;
	}

	void FGameplayTagRegistry::AddTag(FName Tag, const FString& Comment, FName Source)
	{
		// The null owner marks the entry as resettable. Neither spelling nor duplicates are
		// checked here; the manager validates before it calls.
		Entries.Add({Tag, Comment, Source, nullptr});
		bDirty = true;
	}

	void FGameplayTagRegistry::ResetRuntimeTags()
	{
		Entries.RemoveAll([](const FEntry& Entry) { return Entry.Owner == nullptr; });
		bDirty = true;
	}

	FName FGameplayTagRegistry::FindKnown(FName Tag) const
	{
		if (Tag.IsNone())
		{
			return FName();
		}
		Rebuild();
		// FName comparison ignores case, so the stored spelling is returned instead of the
		// argument.
		const FName* Found = Known.Find(Tag);
		return Found ? *Found : FName();
	}

	// Problem keeps the first fault found, but the repair goes on through all steps: " .A..B. "
	// reports the spaces and yields "A.B".
	FString FGameplayTagRegistry::Validate(const FString& TagString, FString& OutFixed)
	{
		FString Problem;
		OutFixed = TagString.TrimStartAndEnd();
		if (TagString.IsEmpty())
		{
			Problem = TEXT("Tag is empty");
		}
		else if (OutFixed != TagString)
		{
			Problem = TEXT("Tag has leading or trailing spaces");
		}
		else if (TagString.StartsWith(TEXT(".")) || TagString.EndsWith(TEXT(".")))
		{
			Problem = TEXT("Tag starts or ends with '.'");
		}
		else if (TagString.Contains(TEXT("..")))
		{
			Problem = TEXT("Tag has an empty segment");
		}
		for (const TCHAR Char : TagString)
		{
			if (Char == TEXT('"') || Char == TEXT('\'') || Char == TEXT(',') || Char == TEXT('\r') || Char == TEXT('\n') || Char == TEXT('\t'))
			{
				if (Problem.IsEmpty())
				{
					Problem = FString::Printf(TEXT("Tag has the invalid character '%c'"), Char);
				}
				// The loop walks TagString, so changing OutFixed is fine. One call replaces every
				// occurrence of the character.
				OutFixed.ReplaceInline(*FString::Chr(Char), TEXT("_"));
			}
		}
		while (OutFixed.StartsWith(TEXT(".")))
		{
			OutFixed.RightChopInline(1);
		}
		while (OutFixed.EndsWith(TEXT(".")))
		{
			OutFixed.LeftChopInline(1);
		}
		// One pass is not enough for longer runs: "A....B" becomes "A..B", then "A.B".
		while (OutFixed.ReplaceInline(TEXT(".."), TEXT(".")) > 0)
		{
		}
		return Problem;
	}

	const FGameplayTagRegistry::FEntry* FGameplayTagRegistry::FindExplicit(FName Tag) const
	{
		// The first declaration wins among duplicates. The pointer leads into Entries and must not
		// be kept across an add or remove.
		return Entries.FindByPredicate([Tag](const FEntry& Entry) { return Entry.Tag == Tag; });
	}

	TArray<FName> FGameplayTagRegistry::GetAllTags(bool bOnlyExplicit) const
	{
		TArray<FName> Result;
		TSet<FName> Seen;
		for (const FEntry& Entry : Entries)
		{
			TArray<FName> Chain;
			for (FName Name = Entry.Tag; !Name.IsNone(); Name = bOnlyExplicit ? FName() : GetParentName(Name))
			{
				// Walking goes from leaf to root, so inserting at the front puts parents first:
				// "A.B.C" then "A.D" list as A, A.B, A.B.C, A.D.
				Chain.Insert(Name, 0);
			}
			for (const FName& Name : Chain)
			{
				if (!Seen.Contains(Name))
				{
					Seen.Add(Name);
					Result.Add(Name);
				}
			}
		}
		return Result;
	}

	TArray<const FNativeGameplayTag*> FGameplayTagRegistry::GetNativeTags() const
	{
		TArray<const FNativeGameplayTag*> Result;
		for (const FEntry& Entry : Entries)
		{
			if (Entry.Owner)
			{
				Result.Add(Entry.Owner);
			}
		}
		return Result;
	}

	FName FGameplayTagRegistry::GetParentName(FName Tag)
	{
		const FString Text = Tag.ToString();
		int32 Dot = INDEX_NONE;
		return !Tag.IsNone() && Text.FindLastChar(TEXT('.'), Dot) ? FName(Text.Left(Dot)) : FName();
	}

	void FGameplayTagRegistry::Rebuild() const
	{
		if (!bDirty)
		{
			return;
		}
		// Starting from nothing drops the names and implied parents of removed entries.
		Known.Reset();
		for (const FEntry& Entry : Entries)
		{
			for (FName Name = Entry.Tag; !Name.IsNone(); Name = GetParentName(Name))
			{
				Known.Add(Name);
			}
		}
		bDirty = false;
	}
}
