#pragma once

#include "CoreMinimal.h"

/** A culture, named like "en" or "en-US". */
class ENGINE_API FCulture
{
public:
	explicit FCulture(const FString& InName) : Name(InName) {}

	const FString& GetName() const { return Name; }
	/** "en" of "en-US". */
	FString GetTwoLetterISOLanguageName() const;
	/** "US" of "en-US"; empty without a region. */
	FString GetRegion() const;
	const FString& GetDisplayName() const { return Name; }

private:
	FString Name;
};

using FCulturePtr = TSharedPtr<FCulture>;
using FCultureRef = TSharedRef<FCulture>;
