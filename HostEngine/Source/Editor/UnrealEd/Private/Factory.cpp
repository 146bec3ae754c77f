/*
 * Supplies the defaults for factories: creation returns null, and the display name is the
 * supported class's name, or empty without one.
 */
#include "Factories/Factory.h"

UObject* UFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	return nullptr;
}

FText UFactory::GetDisplayName() const
{
	UClass* Class = SupportedClass.Get();
	return Class ? FText::FromString(Class->GetName()) : FText::GetEmpty();
}
