#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "QrvISPPayLoadList.generated.h"

class UQrvISPPayLoad;

/** Payloads that many spots share, each found by its PayloadID. */
UCLASS(BlueprintType)
class QUORVANEPRO_API UQrvISPPayLoadList : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "ISPPayLoadList")
	TArray<TObjectPtr<UQrvISPPayLoad>> PayLoads;
};
