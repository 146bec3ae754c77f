/*
 * Fills the world's current level with the actors listed in a package file. LoadLevelPackage
 * checks the shape of the file, then hands the list to FLevelContent, which works in two passes:
 * Create makes the actors and keeps them with their JSON entries in Placed, and ReadValues gives
 * them their values and finishes loading them. One property reader serves both passes, collecting
 * the subobjects made on the way. A bad entry or value costs that entry or value, and the rest of
 * the level still loads.
 */
#include "Content/LevelPackageLoader.h"

#include "Components/SceneComponent.h"
#include "Content/ContentLog.h"
#include "Content/PackageLoader.h"
#include "Content/PackagePropertyReader.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/PropertyPortFlags.h"

namespace HostEngine::Private
{
	namespace
	{
		/** A struct's text form, "(X=1,Y=2,Z=3)", as content writes struct values. */
		template <typename T>
		bool ImportStructText(const FString& Text, T& OutValue)
		{
			// Parsed into a copy, so that text which fails halfway leaves OutValue untouched.
			T Value = OutValue;
			const TCHAR* Rest = TBaseStructure<T>::Get()->ImportText(*Text, &Value, nullptr, PPF_None, nullptr, TBaseStructure<T>::Get()->GetName());
			// ImportText returns the place where it stopped. Anything but blanks after that
			// refuses the value, as in "(X=1,Y=2,Z=3) 4".
			if (!Rest || !FString(Rest).TrimStartAndEnd().IsEmpty())
			{
				return false;
			}
			OutValue = Value;
			return true;
		}

		/** One entry of the level's list, between creating its actor and reading its values. */
		struct FPlacedActor
		{
			AActor* Actor = nullptr;
			TSharedPtr<FJsonObject> Entry;
		};

		// Call Create for the entries first and ReadValues once after them. Level is held by
		// reference and must outlive this object.
		class FLevelContent
		{
		public:
			FLevelContent(ULevel& InLevel, const FString& InFileName) : Level(InLevel), Reader(InFileName) {}

			/** Creates the actor of one entry in the level; reports and skips an entry that cannot have one. */
			void Create(const TSharedPtr<FJsonValue>& Value, int32 Index)
			{
				const FString Label = FString::Printf(TEXT("World.Actors[%d]"), Index);
				const TSharedPtr<FJsonObject>* Fields = nullptr;
				if (!Value || Value->Type != EJson::Object || !Value->TryGetObject(Fields) || !Fields->IsValid())
				{
					Reader.Error(Label, TEXT("must be an object with Class, Name, the transform, Tags and Properties; left out"));
					return;
				}
				const FJsonObject& Entry = **Fields;
				FString ClassName;
				const TSharedPtr<FJsonValue> ClassField = Entry.TryGetField(TEXT("Class"));
				// The type is checked besides TryGetString because that also converts numbers: a
				// Class of 5 is refused here instead of being looked up as "5".
				if (!ClassField || ClassField->Type != EJson::String || !ClassField->TryGetString(ClassName))
				{
					Reader.Error(Label + TEXT(".Class"), TEXT("must be an actor class path or name; left out"));
					return;
				}
				UClass* Class = FPackagePropertyReader::ResolveClass(ClassName);
				if (!Class)
				{
					Reader.Errorf(Label + TEXT(".Class"), TEXT("there is no class %s; left out"), *ClassName);
					return;
				}
				if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
				{
					Reader.Errorf(Label + TEXT(".Class"), TEXT("%s is not an actor class that can be placed; left out"), *Class->GetName());
					return;
				}
				FName Name = NAME_None;
				if (const TSharedPtr<FJsonValue> NameField = Entry.TryGetField(TEXT("Name")))
				{
					FString Text;
					// These characters separate the parts of an object path, so a name holding one
					// could not be found by its path again.
					if (NameField->Type != EJson::String || !NameField->TryGetString(Text) || Text.IsEmpty() || Text.Contains(TEXT(".")) ||
						Text.Contains(TEXT(":")) || Text.Contains(TEXT("/")))
					{
						Reader.Error(Label + TEXT(".Name"), TEXT("must be a plain name (no '.', ':' or '/'); left out"));
						return;
					}
					Name = FName(*Text);
					// Checked before the actor is created: of two entries with the same name, the
					// first listed keeps it and the second is left out.
					if (StaticFindObjectFast(nullptr, &Level, Name))
					{
						Reader.Errorf(Label + TEXT(".Name"), TEXT("the level holds an actor named %s already; left out"), *Text);
						return;
					}
				}
				else
				{
					Name = MakeUniqueObjectName(&Level, Class, Class->GetFName());
				}
				AActor* Actor = NewObject<AActor>(&Level, Class, Name, (EObjectFlags)(RF_WasLoaded | RF_Transactional));
				if (!Actor)
				{
					Reader.Errorf(Label + TEXT(".Class"), TEXT("a %s cannot be created; left out"), *Class->GetName());
					return;
				}
				Level.Actors.Add(Actor);
				// Entries that were left out are missing here, so a position in Placed need not
				// match the entry's index in the file.
				Placed.Add(FPlacedActor{Actor, *Fields});
			}

