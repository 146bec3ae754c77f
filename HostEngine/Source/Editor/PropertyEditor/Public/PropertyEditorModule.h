#pragma once

#include "CoreMinimal.h"
#include "IPropertyTypeCustomization.h"
#include "Modules/ModuleInterface.h"

/** A section of the details panel: a button that shows only its categories. */
class PROPERTYEDITOR_API FPropertySection
{
public:
	FPropertySection(const FName InName, const FText& InDisplayName) : Name(InName), DisplayName(InDisplayName) {}

	void AddCategory(const FName CategoryName) { Categories.AddUnique(CategoryName); }
	void RemoveCategory(const FName CategoryName) { Categories.Remove(CategoryName); }
	bool HasAddedCategory(const FName CategoryName) const { return Categories.Contains(CategoryName); }
	const TArray<FName>& GetAddedCategories() const { return Categories; }
	FName GetName() const { return Name; }
	const FText& GetDisplayName() const { return DisplayName; }

private:
	FName Name;
	FText DisplayName;
	TArray<FName> Categories;
};

/** The details panel's registries: property type customisations and sections per class. */
class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	void ShutdownModule() override;

	void RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
		TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	void UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier = nullptr);
	/** The customisation a details panel would make now for a property of that struct type; null without one. */
	TSharedPtr<IPropertyTypeCustomization> MakePropertyTypeCustomization(FName PropertyTypeName) const;
	bool IsCustomizedPropertyType(FName PropertyTypeName) const { return PropertyTypeLayouts.Contains(PropertyTypeName); }
	TArray<FName> GetCustomizedPropertyTypes() const;
	/** Rebuilds open details panels; counted. */
	void NotifyCustomizationModuleChanged() { ++NumCustomizationChanges; }
	int32 GetNumCustomizationChanges() const { return NumCustomizationChanges; }

	TSharedRef<FPropertySection> FindOrCreateSection(const FName ClassName, const FName SectionName, const FText& DisplayName);
	TSharedPtr<FPropertySection> FindSection(const FName ClassName, const FName SectionName) const;
	void RemoveSection(const FName ClassName, const FName SectionName);
	/** Every section, as "Class" and the section. */
	TArray<TPair<FName, TSharedRef<FPropertySection>>> GetAllSections() const;

private:
	TMap<FName, FOnGetPropertyTypeCustomizationInstance> PropertyTypeLayouts;
	TArray<TPair<FName, TSharedRef<FPropertySection>>> Sections;
	int32 NumCustomizationChanges = 0;
};
