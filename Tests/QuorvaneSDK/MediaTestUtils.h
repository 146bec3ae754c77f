#pragma once

// Helpers shared by the media tests: snapshots of a folder tree and small images made in memory.

#include "CoreMinimal.h"
#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "Modules/ModuleManager.h"

#include <filesystem>
#include <set>
#include <string>

namespace QuorvaneMediaTest
{
	/** Every file and folder below Root, as paths relative to it. */
	inline std::set<std::string> SnapshotTree(const std::filesystem::path& Root)
	{
		std::set<std::string> Entries;
		std::error_code Error;
		for (auto It = std::filesystem::recursive_directory_iterator(Root, Error); !Error && It != std::filesystem::recursive_directory_iterator(); It.increment(Error))
		{
			Entries.insert(std::filesystem::relative(It->path(), Root).string());
		}
		return Entries;
	}

	/** Entries of After that are not in Before. */
	inline std::set<std::string> NewEntries(const std::set<std::string>& Before, const std::set<std::string>& After)
	{
		std::set<std::string> Added;
		for (const std::string& Entry : After)
		{
			if (!Before.count(Entry))
			{
				Added.insert(Entry);
			}
		}
		return Added;
	}

	/** A Width × Height image of one colour, encoded as PNG or JPEG. */
	inline TArray<uint8> EncodeImage(EImageFormat Format, int32 Width, int32 Height, uint8 Blue = 40, uint8 Green = 120, uint8 Red = 200)
	{
		TArray<uint8> Pixels;
		Pixels.SetNumUninitialized(Width * Height * 4);
		for (int32 Index = 0; Index < Width * Height; ++Index)
		{
			Pixels[Index * 4 + 0] = Blue;
			Pixels[Index * 4 + 1] = Green;
			Pixels[Index * 4 + 2] = Red;
			Pixels[Index * 4 + 3] = 255;
		}
		IImageWrapperModule& Module = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
		const TSharedPtr<IImageWrapper> Wrapper = Module.CreateImageWrapper(Format);
		if (!Wrapper.IsValid() || !Wrapper->SetRaw(Pixels.GetData(), Pixels.Num(), Width, Height, ERGBFormat::BGRA, 8))
		{
			return TArray<uint8>();
		}
		const TArray64<uint8> Compressed = Wrapper->GetCompressed(Format == EImageFormat::JPEG ? 90 : 0);
		return Compressed;
	}

	inline FString BytesToString(const TArray<uint8>& Bytes)
	{
		return FString(std::string(reinterpret_cast<const char*>(Bytes.GetData()), Bytes.Num()));
	}
}
