#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneTagContainer.h"
#include "UObject/Object.h"
#include "TagContainerHandler.generated.h"

/** Answers Blueprint questions about one tag group: does it hold all, any or none of some tags. */
UCLASS(BlueprintType)
class QUORVANESDK_API UTagContainerHandler : public UObject
{
	GENERATED_BODY()

public:
	/** A new handler in the transient package holding a copy of the group. */
	static UTagContainerHandler* Create(const FTagContainer& InTagContainer);

	UFUNCTION(BlueprintPure, Category = "Quorvane|TagsContainerHandler")
	TArray<FString> GetContainerTagsList() const;

	UFUNCTION(BlueprintPure, Category = "Quorvane|TagsContainerHandler")
	FString GetContextTag() const;

	/** False for a match type outside the four known ones. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|TagsContainerHandler")
	bool MatchTags(const TArray<FString>& InTag, EFilterMachtType MatchType) const;

	/** As MatchTags, with the tags given as one comma-separated text. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|TagsContainerHandler")
	bool MatchTagsFromConcatenation(const FString& InTagConcatenation, EFilterMachtType MatchType) const;

	/** Splits at every comma and drops empty pieces; blanks stay part of the tags. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|TagsContainerHandler")
	static TArray<FString> TagArrayFromString(UPARAM(meta = (MultiLine = "true")) const FString& InTagConcatenation);

	bool ContainAllTag(const TArray<FString>& InTags) const;
	bool ContainAnyTag(const TArray<FString>& InTags) const;
	bool ContainNotAllTag(const TArray<FString>& InTags) const;
	bool ContainNotAnyTag(const TArray<FString>& InTags) const;

protected:
	FTagContainer TagContainer;
};
