/*
 * Keeps user objects in a map keyed by context name and lets one of them, CurrentUserObject,
 * answer for the session token, the request manager and token validity. Initialize fills the
 * default and editor contexts but selects neither, so those answers stay empty, null or false
 * until SetCurrentUserObjectContext picks one. Code without an instance reaches the live one
 * through Get(), which gives null while there is no engine.
 */
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "UObject/Package.h"

const FName UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext(TEXT("UserDefault"));
const FName UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext(TEXT("UserEditorDefault"));

UQuorvaneSDKEngineSubsystem::UQuorvaneSDKEngineSubsystem()
{
	NotificationManager = NewObject<UQuorvaneNotificationManager>(GetTransientPackage());
}

void UQuorvaneSDKEngineSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	CurrentUserObject = nullptr;
	// The last argument keeps an entry that is already there, and the null object makes the
	// registration create the user itself.
	RegisterUserObjectByContext(QuorvaneUserDefaultContext, false, nullptr, false);
	RegisterUserObjectByContext(QuorvaneUserEditorContext, true, nullptr, false);
}

UQuorvaneSDKEngineSubsystem* UQuorvaneSDKEngineSubsystem::Get()
{
	return GEngine ? GEngine->GetEngineSubsystem<UQuorvaneSDKEngineSubsystem>() : nullptr;
}

// With bEnsureContextUse set, this lookup also makes the editor user current for the whole
// subsystem and announces it; without it nothing changes. The cast gives null when a user of
// another class was registered under the editor context.
UQuorvaneDeveloperUser* UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(bool bEnsureContextUse)
{
	if (bEnsureContextUse)
	{
		EnsureUserEditorContext();
	}
	UQuorvaneSDKEngineSubsystem* Subsystem = Get();
	if (Subsystem == nullptr)
	{
		return nullptr;
	}
	const TObjectPtr<UQuorvaneUser>* User = Subsystem->UserObjectContexts.Find(QuorvaneUserEditorContext);
	return User ? Cast<UQuorvaneDeveloperUser>(*User) : nullptr;
}

FString UQuorvaneSDKEngineSubsystem::GetSessionToken() const
{
	return CurrentUserObject ? CurrentUserObject->GetUserToken() : FString();
}

UQuorvaneProjectRequestManager* UQuorvaneSDKEngineSubsystem::GetUserRequestManager()
{
	return CurrentUserObject ? CurrentUserObject->GetProjectRequestManager() : nullptr;
}

UQuorvaneProjectRequestManager* UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager()
{
	UQuorvaneSDKEngineSubsystem* Subsystem = Get();
	return Subsystem ? Subsystem->GetUserRequestManager() : nullptr;
}

bool UQuorvaneSDKEngineSubsystem::IsUserValid() const
{
	return CurrentUserObject && CurrentUserObject->HasValidToken();
}

void UQuorvaneSDKEngineSubsystem::PushNotificationSDK(const FNotificationItem& InNotification)
{
	if (const UQuorvaneSDKEngineSubsystem* Subsystem = Get())
	{
		Subsystem->PushNotification(InNotification);
	}
}

UWorld* UQuorvaneSDKEngineSubsystem::GetWorldEngine()
{
	if (GEngine == nullptr)
	{
		return nullptr;
	}
	for (const FWorldContext& Context : GEngine->GetWorldContexts())
	{
		// Editor and preview worlds are passed over. With several play sessions open, the first in
		// the engine's list wins.
		if (Context.WorldType == EWorldType::Game || Context.WorldType == EWorldType::PIE)
		{
			return Context.World();
		}
	}
	return nullptr;
}

void UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext()
{
	UQuorvaneSDKEngineSubsystem* Subsystem = Get();
	if (Subsystem == nullptr)
	{
		return;
	}
	Subsystem->SetCurrentUserObjectContext(QuorvaneUserEditorContext);
	Subsystem->PushNotification(FNotificationItem(TEXT("UQuorvaneSDKEngineSubsystem"), TEXT("Changed User Context to Developer"), ENotificationType::ENT_Notification, FGameplayTagContainer(), nullptr));
}

bool UQuorvaneSDKEngineSubsystem::SetCurrentUserObjectContext(const FName& Context)
{
	const TObjectPtr<UQuorvaneUser>* User = UserObjectContexts.Find(Context);
	if (User == nullptr)
	{
		return false;
	}
	// Selecting the current user again succeeds without a broadcast, so listeners hear of real
	// changes alone.
	if (*User == CurrentUserObject)
	{
		return true;
	}
	// Assigned before the broadcast: a listener that asks for the token or the request manager
	// already gets the new user's.
	CurrentUserObject = *User;
	OnUserChangedContext.Broadcast(Context);
	return true;
}

// Registering does not select: CurrentUserObject changes in SetCurrentUserObjectContext. A null
// UserObject is replaced by a new user whose outer is this subsystem.
void UQuorvaneSDKEngineSubsystem::RegisterUserObjectByContext(const FName& Context, bool bDeveloperUser, UQuorvaneUser* UserObject, bool bReplaceExisting)
{
	if (UserObjectContexts.Contains(Context) && !bReplaceExisting)
	{
		return;
	}
	if (UserObject == nullptr)
	{
		UserObject = bDeveloperUser ? NewObject<UQuorvaneDeveloperUser>(this) : NewObject<UQuorvaneUser>(this);
	}
	UserObjectContexts.Add(Context, UserObject);
}

void UQuorvaneSDKEngineSubsystem::SaveSessionToken(const FString& Token, bool bGuest) const
{
	if (CurrentUserObject == nullptr)
	{
		return;
	}
	CurrentUserObject->SaveUserToken(Token, bGuest);
	PushNotification(FNotificationItem(TEXT("UQuorvaneSDKEngineSubsystem"), TEXT("Saved SessionToken to User"), ENotificationType::ENT_Notification, FGameplayTagContainer(), nullptr));
}

void UQuorvaneSDKEngineSubsystem::PushNotification(const FNotificationItem& Item) const
{
	if (NotificationManager)
	{
		NotificationManager->AddNotification(Item);
	}
}
