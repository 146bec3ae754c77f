#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "QuorvaneLocal/LocalService.h"
#include "ScopedSDKSettings.h"

#include <memory>
#include <string>

namespace HostTest
{
	/** Whether a local service gives the SDK its first project key, or leaves the key to the test (a project's own config). */
	enum class EServiceProjectKey
	{
		Set,
		Unchanged,
	};

	/**
	 * A local service with the sample data on loopback, and the SDK's roots (and project key) pointed at it from Start to
	 * Stop; Stop puts the SDK's settings back and stops the service. A fixture starts it once the engine runs and stops
	 * it before the engine exits; going without a Stop stops it too.
	 */
	class FScopedLocalService
	{
	public:
		FScopedLocalService() = default;
		~FScopedLocalService() { Stop(); }

		FScopedLocalService(const FScopedLocalService&) = delete;
		FScopedLocalService& operator=(const FScopedLocalService&) = delete;

		/** Serves DataDir; false, with the reason in GetError, when the service did not start. */
		bool Start(EServiceProjectKey Key = EServiceProjectKey::Set, const std::string& DataDir = QV_LOCAL_SERVICE_DATA_DIR)
		{
			Stop();
			QuorvaneLocal::ServiceOptions Options;
			Options.DataDir = DataDir;
			Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
			if (!Service->Start(&Error))
			{
				return false;
			}
			TOptional<FString> ProjectApiKey;
			if (Key == EServiceProjectKey::Set)
			{
				ProjectApiKey = FString(Service->ApiKeys().front().c_str());
			}
			Settings.Emplace(FString(Service->ApiRoot().c_str()), FString(Service->CdnRoot().c_str()), ProjectApiKey);
			return true;
		}

		void Stop()
		{
			Settings.Reset();
			if (Service)
			{
				Service->Stop();
				Service.reset();
			}
		}

		const std::string& GetError() const { return Error; }

		/** The running service; only between a successful Start and Stop. */
		QuorvaneLocal::LocalService* operator->() const { return Service.get(); }

	private:
		std::unique_ptr<QuorvaneLocal::LocalService> Service;
		TOptional<FScopedSDKSettings> Settings;
		std::string Error;
	};
}
