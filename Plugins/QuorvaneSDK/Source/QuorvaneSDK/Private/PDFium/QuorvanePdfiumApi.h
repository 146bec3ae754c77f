#pragma once

// The subset of PDFium's C interface that the SDK calls, as PDFium declares it. The library is loaded
// by path at module start-up, so the SDK resolves each function from the handle rather than linking it.

extern "C"
{
	typedef struct fpdf_document_t__* FPDF_DOCUMENT;
	typedef struct fpdf_page_t__* FPDF_PAGE;
	typedef struct fpdf_bitmap_t__* FPDF_BITMAP;
	typedef const char* FPDF_STRING;
	typedef const char* FPDF_BYTESTRING;

	typedef struct FPDF_LIBRARY_CONFIG_
	{
		int version;
		const char** m_pUserFontPaths;
		void* m_pIsolate;
		unsigned int m_v8EmbedderSlot;
		void* m_pPlatform;
		int m_RendererType;
	} FPDF_LIBRARY_CONFIG;

	typedef void (*FPDF_InitLibraryWithConfig_Fn)(const FPDF_LIBRARY_CONFIG* config);
	typedef void (*FPDF_DestroyLibrary_Fn)();
	typedef FPDF_DOCUMENT (*FPDF_LoadDocument_Fn)(FPDF_STRING file_path, FPDF_BYTESTRING password);
	typedef void (*FPDF_CloseDocument_Fn)(FPDF_DOCUMENT document);
	typedef int (*FPDF_GetPageCount_Fn)(FPDF_DOCUMENT document);
	typedef FPDF_PAGE (*FPDF_LoadPage_Fn)(FPDF_DOCUMENT document, int page_index);
	typedef void (*FPDF_ClosePage_Fn)(FPDF_PAGE page);
	typedef double (*FPDF_GetPageWidth_Fn)(FPDF_PAGE page);
	typedef double (*FPDF_GetPageHeight_Fn)(FPDF_PAGE page);
	typedef FPDF_BITMAP (*FPDFBitmap_Create_Fn)(int width, int height, int alpha);
	typedef void* (*FPDFBitmap_GetBuffer_Fn)(FPDF_BITMAP bitmap);
	typedef void (*FPDFBitmap_Destroy_Fn)(FPDF_BITMAP bitmap);
	typedef void (*FPDF_RenderPageBitmap_Fn)(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, int size_x, int size_y, int rotate, int flags);
}

/** The rendering functions of the loaded library; resolved from the module's handle, all or nothing. */
struct FQuorvanePdfiumApi
{
	FPDF_LoadDocument_Fn LoadDocument = nullptr;
	FPDF_CloseDocument_Fn CloseDocument = nullptr;
	FPDF_GetPageCount_Fn GetPageCount = nullptr;
	FPDF_LoadPage_Fn LoadPage = nullptr;
	FPDF_ClosePage_Fn ClosePage = nullptr;
	FPDF_GetPageWidth_Fn GetPageWidth = nullptr;
	FPDF_GetPageHeight_Fn GetPageHeight = nullptr;
	FPDFBitmap_Create_Fn BitmapCreate = nullptr;
	FPDFBitmap_GetBuffer_Fn BitmapGetBuffer = nullptr;
	FPDFBitmap_Destroy_Fn BitmapDestroy = nullptr;
	FPDF_RenderPageBitmap_Fn RenderPageBitmap = nullptr;

	/** The functions of the library the SDK module loaded at start-up; false when it has none or lacks one. */
	static bool Resolve(FQuorvanePdfiumApi& OutApi);
};
