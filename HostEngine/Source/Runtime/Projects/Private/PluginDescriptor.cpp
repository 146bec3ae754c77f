/*
 * Turns the JSON text of a plug-in descriptor into a filled FPluginDescriptor. Load reads the file
 * and passes its text to Read, which parses it, copies the plain fields and then the module and
 * plug-in lists. Plain fields are lenient: a missing or wrongly typed one keeps its default. The
 * two lists are strict, and one entry without a name or with an unknown type or phase refuses the
 * whole descriptor with a reason.
 */
#include "PluginDescriptor.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

namespace
{
	using FJsonValueRef = const rapidjson::Value&;

	// Object has to be a JSON object, because FindMember may not be called on other values;
	// callers test this first.
	void ReadString(FJsonValueRef Object, const char* Key, FString& Out)
	{
		const auto It = Object.FindMember(Key);
		if (It != Object.MemberEnd() && It->value.IsString())
		{
			// The length is passed along, so a string with an embedded null is not cut short at
			// this point.
			Out = FString(std::string_view(It->value.GetString(), It->value.GetStringLength()));
		}
	}

	void ReadBool(FJsonValueRef Object, const char* Key, bool& Out)
	{
		const auto It = Object.FindMember(Key);
		if (It != Object.MemberEnd() && It->value.IsBool())
		{
			Out = It->value.GetBool();
		}
	}

	void ReadInt(FJsonValueRef Object, const char* Key, int32& Out)
	{
		const auto It = Object.FindMember(Key);
		// IsInt accepts only whole numbers that fit 32 bits: 3 is taken, while 3.0 and 3000000000
		// leave the default.
		if (It != Object.MemberEnd() && It->value.IsInt())
		{
			Out = It->value.GetInt();
		}
	}

	bool ReadModules(FJsonValueRef Root, TArray<FModuleDescriptor>& OutModules, FText& OutFailReason)
	{
		const auto It = Root.FindMember("Modules");
		// A descriptor without modules is valid, for example one that only brings content.
		if (It == Root.MemberEnd())
		{
			return true;
		}
		if (!It->value.IsArray())
		{
			OutFailReason = FText::FromString(TEXT("\"Modules\" is not an array"));
			return false;
		}
		for (FJsonValueRef Entry : It->value.GetArray())
		{
			FString Name, Type, Phase;
			if (!Entry.IsObject())
			{
				OutFailReason = FText::FromString(TEXT("A module entry is not an object"));
				return false;
			}
			ReadString(Entry, "Name", Name);
			ReadString(Entry, "Type", Type);
			ReadString(Entry, "LoadingPhase", Phase);
			// Catches a missing, empty and non-string name alike, since ReadString leaves Name
			// empty for all of them.
			if (Name.IsEmpty())
			{
				OutFailReason = FText::FromString(TEXT("A module entry has no \"Name\""));
				return false;
			}
			FModuleDescriptor Module{FName(Name)};
			if (!Type.IsEmpty())
			{
				// Max means the text matched no name; refusing it keeps Max out of the stored
				// descriptors. "editor" passes, since case is ignored.
				Module.Type = EHostType::FromString(*Type);
				if (Module.Type == EHostType::Max)
				{
					OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has an unknown type '%s'"), *Name, *Type));
					return false;
				}
			}
			if (!Phase.IsEmpty())
			{
				Module.LoadingPhase = ELoadingPhase::FromString(*Phase);
				if (Module.LoadingPhase == ELoadingPhase::Max)
				{
					OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has an unknown loading phase '%s'"), *Name, *Phase));
					return false;
				}
			}
			// Entries before a failing one stay in the array; Read then discards its whole
			// temporary result.
			OutModules.Add(Module);
		}
		return true;
	}

	bool ReadPluginReferences(FJsonValueRef Root, TArray<FPluginReferenceDescriptor>& OutPlugins, FText& OutFailReason)
	{
		const auto It = Root.FindMember("Plugins");
		if (It == Root.MemberEnd())
		{
			return true;
		}
		if (!It->value.IsArray())
		{
			OutFailReason = FText::FromString(TEXT("\"Plugins\" is not an array"));
			return false;
		}
		for (FJsonValueRef Entry : It->value.GetArray())
		{
			// A non-object entry is not read at all, so its name stays empty and the test below
			// refuses it.
			FPluginReferenceDescriptor Reference;
			if (Entry.IsObject())
			{
				ReadString(Entry, "Name", Reference.Name);
				ReadBool(Entry, "Enabled", Reference.bEnabled);
				ReadBool(Entry, "Optional", Reference.bOptional);
			}
			if (Reference.Name.IsEmpty())
			{
				OutFailReason = FText::FromString(TEXT("A plugin reference has no \"Name\""));
				return false;
			}
			OutPlugins.Add(Reference);
		}
		return true;
	}
}

bool FPluginDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	std::ifstream File(FileName.ToStdString(), std::ios::binary);
	if (!File)
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Unable to open descriptor file '%s'"), *FileName));
		return false;
	}
	std::ostringstream Contents;
	// An empty file gives empty text, which the parser then reports as an error.
	Contents << File.rdbuf();
	return Read(FString(Contents.str()), OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	rapidjson::Document Document;
	// Hand-written descriptors sometimes carry comments or a trailing comma: tolerated rather than refused.
	Document.Parse<rapidjson::kParseTrailingCommasFlag | rapidjson::kParseCommentsFlag>(Text.ToStdString().c_str(), Text.ToStdString().size());
	if (Document.HasParseError())
	{
		OutFailReason = FText::FromString(FString::Printf(TEXT("Invalid JSON at offset %d: %s"), static_cast<int32>(Document.GetErrorOffset()), rapidjson::GetParseError_En(Document.GetParseError())));
		return false;
	}
	if (!Document.IsObject())
	{
		OutFailReason = FText::FromString(TEXT("The descriptor is not a JSON object"));
		return false;
	}

	// Filled on the side and moved into this object only at the end, so a failed read leaves the
	// old contents untouched.
	FPluginDescriptor Result;
	ReadInt(Document, "FileVersion", Result.FileVersion);
	ReadInt(Document, "Version", Result.Version);
	ReadString(Document, "VersionName", Result.VersionName);
	ReadString(Document, "FriendlyName", Result.FriendlyName);
	ReadString(Document, "Description", Result.Description);
	ReadString(Document, "Category", Result.Category);
	ReadString(Document, "CreatedBy", Result.CreatedBy);
	ReadString(Document, "CreatedByURL", Result.CreatedByURL);
	ReadString(Document, "DocsURL", Result.DocsURL);
	ReadString(Document, "MarketplaceURL", Result.MarketplaceURL);
	ReadString(Document, "SupportURL", Result.SupportURL);
	ReadString(Document, "EngineVersion", Result.EngineVersion);
	ReadBool(Document, "CanContainContent", Result.bCanContainContent);
	ReadBool(Document, "IsBetaVersion", Result.bIsBetaVersion);
	ReadBool(Document, "IsExperimentalVersion", Result.bIsExperimentalVersion);
	ReadBool(Document, "Installed", Result.bInstalled);
	ReadBool(Document, "EnabledByDefault", Result.bEnabledByDefault);
	// The || stops at the first failing list, so OutFailReason holds that list's reason.
	if (!ReadModules(Document, Result.Modules, OutFailReason) || !ReadPluginReferences(Document, Result.Plugins, OutFailReason))
	{
		return false;
	}
	*this = MoveTemp(Result);
	return true;
}
