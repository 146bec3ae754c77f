// Every page of a 10-page document of text and shapes at 150 dpi, through the PDFium functions of the
// library the SDK loads, against the anchor: pdftoppm -r 150 on the same file, run as a subprocess.
// With the SDK in the build, also the SDK's page rendering (PDFium, the bitmap file, the texture) of a 10-page
// document of whole-inch pages, so both sides render the same pixel count, against pdftoppm on that file.
// Each is repeated and compared by its median, which a busy machine moves far less than a single run.
#include "PdfWriter.h"
#include "Pdftoppm.h"
#include "PdfiumLibrary.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#if defined(QV_STAGED_PLUGINS_DIR)
#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "HostEngineLoop.h"
#include "Logging/HostEngineLog.h"
#include "Misc/HostEnginePaths.h"
#include "QuorvaneCommon/Media/QuorvanePdfPageRenderer.h"
#include "UObject/UObjectGlobals.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

using namespace PdfiumCompatTest;

namespace
{
	// Compares rendering inside this process with a pdftoppm subprocess. main writes the PDFs to a
	// temporary folder, loads PDFium, starts the engine when the SDK is built in, then has
	// Reporter run each pair by name. The benchmarks receive paths, library and engine through
	// globals, so these must be set before measuring. A missing library, tool or engine doesn't
	// end the program: the benchmark concerned skips with a reason. The SDK pair runs first, and
	// the engine is shut down before the plain PDFium pair.
	constexpr int Dpi = 150;
	/** Page rendering varies more from run to run than the other programs' steps. */
	constexpr int Pairs = 9;
	// Used for both comparisons; 150 ms against pdftoppm's 100 ms is a ratio of 1.5.
	constexpr double TargetRatio = 1.5;
	FPdfiumLibrary GPdfium;
	std::string GDocumentPath;
	std::string GOutputPrefix;

