/*
 * Gives gameplay code static access to save slots, players, actors and level travel. A save is a
 * text file: a header line, the class path, then one escaped key=value line per property element.
 * Loading reverses this with the same property filter and key builder, and checks the whole file
 * before it creates an object. The world functions resolve their context object through WorldOf
 * and give null, an empty array or no action when that fails.
 */
#include "Kismet/GameplayStatics.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineLog.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SaveGame.h"
#include "UObject/Interface.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

DEFINE_LOG_CATEGORY(LogSaveGame);

namespace
{
	/** First line of every save file: the magic word, then the format version. */
	constexpr std::string_view SaveGameMagic = "HESAVEGAME";
	// Written into new files and also the highest version the loader accepts, so raising it keeps
	// older files readable only if the parser still understands them.
	constexpr int32 SaveGameVersion = 1;

	// The name becomes one component of a path, so separators, colons, control characters and the
	// two dot names are refused. "../x" fails on its slash, while "slot.1" passes.
	bool IsValidSlotName(const FString& SlotName)
	{
		const std::string& Name = SlotName.ToStdString();
		if (Name.empty() || Name == "." || Name == "..")
		{
			return false;
		}
		for (const char C : Name)
		{
			// Where char is signed, the UTF-8 byte 0xC3 is -61 and would count as a control
			// character. As unsigned it is 195 and passes.
			const unsigned char U = static_cast<unsigned char>(C);
			if (C == '/' || C == '\\' || C == ':' || U < 0x20 || U == 0x7F)
			{
				return false;
			}
		}
		return true;
	}

	/** The slot's file, or empty (plus a log line) when the name is not a safe single file-name component. */
	FString GetSlotPath(const FString& SlotName, const TCHAR* Operation)
	{
		if (!IsValidSlotName(SlotName))
		{
			// The name is escaped because it may hold the very line breaks that made it invalid.
			UE_LOG(LogSaveGame, Warning, TEXT("%s: invalid save game slot name '%s'"), Operation, *SlotName.ReplaceCharWithEscapedChar());
			return FString();
		}
		return FPaths::ProjectSavedDir() / TEXT("SaveGames") / (SlotName + TEXT(".sav"));
	}

	/** Keeps each value on one line: backslash, CR and LF become \\, \r and \n. */
	void AppendEscaped(std::string& Out, const std::string& Value)
	{
		for (const char C : Value)
		{
			switch (C)
			{
			case '\\': Out += "\\\\"; break;
			case '\n': Out += "\\n"; break;
			case '\r': Out += "\\r"; break;
			default: Out += C; break;
			}
		}
	}

	// Reverses AppendEscaped. A backslash at the end, or before any character other than a
	// backslash, n or r, makes it fail, and Out may then hold a partial result.
	bool Unescape(std::string_view In, std::string& Out)
	{
		Out.clear();
		for (size_t Index = 0; Index < In.size(); ++Index)
		{
			if (In[Index] != '\\')
			{
				Out += In[Index];
				continue;
			}
			if (++Index == In.size())
			{
				return false;
			}
			switch (In[Index])
			{
			case '\\': Out += '\\'; break;
			case 'n': Out += '\n'; break;
			case 'r': Out += '\r'; break;
			default: return false;
			}
		}
		return true;
	}

	bool ShouldSaveProperty(const FProperty* Property)
	{
		// The SaveGame flag wins over Transient: a property with both flags is saved, and one with
		// neither is saved too.
		return Property->HasAnyPropertyFlags(CPF_SaveGame) || !Property->HasAnyPropertyFlags(CPF_Transient);
	}

	/** "Name" for the first element, "Name[i]" for the others of a fixed-size array member. */
	std::string GetElementKey(const FProperty* Property, int32 ArrayIndex)
	{
		std::string Key = Property->GetName().ToStdString();
		if (ArrayIndex > 0)
		{
			Key += "[" + std::to_string(ArrayIndex) + "]";
		}
		return Key;
	}

	// The lines are views into Text, so its buffer must outlive them. A final newline adds no
	// empty line: "a\nb\n" gives two entries.
	std::vector<std::string_view> SplitLines(std::string_view Text)
	{
		std::vector<std::string_view> Lines;
		size_t Start = 0;
		while (Start < Text.size())
		{
			size_t End = Text.find('\n', Start);
			if (End == std::string_view::npos)
			{
				End = Text.size();
			}
			std::string_view Line = Text.substr(Start, End - Start);
			// Dropping this byte accepts files with CRLF line ends and loses no data, since a
			// carriage return inside a value is stored escaped.
			if (!Line.empty() && Line.back() == '\r')
			{
				Line.remove_suffix(1);
			}
			Lines.push_back(Line);
			Start = End + 1;
		}
		return Lines;
	}
}

