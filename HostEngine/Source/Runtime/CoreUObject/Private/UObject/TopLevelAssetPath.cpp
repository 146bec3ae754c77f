/*
 * Holds the names of a package and of an asset directly inside it, taken from an object or parsed
 * from text.
 */
#include "UObject/TopLevelAssetPath.h"

#include "CoreUObjectPrivate.h"

FTopLevelAssetPath::FTopLevelAssetPath(const UObject* Object)
{
	if (Object && Object->GetOuter() && Object->GetOuter()->IsA<UPackage>())
	{
		PackageName = Object->GetOuter()->GetFName();
		AssetName = Object->GetFName();
	}
}

bool FTopLevelAssetPath::TrySetPath(const FString& Path)
{
	// Cleared first, so a failed parse leaves an empty path, not the previous one.
	PackageName = FName();
	AssetName = FName();
	const FString Clean = HostEngine::Private::StripObjectReferenceDecoration(Path);
	int32 Dot = INDEX_NONE;
	// "/P/A.B" passes; "P/A.B", "/P/A" and "/P/A." do not.
	if (!Clean.StartsWith(TEXT("/")) || !Clean.FindChar('.', Dot) || Dot == Clean.Len() - 1)
	{
		return false;
	}
	const FString Asset = Clean.Mid(Dot + 1);
	int32 Separator = INDEX_NONE;
	if (Asset.FindChar('.', Separator) || Asset.FindChar(':', Separator))
	{
		return false;
	}
	PackageName = FName(*Clean.Left(Dot));
	AssetName = FName(*Asset);
	return true;
}
