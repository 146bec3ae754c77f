// Objects whose colour and icon records the details customisation tests edit.
#pragma once

#include "CoreMinimal.h"
#include "FontIcons/FontIconHandler.h"
#include "Styling/QuorvaneColorHandler.h"
#include "UObject/Object.h"
#include "DetailsCustomizationTestTypes.generated.h"

UCLASS()
class UQrvColorHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Test")
	FQuorvaneColorHandler Color;

	/** Shown read-only: the panel refuses writes to it. */
	UPROPERTY(VisibleAnywhere, Category = "Test")
	FQuorvaneColorHandler LockedColor;
};

UCLASS()
class UQrvIconHolder : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Test")
	FFontIconHandler Icon;
};
