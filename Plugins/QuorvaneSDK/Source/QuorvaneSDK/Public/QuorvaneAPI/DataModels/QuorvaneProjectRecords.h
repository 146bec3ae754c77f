#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneProjectRecords.generated.h"

/** A project's API key as the service sends it. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FApikey
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ApiKey")
	int32 id = -1;

	/** The key the project's requests carry. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ApiKey")
	FString apiKey;
};

/** One project that the signed-in user may open. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FProject
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Project")
	FString keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Project")
	FApikey apiKey;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Project")
	FString name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Project")
	bool enable = false;

	/** Keycode and key string; the key's id, the name and the enabled flag are not compared. */
	bool operator==(const FProject& Other) const;
	bool operator!=(const FProject& Other) const { return !(*this == Other); }

	bool IsValidProject() const { return !apiKey.apiKey.IsEmpty(); }
};

/** One entry of the project-data reply: a unit group of the project. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FProjectData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectData")
	int32 id = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectData")
	FUnitGroupData homeGroup;
};
