#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ArrowComponent.generated.h"

/** An arrow along the component's X axis that shows a direction in the editor; it has no collision. */
UCLASS(ClassGroup = "Utility", meta = (BlueprintSpawnableComponent))
class ENGINE_API UArrowComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UArrowComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ArrowComponent")
	FColor ArrowColor = FColor(255, 0, 0, 255);

	/** Scales the whole arrow. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ArrowComponent")
	float ArrowSize = 1.f;

	/** Length of the shaft before the size is applied. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ArrowComponent")
	float ArrowLength = 80.f;

	UFUNCTION(BlueprintCallable, Category = "Components|Arrow")
	void SetArrowColor(FLinearColor NewColor) { ArrowColor = NewColor.ToFColor(true); }
};
