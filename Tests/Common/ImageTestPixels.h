#pragma once

#include "CoreMinimal.h"
#include "IImageWrapperModule.h"
#include "Misc/FileHelper.h"
#include "Modules/ModuleManager.h"

#include <cstdlib>

namespace ImageTest
{
	inline IImageWrapperModule& GetImageWrapperModule()
	{
		return FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	}

	/** Width x Height 8-bit BGRA pixels: smooth gradients (JPEG-friendly), every value distinct per row and column. */
	inline TArray<uint8> MakePattern(int32 Width, int32 Height, uint8 Alpha = 255)
	{
		TArray<uint8> Pixels;
		Pixels.SetNum(Width * Height * 4);
		for (int32 Y = 0; Y < Height; ++Y)
		{
			for (int32 X = 0; X < Width; ++X)
			{
				uint8* Pixel = Pixels.GetData() + (Y * Width + X) * 4;
				Pixel[0] = static_cast<uint8>(X * 255 / (Width > 1 ? Width - 1 : 1));
				Pixel[1] = static_cast<uint8>(Y * 255 / (Height > 1 ? Height - 1 : 1));
				Pixel[2] = static_cast<uint8>(128 + (X - Y) / 4);
				Pixel[3] = Alpha;
			}
		}
		return Pixels;
	}

	/** The encoded file of BGRA pixels; empty when encoding failed. */
	inline TArray64<uint8> Encode(EImageFormat Format, const TArray<uint8>& Pixels, int32 Width, int32 Height, int32 Quality = 0)
	{
		TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(Format);
		if (!Wrapper || !Wrapper->SetRaw(Pixels.GetData(), Pixels.Num(), Width, Height, ERGBFormat::BGRA, 8))
		{
			return {};
		}
		return Wrapper->GetCompressed(Quality);
	}

	/** Largest difference between two equally long byte arrays; 256 when the lengths differ. */
	inline int32 MaxDifference(const TArray<uint8>& A, const TArray<uint8>& B)
	{
		if (A.Num() != B.Num())
		{
			return 256;
		}
		int32 Max = 0;
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			Max = std::max(Max, std::abs(static_cast<int32>(A[Index]) - static_cast<int32>(B[Index])));
		}
		return Max;
	}

	/** The 8-bit BGRA pixels of a PNG file, row by row; empty when it cannot be read. */
	inline TArray64<uint8> ReadPngPixels(const FString& File, int32& OutWidth)
	{
		TArray<uint8> Png;
		TSharedPtr<IImageWrapper> Decoder = GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
		TArray64<uint8> Bgra;
		if (!FFileHelper::LoadFileToArray(Png, *File) || !Decoder->SetCompressed(Png.GetData(), Png.Num()) || !Decoder->GetRaw(ERGBFormat::BGRA, 8, Bgra))
		{
			return {};
		}
		OutWidth = static_cast<int32>(Decoder->GetWidth());
		return Bgra;
	}

	/** One pixel of ReadPngPixels' result as B, G, R, A; all 0 outside it. */
	inline TArray<uint8> PixelAt(const TArray64<uint8>& Bgra, int32 Width, int32 X, int32 Y)
	{
		const int64 At = (int64(Y) * Width + X) * 4;
		return At >= 0 && At + 3 < Bgra.Num() ? TArray<uint8>{Bgra[At], Bgra[At + 1], Bgra[At + 2], Bgra[At + 3]} : TArray<uint8>{0, 0, 0, 0};
	}
}
