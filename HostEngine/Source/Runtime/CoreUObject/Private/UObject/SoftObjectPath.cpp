/*
 * Keeps a reference to an object as text, split into an asset part and an optional sub-object
 * part, and turns it back into a pointer on demand. SetPath does the splitting for text from
 * objects and from imports. ResolveObject only searches objects already in memory, and TryLoad
 * goes on to the loader when that search fails. The soft pointer puts a weak pointer in front of
 * the path, so the search is repeated only when the weak pointer yields nothing.
 */
#include "CoreUObjectPrivate.h"

#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"

using namespace HostEngine::Private;

FSoftObjectPath::FSoftObjectPath(FName PackageName, FName AssetName, const FString& InSubPathString)
{
	// Without a package name the sub-object path is dropped too, so the path stays null instead of
	// holding a tail with nothing to hang it on.
	if (!PackageName.IsNone())
	{
		AssetPath = PackageName.ToString();
		if (!AssetName.IsNone())
		{
			AssetPath += TEXT(".") + AssetName.ToString();
		}
		SubPathString = InSubPathString;
	}
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object)
	{
		SetPath(Object->GetPathName());
	}
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	FString Clean = StripObjectReferenceDecoration(Path);
	if (Clean.IsEmpty() || Clean == TEXT("None"))
	{
		Reset();
		return;
	}
	int32 Colon = INDEX_NONE;
	// A colon decides the split before dots are counted: "/P/A.B:C.D" becomes "/P/A.B" and "C.D".
	if (Clean.FindChar(':', Colon))
	{
		AssetPath = Clean.Left(Colon);
		SubPathString = Clean.Mid(Colon + 1);
	}
	else
	{
		// "/Pkg/Asset.Outer.Sub": everything after the second '.' is a sub-object path.
		int32 FirstDot = Clean.Find(TEXT("."), ESearchCase::CaseSensitive);
		// "/P/A.B.C" splits into "/P/A.B" and "C", which ToString then writes as "/P/A.B:C".
		int32 SecondDot = FirstDot != INDEX_NONE ? Clean.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, FirstDot + 1) : INDEX_NONE;
		if (SecondDot != INDEX_NONE)
		{
			AssetPath = Clean.Left(SecondDot);
			SubPathString = Clean.Mid(SecondDot + 1);
		}
		else
		{
			AssetPath = Clean;
			SubPathString.Empty();
		}
	}
}

FString FSoftObjectPath::ToString() const
{
	return SubPathString.IsEmpty() ? AssetPath : AssetPath + TEXT(":") + SubPathString;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	int32 Dot = INDEX_NONE;
	return AssetPath.FindChar('.', Dot) ? AssetPath.Left(Dot) : AssetPath;
}

FString FSoftObjectPath::GetAssetName() const
{
	int32 Dot = INDEX_NONE;
	return AssetPath.FindChar('.', Dot) ? AssetPath.Mid(Dot + 1) : FString();
}

UObject* FSoftObjectPath::ResolveObject() const
{
	if (IsNull())
	{
		return nullptr;
	}
	UObject* Result = StaticFindObject(nullptr, nullptr, *AssetPath);
	if (Result && !SubPathString.IsEmpty())
	{
		// The tail is looked up relative to the asset just found; if it is missing the result is
		// null, not the asset.
		Result = StaticFindObject(nullptr, Result, *SubPathString);
	}
	return Result;
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (UObject* Loaded = ResolveObject())
	{
		return Loaded;
	}
	if (IsNull())
	{
		return nullptr;
	}
	return StaticLoadObject(nullptr, nullptr, *ToString());
}

bool FSoftObjectPath::ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += (PortFlags & PPF_Delimited) ? QuoteString(ToString()) : ToString();
	return true;
}

bool FSoftObjectPath::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	FString Text;
	if (PortFlags & PPF_Delimited)
	{
		if (!ReadDelimitedToken(Buffer, Text))
		{
			return false;
		}
	}
	else
	{
		Text = FString(Buffer).TrimStartAndEnd();
		// Undelimited text has no end mark, so the whole rest of the buffer is consumed.
		Buffer += FCString::Strlen(Buffer);
	}
	Text = StripObjectReferenceDecoration(Text);
	// Empty text and "None" are accepted and clear the path. Other text must start with "/", and a
	// refusal leaves the old path untouched.
	if (!Text.IsEmpty() && Text != TEXT("None") && !Text.StartsWith(TEXT("/")))
	{
		return false;
	}
	SetPath(Text);
	return true;
}

FSoftClassPath::FSoftClassPath(const UClass* InClass) : FSoftObjectPath(reinterpret_cast<const UObject*>(InClass))
{
}

UClass* FSoftClassPath::ResolveClass() const
{
	return Cast<UClass>(ResolveObject());
}

UObject* FSoftObjectPtr::Get() const
{
	if (UObject* Cached = Weak.Get())
	{
		return Cached;
	}
	UObject* Found = Path.ResolveObject();
	// A failed search stores null, so the next call searches again and can find an object loaded
	// meanwhile.
	Weak = Found;
	return Found;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* Found = Get())
	{
		return Found;
	}
	UObject* Loaded = Path.TryLoad();
	Weak = Loaded;
	return Loaded;
}
