#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DeveloperSettings.generated.h"

/**
 * Base of settings classes shown in the Project Settings: a config class whose default object holds the
 * values (from Default<Config>.ini, then the user's Saved/Config layer).
 */
UCLASS(Abstract)
class DEVELOPERSETTINGS_API UDeveloperSettings : public UObject
{
	GENERATED_BODY()

public:
	UDeveloperSettings();
	explicit UDeveloperSettings(const FObjectInitializer& ObjectInitializer);

	/** "Project", or "Editor" for editor-settings config files. */
	virtual FName GetContainerName() const;
	/** CategoryName, "Game" when unset. */
	virtual FName GetCategoryName() const;
	/** SectionName, the class name when unset. */
	virtual FName GetSectionName() const;
	/** The class's DisplayName, else its name. */
	virtual FText GetSectionText() const;
	/** The class's ToolTip. */
	virtual FText GetSectionDescription() const;
	virtual bool SupportsAutoRegistration() const { return true; }

	/** The name the settings page shows (GetSectionText). */
	FText GetSettingsDisplayName() const { return GetSectionText(); }

protected:
	FName CategoryName;
	FName SectionName;
};