			/** After every actor exists, so that one actor's values may name another's class or assets loaded on the way. */
			void ReadValues()
			{
				for (const FPlacedActor& Each : Placed)
				{
					ReadActor(*Each.Actor, *Each.Entry);
				}
				// Subobjects come before the actors, so that an actor's PostLoad finds the parts
				// read for it finished.
				for (UObject* Subobject : Reader.GetCreatedSubobjects())
				{
					Subobject->PostLoad();
					Subobject->SetFlags(RF_LoadCompleted);
				}
				for (const FPlacedActor& Each : Placed)
				{
					Each.Actor->PostLoad();
					Each.Actor->SetFlags(RF_LoadCompleted);
				}
			}

			void Error(const FString& Path, const FString& Message) { Reader.Error(Path, Message); }

		private:
			void ReadActor(AActor& Actor, const FJsonObject& Entry)
			{
				const FString Label = Actor.GetName();
				// These stand in for the transform fields the entry does not give: an entry with
				// just a Location also sets zero rotation and unit scale.
				FVector Location = FVector::ZeroVector;
				FRotator Rotation = FRotator::ZeroRotator;
				FVector Scale = FVector::OneVector;
				bool bHasTransform = false;
				// Tags and Properties are applied as they are met, while the transform is
				// collected and applied after the loop. The transform thus wins over a root
				// location set through Properties, wherever it stands in the entry.
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Entry.Values)
				{
					const FString Path = Label + TEXT(".") + Field.Key;
					if (Field.Key == TEXT("Class") || Field.Key == TEXT("Name"))
					{
						continue;
					}
					if (Field.Key == TEXT("Location"))
					{
						bHasTransform |= ReadText(Field.Value, Path, TEXT("a location like (X=0,Y=0,Z=0)"),
							[&Location](const FString& Text) { return ImportStructText(Text, Location); });
					}
					else if (Field.Key == TEXT("Rotation"))
					{
						bHasTransform |= ReadText(Field.Value, Path, TEXT("a rotation like (Pitch=0,Yaw=0,Roll=0)"),
							[&Rotation](const FString& Text) { return ImportStructText(Text, Rotation); });
					}
					else if (Field.Key == TEXT("Scale"))
					{
						double Uniform = 0.0;
						// A plain number scales all axes alike: 2 becomes (2,2,2).
						if (Field.Value && Field.Value->Type == EJson::Number && Field.Value->TryGetNumber(Uniform))
						{
							Scale = FVector(Uniform);
							bHasTransform = true;
						}
						else
						{
							bHasTransform |= ReadText(Field.Value, Path, TEXT("a number or a scale like (X=1,Y=1,Z=1)"),
								[&Scale](const FString& Text) { return ImportStructText(Text, Scale); });
						}
					}
					else if (Field.Key == TEXT("Tags"))
					{
						// Wrapped in an object of its own, so that the reader treats Tags like any
						// other property of the actor and checks it the same way.
						FJsonObject Tags;
						Tags.SetField(TEXT("Tags"), Field.Value);
						Reader.ReadObject(&Actor, Tags, Label);
					}
					else if (Field.Key == TEXT("Properties"))
					{
						const TSharedPtr<FJsonObject>* Properties = nullptr;
						if (!Field.Value || Field.Value->Type != EJson::Object || !Field.Value->TryGetObject(Properties) || !Properties->IsValid())
						{
							Reader.Error(Path, TEXT("must be an object of property values; the actor keeps its defaults"));
							continue;
						}
						Reader.ReadObject(&Actor, **Properties, Label);
					}
					else
					{
						Reader.Error(Path, TEXT("a placed actor holds Class, Name, Location, Rotation, Scale, Tags and Properties; ignored"));
					}
				}
				// With no usable transform field the root component keeps the placement it got
				// from its class or from Properties.
				if (!bHasTransform)
				{
					return;
				}
				// Looked up after the loop, since reading the properties comes first.
				if (USceneComponent* Root = Actor.GetRootComponent())
				{
					Root->SetRelativeLocationAndRotation(Location, Rotation);
					Root->SetRelativeScale3D(Scale);
				}
				else
				{
					Reader.Error(Label + TEXT(".Location"), TEXT("the actor has no root component to place; the transform is ignored"));
				}
			}

