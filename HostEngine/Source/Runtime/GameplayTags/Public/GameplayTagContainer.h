#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "GameplayTagContainer.generated.h"

struct FGameplayTagContainer;
class UGameplayTagsManager;
class FNativeGameplayTag;

/** A hierarchical name such as "Quorvane.Notification.Popup"; valid only when registered (natively or in config). */
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTag
{
	GENERATED_BODY()

	static const FGameplayTag EmptyTag;

	FGameplayTag() = default;

	/** The registered tag of that name; the empty tag (and an error line, when asked) if none is registered. */
	static FGameplayTag RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound = true);
	static bool IsValidGameplayTagString(const FString& TagString, FText* OutError = nullptr, FString* OutFixedString = nullptr);

	bool operator==(const FGameplayTag& Other) const { return TagName == Other.TagName; }
	bool operator!=(const FGameplayTag& Other) const { return TagName != Other.TagName; }
	bool operator<(const FGameplayTag& Other) const { return TagName.LexicalLess(Other.TagName); }

	/** "A.B" matches "A.B" and "A"; nothing matches the empty tag. */
	bool MatchesTag(const FGameplayTag& TagToCheck) const;
	bool MatchesTagExact(const FGameplayTag& TagToCheck) const { return TagToCheck.IsValid() && TagName == TagToCheck.TagName; }
	/** How many leading segments the two tags share. */
	int32 MatchesTagDepth(const FGameplayTag& TagToCheck) const;
	bool MatchesAny(const FGameplayTagContainer& ContainerToCheck) const;
	bool MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const;

	bool IsValid() const { return !TagName.IsNone(); }
	FGameplayTagContainer GetSingleTagContainer() const;
	/** "A.B.C" gives "A.B"; a tag without parent gives the empty tag. */
	FGameplayTag RequestDirectParent() const;
	/** The tag and all its parents. */
	FGameplayTagContainer GetGameplayTagParents() const;

	FString ToString() const { return TagName.ToString(); }
	FName GetTagName() const { return TagName; }

	/** Reads "A.B", "\"A.B\"" or the struct form (TagName="A.B"); "None" and "" give the empty tag. */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
	/** Writes the struct form (TagName="A.B"). */
	bool ExportTextItem(FString& ValueStr, const FGameplayTag& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;

	friend uint32 GetTypeHash(const FGameplayTag& Tag) { return GetTypeHash(Tag.TagName); }

protected:
	explicit FGameplayTag(const FName& InTagName) : TagName(InTagName) {}

	UPROPERTY(VisibleAnywhere, Category = GameplayTags, SaveGame)
	FName TagName;

	friend class UGameplayTagsManager;
	friend class FNativeGameplayTag;
	friend struct FGameplayTagContainer;
};

