/*
 * Gives an actor its own copies of the component templates held by the generated classes in its
 * class chain. Classes are visited base first, so a parent's scene component gets the chance to
 * become root before a child's, and later ones attach to that root.
 */
#include "Engine/BlueprintGeneratedClass.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

void UBlueprintGeneratedClass::CreateComponentsFromTemplates(AActor& Actor)
{
	TArray<const UBlueprintGeneratedClass*> Classes;
	for (const UClass* Class = Actor.GetClass(); Class; Class = Class->GetSuperClass())
	{
		if (const UBlueprintGeneratedClass* Generated = Cast<const UBlueprintGeneratedClass>(Class))
		{
			// Inserting at the front turns the walk from derived to base into base-first order.
			Classes.Insert(Generated, 0);
		}
	}
	for (const UBlueprintGeneratedClass* Class : Classes)
	{
		for (UActorComponent* Template : Class->ComponentTemplates)
		{
			// A name already taken under the actor is skipped, so a second call makes no second
			// copy.
			if (Template == nullptr || StaticFindObjectFast(nullptr, &Actor, Template->GetFName()))
			{
				continue;
			}
			UActorComponent* Component = Cast<UActorComponent>(
				StaticDuplicateObject(Template, &Actor, Template->GetFName(), (EObjectFlags)(RF_AllFlags & ~(RF_ArchetypeObject | RF_Public | RF_Standalone | RF_WasLoaded | RF_LoadCompleted))));
			USceneComponent* Scene = Cast<USceneComponent>(Component);
			if (Scene == nullptr)
			{
				continue;
			}
			if (Actor.GetRootComponent() == nullptr)
			{
				Actor.SetRootComponent(Scene);
			}
			else
			{
				Scene->SetupAttachment(Actor.GetRootComponent());
			}
		}
	}
}