			// Parse stores its result through what it captured and returns whether the text
			// fitted. The result here tells ReadActor whether a transform value was really read.
			template <typename FParse>
			bool ReadText(const TSharedPtr<FJsonValue>& Value, const FString& Path, const TCHAR* Expected, FParse Parse)
			{
				FString Text;
				if (!Value || Value->Type != EJson::String || !Value->TryGetString(Text) || !Parse(Text))
				{
					Reader.Errorf(Path, TEXT("expected %s; the default is kept"), Expected);
					return false;
				}
				return true;
			}

			ULevel& Level;
			FPackagePropertyReader Reader;
			TArray<FPlacedActor> Placed;
		};
	}

	bool LoadLevelPackage(UWorld& World, const FString& InPackageName)
	{
		// A level's object path ("/Game/Maps/Lobby.Lobby") names the same package.
		FString LongPackageName = InPackageName;
		int32 Dot = INDEX_NONE;
		if (LongPackageName.FindChar('.', Dot))
		{
			LongPackageName.LeftInline(Dot);
		}
		ULevel* Level = World.GetCurrentLevel();
		if (!Level)
		{
			UE_LOG(LogLinker, Error, TEXT("Failed to load level '%s': the world has no level"), *LongPackageName);
			return false;
		}
		FString FileName;
		// Not quiet: the reading function logs its own failures, so the return below adds no line.
		const TSharedPtr<FJsonObject> Root = ReadContentPackageFile(LongPackageName, false, FileName);
		if (!Root.IsValid())
		{
			return false;
		}
		const TSharedPtr<FJsonObject>* WorldFields = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Actors = nullptr;
		// An empty Actors array passes this check and loads as a level without placed actors.
		if (!Root->TryGetObjectField(TEXT("World"), WorldFields) || !WorldFields->IsValid() || !(*WorldFields)->TryGetArrayField(TEXT("Actors"), Actors))
		{
			UE_LOG(LogLinker, Error, TEXT("%s: World.Actors: not a level: the package holds no list of placed actors"), *FileName);
			return false;
		}
		FLevelContent Content(*Level, FileName);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*WorldFields)->Values)
		{
			if (Field.Key != TEXT("Actors"))
			{
				Content.Error(TEXT("World.") + Field.Key, TEXT("a level's World holds its Actors; ignored"));
			}
		}
		for (int32 Index = 0; Index < Actors->Num(); ++Index)
		{
			Content.Create((*Actors)[Index], Index);
		}
		Content.ReadValues();
		// True also when entries were reported and left out; false is kept for a package that is
		// no level or a world without one.
		return true;
	}
}
