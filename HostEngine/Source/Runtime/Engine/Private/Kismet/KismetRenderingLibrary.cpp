#include "Kismet/KismetRenderingLibrary.h"
#include "ImageUtils.h"

UTexture2D* UKismetRenderingLibrary::ImportFileAsTexture2D(UObject* WorldContextObject, const FString& Filename)
{
	return FImageUtils::ImportFileAsTexture2D(Filename);
}
