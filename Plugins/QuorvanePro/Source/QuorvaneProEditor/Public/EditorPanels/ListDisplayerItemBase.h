#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ListDisplayerItemBase.generated.h"

UENUM(BlueprintType)
enum class EListDisplayItemType : uint8
{
	ELDIT_UnitGroup = 0 UMETA(DisplayName = "UnitGroup"),
	ELDIT_Unit = 1 UMETA(DisplayName = "Unit"),
	ELDIT_Configurator = 2 UMETA(DisplayName = "Configurator"),
};

/** One entry of the list displayer: a unit group, a unit or a configurator unit group of the selected project. */
UCLASS(BlueprintType, Blueprintable)
class QUORVANEPROEDITOR_API UListDisplayerItemBase : public UObject
{
	GENERATED_BODY()

public:
	/** A unit's volume id; -1 for unit groups and configurator unit groups. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ListDisplayerItemBase")
	int32 UnitID = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ListDisplayerItemBase")
	FString Keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ListDisplayerItemBase")
	FString DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ListDisplayerItemBase")
	EListDisplayItemType ItemBaseType = EListDisplayItemType::ELDIT_UnitGroup;

	/** A new item in the transient package. */
	static UListDisplayerItemBase* CreateListDisplayerItemBase(int32 InUnitID, const FString& InKeycode, const FString& InDisplayName, EListDisplayItemType Type);
};
