/*
 * Works out a settings class's place and labels from its UClass: the config file name picks the
 * container, while CategoryName and SectionName win over the defaults once they are set.
 */
#include "Engine/DeveloperSettings.h"

#include "UObject/Class.h"

UDeveloperSettings::UDeveloperSettings() = default;

UDeveloperSettings::UDeveloperSettings(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

FName UDeveloperSettings::GetContainerName() const
{
	// GetClass() is the most derived class, so a subclass is placed by its own config name without
	// overriding this.
	const FName ConfigName = GetClass()->ClassConfigName;
	if (ConfigName == FName(TEXT("EditorSettings")) || ConfigName == FName(TEXT("EditorPerProjectUserSettings")))
	{
		return FName(TEXT("Editor"));
	}
	return FName(TEXT("Project"));
}

FName UDeveloperSettings::GetCategoryName() const
{
	return CategoryName.IsNone() ? FName(TEXT("Game")) : CategoryName;
}

FName UDeveloperSettings::GetSectionName() const
{
	return SectionName.IsNone() ? GetClass()->GetFName() : SectionName;
}

FText UDeveloperSettings::GetSectionText() const
{
	return GetClass()->HasMetaData(TEXT("DisplayName")) ? FText::FromString(GetClass()->GetMetaData(TEXT("DisplayName"))) : GetClass()->GetDisplayNameText();
}

FText UDeveloperSettings::GetSectionDescription() const
{
	return GetClass()->GetToolTipText();
}
