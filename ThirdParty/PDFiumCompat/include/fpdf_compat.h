/*
 * The subset of PDFium's C interface that this library exports, declared with PDFium's public names,
 * types and signatures so that a caller built against either library works with the other.
 */
#ifndef FPDF_COMPAT_H_
#define FPDF_COMPAT_H_

#if defined(__GNUC__)
#define FPDF_EXPORT __attribute__((visibility("default")))
#else
#define FPDF_EXPORT
#endif
#define FPDF_CALLCONV

#ifdef __cplusplus
extern "C" {
#endif

typedef struct fpdf_document_t__* FPDF_DOCUMENT;
typedef struct fpdf_page_t__* FPDF_PAGE;
typedef struct fpdf_bitmap_t__* FPDF_BITMAP;

typedef int FPDF_BOOL;
typedef unsigned long FPDF_DWORD;
typedef const char* FPDF_STRING;
typedef const char* FPDF_BYTESTRING;

typedef enum
{
	FPDF_RENDERERTYPE_AGG = 0,
	FPDF_RENDERERTYPE_SKIA = 1,
} FPDF_RENDERER_TYPE;

/* Fields past m_v8EmbedderSlot exist from the version that introduced them (3, then 4) and are read only then. */
typedef struct FPDF_LIBRARY_CONFIG_
{
	int version;
	const char** m_pUserFontPaths;
	void* m_pIsolate;
	unsigned int m_v8EmbedderSlot;
	void* m_pPlatform;
	FPDF_RENDERER_TYPE m_RendererType;
} FPDF_LIBRARY_CONFIG;

/* FPDF_GetLastError */
#define FPDF_ERR_SUCCESS 0
#define FPDF_ERR_UNKNOWN 1
#define FPDF_ERR_FILE 2
#define FPDF_ERR_FORMAT 3
#define FPDF_ERR_PASSWORD 4
#define FPDF_ERR_SECURITY 5
#define FPDF_ERR_PAGE 6

/* FPDFBitmap_GetFormat */
#define FPDFBitmap_Unknown 0
#define FPDFBitmap_Gray 1
#define FPDFBitmap_BGR 2
#define FPDFBitmap_BGRx 3
#define FPDFBitmap_BGRA 4

/* FPDF_RenderPageBitmap flags */
#define FPDF_ANNOT 0x01
#define FPDF_LCD_TEXT 0x02
#define FPDF_NO_NATIVETEXT 0x04
#define FPDF_GRAYSCALE 0x08
#define FPDF_REVERSE_BYTE_ORDER 0x10
#define FPDF_CONVERT_FILL_TO_STROKE 0x20
#define FPDF_DEBUG_INFO 0x80
#define FPDF_NO_CATCH 0x100
#define FPDF_RENDER_LIMITEDIMAGECACHE 0x200
#define FPDF_RENDER_FORCEHALFTONE 0x400
#define FPDF_PRINTING 0x800
#define FPDF_RENDER_NO_SMOOTHTEXT 0x1000
#define FPDF_RENDER_NO_SMOOTHIMAGE 0x2000
#define FPDF_RENDER_NO_SMOOTHPATH 0x4000

FPDF_EXPORT void FPDF_CALLCONV FPDF_InitLibrary(void);
FPDF_EXPORT void FPDF_CALLCONV FPDF_InitLibraryWithConfig(const FPDF_LIBRARY_CONFIG* config);
FPDF_EXPORT void FPDF_CALLCONV FPDF_DestroyLibrary(void);
FPDF_EXPORT unsigned long FPDF_CALLCONV FPDF_GetLastError(void);

FPDF_EXPORT FPDF_DOCUMENT FPDF_CALLCONV FPDF_LoadDocument(FPDF_STRING file_path, FPDF_BYTESTRING password);
FPDF_EXPORT void FPDF_CALLCONV FPDF_CloseDocument(FPDF_DOCUMENT document);
FPDF_EXPORT int FPDF_CALLCONV FPDF_GetPageCount(FPDF_DOCUMENT document);

FPDF_EXPORT FPDF_PAGE FPDF_CALLCONV FPDF_LoadPage(FPDF_DOCUMENT document, int page_index);
FPDF_EXPORT void FPDF_CALLCONV FPDF_ClosePage(FPDF_PAGE page);
FPDF_EXPORT double FPDF_CALLCONV FPDF_GetPageWidth(FPDF_PAGE page);
FPDF_EXPORT double FPDF_CALLCONV FPDF_GetPageHeight(FPDF_PAGE page);

FPDF_EXPORT FPDF_BITMAP FPDF_CALLCONV FPDFBitmap_Create(int width, int height, int alpha);
FPDF_EXPORT void FPDF_CALLCONV FPDFBitmap_Destroy(FPDF_BITMAP bitmap);
FPDF_EXPORT void* FPDF_CALLCONV FPDFBitmap_GetBuffer(FPDF_BITMAP bitmap);
FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetWidth(FPDF_BITMAP bitmap);
FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetHeight(FPDF_BITMAP bitmap);
FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetStride(FPDF_BITMAP bitmap);
FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetFormat(FPDF_BITMAP bitmap);
FPDF_EXPORT FPDF_BOOL FPDF_CALLCONV FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width, int height, FPDF_DWORD color);

/*
 * Draws the page's content over the bitmap's pixels, as PDFium does: no paper is painted, so callers fill
 * the bitmap first (usually white). Where this differs from PDFium:
 * - Flags honoured: FPDF_ANNOT, FPDF_GRAYSCALE, FPDF_REVERSE_BYTE_ORDER, FPDF_PRINTING,
 *   FPDF_RENDER_NO_SMOOTHTEXT and FPDF_RENDER_NO_SMOOTHPATH; the others are accepted and ignored.
 * - size_x or size_y above 1 << 24 pixels renders nothing; bitmaps above 1 GiB are refused.
 */
FPDF_EXPORT void FPDF_CALLCONV FPDF_RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, int size_x, int size_y, int rotate, int flags);

#ifdef __cplusplus
}
#endif

#endif
