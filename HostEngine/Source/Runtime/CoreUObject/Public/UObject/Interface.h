#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

/** The U-class side of every interface (UINTERFACE); the native side is the matching I-class. */
class COREUOBJECT_API UInterface : public UObject
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UInterface, UObject, "/Script/CoreUObject")

public:
	UInterface() = default;
	explicit UInterface(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}
};

/** Native side of UInterface. */
class COREUOBJECT_API IInterface
{
protected:
	virtual ~IInterface() = default;

public:
	using UClassType = UInterface;
};
