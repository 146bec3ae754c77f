#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Culture.h"

/** The current culture; "en" unless set. Texts are not translated here: only the name is reported. */
class ENGINE_API FInternationalization
{
public:
	static FInternationalization& Get();

	FCultureRef GetCurrentCulture() const { return CurrentCulture; }
	FCultureRef GetCurrentLanguage() const { return CurrentCulture; }
	FCultureRef GetCurrentLocale() const { return CurrentCulture; }
	FCultureRef GetDefaultCulture() const { return DefaultCulture; }
	/** False for an empty name. */
	bool SetCurrentCulture(const FString& InCultureName);
	bool SetCurrentLanguageAndLocale(const FString& InCultureName) { return SetCurrentCulture(InCultureName); }

private:
	FInternationalization();

	FCultureRef CurrentCulture;
	FCultureRef DefaultCulture;
};
