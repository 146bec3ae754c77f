#pragma once

#include "CoreMinimal.h"

class ISlateStyle;

/** The registered style sets, found by name; a registered set must outlive its registration. */
class SLATECORE_API FSlateStyleRegistry
{
public:
	/** False (and an ensure) when a set of that name is already registered. */
	static bool RegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static bool UnRegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static bool UnRegisterSlateStyle(const FName StyleSetName);
	static const ISlateStyle* FindSlateStyle(const FName& InSlateStyleName);
	/** The names of the registered sets, in registration order. */
	static TArray<FName> GetSlateStyleNames();
};
