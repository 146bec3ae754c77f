/*
 * Checks a request to save a package and passes it to a writer function installed at run time
 * through SetPackageSaver. Until a writer is installed, each save fails with a logged error. The
 * package's dirty flag is cleared only after the writer has succeeded.
 */
#include "CoreUObjectPrivate.h"

#include "HostEnginePackageLoader.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/SavePackage.h"

namespace
{
	// The content writer lives above this module (it knows the package format); CoreUObject only hands it the package.
	HostEngine::FPackageSaveFunction GPackageSaver = nullptr;
}

void HostEngine::SetPackageSaver(FPackageSaveFunction Saver)
{
	GPackageSaver = Saver;
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	const FString Target = Filename ? FString(Filename) : FString();
	if (!InOuter || Target.IsEmpty())
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("SavePackage: %s"), InOuter ? TEXT("no file name given") : TEXT("no package given"));
		return false;
	}
	if (InAsset && InAsset->GetPackage() != InOuter)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("SavePackage: %s is not in %s"), *InAsset->GetPathName(), *InOuter->GetName());
		return false;
	}
	if (!GPackageSaver)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("SavePackage: no content writer to save %s"), *InOuter->GetName());
		return false;
	}
	if (!GPackageSaver(*InOuter, InAsset, Target))
	{
		return false;
	}
	// Saving a copy elsewhere leaves the package dirty, because its own file still lacks the
	// changes. Both paths are made absolute so that relative and full spellings compare equal.
	FString OwnFile;
	if (FPackageName::TryConvertLongPackageNameToFilename(InOuter->GetName(), OwnFile, FPackageName::GetAssetPackageExtension()) &&
		FPaths::ConvertRelativePathToFull(OwnFile) == FPaths::ConvertRelativePathToFull(Target))
	{
		InOuter->SetDirtyFlag(false);
	}
	return true;
}
