#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ShapeComponent.generated.h"

/** A primitive that is one simple shape; by default it overlaps everything dynamic and blocks nothing. */
UCLASS(Abstract)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The colour the shape's outline is drawn in where it is shown. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	FColor ShapeColor = FColor(223, 149, 157, 255);
};
