#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "BlueprintGeneratedClass.generated.h"

class AActor;
class FJsonObject;
class UActorComponent;

namespace HostEngine::Private
{
	class FBlueprintEventGraph;
}

/**
 * A class declared by a Blueprint package: a native parent class, the interfaces its graphs implement, its own
 * default values (on its class default object), the components its actors get besides the parent's and, for widget
 * Blueprints, the designer tree, and the event graph that implements its events. Its objects are built by the
 * parent's constructor and start from the class default object.
 */
UCLASS()
class ENGINE_API UBlueprintGeneratedClass : public UClass
{
	GENERATED_BODY()

public:
	/** The widget designer tree as the package holds it; null for other Blueprints. */
	TSharedPtr<FJsonObject> DesignerTree;
	/** The package file the class was read from. */
	FString SourceFile;

	/** Components that every actor of the class gets, copied in this order; the first scene component is the root. */
	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> ComponentTemplates;

	/** The events the package's graph implements; null when it declares none. */
	TSharedPtr<const HostEngine::Private::FBlueprintEventGraph> EventGraph;

	/** The functions the graph's bound and custom events are called through, made with their delegates' signatures. */
	UPROPERTY()
	TArray<TObjectPtr<UFunction>> EventFunctions;

	/**
	 * Binds the events that the graphs of ThisClass and of the Blueprint classes above it declare on a child widget's or
	 * a component's delegates to InInstance, once its children and components exist.
	 */
	static void BindDynamicDelegates(const UClass* ThisClass, UObject* InInstance);

	/**
	 * Gives the actor copies of the component templates of its class and of the Blueprint classes above it (the
	 * highest first): a scene component becomes the root when the actor has none, and is attached to the root
	 * otherwise. A component of a template's name that the actor holds already is kept.
	 */
	static void CreateComponentsFromTemplates(AActor& Actor);
};
