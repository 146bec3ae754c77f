/*
 * Translates between long package names such as /Game/Maps/A and files on disk. Everything rests
 * on a table of mounts, each pairing a root with a content folder; GetMountPoints joins the
 * built-in roots with the registered ones, and both directions of conversion look for a match in
 * it. Names are validated before they become file names. Roots and registered folders are stored
 * with a trailing slash, which lets the conversions join strings directly and match whole folder
 * names only.
 */
#include "Misc/PackageName.h"

#include "HAL/FileManager.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/Paths.h"

namespace
{
	/** Mounted roots besides the two built in, whose folders follow the current project and engine install. */
	TArray<TPair<FString, FString>>& ExtraMounts()
	{
		// Built on first use, so a mount can be registered while other static objects are still
		// being constructed.
		static TArray<TPair<FString, FString>> Mounts;
		return Mounts;
	}

	FString WithTrailingSlash(const FString& Path)
	{
		return Path.EndsWith(TEXT("/")) ? Path : Path + TEXT("/");
	}

	/** "/Root/" of a long name; empty when it has none. */
	FString RootOf(const FString& Name)
	{
		if (!Name.StartsWith(TEXT("/")))
		{
			return FString();
		}
		// The search starts at 1 to pass over the leading slash. For "/Game/Maps/A" it finds index
		// 5 and returns "/Game/"; "/Game" has no second slash and so no root.
		int32 Slash = Name.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 1);
		return Slash == INDEX_NONE ? FString() : Name.Left(Slash + 1);
	}

	bool IsBadNameCharacter(TCHAR Char)
	{
		// Where the character type is signed, bytes from 0x80 up would be negative and count as
		// control characters without this cast.
		const unsigned char Code = static_cast<unsigned char>(Char);
		// The dot is refused because it separates package from object in an object path. The slash
		// is not listed, since names are split at it before this test.
		return Code < 0x20 || Code == 0x7f || Char == '\\' || Char == ':' || Char == '*' || Char == '?' || Char == '"' || Char == '<' ||
			Char == '>' || Char == '|' || Char == '\'' || Char == '.';
	}
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	const FString Root = WithTrailingSlash(RootPath);
	TArray<TPair<FString, FString>>& Mounts = ExtraMounts();
	// Registering a root again replaces its folder, so each root has one entry at most.
	Mounts.RemoveAll([&Root](const TPair<FString, FString>& Mount) { return Mount.Key == Root; });
	Mounts.Add(TPair<FString, FString>(Root, WithTrailingSlash(FPaths::ConvertRelativePathToFull(ContentPath))));
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	const FString Root = WithTrailingSlash(RootPath);
	ExtraMounts().RemoveAll([&Root](const TPair<FString, FString>& Mount) { return Mount.Key == Root; });
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	const FString Root = WithTrailingSlash(RootPath);
	for (const TPair<FString, FString>& Mount : GetMountPoints())
	{
		if (Mount.Key == Root)
		{
			return true;
		}
	}
	return false;
}

TArray<TPair<FString, FString>> FPackageName::GetMountPoints()
{
	TArray<TPair<FString, FString>> Result;
	// The list is rebuilt on each call so that a change of project or engine folder takes effect
	// at once. The install folder must end in a slash, as none is added here.
	const FString EngineInstall = HostEngine::GetEngineInstallDir();
	if (!EngineInstall.IsEmpty())
	{
		Result.Add(TPair<FString, FString>(TEXT("/Engine/"), EngineInstall + TEXT("Content/")));
	}
	if (!FPaths::ProjectDir().IsEmpty())
	{
		Result.Add(TPair<FString, FString>(TEXT("/Game/"), WithTrailingSlash(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()))));
	}
	for (const TPair<FString, FString>& Mount : ExtraMounts())
	{
		// Registered entries for the two built-in roots are passed over, so a root appears once
		// and the first match in a lookup is the only one.
		if (Mount.Key != TEXT("/Engine/") && Mount.Key != TEXT("/Game/"))
		{
			Result.Add(Mount);
		}
	}
	return Result;
}

FString FPackageName::GetAssetPackageExtension()
{
	return TEXT(".json");
}

bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots, FText* OutReason)
{
	// Returns false in every case, so each test below can report its reason and leave in a single
	// statement.
	auto Fail = [OutReason](const FString& Reason)
	{
		if (OutReason)
		{
			*OutReason = FText::FromString(Reason);
		}
		return false;
	};
	const FString Root = RootOf(InLongPackageName);
	if (Root.IsEmpty())
	{
		return Fail(FString::Printf(TEXT("'%s' does not start with a mounted root such as /Game/"), *InLongPackageName));
	}
	if (!MountPointExists(Root))
	{
		return Fail(FString::Printf(TEXT("'%s' is not under a mounted root (no content is mounted at %s)"), *InLongPackageName, *Root));
	}
	const FString Rest = InLongPackageName.Mid(Root.Len());
	TArray<FString> Parts;
	// Empty parts are kept so that they can be refused: "/Game/A//B" yields "A", "" and "B".
	Rest.ParseIntoArray(Parts, TEXT("/"), false);
	if (Parts.Num() == 0)
	{
		return Fail(FString::Printf(TEXT("'%s' names no package"), *InLongPackageName));
	}
	for (const FString& Part : Parts)
	{
		if (Part.IsEmpty())
		{
			return Fail(FString::Printf(TEXT("'%s' has an empty part"), *InLongPackageName));
		}
		for (int32 Index = 0; Index < Part.Len(); ++Index)
		{
			if (IsBadNameCharacter(Part[Index]))
			{
				return Fail(FString::Printf(TEXT("'%s' contains a character a package name cannot hold"), *InLongPackageName));
			}
		}
	}
	return true;
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension)
{
	// Validation comes first, so OutFilename is left untouched when the name is refused.
	if (!IsValidLongPackageName(InLongPackageName))
	{
		return false;
	}
	const FString Root = RootOf(InLongPackageName);
	for (const TPair<FString, FString>& Mount : GetMountPoints())
	{
		if (Mount.Key == Root)
		{
			// With the extension ".json", "/Game/Maps/A" becomes the /Game/ folder followed by
			// "Maps/A.json".
			OutFilename = Mount.Value + InLongPackageName.Mid(Root.Len()) + InExtension;
			return true;
		}
	}
	return false;
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason)
{
	FString Full = FPaths::ConvertRelativePathToFull(InFilename);
	FPaths::NormalizeFilename(Full);
	const FString Extension = GetAssetPackageExtension();
	// Only the asset extension is removed; a file with another extension keeps it in the resulting
	// name.
	if (Full.EndsWith(Extension))
	{
		Full.LeftChopInline(Extension.Len());
	}
	for (const TPair<FString, FString>& Mount : GetMountPoints())
	{
		// Mount order decides when one content folder lies inside another: the first whose path is
		// a prefix wins.
		if (Full.StartsWith(Mount.Value, ESearchCase::CaseSensitive))
		{
			OutPackageName = Mount.Key + Full.Mid(Mount.Value.Len());
			return true;
		}
	}
	if (OutFailureReason)
	{
		*OutFailureReason = FString::Printf(TEXT("'%s' is not inside a mounted content folder"), *InFilename);
	}
	return false;
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName, FString* OutFilename)
{
	FString Filename;
	// An object path is accepted as well, since everything from the first dot on is dropped.
	if (!TryConvertLongPackageNameToFilename(ObjectPathToPackageName(LongPackageName), Filename, GetAssetPackageExtension()))
	{
		return false;
	}
	// Set for any valid name, even when the file turns out not to exist, so a caller can learn
	// where it would be.
	if (OutFilename)
	{
		*OutFilename = Filename;
	}
	return FPaths::FileExists(Filename);
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	int32 Slash = INDEX_NONE;
	return InLongPackageName.FindLastChar('/', Slash) ? InLongPackageName.Left(Slash) : InLongPackageName;
}

FString FPackageName::GetShortName(const FString& LongName)
{
	// The object part goes first: "/Game/Maps/A.B" becomes "/Game/Maps/A", then "A".
	FString Name = ObjectPathToPackageName(LongName);
	int32 Slash = INDEX_NONE;
	return Name.FindLastChar('/', Slash) ? Name.Mid(Slash + 1) : Name;
}

FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	return InObjectPath.FindChar('.', Dot) ? InObjectPath.Left(Dot) : InObjectPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	// Cuts at the first dot, so a subobject suffix stays: "/Game/A.A:B" gives "A:B". Without a dot
	// the whole input is returned.
	return InObjectPath.FindChar('.', Dot) ? InObjectPath.Mid(Dot + 1) : InObjectPath;
}

FString FPackageName::GetPackageMountPoint(const FString& InPackagePath)
{
	return RootOf(InPackagePath);
}
