#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "QuorvaneUser.generated.h"

/** The system's user: keeps the session token that every data request sends. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneUser : public UObject
{
	GENERATED_BODY()

public:
	/** A non-empty token replaces the stored one and the flag becomes the guest flag; an empty one changes nothing. */
	void SaveUserToken(FString Token, bool bGuest);
	FString GetUserToken() const { return SessionToken; }

	UFUNCTION(BlueprintPure, Category = "QuorvaneUser")
	bool HasValidToken() const { return !SessionToken.IsEmpty(); }

	UFUNCTION(BlueprintPure, Category = "QuorvaneUser", meta = (ToolTip = "GUEST USER"))
	bool IsGuestUser() const { return bGuestUser; }

	virtual bool IsEditorUser() const { return false; }

private:
	FString SessionToken;
	bool bGuestUser = false;
};