	void FpdfRenderEveryPage(benchmark::State& State)
	{
		// Static because the library calls this function several times, and a failure in one call
		// must still be known in the next.
		static FBenchmarkFailure Failure(__func__);
		if (Failure.Repeat(State))
		{
			return;
		}
		for (auto _ : State)
		{
			if (GPdfium.Handle == nullptr)
			{
				Failure.Skip(State, GPdfium.Error);
				return;
			}
			// Loading and closing are timed too, since pdftoppm also opens the file on each run.
			FPDF_DOCUMENT Document = GPdfium.LoadDocument(GDocumentPath.c_str(), nullptr);
			if (Document == nullptr)
			{
				Failure.Skip(State, "the document did not load");
				return;
			}
			const int PageCount = GPdfium.GetPageCount(Document);
			for (int Index = 0; Index < PageCount; ++Index)
			{
				FPDF_PAGE Page = GPdfium.LoadPage(Document, Index);
				// Page sizes are in points, 72 to the inch, and adding 0.5 rounds to the nearest
				// pixel: 595 points give 1239.6, so 1240 wide, and 842 give 1754.2, so 1754 high.
				const int Width = int(GPdfium.GetPageWidth(Page) * Dpi / 72.0 + 0.5);
				const int Height = int(GPdfium.GetPageHeight(Page) * Dpi / 72.0 + 0.5);
				FPDF_BITMAP Bitmap = GPdfium.BitmapCreate(Width, Height, 0);
				// The page is drawn over what the bitmap holds, so it is painted opaque white
				// first.
				GPdfium.BitmapFillRect(Bitmap, 0, 0, Width, Height, 0xFFFFFFFF);
				GPdfium.RenderPageBitmap(Bitmap, Page, 0, 0, Width, Height, 0, 0);
				benchmark::DoNotOptimize(GPdfium.BitmapGetBuffer(Bitmap));
				// Released page by page, so one bitmap exists at a time and every page is closed
				// before its document.
				GPdfium.BitmapDestroy(Bitmap);
				GPdfium.ClosePage(Page);
			}
			GPdfium.CloseDocument(Document);
		}
	}
	BENCHMARK(FpdfRenderEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

	void PdftoppmRenderEveryPage(benchmark::State& State)
	{
		static FBenchmarkFailure Failure(__func__);
		if (Failure.Repeat(State))
		{
			return;
		}
		for (auto _ : State)
		{
			if (!HasPdftoppm())
			{
				Failure.Skip(State, "pdftoppm is not installed");
				return;
			}
			// The time includes starting the process and writing the page images, which later runs
			// overwrite under the same prefix.
			if (!RunPdftoppm({"-r", std::to_string(Dpi), GDocumentPath, GOutputPrefix}))
			{
				Failure.Skip(State, "pdftoppm failed");
				return;
			}
		}
	}
	BENCHMARK(PdftoppmRenderEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

#if defined(QV_STAGED_PLUGINS_DIR)
	std::string GWholeInchPath;
	std::string GWholeInchPrefix;
	// Null whenever the engine is not running, which makes SdkRenderEveryPage skip.
	FHostEngineLoop* GEngineLoop = nullptr;

	void SdkRenderEveryPage(benchmark::State& State)
	{
		static FBenchmarkFailure Failure(__func__);
		if (Failure.Repeat(State))
		{
			return;
		}
		const FString Path(GWholeInchPath.c_str());
		for (auto _ : State)
		{
			if (GEngineLoop == nullptr)
			{
				Failure.Skip(State, "the engine did not start with the SDK module");
				return;
			}
			TArray<UTexture2D*> Pages;
			int64 DocumentPixels = 0;
			// Fewer than ten pages counts as a failure, because a partial render would look faster
			// than it is.
			if (FQuorvanePdfPageRenderer::RenderDocument(Path, Dpi, std::numeric_limits<int64>::max(), Pages, DocumentPixels) != EQuorvanePdfRenderResult::Rendered || Pages.Num() != 10)
			{
				Failure.Skip(State, "the SDK did not render the document");
				return;
			}
			benchmark::DoNotOptimize(Pages.GetData());
			State.PauseTiming();
			// The collector doesn't see the local Pages array, so it can free this iteration's
			// textures. Without this they would pile up over the iterations; it stays outside the
			// timing because pdftoppm has no such step.
			CollectGarbage();
			State.ResumeTiming();
		}
	}
	BENCHMARK(SdkRenderEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

	void PdftoppmRenderWholeInchPages(benchmark::State& State)
	{
		static FBenchmarkFailure Failure(__func__);
		if (Failure.Repeat(State))
		{
			return;
		}
		for (auto _ : State)
		{
			if (!HasPdftoppm())
			{
				Failure.Skip(State, "pdftoppm is not installed");
				return;
			}
			// Has its own file and prefix, so its images don't mix with those of the other
			// pdftoppm run.
			if (!RunPdftoppm({"-r", std::to_string(Dpi), GWholeInchPath, GWholeInchPrefix}))
			{
				Failure.Skip(State, "pdftoppm failed");
				return;
			}
		}
	}
	BENCHMARK(PdftoppmRenderWholeInchPages)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	// mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
	// literal.
	char Template[] = "/tmp/PdfRenderBenchmark.XXXXXX";
	if (mkdtemp(Template) == nullptr)
	{
		std::perror("mkdtemp");
		return 1;
	}
	const std::string Folder = Template;
	GDocumentPath = Folder + "/brochure.pdf";
	GOutputPrefix = Folder + "/page";
	std::vector<FPdfPage> Pages;
	for (int Index = 0; Index < 10; ++Index)
	{
		Pages.push_back(MakeMixedPage(595, 842, Index));
	}
	if (!WriteFile(GDocumentPath, BuildPdf(Pages)))
	{
		std::fprintf(stderr, "cannot write %s\n", GDocumentPath.c_str());
		return 1;
	}
	// A failed load is not fatal here: FpdfRenderEveryPage finds the null handle and reports
	// GPdfium.Error.
	if (GPdfium.Load(PDFIUM_LIBRARY_PATH))
	{
		FPDF_LIBRARY_CONFIG Config = {};
		// The other fields stay zero, which selects PDFium's defaults. Initialisation must come
		// before any document is loaded.
		Config.version = 2;
		GPdfium.InitLibraryWithConfig(&Config);
	}

#if defined(QV_STAGED_PLUGINS_DIR)
	// 8 × 11 inch pages: the SDK sizes pages in whole inches, pdftoppm rounds points; here both give 1200 × 1650.
	GWholeInchPath = Folder + "/whole-inch.pdf";
	GWholeInchPrefix = Folder + "/whole-inch-page";
	std::vector<FPdfPage> WholeInchPages;
	for (int Index = 0; Index < 10; ++Index)
	{
		// In points: 576 / 72 = 8 inches and 792 / 72 = 11 inches.
		WholeInchPages.push_back(MakeMixedPage(576, 792, Index));
	}
	// Filled only if the second PDF could be written, and reset after the engine's Exit, so the
	// folder outlives its use.
	TUniquePtr<HostEngine::FScopedTempProjectDir> Project;
	FHostEngineLoop EngineLoop;
	if (WriteFile(GWholeInchPath, BuildPdf(WholeInchPages)))
	{
		HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Error);
		Project = MakeUnique<HostEngine::FScopedTempProjectDir>();
		std::filesystem::create_directories((Project->GetDir() / TEXT("Saved")).ToStdString());
		FHostEngineParams Params;
		Params.ProjectDir = Project->GetDir();
		Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
		Params.Modules = {TEXT("QuorvaneSDK")};
		Params.bCreateGameWorld = false;
		GEngineLoop = EngineLoop.Init(Params) ? &EngineLoop : nullptr;
	}
#endif

	FRatioReporter Reporter;
#if defined(QV_STAGED_PLUGINS_DIR)
	const std::string SdkLabel = "SDK page rendering (PDFium, bitmap file, texture) / pdftoppm -r " + std::to_string(Dpi) + ", 10 pages";
	// Runs even when the engine did not start; the SDK benchmark then skips itself.
	FRatioReporter::PrintRatio(Reporter.MeasureRatio("SdkRenderEveryPage", "PdftoppmRenderWholeInchPages", 1.0, Pairs), SdkLabel, TargetRatio);
	if (GEngineLoop != nullptr)
	{
		// Exits here so that the engine isn't running while the next pair is timed.
		GEngineLoop->Exit();
		GEngineLoop = nullptr;
	}
	Project.Reset();
#endif
	const std::string LibraryLabel = "FPDF_RenderPageBitmap over poppler / pdftoppm -r " + std::to_string(Dpi) + ", 10 pages";
	FRatioReporter::PrintRatio(Reporter.MeasureRatio("FpdfRenderEveryPage", "PdftoppmRenderEveryPage", 1.0, Pairs), LibraryLabel, TargetRatio);

	// Pairs with InitLibraryWithConfig and has to follow the last measurement. Without a loaded
	// library there is no function to call.
	if (GPdfium.Handle != nullptr)
	{
		GPdfium.DestroyLibrary();
	}
	// Removes the PDFs together with the images pdftoppm wrote beside them.
	std::filesystem::remove_all(Folder);
	benchmark::Shutdown();
	return 0;
}
