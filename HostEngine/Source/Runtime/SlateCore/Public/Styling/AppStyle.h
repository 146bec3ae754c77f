#pragma once

#include "CoreMinimal.h"

class ISlateStyle;
struct FSlateBrush;

/**
 * The application's style: the set whose name was made the application style (the editor makes its own), else the
 * core style. Both name only the brushes this program draws.
 */
class SLATECORE_API FAppStyle
{
public:
	static const ISlateStyle& Get();
	static const FName GetAppStyleSetName();
	static void SetAppStyleSetName(const FName& InName);
	static const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr);
};
