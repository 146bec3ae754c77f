// References to classes this header only declares: resolved by name when the types are linked.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ScriptInterface.h"
#include "ForwardRefTestTypes.generated.h"

class UTestGCNode;
class ITestSwitchInterface;

UCLASS()
class UTestForwardHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UTestGCNode> Node;

	UPROPERTY()
	TSubclassOf<UTestGCNode> NodeClass;

	UPROPERTY()
	TArray<TWeakObjectPtr<UTestGCNode>> WeakNodes;

	UPROPERTY()
	TScriptInterface<ITestSwitchInterface> Switch;
};
