#pragma once

#include "CoreMinimal.h"
#include "QuorvaneTagContainer.generated.h"

/** How a list of tags is matched against a tag group. */
UENUM(BlueprintType)
enum class EFilterMachtType : uint8
{
	AllTag,
	AnyTag,
	// Negation of AnyTag: none of the tags is in the group.
	NotAllContain,
	// Negation of AllTag: at least one of the tags is missing from the group.
	NotAnyContain,
};

/** One group of feature tags under its context word, as the service sends it. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FTagContainer
{
	GENERATED_BODY()

	FTagContainer() = default;
	FTagContainer(const FString& InContext, const TArray<FString>& InItems)
		: context(InContext)
		, items(InItems)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TagContainer")
	FString context;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TagContainer")
	TArray<FString> items;

	/** Same context and the same items in the same order, all ignoring case. */
	bool operator==(const FTagContainer& Other) const;
	bool operator!=(const FTagContainer& Other) const { return !(*this == Other); }

	bool ContainsValue(const FString& Value) const;
};
