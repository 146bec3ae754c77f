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
	return Mine.Len() > Theirs.Len() && Mine[Theirs.Len()] == TEXT('.') && Mine.StartsWith(Theirs, ESearchCase::IgnoreCase);
}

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

FGameplayTag FGameplayTag::RequestDirectParent() const
{
	return FGameplayTag(FGameplayTagRegistry::GetParentName(TagName));
}

FGameplayTagContainer FGameplayTag::GetGameplayTagParents() const
{
	FGameplayTagContainer Result;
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

bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
	return GameplayTags.Num() == Other.GameplayTags.Num() && HasAllExact(Other);
}

bool FGameplayTagContainer::HasTag(const FGameplayTag& TagToCheck) const
{
	return TagToCheck.IsValid() && (GameplayTags.Contains(TagToCheck) || ParentTags.Contains(TagToCheck));
}

bool FGameplayTagContainer::HasTagExact(const FGameplayTag& TagToCheck) const
{
	return TagToCheck.IsValid() && GameplayTags.Contains(TagToCheck);
}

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

void FGameplayTagContainer::AddTagFast(const FGameplayTag& TagToAdd)
{
	GameplayTags.Add(TagToAdd);
	AddParentsForTag(TagToAdd);
}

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

bool FGameplayTagContainer::RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags)
{
	if (GameplayTags.RemoveSingle(TagToRemove) == 0)
	{
		return false;
	}
	if (!bDeferParentTags)
	{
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
		ParentTags.AddUnique(Parent);
	}
}
