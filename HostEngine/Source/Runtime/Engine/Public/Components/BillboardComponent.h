#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "BillboardComponent.generated.h"

class UTexture2D;

/** A sprite that marks an actor in the editor's viewports. */
UCLASS(BlueprintType)
class ENGINE_API UBillboardComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UBillboardComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The texture drawn for the sprite. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sprite")
	TObjectPtr<UTexture2D> Sprite;

	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Sprite")
	virtual void SetSprite(UTexture2D* NewSprite);
};
