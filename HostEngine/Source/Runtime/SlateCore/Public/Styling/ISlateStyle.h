#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

/** A named set of Slate resources looked up by key ("Icons.Settings"). */
class SLATECORE_API ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;
	/** The brush under PropertyName (plus Specifier, when given); the style's default brush when there is none. */
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	/** Like GetBrush, but DefaultBrush when the key is missing. */
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
		const FSlateBrush* const DefaultBrush = nullptr) const = 0;
	/** The brush used for keys a style does not hold: it draws nothing. */
	static const FSlateBrush* GetDefaultBrush();
};
