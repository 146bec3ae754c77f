/*
 * Answers tag queries and loads configured tags on top of the process-wide registry; the manager
 * object itself holds no tag data. The first Get creates the object and reads the config list, and
 * ResetGameplayTagsManager undoes both, so a later Get starts afresh. Names pass the registry's
 * Validate before they are added, while requests only look names up and never register them.
 */
#include "GameplayTagsManager.h"

#include "GameplayTagRegistry.h"
#include "GameplayTagsLog.h"
#include "HostEngineGameplayTags.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY(LogGameplayTags);

using HostEngine::Private::FGameplayTagRegistry;

namespace
{
	UGameplayTagsManager* GSingletonManager = nullptr;

	/** Value of Key="..." (or Key=bare) inside an exported struct text. */
	FString ReadStructField(const FString& Text, const TCHAR* Key)
	{
		// For (Tag="A.B",DevComment="x") and the key Tag, the pattern is found at 1 and Start
		// moves to 5, the opening quote. The first match in the text is used.
		const FString Pattern = FString(Key) + TEXT("=");
		int32 Start = Text.Find(Pattern);
		if (Start == INDEX_NONE)
		{
			return FString();
		}
		Start += Pattern.Len();
		if (Start < Text.Len() && Text[Start] == TEXT('"'))
		{
			FString Value;
			for (int32 Index = Start + 1; Index < Text.Len() && Text[Index] != TEXT('"'); ++Index)
			{
				// A backslash is dropped and the character after it taken as it is, so an escaped
				// quote does not end the value. Without a closing quote the value runs to the end
				// of the text.
				if (Text[Index] == TEXT('\\') && Index + 1 < Text.Len())
				{
					++Index;
				}
				Value.AppendChar(Text[Index]);
			}
			return Value;
		}
		int32 End = Start;
		while (End < Text.Len() && Text[End] != TEXT(',') && Text[End] != TEXT(')'))
		{
			++End;
		}
		return Text.Mid(Start, End - Start).TrimStartAndEnd();
	}
}

FName FGameplayTagSource::GetNativeName()
{
	return FName(TEXT("Native"));
}

FName FGameplayTagSource::GetDefaultName()
{
	return FName(TEXT("DefaultGameplayTags.ini"));
}

UGameplayTagsManager& UGameplayTagsManager::Get()
{
	if (GSingletonManager == nullptr)
	{
		GSingletonManager = NewObject<UGameplayTagsManager>(GetTransientPackage(), NAME_None);
		// The global is a plain pointer the garbage collector does not see; the root set is what
		// keeps the object alive.
		GSingletonManager->AddToRoot();
		GSingletonManager->LoadGameplayTagTables();
	}
	return *GSingletonManager;
}

FGameplayTag UGameplayTagsManager::RequestGameplayTag(FName TagName, bool ErrorIfNotFound) const
{
	const FName Known = FGameplayTagRegistry::Get().FindKnown(TagName);
	if (!Known.IsNone())
	{
		// Built from the registry's spelling, so a request in other letter case gives the declared
		// form.
		return FGameplayTag(Known);
	}
	if (ErrorIfNotFound)
	{
		UE_LOG(LogGameplayTags, Error, TEXT("Requested Gameplay Tag %s was not found, tags must be loaded from config or registered as a native tag"), *TagName.ToString());
	}
	return FGameplayTag();
}

// Adds to what the container already holds; names that are not known are left out.
void UGameplayTagsManager::RequestGameplayTagContainer(const TArray<FString>& TagStrings, FGameplayTagContainer& OutTagsContainer, bool bErrorIfNotFound) const
{
	for (const FString& TagString : TagStrings)
	{
		const FGameplayTag Tag = RequestGameplayTag(FName(TagString.TrimStartAndEnd()), bErrorIfNotFound);
		if (Tag.IsValid())
		{
			OutTagsContainer.AddTag(Tag);
		}
	}
}

FGameplayTagContainer UGameplayTagsManager::RequestGameplayTagParents(const FGameplayTag& GameplayTag) const
{
	return GameplayTag.GetGameplayTagParents();
}

FGameplayTag UGameplayTagsManager::RequestGameplayTagDirectParent(const FGameplayTag& GameplayTag) const
{
	return GameplayTag.RequestDirectParent();
}

FGameplayTagContainer UGameplayTagsManager::RequestGameplayTagChildren(const FGameplayTag& GameplayTag) const
{
	FGameplayTagContainer Result;
	for (const FName& Name : FGameplayTagRegistry::Get().GetAllTags(false))
	{
		const FGameplayTag Tag(Name);
		// The tag matches itself, hence the first test. Implied parents below the given tag are
		// included, and the empty tag has no children because nothing matches it.
		if (Tag != GameplayTag && Tag.MatchesTag(GameplayTag))
		{
			Result.AddTag(Tag);
		}
	}
	return Result;
}

