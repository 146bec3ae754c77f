#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneDeveloperUser.generated.h"

/** The editor's user: a developer who picks the project the editor works on. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneDeveloperUser : public UQuorvaneUser
{
	GENERATED_BODY()

public:
	virtual bool IsEditorUser() const override { return true; }
};
