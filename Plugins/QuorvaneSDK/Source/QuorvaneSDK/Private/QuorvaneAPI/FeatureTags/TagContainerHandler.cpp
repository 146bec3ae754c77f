/*
 * Wraps a copy of a tag container in a transient UObject and answers four kinds of tag filter.
 * MatchTags picks the test, and a comma-separated string is split first and then takes the same
 * path. The two negative tests are plain negations of the two positive ones.
 */
#include "QuorvaneAPI/FeatureTags/TagContainerHandler.h"

#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

UTagContainerHandler* UTagContainerHandler::Create(const FTagContainer& InTagContainer)
{
	UTagContainerHandler* Handler = NewObject<UTagContainerHandler>(GetTransientPackage());
	Handler->TagContainer = InTagContainer;
	return Handler;
}

TArray<FString> UTagContainerHandler::GetContainerTagsList() const
{
	return TagContainer.items;
}

FString UTagContainerHandler::GetContextTag() const
{
	return TagContainer.context;
}

bool UTagContainerHandler::MatchTags(const TArray<FString>& InTag, EFilterMachtType MatchType) const
{
	switch (MatchType)
	{
	case EFilterMachtType::AllTag:
		return ContainAllTag(InTag);
	case EFilterMachtType::AnyTag:
		return ContainAnyTag(InTag);
	case EFilterMachtType::NotAllContain:
		return ContainNotAllTag(InTag);
	case EFilterMachtType::NotAnyContain:
		return ContainNotAnyTag(InTag);
	}
	return false;
}

bool UTagContainerHandler::MatchTagsFromConcatenation(const FString& InTagConcatenation, EFilterMachtType MatchType) const
{
	return MatchTags(TagArrayFromString(InTagConcatenation), MatchType);
}

TArray<FString> UTagContainerHandler::TagArrayFromString(const FString& InTagConcatenation)
{
	TArray<FString> Tags;
	// Empty pieces are dropped, so "a,,b" gives "a" and "b". Spaces are kept: "a, b" gives "a" and
	// " b", which does not match a stored "b".
	InTagConcatenation.ParseIntoArray(Tags, TEXT(","), true);
	return Tags;
}

// An empty list passes, because no tag is found missing.
bool UTagContainerHandler::ContainAllTag(const TArray<FString>& InTags) const
{
	for (const FString& Tag : InTags)
	{
		if (!TagContainer.ContainsValue(Tag))
		{
			return false;
		}
	}
	return true;
}

// An empty list fails, because no tag is found present.
bool UTagContainerHandler::ContainAnyTag(const TArray<FString>& InTags) const
{
	for (const FString& Tag : InTags)
	{
		if (TagContainer.ContainsValue(Tag))
		{
			return true;
		}
	}
	return false;
}

// True when none of the tags is held. With "a" and "b" stored, "a", "c" gives false and "c", "d"
// gives true; an empty list gives true.
bool UTagContainerHandler::ContainNotAllTag(const TArray<FString>& InTags) const
{
	return !ContainAnyTag(InTags);
}

// True when at least one tag is missing. With "a" and "b" stored, "a", "c" gives true and "a", "b"
// gives false; an empty list gives false.
bool UTagContainerHandler::ContainNotAnyTag(const TArray<FString>& InTags) const
{
	return !ContainAllTag(InTags);
}
