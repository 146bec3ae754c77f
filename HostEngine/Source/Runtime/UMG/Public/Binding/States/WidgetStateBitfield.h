#pragma once

#include "CoreMinimal.h"

/** Binary states of a widget (hovered, pressed...), one bit each. */
struct UMG_API FWidgetStateBitfield
{
	FWidgetStateBitfield() = default;
	explicit FWidgetStateBitfield(uint64 InBinaryStates) : BinaryStates(InBinaryStates) {}

	bool HasBinaryStates(const FWidgetStateBitfield& States) const { return (BinaryStates & States.BinaryStates) != 0; }
	bool operator==(const FWidgetStateBitfield& Other) const { return BinaryStates == Other.BinaryStates; }

	uint64 BinaryStates = 0;
};

/** The hovered state's bit. */
class UMG_API UWidgetHoveredStateRegistration
{
public:
	static const FWidgetStateBitfield Bit;
};

