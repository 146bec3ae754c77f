#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"
#include "QuorvaneUserSaveData.generated.h"

class UQuorvaneUser;

/**
 * A user's remembered login form. The password never reaches the file: it lives in the platform's
 * protected credential storage, one entry per save slot.
 */
UCLASS(NotBlueprintType, NotBlueprintable)
class QUORVANESDK_API UQuorvaneUserSaveData : public USaveGame
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FString UserEmail;

	/** Always written empty; a non-empty value comes from a file written before passwords were protected. */
	UPROPERTY()
	FString UserPass;

	UPROPERTY()
	bool bRememberMe = false;

	UPROPERTY()
	bool bAutoLogin = false;

	virtual void SaveUserData(UQuorvaneUser* User);
	virtual void LoadUserData(UQuorvaneUser* User);

	/** The protected storage entry of a save slot. */
	static FString GetCredentialEntryName(const FString& SlotName);
};

/** The developer user's preferences: also whether it is to be used at run time. */
UCLASS(NotBlueprintType, NotBlueprintable)
class QUORVANESDK_API UQuorvaneEditorSaveData : public UQuorvaneUserSaveData
{
	GENERATED_BODY()

public:
	UPROPERTY()
	bool bDevRuntime = false;

	virtual void SaveUserData(UQuorvaneUser* User) override;
	virtual void LoadUserData(UQuorvaneUser* User) override;
};

UCLASS()
class QUORVANESDK_API UQuorvaneUserModels : public UObject
{
	GENERATED_BODY()
};
