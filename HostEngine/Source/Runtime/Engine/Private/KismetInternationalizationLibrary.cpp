/*
 * Reads and changes the active culture through the process-wide FInternationalization instance,
 * handing cultures and languages to callers as names rather than as culture objects.
 */
#include "Kismet/KismetInternationalizationLibrary.h"

#include "Internationalization/Internationalization.h"

FString UKismetInternationalizationLibrary::GetCurrentCulture()
{
	return FInternationalization::Get().GetCurrentCulture()->GetName();
}

bool UKismetInternationalizationLibrary::SetCurrentCulture(const FString& Culture, const bool SaveToConfig)
{
	return FInternationalization::Get().SetCurrentCulture(Culture);
}

FString UKismetInternationalizationLibrary::GetCurrentLanguage()
{
	return FInternationalization::Get().GetCurrentLanguage()->GetName();
}