void UGameplayTagsManager::RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool bOnlyIncludeDictionaryTags) const
{
	for (const FName& Name : FGameplayTagRegistry::Get().GetAllTags(bOnlyIncludeDictionaryTags))
	{
		TagContainer.AddTag(FGameplayTag(Name));
	}
}

FGameplayTag UGameplayTagsManager::AddNativeGameplayTag(FName TagName, const FString& TagDevComment)
{
	FText Error;
	if (!IsValidGameplayTagString(TagName.ToString(), &Error))
	{
		UE_LOG(LogGameplayTags, Error, TEXT("Invalid native gameplay tag '%s': %s"), *TagName.ToString(), *Error.ToString());
		return FGameplayTag();
	}
	// Although its source reads Native, this entry has no owner object, so ResetRuntimeTags and a
	// reload of the tables remove it. Calling twice with one name adds two entries.
	FGameplayTagRegistry::Get().AddTag(TagName, TagDevComment, FGameplayTagSource::GetNativeName());
	return FGameplayTag(TagName);
}

// The optional outputs are written only on failure; on success they keep whatever the caller had
// in them.
bool UGameplayTagsManager::IsValidGameplayTagString(const FString& TagString, FText* OutError, FString* OutFixedString) const
{
	FString Fixed;
	const FString Problem = FGameplayTagRegistry::Validate(TagString, Fixed);
	if (Problem.IsEmpty())
	{
		return true;
	}
	if (OutError)
	{
		*OutError = FText::FromString(Problem);
	}
	if (OutFixedString)
	{
		*OutFixedString = Fixed;
	}
	return false;
}

bool UGameplayTagsManager::IsDictionaryTag(FName TagName) const
{
	// Parents that are only implied by a longer tag do not count here, though RequestGameplayTag
	// finds them.
	return FGameplayTagRegistry::Get().FindExplicit(TagName) != nullptr;
}

bool UGameplayTagsManager::GetTagEditorData(FName TagName, FString& OutComment, FName& OutFirstTagSource, bool& bOutIsTagExplicit, bool& bOutIsRestrictedTag, bool& bOutAllowNonRestrictedChildren) const
{
	const FGameplayTagRegistry& Registry = FGameplayTagRegistry::Get();
	if (!Registry.IsKnown(TagName))
	{
		return false;
	}
	// A known tag without an entry is an implied parent: it gets an empty comment, no source and
	// bOutIsTagExplicit false. With several declarations the first one supplies the data.
	const FGameplayTagRegistry::FEntry* Entry = Registry.FindExplicit(TagName);
	OutComment = Entry ? Entry->Comment : FString();
	OutFirstTagSource = Entry ? Entry->Source : FName();
	bOutIsTagExplicit = Entry != nullptr;
	bOutIsRestrictedTag = false;
	bOutAllowNonRestrictedChildren = true;
	return true;
}

void UGameplayTagsManager::LoadGameplayTagTables()
{
	FGameplayTagRegistry& Registry = FGameplayTagRegistry::Get();
	// Clearing first keeps a reload from listing every row twice. It comes before the GConfig
	// test, so without config only the native definitions remain.
	Registry.ResetRuntimeTags();
	if (!GConfig)
	{
		return;
	}
	// The GameplayTags branch: DefaultGameplayTags.ini of the project, then the user's layer.
	const FString IniFile = GGameplayTagsIni;
	TArray<FString> Rows;
	GConfig->GetArray(TEXT("/Script/GameplayTags.GameplayTagsSettings"), TEXT("GameplayTagList"), Rows, IniFile);
	for (const FString& Row : Rows)
	{
		const FString Tag = ReadStructField(Row, TEXT("Tag"));
		FText Error;
		// A row without a Tag field reads as an empty string and is skipped here too; one bad row
		// does not stop the rest.
		if (!IsValidGameplayTagString(Tag, &Error))
		{
			UE_LOG(LogGameplayTags, Warning, TEXT("Skipping gameplay tag '%s' of %s: %s"), *Tag, *IniFile, *Error.ToString());
			continue;
		}
		Registry.AddTag(FName(Tag), ReadStructField(Row, TEXT("DevComment")), FGameplayTagSource::GetDefaultName());
	}
}

void HostEngine::ResetGameplayTagsManager()
{
	if (GSingletonManager)
	{
		// Must come before the pointer is dropped, or the object would stay rooted with nobody
		// left to release it.
		GSingletonManager->RemoveFromRoot();
		GSingletonManager = nullptr;
	}
	FGameplayTagRegistry::Get().ResetRuntimeTags();
}
