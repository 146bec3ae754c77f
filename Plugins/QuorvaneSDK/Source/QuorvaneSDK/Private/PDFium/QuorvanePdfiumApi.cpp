/*
 * Fills a table of PDFium function pointers from the library handle that the SDK module holds. The
 * lookups go into a local table that is copied out only when every name was found, so the caller
 * gets either a full table or one of null pointers.
 */
#include "PDFium/QuorvanePdfiumApi.h"

#include "HAL/PlatformProcess.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneSDK.h"

namespace
{
	template <typename FunctionType>
	bool ResolveFunction(void* Handle, const TCHAR* Name, FunctionType& OutFunction)
	{
		// The cast checks no signature, so the name and the member's type must be kept matching by
		// hand.
		OutFunction = reinterpret_cast<FunctionType>(FPlatformProcess::GetDllExport(Handle, Name));
		return OutFunction != nullptr;
	}
}

bool FQuorvanePdfiumApi::Resolve(FQuorvanePdfiumApi& OutApi)
{
	OutApi = FQuorvanePdfiumApi();
	const FQuorvaneSDKModule* Module = FModuleManager::GetModulePtr<FQuorvaneSDKModule>(TEXT("QuorvaneSDK"));
	void* Handle = Module ? Module->GetPdfiumHandle() : nullptr;
	if (Handle == nullptr)
	{
		return false;
	}
	FQuorvanePdfiumApi Api;
	// The chain stops at the first missing export; the pointers found until then are dropped with
	// Api.
	const bool bComplete = ResolveFunction(Handle, TEXT("FPDF_LoadDocument"), Api.LoadDocument)
		&& ResolveFunction(Handle, TEXT("FPDF_CloseDocument"), Api.CloseDocument)
		&& ResolveFunction(Handle, TEXT("FPDF_GetPageCount"), Api.GetPageCount)
		&& ResolveFunction(Handle, TEXT("FPDF_LoadPage"), Api.LoadPage)
		&& ResolveFunction(Handle, TEXT("FPDF_ClosePage"), Api.ClosePage)
		&& ResolveFunction(Handle, TEXT("FPDF_GetPageWidth"), Api.GetPageWidth)
		&& ResolveFunction(Handle, TEXT("FPDF_GetPageHeight"), Api.GetPageHeight)
		&& ResolveFunction(Handle, TEXT("FPDFBitmap_Create"), Api.BitmapCreate)
		&& ResolveFunction(Handle, TEXT("FPDFBitmap_GetBuffer"), Api.BitmapGetBuffer)
		&& ResolveFunction(Handle, TEXT("FPDFBitmap_Destroy"), Api.BitmapDestroy)
		&& ResolveFunction(Handle, TEXT("FPDF_RenderPageBitmap"), Api.RenderPageBitmap);
	if (bComplete)
	{
		OutApi = Api;
	}
	return bComplete;
}
