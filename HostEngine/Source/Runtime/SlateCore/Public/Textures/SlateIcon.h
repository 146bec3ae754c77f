#pragma once

#include "CoreMinimal.h"

struct FSlateBrush;

/** An icon named by its style set and its key in that set; resolved when drawn, so it may name a set not yet registered. */
class SLATECORE_API FSlateIcon
{
public:
	FSlateIcon() = default;
	FSlateIcon(const FName InStyleSetName, const FName InStyleName, const FName InSmallStyleName = NAME_None, const FName InOverlayStyleName = NAME_None)
		: StyleSetName(InStyleSetName), StyleName(InStyleName), SmallStyleName(InSmallStyleName), OverlayStyleName(InOverlayStyleName), bIsSet(true)
	{
	}

	const FName& GetStyleSetName() const { return StyleSetName; }
	const FName& GetStyleName() const { return StyleName; }
	const FName& GetSmallStyleName() const { return SmallStyleName; }
	const FName& GetOverlayStyleName() const { return OverlayStyleName; }
	bool IsSet() const { return bIsSet; }
	/** The brush from the registered set; the default brush when the set or the key is missing. */
	const FSlateBrush* GetIcon() const;

	bool operator==(const FSlateIcon& Other) const
	{
		return StyleSetName == Other.StyleSetName && StyleName == Other.StyleName && SmallStyleName == Other.SmallStyleName &&
			OverlayStyleName == Other.OverlayStyleName && bIsSet == Other.bIsSet;
	}

private:
	FName StyleSetName;
	FName StyleName;
	FName SmallStyleName;
	FName OverlayStyleName;
	bool bIsSet = false;
};
