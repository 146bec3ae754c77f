#include "PdfiumHandles.h"

#include <Error.h>
#include <GlobalParams.h>

namespace
{
	int GInitCount = 0;
	// One for the library while initialised, one for each open document.
	int GPopplerUsers = 0;

	// PDFium says nothing about broken files beyond FPDF_GetLastError; poppler would print each repair.
	void IgnorePopplerError(ErrorCategory Category, Goffset Position, const char* Message)
	{
	}

	void AcquirePoppler()
	{
		if (GPopplerUsers++ == 0)
		{
			globalParams = std::make_unique<GlobalParams>();
			setErrorCallback(&IgnorePopplerError);
		}
	}

	void ReleasePoppler()
	{
		if (--GPopplerUsers == 0)
		{
			// Unhooked so that poppler, if it outlives this library, never calls into unloaded code.
			setErrorCallback(nullptr);
			globalParams.reset();
		}
	}

	// PDFium keeps one last error per process; per thread gives its single-threaded callers the same.
	thread_local unsigned long GLastError = FPDF_ERR_SUCCESS;
}

PdfiumCompat::FPopplerReference::FPopplerReference()
{
	AcquirePoppler();
}

PdfiumCompat::FPopplerReference::~FPopplerReference()
{
	ReleasePoppler();
}

void PdfiumCompat::SetLastError(unsigned long Error)
{
	GLastError = Error;
}

extern "C"
{
	FPDF_EXPORT void FPDF_CALLCONV FPDF_InitLibrary(void)
	{
		FPDF_InitLibraryWithConfig(nullptr);
	}

	// The config's fields (user font paths, V8 isolate, platform, renderer type) have no poppler
	// counterpart: fonts come from fontconfig, and there is no script engine or renderer choice.
	FPDF_EXPORT void FPDF_CALLCONV FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config)
	{
		if (GInitCount++ == 0)
		{
			AcquirePoppler();
		}
	}

	FPDF_EXPORT void FPDF_CALLCONV FPDF_DestroyLibrary(void)
	{
		if (GInitCount > 0 && --GInitCount == 0)
		{
			ReleasePoppler();
			PdfiumCompat::ReleaseSpareBitmapBuffer();
		}
	}

	FPDF_EXPORT unsigned long FPDF_CALLCONV FPDF_GetLastError(void)
	{
		return GLastError;
	}
}
