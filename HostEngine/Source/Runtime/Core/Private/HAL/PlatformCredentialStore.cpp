/*
 * Passes credential calls to a backend picked anew each time: the one given to SetBackend if there
 * is one, otherwise the Secret Service store. The calls ask the backend whether it is available
 * before they use it, and a secret that can't be stored is dropped with a warning rather than
 * written elsewhere. The in-memory store is another backend, which keeps its entries in a map and
 * can be switched off.
 */
#include "HAL/PlatformCredentialStore.h"

#include "HAL/SecretServiceCredentialStore.h"
#include "Logging/LogMacros.h"

namespace
{
	std::mutex BackendMutex;
	// Both pointers are guarded by BackendMutex. Kept apart, so that an installed backend hides
	// the platform one without discarding it.
	TSharedPtr<ICredentialStoreBackend> InstalledBackend;
	TSharedPtr<ICredentialStoreBackend> PlatformBackend;

	// Returns a shared pointer, which keeps the backend alive for the caller even if SetBackend
	// replaces it meanwhile. The lock covers only the choice, not the backend's own, possibly
	// slow, calls.
	TSharedPtr<ICredentialStoreBackend> GetBackend()
	{
		std::lock_guard<std::mutex> Lock(BackendMutex);
		if (InstalledBackend.IsValid())
		{
			return InstalledBackend;
		}
		if (!PlatformBackend.IsValid())
		{
			PlatformBackend = HostEngine::Private::CreateSecretServiceCredentialStore();
		}
		return PlatformBackend;
	}
}

bool FPlatformCredentialStore::IsAvailable()
{
	return GetBackend()->IsAvailable();
}

bool FPlatformCredentialStore::SetSecret(const FString& EntryName, const FString& Secret)
{
	TSharedPtr<ICredentialStoreBackend> Backend = GetBackend();
	// Asked separately so that the log can tell missing storage from a refused secret.
	if (!Backend->IsAvailable())
	{
		UE_LOG(LogHAL, Warning, TEXT("No protected credential storage answers; the secret of '%s' is not kept"), *EntryName);
		return false;
	}
	if (!Backend->SetSecret(EntryName, Secret))
	{
		UE_LOG(LogHAL, Warning, TEXT("The protected credential storage refused the secret of '%s'; it is not kept"), *EntryName);
		return false;
	}
	return true;
}

bool FPlatformCredentialStore::GetSecret(const FString& EntryName, FString& OutSecret)
{
	// Emptied first, so that after a failure the caller can't take an old value for the secret.
	OutSecret.Empty();
	TSharedPtr<ICredentialStoreBackend> Backend = GetBackend();
	return Backend->IsAvailable() && Backend->GetSecret(EntryName, OutSecret);
}

bool FPlatformCredentialStore::DeleteSecret(const FString& EntryName)
{
	TSharedPtr<ICredentialStoreBackend> Backend = GetBackend();
	if (!Backend->IsAvailable())
	{
		// Without storage there is nothing to delete from, so this counts as success, although
		// FInMemoryCredentialStore itself answers false when it is unavailable.
		return true;
	}
	if (!Backend->DeleteSecret(EntryName))
	{
		UE_LOG(LogHAL, Warning, TEXT("The protected credential storage could not delete the secret of '%s'"), *EntryName);
		return false;
	}
	return true;
}

void FPlatformCredentialStore::SetBackend(TSharedPtr<ICredentialStoreBackend> Backend)
{
	std::lock_guard<std::mutex> Lock(BackendMutex);
	// A null pointer brings the platform backend back into use.
	InstalledBackend = MoveTemp(Backend);
}

bool FInMemoryCredentialStore::IsAvailable()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return bAvailable;
}

bool FInMemoryCredentialStore::SetSecret(const FString& EntryName, const FString& Secret)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (!bAvailable)
	{
		return false;
	}
	// Replaces the secret if the name already has one.
	Entries.Add(EntryName, Secret);
	return true;
}

bool FInMemoryCredentialStore::GetSecret(const FString& EntryName, FString& OutSecret)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// An unavailable store answers as if the entry were missing, and OutSecret stays untouched in
	// both cases.
	const FString* Secret = bAvailable ? Entries.Find(EntryName) : nullptr;
	if (!Secret)
	{
		return false;
	}
	OutSecret = *Secret;
	return true;
}

bool FInMemoryCredentialStore::DeleteSecret(const FString& EntryName)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (!bAvailable)
	{
		return false;
	}
	// Removing an unknown name succeeds too, so a deletion can be repeated.
	Entries.Remove(EntryName);
	return true;
}

void FInMemoryCredentialStore::SetAvailable(bool bInAvailable)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// The entries survive being switched off and can be read again afterwards; GetEntries shows
	// them in either state.
	bAvailable = bInAvailable;
}

TMap<FString, FString> FInMemoryCredentialStore::GetEntries() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Entries;
}
