#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** How UPackage::SavePackage writes a package. */
struct FSavePackageArgs
{
	/** The flags an object needs to be saved as one of the package's assets. */
	EObjectFlags TopLevelFlags = RF_Standalone;
	uint32 SaveFlags = 0;
	/** Logs a failure as an error (else as a warning). */
	bool bWarnOfLongFilename = true;
};
