#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "MinimapIconInterface.generated.h"

class UMinimapElementComponent;
class UUserWidget;

UINTERFACE(BlueprintType, Abstract)
class UMinimapIconInterface : public UInterface
{
	GENERATED_BODY()
};

/** A widget the minimap can show as an element's icon. */
class QUORVANEPRO_API IMinimapIconInterface
{
	GENERATED_BODY()

public:
	/** Implement this interface in the class that will be used as a Minimap Icon */
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "MinimapInterface", meta = (ToolTip = "Implement this interface in the class that will be used as a Minimap Icon"))
	void SetUpMinimapIconComponents(UUserWidget* W_Minimap, UMinimapElementComponent* IconElement);

	virtual void SetUpMinimapIconComponents_Implementation(UUserWidget* W_Minimap, UMinimapElementComponent* IconElement);
};
