#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"
#include "GameplayTagsManager.generated.h"

/** Where a tag was declared, for the tag editor. */
struct GAMEPLAYTAGS_API FGameplayTagSource
{
	static FName GetNativeName();
	static FName GetDefaultName();
};

/**
 * The dictionary of known tags. Tags come from native definitions (for as long as their library is loaded),
 * from AddNativeGameplayTag and from the project's DefaultGameplayTags.ini; every parent of a known tag is known.
 */
UCLASS()
class GAMEPLAYTAGS_API UGameplayTagsManager : public UObject
{
	GENERATED_BODY()

public:
	static UGameplayTagsManager& Get();

	FGameplayTag RequestGameplayTag(FName TagName, bool ErrorIfNotFound = true) const;
	void RequestGameplayTagContainer(const TArray<FString>& TagStrings, FGameplayTagContainer& OutTagsContainer, bool bErrorIfNotFound = true) const;
	FGameplayTagContainer RequestGameplayTagParents(const FGameplayTag& GameplayTag) const;
	FGameplayTag RequestGameplayTagDirectParent(const FGameplayTag& GameplayTag) const;
	/** The tags below the given one, at any depth. */
	FGameplayTagContainer RequestGameplayTagChildren(const FGameplayTag& GameplayTag) const;
	/** With bOnlyIncludeDictionaryTags, only tags declared explicitly, not implied parents. */
	void RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool bOnlyIncludeDictionaryTags) const;

	/** Registers a tag (and, implicitly, its parents); the empty tag for an invalid string. */
	FGameplayTag AddNativeGameplayTag(FName TagName, const FString& TagDevComment = TEXT("(Native)"));
	bool IsValidGameplayTagString(const FString& TagString, FText* OutError = nullptr, FString* OutFixedString = nullptr) const;
	bool IsDictionaryTag(FName TagName) const;

	/** The comment and the first source of a known tag; false for an unknown tag. */
	bool GetTagEditorData(FName TagName, FString& OutComment, FName& OutFirstTagSource, bool& bOutIsTagExplicit, bool& bOutIsRestrictedTag, bool& bOutAllowNonRestrictedChildren) const;

	/** Re-reads the tag list of the project's DefaultGameplayTags.ini. */
	void LoadGameplayTagTables();
};
