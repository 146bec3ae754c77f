// Dynamic material instances on mesh slots, and their parameters as the rendering would read them.
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

using FMaterialInstanceDynamicTest = FPlaySessionFixture;

TEST_F(FMaterialInstanceDynamicTest, ASlotGetsAnInstanceOfTheSourceOrOfItsOwnMaterial)
{
	UWorld* World = StartPlay();
	ASSERT_NE(World, nullptr);
	UMaterial* Base = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Base"));
	UMaterial* Other = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Other"));

	struct FCase
	{
		const char* Name;
		UMaterialInterface* SlotMaterial;
		UMaterialInterface* Source;
		UMaterialInterface* ExpectedParent;
	};
	const FCase Cases[] = {
		{"from the source, which replaces the slot's", Base, Other, Other},
		{"from the slot's own material", Base, nullptr, Base},
		{"an empty slot and no source give none", nullptr, nullptr, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>();
		UStaticMeshComponent* Mesh = Actor->GetStaticMeshComponent();
		Mesh->SetMaterial(0, Case.SlotMaterial);
		UMaterialInstanceDynamic* Instance = Mesh->CreateDynamicMaterialInstance(0, Case.Source);
		if (Case.ExpectedParent == nullptr)
		{
			EXPECT_EQ(Instance, nullptr);
			continue;
		}
		ASSERT_NE(Instance, nullptr);
		EXPECT_EQ(Instance->Parent, Case.ExpectedParent);
		EXPECT_EQ(Mesh->GetMaterial(0), Instance);
		EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(0), Instance) << "the slot's instance is reused";
	}
}

TEST_F(FMaterialInstanceDynamicTest, ParametersReadBackByNameAndKeepTheirTexturesAlive)
{
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(NewObject<UMaterial>(), nullptr);
	ASSERT_NE(Instance, nullptr);
	Instance->AddToRoot();
	EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, nullptr), nullptr);

	Instance->SetScalarParameterValue(TEXT("Opacity"), 0.25f);
	Instance->SetVectorParameterValue(TEXT("Tint"), FLinearColor(1.f, 0.5f, 0.f, 1.f));
	TWeakObjectPtr<UTexture2D> Texture = UTexture2D::CreateTransient(4, 4);
	Instance->SetTextureParameterValue(TEXT("SkyboxTexture"), Texture.Get());
	CollectGarbage(RF_NoFlags);

	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("opacity")), 0.25f) << "names ignore case";
	EXPECT_EQ(Instance->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor(1.f, 0.5f, 0.f, 1.f));
	ASSERT_TRUE(Texture.IsValid());
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("SkyboxTexture")), Texture.Get());
	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("Unset")), 0.f);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("Unset")), nullptr);
	Instance->RemoveFromRoot();
}
