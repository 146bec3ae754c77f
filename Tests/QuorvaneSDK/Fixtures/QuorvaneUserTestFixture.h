#pragma once

#include "HAL/PlatformCredentialStore.h"
#include "LocalServiceFixture.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "QuorvaneUserTestListener.h"
#include "UObject/StrongObjectPtr.h"

#include <string>

/** Keeps remembered passwords in memory for one test, never in the machine's keyring. */
struct FScopedMemoryCredentialStore
{
	FScopedMemoryCredentialStore() { FPlatformCredentialStore::SetBackend(Store); }
	~FScopedMemoryCredentialStore() { FPlatformCredentialStore::SetBackend(nullptr); }

	TSharedRef<FInMemoryCredentialStore> Store = MakeShared<FInMemoryCredentialStore>();
};

/** The local service with a listener on a user of the SDK subsystem. */
class FUserServiceFixture : public FSDKServiceFixture
{
protected:
	void SetUp() override
	{
		FSDKServiceFixture::SetUp();
		Listener.Reset(NewObject<UQuorvaneUserTestListener>());
	}

	void TearDown() override
	{
		Listener.Reset();
		FSDKServiceFixture::TearDown();
	}

	UQuorvaneSDKEngineSubsystem* Subsystem() const { return UQuorvaneSDKEngineSubsystem::Get(); }

	/** Makes the context current and listens to its user. */
	template <typename UserType = UQuorvaneUser>
	UserType* ListenToUser(const FName& Context)
	{
		Subsystem()->EnsureUserContext(Context);
		UserType* User = Cast<UserType>(Subsystem()->GetQuorvaneUser());
		if (User)
		{
			Listener->Listen(User, Subsystem()->GetNotificationManager());
		}
		return User;
	}

	/** Ticks until the listener has heard at least Count events (notifications included). */
	bool WaitForEvents(int32 Count)
	{
		return HostTest::TickUntil(Engine, [this, Count]() { return Listener->Events.Num() >= Count; });
	}

	/** The requests the service saw whose path ends so. */
	std::vector<QuorvaneLocal::RecordedRequest> RequestsTo(const std::string& Route) const
	{
		std::vector<QuorvaneLocal::RecordedRequest> Matching;
		for (const QuorvaneLocal::RecordedRequest& Request : Service->Requests())
		{
			if (Request.Path.size() >= Route.size() && Request.Path.compare(Request.Path.size() - Route.size(), Route.size(), Route) == 0)
			{
				Matching.push_back(Request);
			}
		}
		return Matching;
	}

	FScopedMemoryCredentialStore Credentials;
	TStrongObjectPtr<UQuorvaneUserTestListener> Listener;
};