USaveGame* UGameplayStatics::CreateSaveGameObject(TSubclassOf<USaveGame> SaveGameClass)
{
	UClass* Class = SaveGameClass.Get();
	if (!Class)
	{
		UE_LOG(LogSaveGame, Warning, TEXT("CreateSaveGameObject: no save game class given"));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSaveGame, Warning, TEXT("CreateSaveGameObject: class %s is abstract"), *Class->GetPathName());
		return nullptr;
	}
	// Nothing here keeps the object alive, so the caller has to hold a reference that garbage
	// collection can see.
	return NewObject<USaveGame>(GetTransientPackage(), Class);
}

bool UGameplayStatics::SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, const int32 UserIndex)
{
	if (!SaveGameObject)
	{
		UE_LOG(LogSaveGame, Warning, TEXT("SaveGameToSlot: no save game object for slot '%s'"), *SlotName.ReplaceCharWithEscapedChar());
		return false;
	}
	const FString Path = GetSlotPath(SlotName, TEXT("SaveGameToSlot"));
	if (Path.IsEmpty())
	{
		return false;
	}

	std::string Contents;
	Contents += SaveGameMagic;
	Contents += " " + std::to_string(SaveGameVersion) + "\n";
	// The class path lets the loader recreate the same class without being told which one it was.
	AppendEscaped(Contents, SaveGameObject->GetClass()->GetPathName().ToStdString());
	Contents += "\n";
	for (TFieldIterator<FProperty> It(SaveGameObject->GetClass()); It; ++It)
	{
		const FProperty* Property = *It;
		if (!ShouldSaveProperty(Property))
		{
			continue;
		}
		// A member declared as Scores[3] produces the keys Scores, Scores[1] and Scores[2]; a
		// plain property has an ArrayDim of 1 and produces one.
		for (int32 ArrayIndex = 0; ArrayIndex < Property->ArrayDim; ++ArrayIndex)
		{
			FString Value;
			Property->ExportTextItem_Direct(Value, Property->ContainerPtrToValuePtr<void>(SaveGameObject, ArrayIndex), nullptr, SaveGameObject, PPF_None);
			Contents += GetElementKey(Property, ArrayIndex);
			Contents += '=';
			// Equals signs need no escape because the loader splits at the first one: "Title=a=b"
			// reads back as key Title and value "a=b".
			AppendEscaped(Contents, Value.ToStdString());
			Contents += '\n';
		}
	}

	// A save game keeps what a player chose to keep (accounts, preferences): only its owner reads it.
	if (!HostEngine::WriteFileAtomically(Path, reinterpret_cast<const uint8*>(Contents.data()), static_cast<int64>(Contents.size()), true))
	{
		UE_LOG(LogSaveGame, Warning, TEXT("SaveGameToSlot: could not write %s"), *Path);
		return false;
	}
	return true;
}

