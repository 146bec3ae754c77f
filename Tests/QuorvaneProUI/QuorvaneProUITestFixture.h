#pragma once

#include "PlaySessionFixture.h"
#include "PluginProjectCopy.h"
#include "TestPrinters.h"

#include "QuorvaneProUISettings.h"
#include "QuorvaneUISubsystem.h"

/**
 * A booted engine with the UI module loaded from the feature plug-in inside the temporary project; the plug-in's
 * content is a copy, so that a test can take an asset away before the engine starts. A test may start play, to show
 * widgets on the game viewport.
 */
class FQuorvaneProUIFixture : public FPlaySessionFixture
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		InOutParams.Modules.Add(TEXT("QuorvaneProUI"));
	}

	void PrepareProject() override
	{
		Plugins.Install(GetProjectDir());
		PrepareUIProject();
	}

	/** Runs before the engine starts, with the plug-ins in place. */
	virtual void PrepareUIProject() {}

	/** The file of the package /QuorvanePro/<PackagePath> in the project's copy of the plug-in. */
	FString GetPluginContentFile(const FString& PackagePath) const { return Plugins.GetContentFile(PackagePath); }

	UQuorvaneUISubsystem* Subsystem() const { return UQuorvaneUISubsystem::Get(); }

	/** Points the UI settings at the style at Path ("" for none) and has the subsystem load it, as an edit in Project Settings does. */
	void UseStyle(const TCHAR* Path)
	{
		GetMutableDefault<UQuorvaneProUISettings>()->ProjectUIConfiguration = TSoftObjectPtr<UQuorvaneUIStyleConfiguration>(FSoftObjectPath(Path));
		Subsystem()->RefreshSettingsReferences();
	}

	HostTest::FPluginProjectCopy Plugins{"Content"};
};

/** The colour a style shows for an id it does not hold. */
inline const FLinearColor Magenta(1.f, 0.f, 1.f, 1.f);

/** The light style the settings name by default. */
inline const TCHAR* const DefaultStylePath = TEXT("/QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle");
