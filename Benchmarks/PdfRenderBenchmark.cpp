// Every page of a 10-page document of text and shapes at 150 dpi, through the PDFium functions of the
// library the SDK loads, against the anchor: pdftoppm -r 150 on the same file, run as a subprocess.
#include "PdfWriter.h"
#include "Pdftoppm.h"
#include "PdfiumLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

using namespace PdfiumCompatTest;

namespace
{
	constexpr int Dpi = 150;
	FPdfiumLibrary GPdfium;
	std::string GDocumentPath;
	std::string GOutputPrefix;

	void FpdfRenderEveryPage(benchmark::State& State)
	{
		if (GPdfium.Handle == nullptr)
		{
			State.SkipWithError(GPdfium.Error.c_str());
			return;
		}
		for (auto _ : State)
		{
			FPDF_DOCUMENT Document = GPdfium.LoadDocument(GDocumentPath.c_str(), nullptr);
			if (Document == nullptr)
			{
				State.SkipWithError("the document did not load");
				return;
			}
			const int PageCount = GPdfium.GetPageCount(Document);
			for (int Index = 0; Index < PageCount; ++Index)
			{
				FPDF_PAGE Page = GPdfium.LoadPage(Document, Index);
				const int Width = int(GPdfium.GetPageWidth(Page) * Dpi / 72.0 + 0.5);
				const int Height = int(GPdfium.GetPageHeight(Page) * Dpi / 72.0 + 0.5);
				FPDF_BITMAP Bitmap = GPdfium.BitmapCreate(Width, Height, 0);
				GPdfium.BitmapFillRect(Bitmap, 0, 0, Width, Height, 0xFFFFFFFF);
				GPdfium.RenderPageBitmap(Bitmap, Page, 0, 0, Width, Height, 0, 0);
				benchmark::DoNotOptimize(GPdfium.BitmapGetBuffer(Bitmap));
				GPdfium.BitmapDestroy(Bitmap);
				GPdfium.ClosePage(Page);
			}
			GPdfium.CloseDocument(Document);
		}
	}
	BENCHMARK(FpdfRenderEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

	void PdftoppmRenderEveryPage(benchmark::State& State)
	{
		if (!HasPdftoppm())
		{
			State.SkipWithError("pdftoppm is not installed");
			return;
		}
		for (auto _ : State)
		{
			if (!RunPdftoppm({"-r", std::to_string(Dpi), GDocumentPath, GOutputPrefix}))
			{
				State.SkipWithError("pdftoppm failed");
				return;
			}
		}
	}
	BENCHMARK(PdftoppmRenderEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

	/** Prints as usual and remembers each benchmark's time, for the ratio. */
	class FRatioReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& Result : Runs)
			{
				if (!Result.error_occurred && Result.run_type == Run::RT_Iteration)
				{
					Times[Result.benchmark_name()] = Result.GetAdjustedRealTime();
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		std::map<std::string, double> Times;
	};
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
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
	if (GPdfium.Load(PDFIUM_LIBRARY_PATH))
	{
		FPDF_LIBRARY_CONFIG Config = {};
		Config.version = 2;
		GPdfium.InitLibraryWithConfig(&Config);
	}

	FRatioReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	const auto Library = Reporter.Times.find("FpdfRenderEveryPage/real_time");
	const auto Anchor = Reporter.Times.find("PdftoppmRenderEveryPage/real_time");
	if (Library != Reporter.Times.end() && Anchor != Reporter.Times.end() && Anchor->second > 0.0)
	{
		const double Ratio = Library->second / Anchor->second;
		std::printf("FPDF_RenderPageBitmap over poppler / pdftoppm -r %d, 10 pages: %.2f (target at most 1.5: %s)\n", Dpi, Ratio, Ratio <= 1.5 ? "met" : "MISSED");
	}

	if (GPdfium.Handle != nullptr)
	{
		GPdfium.DestroyLibrary();
	}
	std::filesystem::remove_all(Folder);
	benchmark::Shutdown();
	return 0;
}
