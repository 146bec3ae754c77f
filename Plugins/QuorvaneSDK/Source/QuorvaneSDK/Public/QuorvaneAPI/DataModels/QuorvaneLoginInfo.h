#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneLoginInfo.generated.h"

/** The profile of a logged-in user: the "user" object of the login reply. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FLoginInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LoginInfo")
	FString name;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LoginInfo")
	FString surname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LoginInfo")
	FString displayname;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LoginInfo")
	FString public_id;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LoginInfo")
	FString token;

	/** The profile image. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LoginInfo")
	FImageObjectData thumbnail;
};
