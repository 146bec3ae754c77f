// Dynamic material instances on mesh slots, and their parameters as the rendering would read them.
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "PlaySessionFixture.h"

#include <gtest/gtest.h>

using FMaterialInstanceDynamicTest = FPlaySessionFixture;

// Covers how the parent of a new instance is chosen: the given source first, then the material in
// the slot, and no instance at all if both are null. Each case spawns its own actor, so no slot
// carries over an instance from the case before.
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
		// Null means that no instance may be created.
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
			// Everything below dereferences the instance, so the case without one ends here.
			continue;
		}
		ASSERT_NE(Instance, nullptr);
		EXPECT_EQ(Instance->Parent, Case.ExpectedParent);
		EXPECT_EQ(Mesh->GetMaterial(0), Instance);
		// After the first call the slot holds a dynamic instance. Asking again without a source
		// must return that one, not wrap it in a second instance whose parent is the first.
		EXPECT_EQ(Mesh->CreateDynamicMaterialInstance(0), Instance) << "the slot's instance is reused";
	}
}

// Values set on an instance must read back by name, and a texture set as a parameter must survive
// garbage collection through the instance alone.
TEST_F(FMaterialInstanceDynamicTest, ParametersReadBackByNameAndKeepTheirTexturesAlive)
{
	UMaterial* Base = NewObject<UMaterial>();
	// Parameters have to be declared on the material before an instance can set them, so the three
	// used below are added first.
	Base->ScalarParameterValues.Add(TEXT("Opacity"), 1.f);
	Base->VectorParameterValues.Add(TEXT("Tint"), FLinearColor::White);
	Base->TextureParameterValues.Add(TEXT("SkyboxTexture"), nullptr);
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Base, nullptr);
	ASSERT_NE(Instance, nullptr);
	// A raw local pointer doesn't protect an object from the collector. Rooting the instance keeps
	// it alive, and with it whatever it references; the matching RemoveFromRoot at the end
	// releases it.
	Instance->AddToRoot();
	EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, nullptr), nullptr);

	Instance->SetScalarParameterValue(TEXT("Opacity"), 0.25f);
	Instance->SetVectorParameterValue(TEXT("Tint"), FLinearColor(1.f, 0.5f, 0.f, 1.f));
	// Held weakly on purpose: a strong reference here would keep the texture alive by itself and
	// the check after the collection would prove nothing.
	TWeakObjectPtr<UTexture2D> Texture = UTexture2D::CreateTransient(4, 4);
	Instance->SetTextureParameterValue(TEXT("SkyboxTexture"), Texture.Get());
	// Runs after the texture has been set, so the instance's parameter is the reference being
	// tested.
	CollectGarbage(RF_NoFlags);

	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("opacity")), 0.25f) << "names ignore case";
	EXPECT_EQ(Instance->K2_GetVectorParameterValue(TEXT("Tint")), FLinearColor(1.f, 0.5f, 0.f, 1.f));
	ASSERT_TRUE(Texture.IsValid());
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("SkyboxTexture")), Texture.Get());
	// A name that was never declared reads as zero or null through these getters.
	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("Unset")), 0.f);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("Unset")), nullptr);
	Instance->RemoveFromRoot();
}

// Setting a name the base material doesn't declare has no effect. The three sets below are dropped
// without a stored value, so reading them gives the same result as never having set them.
TEST_F(FMaterialInstanceDynamicTest, AParameterTheMaterialDoesNotDeclareIsNotSet)
{
	UMaterial* Base = NewObject<UMaterial>();
	Base->ScalarParameterValues.Add(TEXT("Opacity"), 0.5f);
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Base, nullptr);
	ASSERT_NE(Instance, nullptr);
	Instance->SetScalarParameterValue(TEXT("Glow"), 3.f);
	Instance->SetVectorParameterValue(TEXT("Color"), FLinearColor::Red);
	Instance->SetTextureParameterValue(TEXT("SkyboxTexture"), UTexture2D::CreateTransient(2, 2));
	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("Glow")), 0.f);
	// The fallback colour is zero in all four components, alpha included, and so differs from
	// FLinearColor::Black, whose alpha is 1.
	EXPECT_EQ(Instance->K2_GetVectorParameterValue(TEXT("Color")), FLinearColor(0.f, 0.f, 0.f, 0.f));
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("SkyboxTexture")), nullptr);
	float Value = 0.f;
	// The returned bool tells a missing parameter from one whose value happens to be 0, which the
	// K2 getter above can't do.
	EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("Glow"), Value));
	EXPECT_TRUE(Instance->GetScalarParameterValue(TEXT("Opacity"), Value));
	EXPECT_FLOAT_EQ(Value, 0.5f) << "a declared parameter never set reads the material's default";
	// Neither the ignored sets nor reading the default of Opacity may leave an entry in the
	// instance's own lists.
	EXPECT_TRUE(Instance->GetScalarParameterValues().IsEmpty());
	EXPECT_TRUE(Instance->GetVectorParameterValues().IsEmpty());
}

