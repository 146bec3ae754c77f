#pragma once

#include "PlaySessionFixture.h"
#include "TestPrinters.h"

#include <filesystem>

/**
 * A booted engine with the SDK and the runtime module loaded from plug-in folders inside the temporary project;
 * the runtime plug-in's content is a copy, so that a test can take an asset away before the engine starts.
 */
class FQuorvaneProFixture : public FPlaySessionFixture
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		InOutParams.Modules.Add(TEXT("QuorvaneSDK"));
		InOutParams.Modules.Add(TEXT("QuorvanePro"));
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
		PrepareProProject();
	}

	/** Runs before the engine starts, with both plug-ins in place. */
	virtual void PrepareProProject() {}

	/** The file of the package /QuorvanePro/<PackagePath> in the project's copy of the plug-in. */
	FString GetPluginContentFile(const FString& PackagePath) const
	{
		return GetProjectDir() / TEXT("Plugins/QuorvanePro/Content") / PackagePath + TEXT(".json");
	}
};
