#pragma once

#include "CoreMinimal.h"

namespace QrvWidgetPalette
{
	/** The designer palette group every widget of the library is listed under. */
	inline FText GetCategory()
	{
		return NSLOCTEXT("QuorvaneWidget", "QuorvaneWidget", "Quorvane Widget");
	}
}
