/*
 * Opens PDF files with poppler and hands out opaque document and page handles behind PDFium's C
 * calls. A load checks the file, parses it, then wraps the shared state in a heap handle; each
 * page handle takes its own share of that state. Only loading a document records a last error
 * here; the page calls report failure by null or zero alone.
 */
#include "PdfiumHandles.h"

#include <ErrorCodes.h>
#include <Page.h>
#include <goo/GooString.h>

#include <sys/stat.h>

#include <cstdio>
#include <optional>

using namespace PdfiumCompat;

namespace
{
	// Checked first so that a missing file or a folder reads as a file error, as in PDFium.
	bool IsReadableFile(const char* Path)
	{
		std::FILE* File = std::fopen(Path, "rb");
		if (File == nullptr)
		{
			return false;
		}
		struct stat Status = {};
		// Opening a directory for reading succeeds on Linux, so the file type has to decide; a
		// failed fstat counts as unreadable.
		const bool bRegular = fstat(fileno(File), &Status) == 0 && S_ISREG(Status.st_mode);
		std::fclose(File);
		return bRegular;
	}

	unsigned long ToPdfiumError(int PopplerError)
	{
		switch (PopplerError)
		{
		case errOpenFile:
		case errFileIO: return FPDF_ERR_FILE;
		case errEncrypted: return FPDF_ERR_PASSWORD;
		case errPermission: return FPDF_ERR_SECURITY;
		default: return FPDF_ERR_FORMAT;
		}
	}
}

extern "C"
{
	FPDF_EXPORT FPDF_DOCUMENT FPDF_CALLCONV FPDF_LoadDocument(FPDF_STRING file_path, FPDF_BYTESTRING password)
	{
		if (file_path == nullptr || !IsReadableFile(file_path))
		{
			SetLastError(FPDF_ERR_FILE);
			return nullptr;
		}
		try
		{
			// PDFium tries the one password as the owner's and as the user's; poppler does so when given both.
			std::optional<GooString> Password;
			if (password != nullptr)
			{
				Password.emplace(password);
			}
			// Must exist before the PDFDoc is built: its Poppler member sets up the process-wide
			// parameters if nothing else holds them yet.
			auto State = std::make_shared<FDocumentState>();
			State->Document = std::make_unique<PDFDoc>(std::make_unique<GooString>(file_path), Password, Password);
			if (!State->Document->isOk())
			{
				SetLastError(ToPdfiumError(State->Document->getErrorCode()));
				return nullptr;
			}
			FDocument* Handle = new FDocument{std::move(State)};
			SetLastError(FPDF_ERR_SUCCESS);
			return reinterpret_cast<FPDF_DOCUMENT>(Handle);
		}
		catch (...)
		{
			// Exceptions end here because callers of the C interface can't be expected to handle
			// them.
			SetLastError(FPDF_ERR_UNKNOWN);
			return nullptr;
		}
	}

	FPDF_EXPORT void FPDF_CALLCONV FPDF_CloseDocument(FPDF_DOCUMENT document)
	{
		// Drops one reference; with pages still open, the PDFDoc lives on until the last of them
		// is closed.
		delete ToDocument(document);
	}

	FPDF_EXPORT int FPDF_CALLCONV FPDF_GetPageCount(FPDF_DOCUMENT document)
	{
		const FDocument* Document = ToDocument(document);
		return Document != nullptr ? Document->State->Document->getNumPages() : 0;
	}

	FPDF_EXPORT FPDF_PAGE FPDF_CALLCONV FPDF_LoadPage(FPDF_DOCUMENT document, int page_index)
	{
		const FDocument* Document = ToDocument(document);
		if (Document == nullptr || page_index < 0 || page_index >= Document->State->Document->getNumPages())
		{
			return nullptr;
		}
		try
		{
			// poppler counts pages from 1: in a three-page file, index 2 becomes page 3, while
			// index 3 was refused above.
			const ::Page* Page = Document->State->Document->getPage(page_index + 1);
			if (Page == nullptr)
			{
				return nullptr;
			}
			// poppler clips the crop box to the media box and defaults both, as PDFium does.
			const bool bSideways = Page->getRotate() % 180 != 0;
			FPage* Handle = new FPage;
			Handle->State = Document->State;
			Handle->Number = page_index + 1;
			// With /Rotate 90 or 270, a 612 x 792 crop box is reported as 792 x 612; 0 and 180
			// keep it.
			Handle->Width = bSideways ? Page->getCropHeight() : Page->getCropWidth();
			Handle->Height = bSideways ? Page->getCropWidth() : Page->getCropHeight();
			return reinterpret_cast<FPDF_PAGE>(Handle);
		}
		catch (...)
		{
			return nullptr;
		}
	}

	FPDF_EXPORT void FPDF_CALLCONV FPDF_ClosePage(FPDF_PAGE page)
	{
		delete ToPage(page);
	}

	FPDF_EXPORT double FPDF_CALLCONV FPDF_GetPageWidth(FPDF_PAGE page)
	{
		const FPage* Page = ToPage(page);
		return Page != nullptr ? Page->Width : 0.0;
	}

	FPDF_EXPORT double FPDF_CALLCONV FPDF_GetPageHeight(FPDF_PAGE page)
	{
		const FPage* Page = ToPage(page);
		return Page != nullptr ? Page->Height : 0.0;
	}
}
