/*
 * Two editor factories that create Blueprint assets, one deriving from the interact spot action
 * base and one from the unit volume action. Each constructor fixes SupportedClass, and
 * FactoryCreateNew hands it to one shared helper, which returns either a new Blueprint or, after a
 * modal dialog, null.
 */
#include "ActionAssetFactories.h"

#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Features/InteractSpotPlacement/QrvISPActionsBase.h"
#include "Features/UnitVolume/UnitVolumeAction.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Misc/MessageDialog.h"

#define LOCTEXT_NAMESPACE "UnrealEd"

namespace
{
	/** A Blueprint of ParentClass; the requested class and flags play no part, the factory's own class decides. */
	UObject* CreateActionBlueprint(UClass* ParentClass, UObject* InParent, FName InName)
	{
		// A null class is caught here too, before the engine is asked about it; the dialog then
		// names it "(null)".
		if (!ParentClass || !FKismetEditorUtilities::CanCreateBlueprintOfClass(ParentClass))
		{
			FFormatNamedArguments Args;
			Args.Add(TEXT("ClassName"), ParentClass ? FText::FromString(ParentClass->GetName()) : LOCTEXT("Null", "(null)"));
			FMessageDialog::Open(EAppMsgType::Ok,
				FText::Format(LOCTEXT("CannotCreateBlueprintFromClass", "Cannot create a blueprint based on the class '{ClassName}'."), Args));
			return nullptr;
		}
		return FKismetEditorUtilities::CreateBlueprint(ParentClass, InParent, InName, BPTYPE_Normal, UBlueprint::StaticClass(),
			UBlueprintGeneratedClass::StaticClass(), NAME_None);
	}
}

UISPActionBaseFactory::UISPActionBaseFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	// This is the parent class of the Blueprint that gets made, not the class of the resulting
	// asset, which is a UBlueprint.
	SupportedClass = UQrvISPActionsBase::StaticClass();
}

UObject* UISPActionBaseFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	return CreateActionBlueprint(SupportedClass, InParent, InName);
}

UUnitVolumeActionFactory::UUnitVolumeActionFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UUnitVolumeAction::StaticClass();
}

UObject* UUnitVolumeActionFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	return CreateActionBlueprint(SupportedClass, InParent, InName);
}

#undef LOCTEXT_NAMESPACE