/** An ordered set of tags; queries also see the parents of the tags it holds. */
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagContainer
{
	GENERATED_BODY()

	static const FGameplayTagContainer EmptyContainer;

	FGameplayTagContainer() = default;
	explicit FGameplayTagContainer(const FGameplayTag& Tag) { AddTag(Tag); }

	static FGameplayTagContainer CreateFromArray(const TArray<FGameplayTag>& SourceTags);

	/** Same tags, in any order. */
	bool operator==(const FGameplayTagContainer& Other) const;
	bool operator!=(const FGameplayTagContainer& Other) const { return !(*this == Other); }

	bool HasTag(const FGameplayTag& TagToCheck) const;
	bool HasTagExact(const FGameplayTag& TagToCheck) const;
	/** False for an empty container to check. */
	bool HasAny(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const;
	/** True for an empty container to check. */
	bool HasAll(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAllExact(const FGameplayTagContainer& ContainerToCheck) const;

	int32 Num() const { return GameplayTags.Num(); }
	bool IsValid() const { return GameplayTags.Num() > 0; }
	bool IsEmpty() const { return GameplayTags.Num() == 0; }
	bool IsValidIndex(int32 Index) const { return GameplayTags.IsValidIndex(Index); }
	FGameplayTag GetByIndex(int32 Index) const { return IsValidIndex(Index) ? GameplayTags[Index] : FGameplayTag(); }
	FGameplayTag First() const { return GameplayTags.Num() > 0 ? GameplayTags[0] : FGameplayTag(); }
	FGameplayTag Last() const { return GameplayTags.Num() > 0 ? GameplayTags.Last() : FGameplayTag(); }

	FGameplayTagContainer GetGameplayTagParents() const;
	/** The tags of this container that match (with parents) any tag of the other. */
	FGameplayTagContainer Filter(const FGameplayTagContainer& OtherContainer) const;
	FGameplayTagContainer FilterExact(const FGameplayTagContainer& OtherContainer) const;

	/** Adds a valid tag not yet present. */
	void AddTag(const FGameplayTag& TagToAdd);
	/** Adds without checking for duplicates. */
	void AddTagFast(const FGameplayTag& TagToAdd);
	/** Adds the tag unless a tag below it is present, and removes its parents that were present. */
	bool AddLeafTag(const FGameplayTag& TagToAdd);
	void AppendTags(const FGameplayTagContainer& Other);
	void AppendMatchingTags(const FGameplayTagContainer& OtherA, const FGameplayTagContainer& OtherB);
	bool RemoveTag(const FGameplayTag& TagToRemove, bool bDeferParentTags = false);
	void RemoveTags(const FGameplayTagContainer& TagsToRemove);
	void Reset(int32 Slack = 0);

	/** Tags separated by ", ", optionally each in double quotes. */
	FString ToStringSimple(bool bQuoted = false) const;
	/** The engine's text form: (GameplayTags=((TagName="A.B"),...)). */
	FString ToString() const;
	TArray<FString> ToStringsMaxLen(int32 MaxLen) const;
	void GetGameplayTagArray(TArray<FGameplayTag>& InOutGameplayTags) const { InOutGameplayTags = GameplayTags; }
	const TArray<FGameplayTag>& GetGameplayTagArray() const { return GameplayTags; }

	/** Recomputes the parent tags, e.g. after the tags were filled through reflection. */
	void FillParentTags();

	/** Reads the form ToString writes (any tag form inside); the parent tags are rebuilt. */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);
	bool ExportTextItem(FString& ValueStr, const FGameplayTagContainer& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;

	const FGameplayTag* begin() const { return GameplayTags.begin(); }
	const FGameplayTag* end() const { return GameplayTags.end(); }

	class TConstIterator
	{
	public:
		explicit TConstIterator(const TArray<FGameplayTag>& InTags) : Tags(InTags) {}
		explicit operator bool() const { return Tags.IsValidIndex(Index); }
		TConstIterator& operator++() { ++Index; return *this; }
		const FGameplayTag& operator*() const { return Tags[Index]; }
		const FGameplayTag* operator->() const { return &Tags[Index]; }
		int32 GetIndex() const { return Index; }

	private:
		const TArray<FGameplayTag>& Tags;
		int32 Index = 0;
	};
	TConstIterator CreateConstIterator() const { return TConstIterator(GameplayTags); }

protected:
	void AddParentsForTag(const FGameplayTag& Tag);

	UPROPERTY(BlueprintReadWrite, Category = GameplayTags, SaveGame)
	TArray<FGameplayTag> GameplayTags;

	/** Parents of the tags above; rebuilt, never saved (queries match parents from the tags themselves). */
	UPROPERTY(Transient)
	TArray<FGameplayTag> ParentTags;

	friend struct FGameplayTag;
};

template <>
struct TStructOpsTypeTraits<FGameplayTag> : public TStructOpsTypeTraitsBase2<FGameplayTag>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithImportTextItem = true,
		WithExportTextItem = true,
	};
};

template <>
struct TStructOpsTypeTraits<FGameplayTagContainer> : public TStructOpsTypeTraitsBase2<FGameplayTagContainer>
{
	enum
	{
		WithIdenticalViaEquality = true,
		WithImportTextItem = true,
		WithExportTextItem = true,
	};
};

/** A tag with its developer comment, as listed by the tag settings. */
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagTableRow
{
	GENERATED_BODY()

	FGameplayTagTableRow() = default;
	FGameplayTagTableRow(FName InTag, const FString& InDevComment = TEXT("")) : Tag(InTag), DevComment(InDevComment) {}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = GameplayTag)
	FName Tag;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = GameplayTag)
	FString DevComment;
};
