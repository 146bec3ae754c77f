/*
 * Holds the current culture in one process-wide instance and splits names such as "en-US" into
 * language and region.
 */
#include "Internationalization/Internationalization.h"

FString FCulture::GetTwoLetterISOLanguageName() const
{
	FString Language, Region;
	return Name.Split(TEXT("-"), &Language, &Region) ? Language : Name;
}

FString FCulture::GetRegion() const
{
	FString Language, Region;
	return Name.Split(TEXT("-"), &Language, &Region) ? Region : FString();
}

FInternationalization& FInternationalization::Get()
{
	static FInternationalization Instance;
	return Instance;
}

FInternationalization::FInternationalization()
	: CurrentCulture(MakeShared<FCulture>(TEXT("en"))), DefaultCulture(CurrentCulture)
{
}

bool FInternationalization::SetCurrentCulture(const FString& InCultureName)
{
	if (InCultureName.IsEmpty())
	{
		return false;
	}
	// A new object replaces the pointer, because DefaultCulture shares the first one and must stay
	// "en".
	CurrentCulture = MakeShared<FCulture>(InCultureName);
	return true;
}
