#pragma once

#include "PlaySessionFixture.h"
#include "PluginProjectCopy.h"
#include "TestPrinters.h"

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
		Plugins.Install(GetProjectDir());
		PrepareProProject();
	}

	/** Runs before the engine starts, with both plug-ins in place. */
	virtual void PrepareProProject() {}

	/** The plug-in's sample level, for the tests that play the shipped content. */
	static constexpr const TCHAR* SampleLevel = TEXT("/QuorvanePro/Samples/Maps/SampleTwin");

	/** The file of the package /QuorvanePro/<PackagePath> in the project's copy of the plug-in. */
	FString GetPluginContentFile(const FString& PackagePath) const { return Plugins.GetContentFile(PackagePath); }

	HostTest::FPluginProjectCopy Plugins{"Content"};
};
