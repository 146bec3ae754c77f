#pragma once

// Writes small, valid PDF files by hand, so the tests and the benchmark need no sample files.

#include <cstdio>
#include <string>
#include <vector>

namespace PdfiumCompatTest
{
	struct FPdfPage
	{
		double Width = 0.0;
		double Height = 0.0;
		// A content stream; fonts /F1 (Helvetica) and /F2 (Times-Bold) and the graphics state /Half
		// (half-opaque fill) are available to every page.
		std::string Content;
		int Rotate = 0;
		// When set, one annotation whose appearance is this content, in page space, within AnnotationRect.
		std::string Annotation;
		std::string AnnotationRect;
	};

	inline std::string BuildPdf(const std::vector<FPdfPage>& Pages)
	{
		// Objects 1 to 5 are shared; each page then takes its page, its content and, if any, its annotation
		// and the annotation's appearance.
		std::vector<std::string> Objects(5);
		std::string Kids;
		for (const FPdfPage& Page : Pages)
		{
			const size_t PageNumber = Objects.size() + 1;
			Kids += std::to_string(PageNumber) + " 0 R ";
			char Box[128];
			std::snprintf(Box, sizeof(Box), "[0 0 %g %g]", Page.Width, Page.Height);
			std::string Annots;
			if (!Page.Annotation.empty())
			{
				Annots = " /Annots [" + std::to_string(PageNumber + 2) + " 0 R]";
			}
			Objects.push_back(std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + Box + " /Rotate " + std::to_string(Page.Rotate)
				+ " /Resources << /Font << /F1 3 0 R /F2 4 0 R >> /ExtGState << /Half 5 0 R >> >> /Contents " + std::to_string(PageNumber + 1) + " 0 R"
				+ Annots + " >>");
			Objects.push_back("<< /Length " + std::to_string(Page.Content.size()) + " >>\nstream\n" + Page.Content + "\nendstream");
			if (!Page.Annotation.empty())
			{
				Objects.push_back("<< /Type /Annot /Subtype /Square /F 4 /Rect [" + Page.AnnotationRect + "] /AP << /N " + std::to_string(PageNumber + 3) + " 0 R >> >>");
				Objects.push_back("<< /Type /XObject /Subtype /Form /BBox [" + Page.AnnotationRect + "] /Length " + std::to_string(Page.Annotation.size())
					+ " >>\nstream\n" + Page.Annotation + "\nendstream");
			}
		}
		Objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
		Objects[1] = "<< /Type /Pages /Kids [" + Kids + "] /Count " + std::to_string(Pages.size()) + " >>";
		Objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
		Objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding /WinAnsiEncoding >>";
		Objects[4] = "<< /Type /ExtGState /ca 0.5 >>";

		std::string Pdf = "%PDF-1.4\n";
		std::vector<size_t> Offsets;
		for (size_t Index = 0; Index < Objects.size(); ++Index)
		{
			Offsets.push_back(Pdf.size());
			Pdf += std::to_string(Index + 1) + " 0 obj\n" + Objects[Index] + "\nendobj\n";
		}
		const size_t XrefOffset = Pdf.size();
		Pdf += "xref\n0 " + std::to_string(Objects.size() + 1) + "\n0000000000 65535 f \n";
		for (const size_t Offset : Offsets)
		{
			char Entry[32];
			std::snprintf(Entry, sizeof(Entry), "%010zu 00000 n \n", Offset);
			Pdf += Entry;
		}
		Pdf += "trailer\n<< /Size " + std::to_string(Objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(XrefOffset) + "\n%%EOF\n";
		return Pdf;
	}

	inline bool WriteFile(const std::string& Path, const std::string& Bytes)
	{
		std::FILE* File = std::fopen(Path.c_str(), "wb");
		if (File == nullptr)
		{
			return false;
		}
		const bool bWritten = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size();
		return std::fclose(File) == 0 && bWritten;
	}

	// Text in two fonts, strokes, curves and a half-transparent fill: the usual content of a plan or brochure.
	inline FPdfPage MakeMixedPage(double Width, double Height, int Seed)
	{
		FPdfPage Page{Width, Height};
		std::string& Content = Page.Content;
		char Line[256];
		Content += "0.2 0.4 0.8 RG 2 w\n";
		for (int Index = 0; Index < 12; ++Index)
		{
			const double X = 30 + (Index * 97 + Seed * 11) % int(Width - 120);
			const double Y = 40 + (Index * 131 + Seed * 7) % int(Height - 120);
			std::snprintf(Line, sizeof(Line), "%g %g 80 50 re S %g %g m %g %g %g %g %g %g c S\n", X, Y, X, Y, X + 20, Y + 90, X + 60, Y - 40, X + 80, Y + 50);
			Content += Line;
		}
		Content += "q /Half gs 0.9 0.5 0.1 rg 40 40 m 140 40 l 90 160 l h f Q\n";
		Content += "0 0 0 rg BT /F1 10 Tf 12 TL\n";
		std::snprintf(Line, sizeof(Line), "36 %g Td\n", Height - 48);
		Content += Line;
		for (int Index = 0; Index < int(Height / 14) - 6; ++Index)
		{
			Content += (Index % 5 == 0 ? "/F2 11 Tf" : "/F1 10 Tf");
			std::snprintf(Line, sizeof(Line), " (Unit %d-%02d: 3 bedrooms, 2 baths, 112 m2, balcony facing south-west.) '\n", Seed, Index);
			Content += Line;
		}
		Content += "ET\n";
		return Page;
	}
}
