#pragma once

#include "HAL/PlatformCredentialStore.h"

namespace HostEngine::Private
{
	/** The Secret Service (libsecret) store of the user's session bus. */
	TSharedPtr<ICredentialStoreBackend> CreateSecretServiceCredentialStore();
}
