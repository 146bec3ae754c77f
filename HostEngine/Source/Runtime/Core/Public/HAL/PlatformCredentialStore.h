#pragma once

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

#include <mutex>

/** A place where the platform keeps secrets protected for the current user. */
class ICredentialStoreBackend
{
public:
	virtual ~ICredentialStoreBackend() = default;

	/** Whether the store answers now; when it does not, nothing can be kept or read. */
	virtual bool IsAvailable() = 0;
	/** Keeps the secret under the entry name, replacing any earlier one. */
	virtual bool SetSecret(const FString& EntryName, const FString& Secret) = 0;
	/** False when the entry does not exist or cannot be read. */
	virtual bool GetSecret(const FString& EntryName, FString& OutSecret) = 0;
	/** True when no entry of that name remains. */
	virtual bool DeleteSecret(const FString& EntryName) = 0;
};

/**
 * The operating system's protected per-user credential storage. On Linux it is the Secret Service (the
 * user's default keyring, used only while it is unlocked, so no call ever waits on a password prompt);
 * where no keyring answers, nothing is kept and a warning says so. Entries belong to the current project.
 * Secrets are never logged.
 */
struct CORE_API FPlatformCredentialStore
{
	static bool IsAvailable();
	/** False, with a warning, when the secret could not be kept. */
	static bool SetSecret(const FString& EntryName, const FString& Secret);
	/** False (and OutSecret emptied) when there is no such entry or no store answers. */
	static bool GetSecret(const FString& EntryName, FString& OutSecret);
	/** True when no entry of that name remains; with no store answering there is none to remain. */
	static bool DeleteSecret(const FString& EntryName);

	/** Replaces the platform's store (tests install an in-memory one); null brings the platform's own back. */
	static void SetBackend(TSharedPtr<ICredentialStoreBackend> Backend);
};

/** Secrets held in process memory only: the store tests install in place of the platform's. */
class CORE_API FInMemoryCredentialStore : public ICredentialStoreBackend
{
public:
	bool IsAvailable() override;
	bool SetSecret(const FString& EntryName, const FString& Secret) override;
	bool GetSecret(const FString& EntryName, FString& OutSecret) override;
	bool DeleteSecret(const FString& EntryName) override;

	/** An unavailable store behaves as a machine without a keyring. */
	void SetAvailable(bool bInAvailable);
	TMap<FString, FString> GetEntries() const;

private:
	mutable std::mutex Mutex;
	TMap<FString, FString> Entries;
	bool bAvailable = true;
};
