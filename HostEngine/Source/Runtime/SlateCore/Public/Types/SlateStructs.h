#pragma once

#include "CoreMinimal.h"

/** A size that may be left unspecified (a box's overrides). */
struct FOptionalSize
{
	FOptionalSize() = default;
	FOptionalSize(float SpecifiedSize) : Size(SpecifiedSize) {}

	bool IsSet() const { return Size != Unspecified; }
	float Get() const { return Size; }
	bool operator==(const FOptionalSize& Other) const { return Size == Other.Size; }

private:
	static constexpr float Unspecified = -1.0f;
	float Size = Unspecified;
};
