/*
 * Holds one atomic pointer to the topmost platform file, at first the physical one, so that
 * threads can read it while another replaces it.
 */
#include "HAL/PlatformFileManager.h"

FPlatformFileManager::FPlatformFileManager()
	: TopmostPlatformFile(&IPlatformFile::GetPlatformPhysical())
{
}

FPlatformFileManager& FPlatformFileManager::Get()
{
	static FPlatformFileManager* Singleton = new FPlatformFileManager();
	return *Singleton;
}

IPlatformFile& FPlatformFileManager::GetPlatformFile()
{
	return *TopmostPlatformFile.load(std::memory_order_acquire);
}

void FPlatformFileManager::SetPlatformFile(IPlatformFile& NewTopmostPlatformFile)
{
	// Pairs with the acquire load in GetPlatformFile: a thread that sees the new pointer also sees
	// the object fully set up. Only the address is kept, so the object must outlive its use.
	TopmostPlatformFile.store(&NewTopmostPlatformFile, std::memory_order_release);
}
