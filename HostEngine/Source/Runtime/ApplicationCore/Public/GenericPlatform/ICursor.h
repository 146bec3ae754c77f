#pragma once

#include "CoreMinimal.h"

/** The platform's mouse cursor: where it is on the screen, in screen pixels, and whether it shows. */
class ICursor
{
public:
	virtual ~ICursor() = default;

	virtual FVector2D GetPosition() const = 0;
	virtual void SetPosition(const int32 X, const int32 Y) = 0;
	virtual void Show(bool bShow) = 0;
};