USaveGame* UGameplayStatics::LoadGameFromSlot(const FString& SlotName, const int32 UserIndex)
{
	const FString Path = GetSlotPath(SlotName, TEXT("LoadGameFromSlot"));
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	// An empty slot is an ordinary case, such as a first run, so it is logged below warning level.
	if (!IFileManager::Get().FileExists(*Path))
	{
		UE_LOG(LogSaveGame, Log, TEXT("LoadGameFromSlot: no save game in slot '%s'"), *SlotName);
		return nullptr;
	}
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Path))
	{
		UE_LOG(LogSaveGame, Warning, TEXT("LoadGameFromSlot: could not read %s"), *Path);
		return nullptr;
	}
	// Text and the lines cut from it point into Bytes, which must stay unchanged until the entries
	// have been copied out.
	const std::string_view Text(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<size_t>(Bytes.Num()));
	const std::vector<std::string_view> Lines = SplitLines(Text);

	// Header: "<magic> <version>".
	const std::string_view Header = Lines.empty() ? std::string_view() : Lines[0];
	int32 Version = 0;
	// The length test comes first because it keeps the later index in range. The magic word has 10
	// characters, so the shortest header that passes, "HESAVEGAME 1", has 12.
	bool bHeaderOk = Header.size() > SaveGameMagic.size() + 1 && Header.substr(0, SaveGameMagic.size()) == SaveGameMagic && Header[SaveGameMagic.size()] == ' ';
	if (bHeaderOk)
	{
		const std::string_view VersionText = Header.substr(SaveGameMagic.size() + 1);
		// The number must use up the rest of the line: "1x" stops at the x and is refused, and "2"
		// parses but is above SaveGameVersion.
		const auto [End, Error] = std::from_chars(VersionText.data(), VersionText.data() + VersionText.size(), Version);
		bHeaderOk = Error == std::errc() && End == VersionText.data() + VersionText.size() && Version >= 1 && Version <= SaveGameVersion;
	}
	if (!bHeaderOk || Lines.size() < 2)
	{
		UE_LOG(LogSaveGame, Warning, TEXT("LoadGameFromSlot: %s is not a save game file of a supported version"), *Path);
		return nullptr;
	}

	std::string ClassPath;
	if (!Unescape(Lines[1], ClassPath) || ClassPath.empty())
	{
		UE_LOG(LogSaveGame, Warning, TEXT("LoadGameFromSlot: %s has no class"), *Path);
		return nullptr;
	}
	// A class already in memory is used as it is; only a miss leads to a load.
	UClass* Class = FindObject<UClass>(nullptr, ClassPath.c_str());
	if (!Class)
	{
		Class = LoadClass<USaveGame>(nullptr, ClassPath.c_str());
	}
	// The path comes from the file and FindObject would accept any class, so the type is checked
	// before NewObject treats it as a save game.
	if (!Class || !Class->IsChildOf(USaveGame::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSaveGame, Warning, TEXT("LoadGameFromSlot: %s names an unknown or unusable save game class '%s'"), *Path,
			*FString(ClassPath).ReplaceCharWithEscapedChar());
		return nullptr;
	}

	// Validate every line before creating the object.
	struct FEntry
	{
		std::string Key;
		std::string Value;
	};
	// One bad line rejects the whole file, so the caller never receives an object filled only up
	// to the damage.
	std::vector<FEntry> Entries;
	for (size_t LineIndex = 2; LineIndex < Lines.size(); ++LineIndex)
	{
		const std::string_view Line = Lines[LineIndex];
		if (Line.empty())
		{
			continue;
		}
		const size_t Equals = Line.find('=');
		FEntry Entry;
		// A line without an equals sign, with an empty key or with a broken escape counts as
		// corrupt. An empty value is allowed.
		if (Equals == std::string_view::npos || Equals == 0 || !Unescape(Line.substr(Equals + 1), Entry.Value))
		{
			UE_LOG(LogSaveGame, Warning, TEXT("LoadGameFromSlot: %s is corrupt at line %d"), *Path, static_cast<int32>(LineIndex + 1));
			return nullptr;
		}
		Entry.Key = std::string(Line.substr(0, Equals));
		Entries.push_back(MoveTemp(Entry));
	}

	USaveGame* SaveGame = NewObject<USaveGame>(GetTransientPackage(), Class);
	// Entries are applied in file order, so when a key appears twice the later value is the last
	// one imported.
	for (const FEntry& Entry : Entries)
	{
		const FProperty* Found = nullptr;
		int32 FoundIndex = 0;
		// Keys are rebuilt with GetElementKey rather than parsed, which keeps both directions in
		// step. The break leaves only the inner loop; the outer one ends on Found.
		for (TFieldIterator<FProperty> It(Class); It && !Found; ++It)
		{
			if (!ShouldSaveProperty(*It))
			{
				continue;
			}
			for (int32 ArrayIndex = 0; ArrayIndex < It->ArrayDim; ++ArrayIndex)
			{
				if (GetElementKey(*It, ArrayIndex) == Entry.Key)
				{
					Found = *It;
					FoundIndex = ArrayIndex;
					break;
				}
			}
		}
		if (!Found)
		{
			// Skipping unknown keys lets a class drop or rename a property and still load older
			// saves.
			UE_LOG(LogSaveGame, Verbose, TEXT("LoadGameFromSlot: skipping unknown property '%s' in %s"), Entry.Key.c_str(), *Path);
			continue;
		}
		void* ValuePtr = Found->ContainerPtrToValuePtr<void>(SaveGame, FoundIndex);
		// An unreadable value costs only its own property; the remaining entries are still
		// applied.
		if (!Found->ImportText_Direct(Entry.Value.c_str(), ValuePtr, SaveGame, PPF_None))
		{
			UE_LOG(LogSaveGame, Warning, TEXT("LoadGameFromSlot: could not read the value of '%s' in %s; keeping its default"), Entry.Key.c_str(), *Path);
		}
	}
	return SaveGame;
}

