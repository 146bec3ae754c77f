/*
 * Opens a shared library at run time and fills one function pointer for each PDFium call the tests
 * use. Load opens the file, then has Resolve look up each name, stopping at the first failure and
 * leaving the reason in Error. The pointers start out null, so nothing may be called through them
 * until Load has returned true.
 */
#pragma once

// The library under test, opened by path and resolved by name exactly as the SDK module opens PDFium.

#include "fpdf_compat.h"

#include <dlfcn.h>

#include <string>

namespace PdfiumCompatTest
{
	// There is no destructor and no dlclose, so the library stays mapped and the pointers stay
	// valid after the struct is gone.
	struct FPdfiumLibrary
	{
		void* Handle = nullptr;
		std::string Error;

		// decltype takes the signature from the header without using the function, so the test
		// binary needs no link to the library.
		decltype(&::FPDF_InitLibraryWithConfig) InitLibraryWithConfig = nullptr;
		decltype(&::FPDF_DestroyLibrary) DestroyLibrary = nullptr;
		decltype(&::FPDF_GetLastError) GetLastError = nullptr;
		decltype(&::FPDF_LoadDocument) LoadDocument = nullptr;
		decltype(&::FPDF_CloseDocument) CloseDocument = nullptr;
		decltype(&::FPDF_GetPageCount) GetPageCount = nullptr;
		decltype(&::FPDF_LoadPage) LoadPage = nullptr;
		decltype(&::FPDF_ClosePage) ClosePage = nullptr;
		decltype(&::FPDF_GetPageWidth) GetPageWidth = nullptr;
		decltype(&::FPDF_GetPageHeight) GetPageHeight = nullptr;
		decltype(&::FPDFBitmap_Create) BitmapCreate = nullptr;
		decltype(&::FPDFBitmap_Destroy) BitmapDestroy = nullptr;
		decltype(&::FPDFBitmap_GetBuffer) BitmapGetBuffer = nullptr;
		decltype(&::FPDFBitmap_GetWidth) BitmapGetWidth = nullptr;
		decltype(&::FPDFBitmap_GetHeight) BitmapGetHeight = nullptr;
		decltype(&::FPDFBitmap_GetStride) BitmapGetStride = nullptr;
		decltype(&::FPDFBitmap_GetFormat) BitmapGetFormat = nullptr;
		decltype(&::FPDFBitmap_FillRect) BitmapFillRect = nullptr;
		decltype(&::FPDF_RenderPageBitmap) RenderPageBitmap = nullptr;

		bool Load(const char* Path)
		{
			// RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL
			// keeps the library's symbols from resolving those of others.
			Handle = dlopen(Path, RTLD_NOW | RTLD_LOCAL);
			if (Handle == nullptr)
			{
				Error = dlerror();
				return false;
			}
			return Resolve(InitLibraryWithConfig, "FPDF_InitLibraryWithConfig") && Resolve(DestroyLibrary, "FPDF_DestroyLibrary")
				&& Resolve(GetLastError, "FPDF_GetLastError") && Resolve(LoadDocument, "FPDF_LoadDocument")
				&& Resolve(CloseDocument, "FPDF_CloseDocument") && Resolve(GetPageCount, "FPDF_GetPageCount")
				&& Resolve(LoadPage, "FPDF_LoadPage") && Resolve(ClosePage, "FPDF_ClosePage")
				&& Resolve(GetPageWidth, "FPDF_GetPageWidth") && Resolve(GetPageHeight, "FPDF_GetPageHeight")
				&& Resolve(BitmapCreate, "FPDFBitmap_Create") && Resolve(BitmapDestroy, "FPDFBitmap_Destroy")
				&& Resolve(BitmapGetBuffer, "FPDFBitmap_GetBuffer") && Resolve(BitmapGetWidth, "FPDFBitmap_GetWidth")
				&& Resolve(BitmapGetHeight, "FPDFBitmap_GetHeight") && Resolve(BitmapGetStride, "FPDFBitmap_GetStride")
				&& Resolve(BitmapGetFormat, "FPDFBitmap_GetFormat") && Resolve(BitmapFillRect, "FPDFBitmap_FillRect")
				&& Resolve(RenderPageBitmap, "FPDF_RenderPageBitmap");
		}

		template <typename FunctionType>
		bool Resolve(FunctionType& Function, const char* Name)
		{
			// The cast takes its type from the member passed in, and nothing checks it against
			// Name, so each pair in Load must match.
			Function = reinterpret_cast<FunctionType>(dlsym(Handle, Name));
			if (Function == nullptr)
			{
				Error = std::string("missing export ") + Name;
			}
			return Function != nullptr;
		}
	};
}
