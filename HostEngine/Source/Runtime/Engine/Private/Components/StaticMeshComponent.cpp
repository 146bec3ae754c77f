/*
 * Holds a mesh and a list of materials that override it by slot, and derives a collision box from
 * the mesh. SetMaterial is where OverrideMaterials is written; the dynamic instance methods go
 * through it and GetMaterial, so an instance made for a slot takes the place of the material there
 * and is found again by the next call. A slot nothing was set on holds null.
 */
#include "Components/StaticMeshComponent.h"

#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
	return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex].Get() : nullptr;
}

FCollisionShape UStaticMeshComponent::GetCollisionShape(float Inflation) const
{
	if (StaticMesh == nullptr || StaticMesh->CollisionBoxExtent.IsNearlyZero())
	{
		return FCollisionShape();
	}
	// The scale applies per axis and without its sign, then Inflation is added: an extent of
	// (50,50,100) at scale (2,1,-1) with Inflation 5 gives (105,55,105).
	return FCollisionShape::MakeBox(StaticMesh->CollisionBoxExtent * GetComponentTransform().GetScale3D().GetAbs() + Inflation);
}

void UStaticMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	if (ElementIndex < 0)
	{
		return;
	}
	if (ElementIndex >= OverrideMaterials.Num())
	{
		// Setting slot 3 of an empty list makes four slots, with 0 to 2 left null.
		OverrideMaterials.SetNum(ElementIndex + 1);
	}
	OverrideMaterials[ElementIndex] = Material;
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	if (NewMesh == StaticMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	UpdateBounds();
	return true;
}

UMaterialInstanceDynamic* UStaticMeshComponent::CreateDynamicMaterialInstance(int32 ElementIndex, UMaterialInterface* SourceMaterial, FName OptionalName)
{
	UMaterialInterface* Material = GetMaterial(ElementIndex);
	if (SourceMaterial)
	{
		SetMaterial(ElementIndex, SourceMaterial);
		Material = SourceMaterial;
	}
	UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Material);
	// A material that is dynamic already is returned as it is, so repeated calls share one
	// instance and its parameter values.
	if (Material && !Instance)
	{
		Instance = UMaterialInstanceDynamic::Create(Material, this, OptionalName);
		SetMaterial(ElementIndex, Instance);
	}
	return Instance;
}

void UStaticMeshComponent::SetScalarParameterValueOnMaterials(const FName ParameterName, const float ParameterValue)
{
	for (int32 Index = 0; Index < OverrideMaterials.Num(); ++Index)
	{
		if (OverrideMaterials[Index] == nullptr)
		{
			continue;
		}
		if (UMaterialInstanceDynamic* Instance = CreateDynamicMaterialInstance(Index))
		{
			Instance->SetScalarParameterValue(ParameterName, ParameterValue);
		}
	}
}
