#include "VariantObjectBinding.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "PropertyValue.h"

namespace
{
	/** The worlds variants play in: game and play-in-editor worlds first, then the editor's. */
	TArray<UWorld*> FindVariantWorlds()
	{
		TArray<UWorld*> Played;
		TArray<UWorld*> Edited;
		if (GEngine)
		{
			for (const FWorldContext& Context : GEngine->GetWorldContexts())
			{
				UWorld* World = Context.World();
				if (World && (Context.WorldType == EWorldType::Game || Context.WorldType == EWorldType::PIE))
				{
					Played.Add(World);
				}
				else if (World && Context.WorldType == EWorldType::Editor)
				{
					Edited.Add(World);
				}
			}
		}
		Played.Append(Edited);
		return Played;
	}

	/** "…:PersistentLevel.Worktop" and "…Level.Worktop" both name the actor Worktop. */
	FString ActorNameOf(const FSoftObjectPath& Path)
	{
		const FString& Sub = Path.GetSubPathString();
		FString Last = Sub.IsEmpty() ? Path.GetAssetName() : Sub;
		int32 Dot = INDEX_NONE;
		if (Last.FindLastChar(TEXT('.'), Dot))
		{
			Last = Last.Mid(Dot + 1);
		}
		return Last;
	}
}

void UVariantObjectBinding::SetObject(UObject* InObject)
{
	ObjectPtr = InObject ? FSoftObjectPath(InObject) : FSoftObjectPath();
}

UObject* UVariantObjectBinding::GetObject() const
{
	if (ObjectPtr.IsNull())
	{
		return nullptr;
	}
	// Play runs the level in a copy of its world, so an actor is found there by name rather than by its saved path.
	const FName ActorName(*ActorNameOf(ObjectPtr));
	for (UWorld* World : FindVariantWorlds())
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (It->GetFName() == ActorName)
			{
				return *It;
			}
		}
	}
	UObject* Object = ObjectPtr.ResolveObject();
	const AActor* Actor = Cast<AActor>(Object);
	return IsValid(Object) && !(Actor && Actor->IsActorBeingDestroyed()) ? Object : nullptr;
}

FText UVariantObjectBinding::GetDisplayText() const
{
	const UObject* Object = GetObject();
	return FText::FromString(Object ? Object->GetName() : ActorNameOf(ObjectPtr));
}

void UVariantObjectBinding::AddCapturedProperties(const TArray<UPropertyValue*>& Properties)
{
	for (UPropertyValue* Property : Properties)
	{
		if (Property)
		{
			CapturedProperties.Add(Property);
		}
	}
}
