#pragma once

#include "CoreMinimal.h"
#include "Scene.generated.h"

/** A post-process material (or other blendable) and how much of it is applied. */
USTRUCT(BlueprintType)
struct ENGINE_API FWeightedBlendable
{
	GENERATED_BODY()

	FWeightedBlendable() = default;
	FWeightedBlendable(float InWeight, UObject* InObject) : Weight(InWeight), Object(InObject) {}

	/** 0 leaves the blendable out, 1 applies it fully. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FWeightedBlendable")
	float Weight = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FWeightedBlendable")
	TObjectPtr<UObject> Object;
};

/** The blendables of a post-process volume or component, in the order they are applied. */
USTRUCT(BlueprintType)
struct ENGINE_API FWeightedBlendables
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FWeightedBlendables")
	TArray<FWeightedBlendable> Array;
};

/** The settings a post-process volume or component applies; the headless engine keeps the blendables only. */
USTRUCT(BlueprintType)
struct ENGINE_API FPostProcessSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering Features")
	FWeightedBlendables WeightedBlendables;

	/** Appends the blendable with its weight; a null one is ignored. */
	void AddBlendable(UObject* InBlendableObject, float InWeight)
	{
		if (InBlendableObject != nullptr)
		{
			WeightedBlendables.Array.Emplace(InWeight, InBlendableObject);
		}
	}

	/** Drops every entry of the blendable. */
	void RemoveBlendable(UObject* InBlendableObject)
	{
		WeightedBlendables.Array.RemoveAll([InBlendableObject](const FWeightedBlendable& Entry) { return Entry.Object == InBlendableObject; });
	}
};
