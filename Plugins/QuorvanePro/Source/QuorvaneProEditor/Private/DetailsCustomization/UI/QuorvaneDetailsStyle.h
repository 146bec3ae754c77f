#pragma once

#include "CoreMinimal.h"

namespace QuorvaneDetails
{
	/** The details panel's own font, so that the customised rows read like the rows around them. */
	inline const TCHAR* const DetailsFont = TEXT("PropertyWindow.NormalFont");
}
