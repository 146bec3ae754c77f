/*
 * A factory for maps linker config assets that accepts the class or a subclass of it, and answers
 * anything else with a log error and null.
 */
#include "MapLinkerAssetFactory.h"

#include "QuorvaneMapsLinkerConfig.h"
#include "QuorvaneProEditorLog.h"

UMapLinkerAssetFactory::UMapLinkerAssetFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UQuorvaneMapsLinkerConfig::StaticClass();
}

UObject* UMapLinkerAssetFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	if (!InClass || !InClass->IsChildOf(UQuorvaneMapsLinkerConfig::StaticClass()))
	{
		UE_LOG(LogQuorvaneProEditor, Error, TEXT("%s makes assets of QuorvaneMapsLinkerConfig only, not of %s."), *GetClass()->GetName(), InClass ? *InClass->GetName() : TEXT("(null)"));
		return nullptr;
	}
	// InClass, not the base, decides the type made; the caller's flags pass through unchanged.
	return NewObject<UQuorvaneMapsLinkerConfig>(InParent, InClass, InName, Flags);
}
