#pragma once

#include "CoreMinimal.h"
#include "QuorvaneUserRecords.generated.h"

/** The login form and the remember-me preferences. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneUserInformation
{
	GENERATED_BODY()

	FQuorvaneUserInformation() = default;

	/** The login form of the visitor's widget and the editor's panel. */
	FQuorvaneUserInformation(bool bInRememberUser, const FString& InUserEmail, const FString& InUserPassword)
		: bRememberUser(bInRememberUser)
		, UserEmail(InUserEmail)
		, UserPassword(InUserPassword)
	{
	}

	FQuorvaneUserInformation(bool bInAutoLogin, bool bInRememberUser, const FString& InUserDisplayName, const FString& InUserPassword)
		: bAutoLogin(bInAutoLogin)
		, bRememberUser(bInRememberUser)
		, UserDisplayName(InUserDisplayName)
		, UserPassword(InUserPassword)
	{
	}

	/** Kept and restored only; the SDK never logs in on its own. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUserInformation")
	bool bAutoLogin = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUserInformation")
	bool bRememberUser = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUserInformation")
	FString UserDisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUserInformation")
	FString UserEmail;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUserInformation")
	FString UserPassword;

	bool bIsDeveloperUser = false;
};

USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneUserFavorites
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneUserFavorites")
	TArray<FString> UnitFavorites;
};
