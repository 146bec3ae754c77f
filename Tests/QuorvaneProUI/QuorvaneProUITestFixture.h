#pragma once

#include "PlaySessionFixture.h"
#include "TestPrinters.h"

#include "QuorvaneProUISettings.h"
#include "QuorvaneUISubsystem.h"

#include <filesystem>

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
		namespace fs = std::filesystem;
		const fs::path Plugins = fs::path(GetProjectDir().ToStdString()) / "Plugins";
		fs::create_directories(Plugins / "QuorvaneSDK");
		fs::copy_file(QV_SDK_PLUGIN_DESCRIPTOR, Plugins / "QuorvaneSDK" / "QuorvaneSDK.uplugin", fs::copy_options::overwrite_existing);
		const fs::path Source(QV_PRO_PLUGIN_DIR);
		fs::create_directories(Plugins / "QuorvanePro");
		fs::copy_file(Source / "QuorvanePro.uplugin", Plugins / "QuorvanePro" / "QuorvanePro.uplugin", fs::copy_options::overwrite_existing);
		fs::copy(Source / "Content", Plugins / "QuorvanePro" / "Content", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
		PrepareUIProject();
	}

	/** Runs before the engine starts, with the plug-ins in place. */
	virtual void PrepareUIProject() {}

	/** The file of the package /QuorvanePro/<PackagePath> in the project's copy of the plug-in. */
	FString GetPluginContentFile(const FString& PackagePath) const
	{
		return GetProjectDir() / TEXT("Plugins/QuorvanePro/Content") / PackagePath + TEXT(".json");
	}

	UQuorvaneUISubsystem* Subsystem() const { return UQuorvaneUISubsystem::Get(); }

	/** Points the UI settings at the style at Path ("" for none) and has the subsystem load it, as an edit in Project Settings does. */
	void UseStyle(const TCHAR* Path)
	{
		GetMutableDefault<UQuorvaneProUISettings>()->ProjectUIConfiguration = TSoftObjectPtr<UQuorvaneUIStyleConfiguration>(FSoftObjectPath(Path));
		Subsystem()->RefreshSettingsReferences();
	}
};

/** The light style the settings name by default. */
inline const TCHAR* const DefaultStylePath = TEXT("/QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle");