bool UGameplayStatics::DoesSaveGameExist(const FString& SlotName, const int32 UserIndex)
{
	const FString Path = GetSlotPath(SlotName, TEXT("DoesSaveGameExist"));
	// An invalid slot name also answers false, with a warning from GetSlotPath.
	return !Path.IsEmpty() && IFileManager::Get().FileExists(*Path);
}

bool UGameplayStatics::DeleteGameInSlot(const FString& SlotName, const int32 UserIndex)
{
	const FString Path = GetSlotPath(SlotName, TEXT("DeleteGameInSlot"));
	if (Path.IsEmpty() || !IFileManager::Get().FileExists(*Path))
	{
		return false;
	}
	return IFileManager::Get().Delete(*Path, false, true, true);
}

// World and players

namespace
{
	// Gives null without an engine or when the context leads to no world, so callers test the
	// result before using it.
	UWorld* WorldOf(const UObject* WorldContextObject)
	{
		return GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
	}
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	const UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetGameInstance() : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	const UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetAuthGameMode() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || PlayerIndex < 0)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		if (APlayerController* Controller = It->Get())
		{
			// Only live controllers count. With the entries null, A and B, index 0 gives A and
			// index 1 gives B.
			if (Index++ == PlayerIndex)
			{
				return Controller;
			}
		}
	}
	return nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	return Controller ? Controller->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// A missing controller, a missing pawn and a pawn that is not a character all end in null.
	return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
}

APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	return Controller ? Controller->PlayerCameraManager.Get() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	// Cleared before any check, so a call that fails leaves an empty array and not the results of
	// an earlier one.
	OutActors.Reset();
	// The class is tested first, so a call without one does no world lookup and logs nothing about
	// it.
	const UWorld* World = ActorClass ? WorldOf(WorldContextObject) : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World, ActorClass); It; ++It)
	{
		OutActors.Add(*It);
	}
}

void UGameplayStatics::GetAllActorsWithInterface(const UObject* WorldContextObject, TSubclassOf<UInterface> Interface, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	const UWorld* World = Interface ? WorldOf(WorldContextObject) : nullptr;
	if (World == nullptr)
	{
		return;
	}
	for (FActorIterator It(World); It; ++It)
	{
		if (It->GetClass()->ImplementsInterface(Interface))
		{
			OutActors.Add(*It);
		}
	}
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	const UWorld* World = ActorClass ? WorldOf(WorldContextObject) : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	// Stops at the first match in iteration order, which makes the choice arbitrary when several
	// actors fit.
	TActorIterator<AActor> It(World, ActorClass);
	return It ? *It : nullptr;
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return;
	}
	if (LevelName.IsNone())
	{
		UE_LOG(LogLevel, Warning, TEXT("OpenLevel: no level given; %s stays"), *World->GetName());
		return;
	}
	FString Command = LevelName.ToString();
	if (!Options.IsEmpty())
	{
		// "Arena" with the options "listen" becomes "Arena?listen", so callers pass Options
		// without a leading question mark.
		Command += FString(TEXT("?")) + Options;
	}
	// GEngine needs no test here, because WorldOf returns a world only when the engine exists.
	GEngine->SetClientTravel(World, *Command, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
}

void UGameplayStatics::OpenLevelBySoftObjectPtr(const UObject* WorldContextObject, const TSoftObjectPtr<UWorld> Level, bool bAbsolute, FString Options)
{
	const FString PackageName = Level.GetLongPackageName();
	// An unset pointer becomes the none name, which OpenLevel reports before leaving the current
	// level in place.
	OpenLevel(WorldContextObject, PackageName.IsEmpty() ? FName() : FName(*PackageName), bAbsolute, Options);
}

UObject* UGameplayStatics::SpawnObject(TSubclassOf<UObject> ObjectClass, UObject* Outer)
{
	UClass* Class = ObjectClass.Get();
	// Unlike CreateSaveGameObject, this refuses without a log line, so the caller has to check for
	// null.
	if (!Class || !Outer || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	return NewObject<UObject>(Outer, Class);
}
