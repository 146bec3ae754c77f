/*
 * Turns a JSON package file into objects: an asset, possibly a data table with rows, or a
 * Blueprint class with component templates. LoadContentPackage finds or makes the package, marks
 * it as loaded and takes an FPackageContent through Create, ReadValues and FinishLoading, in that
 * order. Each phase works on what the one before left in the members: Create makes the objects and
 * keeps their JSON, ReadValues reads it into them, FinishLoading post-loads them.
 * ReadContentPackageFile does the file and parsing work for levels too, and InstallContentLoader
 * hands the functions to the engine.
 */
#include "Content/PackageLoader.h"

#include "Content/LevelPackageLoader.h"

#include "Content/ContentLog.h"
#include "Components/ActorComponent.h"
#include "Content/PackagePropertyReader.h"
#include "Content/PackageWriter.h"
#include "CoreGlobals.h"
#include "Engine/BlueprintEventGraph.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/DataTable.h"
#include "GameFramework/Actor.h"
#include "HostEngineContent.h"
#include "HostEnginePlaySession.h"
#include "HostEnginePackageLoader.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY(LogLinker);

namespace HostEngine::Private
{
	namespace
	{
		/** A name an object can carry inside its package: no path separators. */
		bool IsValidObjectName(const FString& Name)
		{
			if (Name.IsEmpty())
			{
				return false;
			}
			for (int32 Index = 0; Index < Name.Len(); ++Index)
			{
				const TCHAR Char = Name[Index];
				// Control characters are refused too. The cast matters where TCHAR is a signed
				// char: the bytes of a UTF-8 letter such as "é" would be negative and count as
				// below 0x20.
				if (Char == '.' || Char == ':' || Char == '/' || Char == '\\' || static_cast<unsigned char>(Char) < 0x20)
				{
					return false;
				}
			}
			return true;
		}

		EObjectFlags LoadedObjectFlags()
		{
			// The editor keeps what it loaded; a game lets unreferenced assets go.
			return (EObjectFlags)(RF_Public | RF_WasLoaded | (GIsEditor ? RF_Standalone : RF_NoFlags));
		}

		/** What one package file holds, read in two phases: create everything, then read the values. */
		class FPackageContent
		{
		public:
			FPackageContent(UPackage* InPackage, const FString& InFileName, const FString& InShortName)
				: Package(InPackage), FileName(InFileName), ShortName(InShortName), Reader(InFileName)
			{
			}

			// Walks all fields instead of asking for the known ones, so that a misspelled key is
			// reported. Nothing is read into an object yet; values may refer to objects this phase
			// still has to make.
			void Create(const FJsonObject& Root)
			{
				bool bHasContent = false;
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Root.Values)
				{
					if (Field.Key == TEXT("Class"))
					{
						bHasContent = true;
						// Gets the whole root, because the asset's Name and Properties stand
						// beside Class and not inside it.
						CreateAsset(Root);
					}
					else if (Field.Key == TEXT("Blueprint"))
					{
						bHasContent = true;
						CreateBlueprint(Field.Value);
					}
					else if (Field.Key == TEXT("World"))
					{
						// A level is loaded into a world by playing or travelling to it, never as an asset.
						bHasContent = true;
						Reader.Error(Field.Key, TEXT("a level is opened by playing or travelling to it, not loaded as an asset; nothing is loaded"));
					}
					else if (Field.Key == TEXT("Rows"))
					{
						// Kept for ReadValues: Rows may stand before Class in the file, and the
						// row struct is known only after the table's properties are read.
						Rows = Field.Value;
					}
					else if (Field.Key != TEXT("Name") && Field.Key != TEXT("Properties"))
					{
						Reader.Error(Field.Key, TEXT("a package holds Class, Name and Properties (and Rows for a data table), Blueprint, or World; ignored"));
					}
				}
				if (!bHasContent)
				{
					Reader.Error(TEXT("Class"), TEXT("the package names no Class and no Blueprint; it holds nothing"));
				}
			}

