#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "HostEngineWorld.h"
#include "HostEngineLoop.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

/**
 * A booted engine in a fresh temporary project folder (Config/, Content/, Saved/), with a Game world by
 * default; the engine exits and the folder goes at the end of each test. Override PrepareProject to write
 * files the engine reads at start-up (config), ConfigureEngine to change the start parameters.
 */
class FEngineFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		TempProject = MakeUnique<HostEngine::FScopedTempProjectDir>();
		for (const TCHAR* Folder : {TEXT("Config"), TEXT("Content"), TEXT("Saved")})
		{
			std::filesystem::create_directories((GetProjectDir() / Folder).ToStdString());
		}
		Params.ProjectDir = GetProjectDir();
		ConfigureEngine(Params);
		PrepareProject();
		ASSERT_TRUE(Engine.Init(Params));
	}

	void TearDown() override
	{
		Engine.Exit();
		TempProject.Reset();
	}

	/** Runs before the engine starts, with the project folder in place. */
	virtual void PrepareProject() {}
	virtual void ConfigureEngine(FHostEngineParams& InOutParams) {}

	/** Exits and starts the engine again on the same project (e.g. to re-read config). */
	bool RestartEngine()
	{
		Engine.Exit();
		return Engine.Init(Params);
	}

	const FString& GetProjectDir() const { return TempProject->GetDir(); }
	FString GetConfigPath(const FString& FileName) const { return GetProjectDir() / TEXT("Config") / FileName; }

	/** Writes Config/<FileName> byte for byte. */
	bool WriteConfigFile(const FString& FileName, const FString& Contents) const
	{
		return WriteProjectFile(FString(TEXT("Config/")) + FileName, Contents);
	}
	FString ReadConfigFile(const FString& FileName) const { return ReadProjectFile(FString(TEXT("Config/")) + FileName); }

	/** Writes the package /Game/<PackagePath> ("Data/DA_Thing") with the given JSON. */
	bool WriteContentPackage(const FString& PackagePath, const FString& Json) const
	{
		return WriteProjectFile(FString(TEXT("Content/")) + PackagePath + TEXT(".json"), Json);
	}
	/** The file of the package /Game/<PackagePath>, as error lines name it. */
	FString GetContentPackageFile(const FString& PackagePath) const { return GetProjectDir() / TEXT("Content") / PackagePath + TEXT(".json"); }

	bool WriteProjectFile(const FString& RelativePath, const FString& Contents) const
	{
		const std::filesystem::path Path((GetProjectDir() / RelativePath).ToStdString());
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream File(Path, std::ios::binary | std::ios::trunc);
		File << Contents.ToStdString();
		return static_cast<bool>(File);
	}
	/** Empty for a missing file. */
	FString ReadProjectFile(const FString& RelativePath) const
	{
		std::ifstream File((GetProjectDir() / RelativePath).ToStdString(), std::ios::binary);
		std::ostringstream Contents;
		Contents << File.rdbuf();
		return FString(Contents.str());
	}

	UWorld* GetGameWorld() const { return Engine.GetGameWorld(); }
	/** A world with its world context (Game, PIE, Editor...), destroyed with the engine unless destroyed before. */
	UWorld* CreateWorld(EWorldType::Type WorldType) { return HostEngine::CreateWorldWithContext(WorldType); }

	FHostEngineLoop Engine;
	FHostEngineParams Params;

private:
	TUniquePtr<HostEngine::FScopedTempProjectDir> TempProject;
};
