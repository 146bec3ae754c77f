/*
 * Reads and writes the parameters of a material parameter collection for one world. Each call
 * first finds that world's instance of the collection and then works on the instance, so the
 * collection asset passed in is used only for the lookup and for its name in warnings.
 */
#include "Kismet/KismetMaterialLibrary.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

namespace
{
// Null means that the engine, the world or the collection is missing, or that the world has no
// instance for it. The setters then do nothing and the getters return their zero start value.
UMaterialParameterCollectionInstance* FindCollectionInstance(UObject* WorldContextObject, UMaterialParameterCollection* Collection)
{
	UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
	if (!World || !Collection)
	{
		return nullptr;
	}
	return World->GetParameterCollectionInstance(Collection);
}
}

void UKismetMaterialLibrary::SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, float ParameterValue)
{
	UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection);
	if (Instance && !Instance->SetScalarParameterValue(ParameterName, ParameterValue))
	{
		// Collection can be dereferenced here, since a null one would have given no instance. The
		// warning therefore means that the instance refused the parameter name.
		UE_LOG(LogEngine, Warning, TEXT("Unable to find scalar parameter %s in %s"), *ParameterName.ToString(), *Collection->GetName());
	}
}

void UKismetMaterialLibrary::SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, const FLinearColor& ParameterValue)
{
	UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection);
	if (Instance && !Instance->SetVectorParameterValue(ParameterName, ParameterValue))
	{
		UE_LOG(LogEngine, Warning, TEXT("Unable to find vector parameter %s in %s"), *ParameterName.ToString(), *Collection->GetName());
	}
}

float UKismetMaterialLibrary::GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName)
{
	float Value = 0.f;
	if (UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection))
	{
		Instance->GetScalarParameterValue(ParameterName, Value);
	}
	return Value;
}

FLinearColor UKismetMaterialLibrary::GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName)
{
	// Alpha starts at 0 as well, so without an instance the result is fully transparent black, not
	// opaque black.
	FLinearColor Value(0.f, 0.f, 0.f, 0.f);
	if (UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection))
	{
		Instance->GetVectorParameterValue(ParameterName, Value);
	}
	return Value;
}
