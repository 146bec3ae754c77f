#pragma once

#include "Blueprint/UserWidget.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "HAL/PlatformCredentialStore.h"
#include "HostEngineBlueprintEvents.h"
#include "HttpModule.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneProEditorTestFixture.h"
#include "ScopedLocalService.h"
#include "TickUntil.h"
#include "UObject/StrongObjectPtr.h"

/**
 * The headless editor with the SDK pointed at the local service, remembered passwords kept in memory, and helpers
 * to make the developer panel's sub-panels from small widget Blueprints and to read the Blueprint events they raise.
 */
class FEditorPanelsFixture : public FQuorvaneProEditorFixture
{
protected:
	void SetUp() override
	{
		FPlatformCredentialStore::SetBackend(Credentials);
		FQuorvaneProEditorFixture::SetUp();
		// The project's key is the panels' to choose, from the project's config.
		ASSERT_TRUE(Service.Start(HostTest::EServiceProjectKey::Unchanged)) << Service.GetError();
		HostEngine::ClearRecordedBlueprintEvents();
	}

	void TearDown() override
	{
		Held.Empty();
		Service.Stop();
		FQuorvaneProEditorFixture::TearDown();
		FPlatformCredentialStore::SetBackend(nullptr);
	}

	UQuorvaneSDKEngineSubsystem* Subsystem() const { return UQuorvaneSDKEngineSubsystem::Get(); }
	UQuorvaneDeveloperUser* Developer() const { return UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false); }

	/** A panel of PanelClass from a widget Blueprint of that tree, initialised and constructed as its tab shows it. */
	template <typename PanelType>
	PanelType* MakePanel(const FString& Name, const FString& RootJson)
	{
		const FString Package = TEXT("EditorPanels/") + Name;
		const FString Json = FString::Printf(TEXT(R"({ "Blueprint": { "ParentClass": "%s", "DesignerTree": { "Root": %s } } })"),
			*PanelType::StaticClass()->GetPathName(), *RootJson);
		EXPECT_TRUE(WriteContentPackage(Package, Json));
		UClass* Class = LoadClass<UUserWidget>(nullptr, *FString::Printf(TEXT("/Game/%s.%s_C"), *Package, *Name));
		EXPECT_NE(Class, nullptr);
		if (!Class)
		{
			return nullptr;
		}
		PanelType* Panel = CreateWidget<PanelType>(GEditor->GetEditorWorld(), Class);
		EXPECT_NE(Panel, nullptr);
		if (Panel)
		{
			Held.Add(TStrongObjectPtr<UObject>(Panel));
			Panel->Initialize();
			Panel->TakeWidget();
		}
		return Panel;
	}

	/** The Blueprint events Object raised since the last call, as "Name(arguments)". */
	TArray<FString> TakeEvents(const UObject* Object, std::initializer_list<const TCHAR*> Names)
	{
		TArray<FString> Lines;
		const FString Path = Object->GetPathName();
		for (const HostEngine::FRecordedBlueprintEvent& Event : HostEngine::GetRecordedBlueprintEvents())
		{
			bool bWanted = Names.size() == 0;
			for (const TCHAR* Name : Names)
			{
				bWanted |= Event.EventName == FName(Name);
			}
			if (Event.ObjectPath != Path || !bWanted)
			{
				continue;
			}
			TArray<FString> Arguments;
			for (const TPair<FName, FString>& Argument : Event.Arguments)
			{
				// Booleans read the same whichever way the property system spells them.
				Arguments.Add(Argument.Value == TEXT("True") || Argument.Value == TEXT("False") ? Argument.Value.ToLower() : Argument.Value);
			}
			Lines.Add(FString::Printf(TEXT("%s(%s)"), *Event.EventName.ToString(), *FString::Join(Arguments, TEXT(", "))));
		}
		HostEngine::ClearRecordedBlueprintEvents();
		return Lines;
	}

	/** The developer signed in (the editor context made current) with the sample developer's account. */
	bool SignInDeveloper()
	{
		UQuorvaneSDKEngineSubsystem::EnsureUserEditorContext();
		UQuorvaneDeveloperUser* User = Developer();
		if (!User)
		{
			return false;
		}
		User->RequestUserLogin(FQuorvaneUserInformation(false, TEXT("developer@example.com"), TEXT("developer-password")));
		return HostTest::TickUntil(Engine, [User]() { return User->HasValidToken(); }) && Settle();
	}

	/** Ticks until nothing is in flight and the current manager has stopped loading. */
	bool Settle()
	{
		return HostTest::TickUntil(Engine, [this]() {
			const UQuorvaneDeveloperUser* User = Developer();
			const UQuorvaneProjectRequestManager* Manager = User ? User->GetProjectRequestManager() : nullptr;
			return FHttpModule::Get().GetHttpManager().GetNumRequestsInProgress() == 0
				&& (!Manager || Manager->GetStateProcess() != EProjectManagerState::EPMS_OnRequest);
		});
	}

	HostTest::FScopedLocalService Service;
	TSharedRef<FInMemoryCredentialStore> Credentials = MakeShared<FInMemoryCredentialStore>();
	TArray<TStrongObjectPtr<UObject>> Held;
};
