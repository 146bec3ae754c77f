/*
 * Holds two registries for the details panel: customization factories by property type name, and
 * sections by class and section name. Factories are stored as delegates and run only when a
 * customization is requested. Sections are shared objects in a flat list, so a caller that asks
 * again for the same pair gets the same section. Both are emptied at shutdown.
 */
#include "PropertyEditorModule.h"

#include "Modules/ModuleManager.h"

void FPropertyEditorModule::ShutdownModule()
{
	PropertyTypeLayouts.Empty();
	Sections.Empty();
}

void FPropertyEditorModule::RegisterCustomPropertyTypeLayout(FName PropertyTypeName, FOnGetPropertyTypeCustomizationInstance PropertyTypeLayoutDelegate,
	TSharedPtr<IPropertyTypeIdentifier> Identifier)
{
	if (PropertyTypeName.IsNone() || !PropertyTypeLayoutDelegate.IsBound())
	{
		return;
	}
	// Adding under an existing name replaces the earlier delegate, so the last registration wins.
	PropertyTypeLayouts.Add(PropertyTypeName, PropertyTypeLayoutDelegate);
}

void FPropertyEditorModule::UnregisterCustomPropertyTypeLayout(FName PropertyTypeName, TSharedPtr<IPropertyTypeIdentifier> Identifier)
{
	PropertyTypeLayouts.Remove(PropertyTypeName);
}

TSharedPtr<IPropertyTypeCustomization> FPropertyEditorModule::MakePropertyTypeCustomization(FName PropertyTypeName) const
{
	const FOnGetPropertyTypeCustomizationInstance* Layout = PropertyTypeLayouts.Find(PropertyTypeName);
	// Bound is tested again because a delegate's target may have gone since registration, and
	// executing an unbound one is an error.
	if (!Layout || !Layout->IsBound())
	{
		return nullptr;
	}
	return Layout->Execute();
}

TArray<FName> FPropertyEditorModule::GetCustomizedPropertyTypes() const
{
	TArray<FName> Names;
	for (const TPair<FName, FOnGetPropertyTypeCustomizationInstance>& Entry : PropertyTypeLayouts)
	{
		Names.Add(Entry.Key);
	}
	return Names;
}

TSharedRef<FPropertySection> FPropertyEditorModule::FindOrCreateSection(const FName ClassName, const FName SectionName, const FText& DisplayName)
{
	// An existing section is returned as it is, and the DisplayName passed this time is ignored.
	if (TSharedPtr<FPropertySection> Existing = FindSection(ClassName, SectionName))
	{
		return Existing.ToSharedRef();
	}
	const TSharedRef<FPropertySection> Section = MakeShared<FPropertySection>(SectionName, DisplayName);
	Sections.Add(TPair<FName, TSharedRef<FPropertySection>>(ClassName, Section));
	return Section;
}

TSharedPtr<FPropertySection> FPropertyEditorModule::FindSection(const FName ClassName, const FName SectionName) const
{
	for (const TPair<FName, TSharedRef<FPropertySection>>& Entry : Sections)
	{
		// The class name must match exactly; sections of a parent class are not searched.
		if (Entry.Key == ClassName && Entry.Value->GetName() == SectionName)
		{
			return Entry.Value;
		}
	}
	return nullptr;
}

void FPropertyEditorModule::RemoveSection(const FName ClassName, const FName SectionName)
{
	Sections.RemoveAll([&](const TPair<FName, TSharedRef<FPropertySection>>& Entry) {
		return Entry.Key == ClassName && Entry.Value->GetName() == SectionName;
	});
}

TArray<TPair<FName, TSharedRef<FPropertySection>>> FPropertyEditorModule::GetAllSections() const
{
	// The array is a copy, but its entries point to the same section objects as the registry.
	return Sections;
}

IMPLEMENT_MODULE(FPropertyEditorModule, PropertyEditor)
