#pragma once

#include "EditorFixture.h"
#include "TestPrinters.h"

#include <filesystem>

/**
 * The headless editor with the SDK, the runtime, UI and editor modules loaded from plug-in folders inside the
 * temporary project; the feature plug-in's descriptor, content and editor images are copies, so that a test can
 * change them before the editor starts.
 */
class FQuorvaneProEditorFixture : public FEditorFixture
{
protected:
	void ConfigureEditor(FHostEngineParams& InOutParams) override
	{
		InOutParams.Modules.Add(TEXT("QuorvaneSDK"));
		InOutParams.Modules.Add(TEXT("QuorvanePro"));
		InOutParams.Modules.Add(TEXT("QuorvaneProUI"));
		InOutParams.Modules.Add(TEXT("QuorvaneProEditor"));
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
		for (const char* Folder : {"Content", "Resources"})
		{
			fs::copy(Source / Folder, Plugins / "QuorvanePro" / Folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
		}
		PrepareEditorProject();
	}

	/** Runs before the editor starts, with the plug-ins in place. */
	virtual void PrepareEditorProject() {}

	FString GetPluginDir() const { return GetProjectDir() / TEXT("Plugins/QuorvanePro"); }

	/** Writes the package /QuorvanePro/<PackagePath> of the plug-in's copy. */
	bool WritePluginContentPackage(const FString& PackagePath, const FString& Json) const
	{
		return WriteProjectFile(FString(TEXT("Plugins/QuorvanePro/Content/")) + PackagePath + TEXT(".json"), Json);
	}
};
