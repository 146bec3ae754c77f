#pragma once

#include "EditorFixture.h"
#include "PluginProjectCopy.h"
#include "TestPrinters.h"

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
		Plugins.Install(GetProjectDir());
		PrepareEditorProject();
	}

	/** Runs before the editor starts, with the plug-ins in place. */
	virtual void PrepareEditorProject() {}

	FString GetPluginDir() const { return Plugins.GetPluginDir(); }

	/** Writes the package /QuorvanePro/<PackagePath> of the plug-in's copy. */
	bool WritePluginContentPackage(const FString& PackagePath, const FString& Json) const
	{
		return WriteProjectFile(FString(TEXT("Plugins/QuorvanePro/Content/")) + PackagePath + TEXT(".json"), Json);
	}

	HostTest::FPluginProjectCopy Plugins{"Content", "Resources"};
};
