#include "QuorvaneCommon/Media/QuorvanePdfPageRenderer.h"

#include "PDFium/QuorvanePdfiumApi.h"
#include "QuorvaneCommon/Media/QuorvaneTextureFromPixels.h"

#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace
{
	constexpr double PointsPerInch = 72.0;

	void PutLittleEndian(uint8* Out, uint32 Value, int32 Bytes)
	{
		for (int32 Index = 0; Index < Bytes; ++Index)
		{
			Out[Index] = static_cast<uint8>(Value >> (8 * Index));
		}
	}

	/** Whole inches of a page side, or -1 when the side is not a finite size of at least one inch. */
	int64 WholeInches(double Points)
	{
		if (!std::isfinite(Points) || Points < PointsPerInch)
		{
			return -1;
		}
		// Anything beyond this is far past the texture limit at any resolution; capping keeps the arithmetic in range.
		constexpr double MaxPoints = 1.0e9;
		return static_cast<int64>(std::fmin(Points, MaxPoints)) / static_cast<int64>(PointsPerInch);
	}

	/** A fresh folder only this user can enter (mode 0700), for the page file; empty when it cannot be made. */
	FString MakePrivateTempFolder()
	{
		std::string Template = FString(FPaths::Combine(FString(FPlatformProcess::UserTempDir()), TEXT("QuorvanePdfPages.XXXXXX"))).ToStdString();
		if (::mkdtemp(Template.data()) == nullptr)
		{
			return FString();
		}
		return FString(Template.c_str());
	}

	/** The page file: header, then the rows as PDFium left them. */
	bool WriteBmpFile(const FString& Path, const uint8* Pixels, int32 Width, int32 Height)
	{
		std::FILE* File = std::fopen(*Path, "wb");
		if (File == nullptr)
		{
			return false;
		}
		const TArray<uint8> Header = FQuorvanePdfPageRenderer::MakeBmpHeader(Width, Height);
		const size_t PixelBytes = static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4;
		bool bWritten = std::fwrite(Header.GetData(), 1, Header.Num(), File) == static_cast<size_t>(Header.Num());
		bWritten = bWritten && std::fwrite(Pixels, 1, PixelBytes, File) == PixelBytes;
		return std::fclose(File) == 0 && bWritten;
	}

	/**
	 * What reading the pages back needs, made once per document: page after page has the same size, and memory already
	 * in use costs nothing to fill again, where fresh memory is faulted in page by page, which costs more than rendering.
	 */
	struct FPageReadBack
	{
		TSharedPtr<IImageWrapper> Wrapper;
		TArray<uint8> FileBytes;
		TArray64<uint8> Pixels;
	};

	/** The file in one buffer sized up front (kept when larger): page files run to hundreds of megabytes. */
	bool ReadWholeFile(const FString& Path, TArray<uint8>& OutBytes)
	{
		std::FILE* File = std::fopen(*Path, "rb");
		if (File == nullptr)
		{
			return false;
		}
		bool bRead = std::fseek(File, 0, SEEK_END) == 0;
		const long Size = bRead ? std::ftell(File) : -1;
		bRead = bRead && Size >= 0 && Size <= static_cast<long>(std::numeric_limits<int32>::max()) && std::fseek(File, 0, SEEK_SET) == 0;
		if (bRead)
		{
			OutBytes.SetNumUninitialized(static_cast<int32>(Size), false);
			bRead = std::fread(OutBytes.GetData(), 1, static_cast<size_t>(Size), File) == static_cast<size_t>(Size);
		}
		std::fclose(File);
		return bRead;
	}

	/** The BMP file as a transient BGRA texture; the file is deleted once read. */
	UTexture2D* ReadBmpAsTexture(const FString& Path, FPageReadBack& ReadBack)
	{
		const bool bLoaded = ReadWholeFile(Path, ReadBack.FileBytes);
		IFileManager::Get().Delete(*Path, false, true, true);
		if (!bLoaded)
		{
			return nullptr;
		}
		IImageWrapper* Wrapper = ReadBack.Wrapper.Get();
		if (Wrapper == nullptr || !Wrapper->SetCompressed(ReadBack.FileBytes.GetData(), ReadBack.FileBytes.Num())
			|| !Wrapper->GetRaw(ERGBFormat::BGRA, 8, ReadBack.Pixels))
		{
			return nullptr;
		}
		return QuorvaneMedia::CreateTextureFromBGRA(ReadBack.Pixels, static_cast<int32>(Wrapper->GetWidth()), static_cast<int32>(Wrapper->GetHeight()));
	}

	/** Pixels of every page at the resolution it renders at; a page that cannot be loaded or has no size counts none. */
	int64 CountDocumentPixels(const FQuorvanePdfiumApi& Api, FPDF_DOCUMENT Document, int32 PageCount, int32 Ppi)
	{
		int64 Pixels = 0;
		for (int32 PageIndex = 0; PageIndex < PageCount; ++PageIndex)
		{
			FPDF_PAGE Page = Api.LoadPage(Document, PageIndex);
			if (Page == nullptr)
			{
				continue;
			}
			const double WidthPoints = Api.GetPageWidth(Page);
			const double HeightPoints = Api.GetPageHeight(Page);
			int32 Width = 0;
			int32 Height = 0;
			if (FQuorvanePdfPageRenderer::ComputePageSize(WidthPoints, HeightPoints, Ppi, Width, Height))
			{
				Pixels += static_cast<int64>(Width) * Height;
			}
			Api.ClosePage(Page);
		}
		return Pixels;
	}

	UTexture2D* RenderPage(const FQuorvanePdfiumApi& Api, FPDF_DOCUMENT Document, int32 PageIndex, int32 PageCount, int32 Ppi,
		const FString& BmpPath, FPageReadBack& ReadBack)
	{
		FPDF_PAGE Page = Api.LoadPage(Document, FMath::Min(PageIndex, PageCount - 1));
		if (Page == nullptr)
		{
			std::fprintf(stderr, "page error\n");
			return nullptr;
		}
		int32 Width = 0;
		int32 Height = 0;
		const double WidthPoints = Api.GetPageWidth(Page);
		const double HeightPoints = Api.GetPageHeight(Page);
		if (!FQuorvanePdfPageRenderer::ComputePageSize(WidthPoints, HeightPoints, Ppi, Width, Height))
		{
			Api.ClosePage(Page);
			return nullptr;
		}
		FPDF_BITMAP Bitmap = Api.BitmapCreate(Width, Height, 1);
		uint8* Buffer = Bitmap ? static_cast<uint8*>(Api.BitmapGetBuffer(Bitmap)) : nullptr;
		if (Buffer == nullptr)
		{
			std::fprintf(stderr, "bitmap creation error\n");
			if (Bitmap != nullptr)
			{
				Api.BitmapDestroy(Bitmap);
			}
			Api.ClosePage(Page);
			return nullptr;
		}
		std::memset(Buffer, 0xFF, static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
		Api.RenderPageBitmap(Bitmap, Page, 0, 0, Width, Height, 0, 0);
		const bool bWritten = WriteBmpFile(BmpPath, Buffer, Width, Height);
		Api.BitmapDestroy(Bitmap);
		Api.ClosePage(Page);
		if (!bWritten)
		{
			IFileManager::Get().Delete(*BmpPath, false, true, true);
			std::fprintf(stderr, "page error\n");
			return nullptr;
		}
		return ReadBmpAsTexture(BmpPath, ReadBack);
	}
}

bool FQuorvanePdfPageRenderer::ComputePageSize(double WidthPoints, double HeightPoints, int32 Ppi, int32& OutWidth, int32& OutHeight)
{
	OutWidth = 0;
	OutHeight = 0;
	const int64 Resolution = FMath::Min(Ppi, MaxPpi);
	const int64 WidthInches = WholeInches(WidthPoints);
	const int64 HeightInches = WholeInches(HeightPoints);
	if (Resolution <= 0 || WidthInches <= 0 || HeightInches <= 0)
	{
		return false;
	}
	const int64 Width = Resolution * WidthInches;
	const int64 Height = Resolution * HeightInches;
	if (Width > UTexture2D::MaxTextureDimension || Height > UTexture2D::MaxTextureDimension)
	{
		return false;
	}
	OutWidth = static_cast<int32>(Width);
	OutHeight = static_cast<int32>(Height);
	return true;
}

TArray<uint8> FQuorvanePdfPageRenderer::MakeBmpHeader(int32 Width, int32 Height)
{
	TArray<uint8> Header;
	Header.SetNumZeroed(BmpHeaderSize);
	uint8* Out = Header.GetData();
	Out[0] = 'B';
	Out[1] = 'M';
	PutLittleEndian(Out + 2, static_cast<uint32>(static_cast<uint64>(Width) * static_cast<uint64>(Height) * 4 + BmpHeaderSize), 4);
	PutLittleEndian(Out + 10, BmpHeaderSize, 4);
	PutLittleEndian(Out + 14, 40, 4);
	PutLittleEndian(Out + 18, static_cast<uint32>(Width), 4);
	// A negative height stores the rows top to bottom, the order PDFium renders them in.
	PutLittleEndian(Out + 22, static_cast<uint32>(-Height), 4);
	PutLittleEndian(Out + 26, 1, 2);
	PutLittleEndian(Out + 28, 32, 2);
	return Header;
}

EQuorvanePdfRenderResult FQuorvanePdfPageRenderer::RenderDocument(const FString& Path, int32 Ppi, int64 MaxDocumentPixels,
	TArray<UTexture2D*>& OutTextures, int64& OutDocumentPixels)
{
	OutTextures.Reset();
	OutDocumentPixels = 0;
	FQuorvanePdfiumApi Api;
	if (!FQuorvanePdfiumApi::Resolve(Api))
	{
		UE_LOG(LogTemp, Warning, TEXT("PDFium is not loaded; PDF pages cannot be rendered"));
		return EQuorvanePdfRenderResult::NoLibrary;
	}
	FPDF_DOCUMENT Document = Api.LoadDocument(*Path, nullptr);
	if (Document == nullptr)
	{
		std::fprintf(stderr, "doc error\n");
		UE_LOG(LogTemp, Warning, TEXT("Couldn't load pdf file from disk"));
		return EQuorvanePdfRenderResult::Unreadable;
	}
	const int32 PageCount = Api.GetPageCount(Document);
	// Every page's texture is kept until the caller lets go of them, so the pages together are what must fit.
	OutDocumentPixels = CountDocumentPixels(Api, Document, PageCount, Ppi);
	if (OutDocumentPixels > MaxDocumentPixels)
	{
		Api.CloseDocument(Document);
		return EQuorvanePdfRenderResult::OverBudget;
	}
	const FString TempFolder = MakePrivateTempFolder();
	if (TempFolder.IsEmpty())
	{
		UE_LOG(LogTemp, Error, TEXT("Couldn't create a private temporary folder for PDF pages"));
		Api.CloseDocument(Document);
		return EQuorvanePdfRenderResult::NoWorkFolder;
	}
	const FString BmpPath = FPaths::Combine(TempFolder, TEXT("temp.bmp"));
	FPageReadBack ReadBack;
	IImageWrapperModule& ImageWrapperModule = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	ReadBack.Wrapper = ImageWrapperModule.CreateImageWrapper(EImageFormat::BMP);
	for (int32 PageIndex = 0; PageIndex < PageCount; ++PageIndex)
	{
		if (UTexture2D* Texture = RenderPage(Api, Document, PageIndex, PageCount, Ppi, BmpPath, ReadBack))
		{
			OutTextures.Add(Texture);
		}
	}
	Api.CloseDocument(Document);
	IFileManager::Get().DeleteDirectory(*TempFolder, false, true);
	return EQuorvanePdfRenderResult::Rendered;
}