			// The order matters: the asset's properties come before its rows, since they name the
			// RowStruct, and the class defaults come before the component templates.
			void ReadValues()
			{
				if (Asset && AssetProperties)
				{
					Reader.ReadObject(Asset, *AssetProperties, Asset->GetName());
				}
				if (Rows)
				{
					ReadRows();
				}
				if (BlueprintClass)
				{
					UObject* Defaults = BlueprintClass->GetDefaultObject();
					if (Defaults && BlueprintDefaults)
					{
						Reader.ReadObject(Defaults, *BlueprintDefaults, Defaults->GetName());
					}
					for (const TPair<UActorComponent*, TSharedPtr<FJsonObject>>& Component : ComponentProperties)
					{
						Reader.ReadObject(Component.Key, *Component.Value, Component.Key->GetName());
					}
				}
			}

			// Runs after all values are in, so that a PostLoad does not see a half-read object.
			// Subobjects come first, then the asset or the component templates that may use them,
			// and the event graph at the end.
			void FinishLoading()
			{
				for (UObject* Subobject : Reader.GetCreatedSubobjects())
				{
					Subobject->PostLoad();
					Subobject->SetFlags(RF_LoadCompleted);
				}
				if (Asset)
				{
					Asset->PostLoad();
					Asset->SetFlags(RF_LoadCompleted);
				}
				if (BlueprintClass)
				{
					for (UActorComponent* Template : BlueprintClass->ComponentTemplates)
					{
						Template->PostLoad();
						Template->SetFlags(RF_LoadCompleted);
					}
					// Read last: its checks look at the defaults and components, and at the classes of the designer's widgets.
					if (EventGraph && !BlueprintClass->EventGraph)
					{
						ReadBlueprintEventGraph(*BlueprintClass, *EventGraph, Reader);
					}
					BlueprintClass->SetFlags(RF_LoadCompleted);
				}
			}