// Builds the chain Child, Parent, Base and asks each level for the same parameters. A query takes
// the first value found on the way down, and the material at the end supplies the defaults.
TEST_F(FMaterialInstanceDynamicTest, ParameterQueriesFollowTheChainDownToTheDeclaringMaterial)
{
	UMaterial* Base = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Declaring"));
	UTexture2D* Default = UTexture2D::CreateTransient(2, 2);
	UTexture2D* Override = UTexture2D::CreateTransient(2, 2);
	// Declared with a null default, so a query has to report it as found while still giving a null
	// texture.
	Base->TextureParameterValues.Add(TEXT("MinimapTexture"), nullptr);
	Base->TextureParameterValues.Add(TEXT("Detail"), Default);
	Base->VectorParameterValues.Add(TEXT("Color"), FLinearColor::Blue);
	UMaterialInstanceDynamic* Parent = UMaterialInstanceDynamic::Create(Base, nullptr);
	UMaterialInstanceDynamic* Child = UMaterialInstanceDynamic::Create(Parent, nullptr);
	// Only the middle of the chain gets a value, so Child has to inherit Override, Parent answers
	// it directly, and Base keeps Default.
	Parent->SetTextureParameterValue(TEXT("Detail"), Override);

	struct FCase
	{
		const char* Name;
		const UMaterialInterface* Material;
		FName Parameter;
		// Limits the query to values set on the asked instance itself. Detail on Child is then not
		// found, although the same query without the flag gives Override.
		bool bOverriddenOnly;
		bool bExpectedFound;
		// Null covers two outcomes, found without a texture and not found, which is why
		// bExpectedFound is checked separately.
		UTexture* ExpectedValue;
	};
	const FCase Cases[] = {
		{"a declared parameter without a default is still found", Base, TEXT("MinimapTexture"), false, true, nullptr},
		{"an undeclared parameter is not", Base, TEXT("Missing"), false, false, nullptr},
		{"an instance answers its parent's value", Child, TEXT("Detail"), false, true, Override},
		{"the parent answers its own value before the default", Parent, TEXT("Detail"), false, true, Override},
		{"the base answers its default", Base, TEXT("Detail"), false, true, Default},
		{"overridden only: the child has none of its own", Child, TEXT("Detail"), true, false, nullptr},
		{"overridden only: the parent has", Parent, TEXT("Detail"), true, true, Override},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Starts as null for each case, so a query that finds nothing must also leave it null.
		UTexture* Value = nullptr;
		EXPECT_EQ(Case.Material->GetTextureParameterValue(Case.Parameter, Value, Case.bOverriddenOnly), Case.bExpectedFound);
		EXPECT_EQ(Value, Case.ExpectedValue);
	}
	FLinearColor Color;
	// Neither instance sets Color, so the answer comes from two levels down, the default on Base.
	EXPECT_TRUE(Child->GetVectorParameterValue(FName(TEXT("Color")), Color));
	EXPECT_EQ(Color, FLinearColor::Blue);
	EXPECT_EQ(Child->GetBaseMaterial(), Base);

	UMaterialInstanceDynamic* Looped = UMaterialInstanceDynamic::Create(Base, nullptr);
	// Replaces the link to Base with a loop. Detail is declared on Base, but it can no longer be
	// reached, so the query must end with false instead of running forever.
	Looped->Parent = Looped;
	UTexture* Value = nullptr;
	EXPECT_FALSE(Looped->GetTextureParameterValue(FName(TEXT("Detail")), Value)) << "an instance that is its own parent ends the walk";
	// No material stands at the end of a loop, so there is no base to return.
	EXPECT_EQ(Looped->GetBaseMaterial(), nullptr);
}
