#pragma once

#include "CoreTypes.h"
#include "GenericPlatform/GenericPlatformFile.h"

#include <atomic>

/** Owns the current platform file: the physical disk unless a wrapper was installed. */
class CORE_API FPlatformFileManager
{
public:
	static FPlatformFileManager& Get();

	IPlatformFile& GetPlatformFile();
	/** Installs a wrapper (tests); it must outlive its use. SetPlatformFile(IPlatformFile::GetPlatformPhysical()) restores. */
	void SetPlatformFile(IPlatformFile& NewTopmostPlatformFile);

private:
	FPlatformFileManager();

	std::atomic<IPlatformFile*> TopmostPlatformFile;
};