		private:
			/** A data table's rows: [ { "Name": "row", fields... } ], or { "row": { fields... } }, in their order. */
			void ReadRows()
			{
				// Without an asset, as when Class was refused, the cast gives null and the rows
				// are reported here as well.
				UDataTable* Table = Cast<UDataTable>(Asset);
				if (!Table)
				{
					Reader.Error(TEXT("Rows"), TEXT("only a data table has rows; ignored"));
					return;
				}
				const UScriptStruct* RowStruct = Table->GetRowStruct();
				if (!RowStruct)
				{
					Reader.Error(TEXT("Rows"), TEXT("the table names no RowStruct; it has no rows"));
					return;
				}
				// The asset may have been in the package already and hold rows. They go before the
				// shape of Rows is checked, so a malformed list leaves an empty table, as its
				// error says.
				Table->EmptyTable();
				// Both forms end up as the same pairs: [ { "Name": "A", "Cost": 3 } ] and { "A": {
				// "Cost": 3 } } each give "A" with Cost 3.
				TArray<TPair<FString, TSharedPtr<FJsonObject>>> Entries;
				const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
				const TSharedPtr<FJsonObject>* Object = nullptr;
				if (Rows->Type == EJson::Array && Rows->TryGetArray(Array))
				{
					for (int32 Index = 0; Index < Array->Num(); ++Index)
					{
						const TSharedPtr<FJsonObject>* RowObject = nullptr;
						FString RowName;
						if (!(*Array)[Index] || !(*Array)[Index]->TryGetObject(RowObject) || !(*RowObject)->TryGetStringField(TEXT("Name"), RowName) || RowName.IsEmpty())
						{
							Reader.Error(FString::Printf(TEXT("Rows[%d]"), Index), TEXT("a row must be an object with its Name; left out"));
							continue;
						}
						// Copied without Name, which is the key of the row and not a field of its
						// struct. The parsed JSON itself stays unchanged.
						TSharedPtr<FJsonObject> Fields = MakeShared<FJsonObject>();
						for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*RowObject)->Values)
						{
							if (Field.Key != TEXT("Name"))
							{
								Fields->SetField(Field.Key, Field.Value);
							}
						}
						Entries.Add(TPair<FString, TSharedPtr<FJsonObject>>(RowName, Fields));
					}
				}
				else if (Rows->Type == EJson::Object && Rows->TryGetObject(Object))
				{
					for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : (*Object)->Values)
					{
						const TSharedPtr<FJsonObject>* RowObject = nullptr;
						if (!Field.Value || !Field.Value->TryGetObject(RowObject))
						{
							Reader.Error(TEXT("Rows.") + Field.Key, TEXT("a row must be an object of fields; left out"));
							continue;
						}
						Entries.Add(TPair<FString, TSharedPtr<FJsonObject>>(Field.Key, *RowObject));
					}
				}
				else
				{
					Reader.Error(TEXT("Rows"), TEXT("must be an array of rows with their Name, or an object of rows by name; the table has no rows"));
					return;
				}
				// Each row is read into a fresh default row, then copied into the table.
				const std::align_val_t Alignment{static_cast<size_t>(FMath::Max(RowStruct->GetMinAlignment(), static_cast<int32>(alignof(std::max_align_t))))};
				// One buffer serves all rows. It has at least one byte and at least the alignment
				// of max_align_t, so a struct that asks for 4 commonly gets 16; the delete below
				// must be given the same alignment.
				uint8* Row = static_cast<uint8*>(::operator new(static_cast<size_t>(FMath::Max(1, RowStruct->GetStructureSize())), Alignment));
				for (const TPair<FString, TSharedPtr<FJsonObject>>& Entry : Entries)
				{
					// Initialized and destroyed for each row, so that a field one row leaves out
					// holds its default and not the value of the row before, and so that strings
					// and arrays in the row are released.
					RowStruct->InitializeStruct(Row);
					Reader.ReadStruct(RowStruct, Row, *Entry.Value, Asset, TEXT("Rows.") + Entry.Key);
					Table->AddRow(FName(*Entry.Key), Row, RowStruct);
					RowStruct->DestroyStruct(Row);
				}
				::operator delete(Row, Alignment);
			}

			// Checks what it can before creating, and leaves Asset null when an error says that
			// nothing is loaded. ReadValues and FinishLoading then pass over the asset.
			void CreateAsset(const FJsonObject& Root)
			{
				FString ClassName;
				if (!Root.TryGetStringField(TEXT("Class"), ClassName) || Root.TryGetField(TEXT("Class"))->Type != EJson::String)
				{
					Reader.Error(TEXT("Class"), TEXT("must be a class path or name; nothing is loaded"));
					return;
				}
				// The package's short name is the default: /Game/Items/Sword holds an asset named
				// Sword.
				FString Name = ShortName;
				if (const TSharedPtr<FJsonValue> NameField = Root.TryGetField(TEXT("Name")))
				{
					if (NameField->Type != EJson::String || !NameField->TryGetString(Name) || !IsValidObjectName(Name))
					{
						Reader.Error(TEXT("Name"), TEXT("must be a plain name (no '.', ':' or '/'); nothing is loaded"));
						return;
					}
				}
				if (const TSharedPtr<FJsonValue> PropertiesField = Root.TryGetField(TEXT("Properties")))
				{
					const TSharedPtr<FJsonObject>* Fields = nullptr;
					if (!PropertiesField->TryGetObject(Fields) || !Fields->IsValid() || PropertiesField->Type != EJson::Object)
					{
						Reader.Error(TEXT("Properties"), TEXT("must be an object of property values; the asset keeps its defaults"));
					}
					else
					{
						// Kept even if the class is refused below; ReadValues uses it together
						// with Asset or not at all.
						AssetProperties = *Fields;
					}
				}
				UClass* Class = FPackagePropertyReader::ResolveClass(ClassName);
				if (!Class)
				{
					Reader.Errorf(TEXT("Class"), TEXT("there is no class %s; nothing is loaded"), *ClassName);
					return;
				}
				// A Blueprint's class is made by CreateBlueprint and a package by
				// LoadContentPackage; neither can be made as a plain asset inside a package.
				if (Class->HasAnyClassFlags(CLASS_Abstract) || Class->IsChildOf(UClass::StaticClass()) || Class->IsChildOf(UPackage::StaticClass()))
				{
					Reader.Errorf(TEXT("Class"), TEXT("%s cannot be an asset (abstract or a type of its own); nothing is loaded"), *Class->GetName());
					return;
				}
				// An object of that name and class is reused, so pointers others hold to it stay
				// valid and the file's values are read over it. With another class it is refused,
				// since the name is taken.
				if (UObject* Existing = StaticFindObjectFast(nullptr, Package, FName(*Name)))
				{
					if (Existing->GetClass() != Class)
					{
						Reader.Errorf(TEXT("Name"), TEXT("%s already holds a %s named %s; nothing is loaded"), *Package->GetName(),
							*Existing->GetClass()->GetName(), *Name);
						return;
					}
					Asset = Existing;
					Asset->SetFlags(LoadedObjectFlags());
					return;
				}
				Asset = NewObject<UObject>(Package, Class, FName(*Name), LoadedObjectFlags());
				if (!Asset)
				{
					Reader.Errorf(TEXT("Class"), TEXT("a %s cannot be created; nothing is loaded"), *Class->GetName());
				}
			}

			// Collects all fields first, since they may come in any order, then checks the parent,
			// and only then makes the class. A bad ParentClass ends it; another bad field costs
			// just that field.
			void CreateBlueprint(const TSharedPtr<FJsonValue>& Value)
			{
				const TSharedPtr<FJsonObject>* Fields = nullptr;
				if (!Value || Value->Type != EJson::Object || !Value->TryGetObject(Fields) || !Fields->IsValid())
				{
					Reader.Error(TEXT("Blueprint"), TEXT("must be an object with ParentClass, Interfaces, Defaults, Components, DesignerTree and EventGraph; nothing is loaded"));
					return;
				}
				const FJsonObject& Blueprint = **Fields;
				FString ParentName;
				UClass* Parent = nullptr;
				TSharedPtr<FJsonObject> DesignerTree;
				TArray<UClass*> Interfaces;
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Blueprint.Values)
				{
					if (Field.Key == TEXT("ParentClass"))
					{
						if (!Field.Value || Field.Value->Type != EJson::String || !Field.Value->TryGetString(ParentName))
						{
							Reader.Error(TEXT("Blueprint.ParentClass"), TEXT("must be a class path or name; nothing is loaded"));
							return;
						}
					}
					else if (Field.Key == TEXT("Defaults"))
					{
						const TSharedPtr<FJsonObject>* Defaults = nullptr;
						if (!Field.Value || Field.Value->Type != EJson::Object || !Field.Value->TryGetObject(Defaults) || !Defaults->IsValid())
						{
							Reader.Error(TEXT("Blueprint.Defaults"), TEXT("must be an object of property values; the class keeps its parent's defaults"));
						}
						else
						{
							// Read into the default object by ReadValues, once the class is
							// linked.
							BlueprintDefaults = *Defaults;
						}
					}
					else if (Field.Key == TEXT("Interfaces"))
					{
						const TArray<TSharedPtr<FJsonValue>>* Names = nullptr;
						if (!Field.Value || Field.Value->Type != EJson::Array || !Field.Value->TryGetArray(Names))
						{
							Reader.Error(TEXT("Blueprint.Interfaces"), TEXT("must be an array of interface class paths; the class implements none of its own"));
							continue;
						}
						for (int32 Index = 0; Index < Names->Num(); ++Index)
						{
							const FString Label = FString::Printf(TEXT("Blueprint.Interfaces[%d]"), Index);
							FString InterfaceName;
							UClass* Interface = (*Names)[Index] && (*Names)[Index]->TryGetString(InterfaceName) ? FPackagePropertyReader::ResolveClass(InterfaceName) : nullptr;
							if (!Interface || !Interface->HasAnyClassFlags(CLASS_Interface))
							{
								Reader.Errorf(Label, TEXT("%s is not an interface class; left out"), *InterfaceName);
								continue;
							}
							// An interface listed twice is implemented once.
							Interfaces.AddUnique(Interface);
						}
					}
					else if (Field.Key == TEXT("Components"))
					{
						if (!Field.Value || Field.Value->Type != EJson::Array || !Field.Value->TryGetArray(ComponentEntries))
						{
							Reader.Error(TEXT("Blueprint.Components"), TEXT("must be an array of components with Class, Name and Properties; the class adds none"));
							// Null stands for no components, and the check after linking relies on
							// it.
							ComponentEntries = nullptr;
						}
					}
					else if (Field.Key == TEXT("DesignerTree"))
					{
						// Kept as read: each widget class reads its tree once, when its first widget is made.
						if (!Field.Value || Field.Value->Type != EJson::Object)
						{
							Reader.Error(TEXT("Blueprint.DesignerTree"), TEXT("must be an object with Root and Animations; the class has no designer tree"));
						}
						else
						{
							DesignerTree = Field.Value->AsObject();
						}
					}
					else if (Field.Key == TEXT("EventGraph"))
					{
						// Not checked here: FinishLoading passes it to the event graph reader when
						// the class and its components are complete.
						EventGraph = Field.Value;
					}
					else
					{
						Reader.Error(TEXT("Blueprint.") + Field.Key, TEXT("a Blueprint holds ParentClass, Interfaces, Defaults, Components, DesignerTree and EventGraph; ignored"));
					}
				}
				Parent = FPackagePropertyReader::ResolveClass(ParentName);
				if (!Parent)
				{
					Reader.Errorf(TEXT("Blueprint.ParentClass"), TEXT("there is no class %s; nothing is loaded"), *ParentName);
					return;
				}
				// The new class borrows its parent's constructor, so a parent without one could
				// not produce objects for it.
				if (!Parent->ClassConstructor || Parent->HasAnyClassFlags(CLASS_Interface) || Parent->IsChildOf(UClass::StaticClass()))
				{
					Reader.Errorf(TEXT("Blueprint.ParentClass"), TEXT("%s cannot be the parent of a Blueprint; nothing is loaded"), *Parent->GetName());
					return;
				}
				// The class takes the package's short name with _C added: /Game/BP_Thing holds
				// BP_Thing_C, the name by which content refers to it.
				const FName ClassName(*(ShortName + TEXT("_C")));
				if (UObject* Existing = StaticFindObjectFast(nullptr, Package, ClassName))
				{
					// A class that exists is kept as it is: parent, interfaces and templates are
					// not built again. Its defaults are still read, and its event graph if it has
					// none. If the object found is of another type, the cast gives null and the
					// later phases skip the Blueprint.
					BlueprintClass = Cast<UBlueprintGeneratedClass>(Existing);
					return;
				}
				UBlueprintGeneratedClass* Class = NewObject<UBlueprintGeneratedClass>(Package, ClassName, LoadedObjectFlags());
				if (!Class)
				{
					return;
				}
				// An instance is the parent's C++ type underneath, so it is constructed and cast
				// like the parent, and reports its references the same way.
				Class->SetSuperStruct(Parent);
				Class->ClassConstructor = Parent->ClassConstructor;
				Class->ClassAddReferencedObjects = Parent->ClassAddReferencedObjects;
				Class->ClassCastFlags = Parent->ClassCastFlags;
				Class->ClassFlags = CLASS_CompiledFromBlueprint;
				Class->SetCppName(FString(Parent->GetPrefixCPP()) + ClassName.ToString());
				// No properties are added here, so size and alignment are those of the parent.
				Class->SetPropertiesSize(Parent->GetPropertiesSize(), Parent->GetMinAlignment());
				// Implemented in the Blueprint's graphs only: the interface's events reach the object through ProcessEvent,
				// and a cast to the native interface finds nothing, as for a Blueprint of the engine.
				for (UClass* Interface : Interfaces)
				{
					FImplementedInterface Implemented;
					Implemented.Class = Interface;
					Implemented.bImplementedByK2 = true;
					Class->Interfaces.Add(Implemented);
				}
				Class->DesignerTree = DesignerTree;
				Class->SourceFile = FileName;
				// Linked after the parent, the size and the interfaces are in place. Creating
				// templates comes later, since they live inside the finished class.
				Class->Link();
				BlueprintClass = Class;
				if (ComponentEntries)
				{
					CreateComponentTemplates(*Class, *ComponentEntries);
				}
			}

			/** The components of an actor Blueprint, created now and given their values with the class defaults. */
			void CreateComponentTemplates(UBlueprintGeneratedClass& Class, const TArray<TSharedPtr<FJsonValue>>& Entries)
			{
				if (!Class.IsChildOf(AActor::StaticClass()))
				{
					Reader.Errorf(TEXT("Blueprint.Components"), TEXT("only actor Blueprints hold components, not a %s; ignored"), *Class.GetSuperClass()->GetName());
					return;
				}
				for (int32 Index = 0; Index < Entries.Num(); ++Index)
				{
					const FString Label = FString::Printf(TEXT("Blueprint.Components[%d]"), Index);
					const TSharedPtr<FJsonObject>* Fields = nullptr;
					FString ClassName;
					FString Name;
					// The same separators as in object names are refused, because a template is
					// found by its path inside the class.
					if (!Entries[Index] || !Entries[Index]->TryGetObject(Fields) || !Fields->IsValid() || !(*Fields)->TryGetStringField(TEXT("Class"), ClassName) ||
						!(*Fields)->TryGetStringField(TEXT("Name"), Name) || Name.IsEmpty() || Name.Contains(TEXT(".")) || Name.Contains(TEXT(":")) || Name.Contains(TEXT("/")))
					{
						Reader.Error(Label, TEXT("must be an object with a component Class, a plain Name and Properties; left out"));
						continue;
					}
					UClass* ComponentClass = FPackagePropertyReader::ResolveClass(ClassName);
					if (!ComponentClass || !ComponentClass->IsChildOf(UActorComponent::StaticClass()) || ComponentClass->HasAnyClassFlags(CLASS_Abstract))
					{
						Reader.Errorf(Label + TEXT(".Class"), TEXT("%s is not a component class that can be created; left out"), *ClassName);
						continue;
					}
					// Templates have the class as their outer, so this finds whatever the class
					// holds under that name. The first component listed keeps it.
					if (StaticFindObjectFast(nullptr, &Class, FName(*Name)))
					{
						Reader.Errorf(Label + TEXT(".Name"), TEXT("the Blueprint holds a component named %s already; left out"), *Name);
						continue;
					}
					// RF_ArchetypeObject marks the object as a pattern for the components of
					// actors, not as a component in use.
					UActorComponent* Template = NewObject<UActorComponent>(&Class, ComponentClass, FName(*Name), (EObjectFlags)(RF_Public | RF_ArchetypeObject | LoadedObjectFlags()));
					if (!Template)
					{
						continue;
					}
					Class.ComponentTemplates.Add(Template);
					const TSharedPtr<FJsonObject>* Properties = nullptr;
					if ((*Fields)->TryGetObjectField(TEXT("Properties"), Properties) && Properties && Properties->IsValid())
					{
						// Read later by ReadValues, when the other templates exist and the class
						// defaults are in.
						ComponentProperties.Add(TPair<UActorComponent*, TSharedPtr<FJsonObject>>(Template, *Properties));
					}
				}
			}

			UPackage* Package;
			FString FileName;
			FString ShortName;
			FPackagePropertyReader Reader;
			UObject* Asset = nullptr;
			TSharedPtr<FJsonObject> AssetProperties;
			TSharedPtr<FJsonValue> Rows;
			UBlueprintGeneratedClass* BlueprintClass = nullptr;
			TSharedPtr<FJsonObject> BlueprintDefaults;
			TSharedPtr<FJsonValue> EventGraph;
			// Points into the parsed JSON and does not own it. It is used within Create, while the
			// caller still holds the root.
			const TArray<TSharedPtr<FJsonValue>>* ComponentEntries = nullptr;
			// In the order the components were created; a template without Properties has no
			// entry.
			TArray<TPair<UActorComponent*, TSharedPtr<FJsonObject>>> ComponentProperties;
		};
	}

	// Returns null on failure. bQuiet hides an invalid name and a missing file, which a caller may
	// be merely trying out; a file that is there but cannot be read or parsed is logged all the
	// same. OutFileName is set once the name is valid, even if no such file exists.
	TSharedPtr<FJsonObject> ReadContentPackageFile(const FString& LongPackageName, bool bQuiet, FString& OutFileName)
	{
		FText Reason;
		if (!FPackageName::IsValidLongPackageName(LongPackageName, false, &Reason))
		{
			if (!bQuiet)
			{
				UE_LOG(LogLinker, Error, TEXT("Failed to load '%s': %s"), *LongPackageName, *Reason.ToString());
			}
			return nullptr;
		}
		FPackageName::TryConvertLongPackageNameToFilename(LongPackageName, OutFileName, FPackageName::GetAssetPackageExtension());
		if (!FPaths::FileExists(OutFileName))
		{
			if (!bQuiet)
			{
				UE_LOG(LogLinker, Error, TEXT("Failed to load '%s': Can't find file '%s'"), *LongPackageName, *OutFileName);
			}
			return nullptr;
		}
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *OutFileName))
		{
			UE_LOG(LogLinker, Error, TEXT("Failed to load '%s': cannot read '%s'"), *LongPackageName, *OutFileName);
			return nullptr;
		}
		TSharedPtr<FJsonObject> Root;
		// The text is moved into the reader, so Text must not be used after this.
		const TSharedRef<TJsonReader<>> JsonReader = TJsonReaderFactory<>::Create(MoveTemp(Text));
		if (!FJsonSerializer::Deserialize(JsonReader, Root) || !Root.IsValid())
		{
			UE_LOG(LogLinker, Error, TEXT("%s: not a valid package: %s"), *OutFileName, *JsonReader->GetErrorMessage());
			return nullptr;
		}
		return Root;
	}

	// Returns the package even when some of its content was reported and left out. Null means that
	// the file could not be read or the package could not be made.
	UPackage* LoadContentPackage(const FString& LongPackageName, uint32 LoadFlags)
	{
		const bool bQuiet = (LoadFlags & LOAD_Quiet) != 0;
		UPackage* Existing = FindPackage(nullptr, *LongPackageName);
		// Loaded, or being loaded further up the stack: a reference back to a package being read finds its objects.
		if (Existing && Existing->HasAnyFlags(RF_WasLoaded))
		{
			return Existing;
		}
		FString FileName;
		// Read before the package is created, so that a missing or damaged file leaves no empty
		// package behind.
		const TSharedPtr<FJsonObject> Root = ReadContentPackageFile(LongPackageName, bQuiet, FileName);
		if (!Root.IsValid())
		{
			return nullptr;
		}
		// A package that exists without RF_WasLoaded, such as one made in memory, is filled from
		// the file instead of being replaced.
		UPackage* Package = Existing ? Existing : CreatePackage(*LongPackageName);
		if (!Package)
		{
			return nullptr;
		}
		// Set before anything is read, to end circles: if A names B and B names A, the second
		// request for A returns this package from the check above instead of reading the file
		// again.
		Package->SetFlags(RF_WasLoaded);
		FPackageContent Content(Package, FileName, FPackageName::GetShortName(LongPackageName));
		Content.Create(*Root);
		Content.ReadValues();
		Content.FinishLoading();
		// Tells a finished package from one still being read, which has just RF_WasLoaded.
		Package->SetFlags(RF_LoadCompleted);
		return Package;
	}
}

namespace HostEngine
{
	// Until this runs, the engine has no loader from here to call for packages and levels, so it
	// belongs before the first load.
	void InstallContentLoader()
	{
		SetPackageLoader(&Private::LoadContentPackage);
		SetPackageSaver(&Private::SaveContentPackage);
		SetLevelLoader(&Private::LoadLevelPackage);
	}

	void UninstallContentLoader()
	{
		// Clears the same three hooks that InstallContentLoader sets; a hook added there needs its
		// line here.
		SetPackageLoader(nullptr);
		SetPackageSaver(nullptr);
		SetLevelLoader(nullptr);
	}
}
