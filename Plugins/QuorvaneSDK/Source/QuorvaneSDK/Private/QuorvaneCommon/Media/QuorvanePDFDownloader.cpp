/*
 * Fetches a PDF, stores it in the file cache and turns its pages into textures, which are
 * delivered through a success or a failure delegate. Activate renders a cached copy if one is
 * recorded for the same URL; otherwise it sends a request whose reply goes to HandlePDFRequest.
 * Both paths render through PDFToImageProcess, which reads from disk, so the document has to be
 * stored before it can be opened. Each activation ends in CompletedProcess or FailProcess, and
 * bCompleted lets only the first of them report.
 */
#include "QuorvaneCommon/Media/QuorvanePDFDownloader.h"

#include "Engine/Texture2D.h"
#include "HttpModule.h"
#include "Misc/FileHelper.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneClearTextWarning.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "QuorvaneCommon/Media/QuorvaneMediaResponse.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "Engine/World.h"
#include "UObject/Package.h"

namespace
{
	struct FUrlOrigin
	{
		FString Scheme;
		FString Host;
		int32 Port = 0;
	};

	/** Scheme, host and port of an absolute http(s) URL; false for anything else or with user information. */
	bool ParseOrigin(const FString& URL, FUrlOrigin& Out)
	{
		// The text before "://" is the scheme; the authority starts three characters later and
		// runs to the first slash, question mark or hash.
		const int32 SchemeEnd = URL.Find(TEXT("://"));
		if (SchemeEnd == INDEX_NONE)
		{
			return false;
		}
		Out.Scheme = URL.Left(SchemeEnd).ToLower();
		if (Out.Scheme != TEXT("http") && Out.Scheme != TEXT("https"))
		{
			return false;
		}
		FString Authority = URL.Mid(SchemeEnd + 3);
		for (int32 Index = 0; Index < Authority.Len(); ++Index)
		{
			const TCHAR Character = Authority[Index];
			if (Character == '/' || Character == '?' || Character == '#')
			{
				Authority = Authority.Left(Index);
				break;
			}
		}
		// Text before an "@" is user information, not the host, and some URL readers take a
		// backslash for a slash. Either could make the host compared here differ from the one
		// contacted, so both are refused.
		if (Authority.IsEmpty() || Authority.Contains(TEXT("@")) || Authority.Contains(TEXT("\\")))
		{
			return false;
		}
		// The scheme's default port is filled in so that a URL that spells out 443 for https
		// equals one that leaves it out.
		Out.Port = Out.Scheme == TEXT("https") ? 443 : 80;
		FString Host = Authority;
		const int32 Colon = Authority.Find(TEXT(":"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		const int32 BracketEnd = Authority.Find(TEXT("]"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		// A colon starts a port only after a closing bracket, since a bracketed IPv6 host has
		// colons of its own. For "Host:8443" the colon is at 4 and the bracket at -1, which gives
		// port 8443 and host "host".
		if (Colon != INDEX_NONE && Colon > BracketEnd)
		{
			const FString PortText = Authority.Mid(Colon + 1);
			// At most five characters are accepted, which also keeps Atoi within the range of
			// int32.
			if (PortText.IsEmpty() || !PortText.IsNumeric() || PortText.Len() > 5)
			{
				return false;
			}
			Out.Port = FCString::Atoi(*PortText);
			Host = Authority.Left(Colon);
		}
		Out.Host = Host.ToLower();
		return !Out.Host.IsEmpty();
	}
}

UQuorvanePDFDownloader::UQuorvanePDFDownloader()
{
}

// Only stores the input. The caller binds the delegates and then calls Activate, which may report
// before it returns when the name is refused or the document is cached.
UQuorvanePDFDownloader* UQuorvanePDFDownloader::DownloadPDF(FFilesPDFData PDFData, int32 Ppi)
{
	UQuorvanePDFDownloader* Downloader = NewObject<UQuorvanePDFDownloader>(GetTransientPackage());
	Downloader->PDFData = PDFData;
	Downloader->Ppi = Ppi;
	return Downloader;
}

void UQuorvanePDFDownloader::Start(FFilesPDFData InPDFData, int32 InPpi)
{
	PDFData = InPDFData;
	Ppi = InPpi;
}

// Host and port must both equal those of the CDN or API root, and an http target is accepted only
// if that root is http too. With a root on https port 8443, an http URL on the same host and port
// is refused. A root that does not parse matches nothing.
bool UQuorvanePDFDownloader::MayReceiveCredentials(const FString& URL)
{
	FUrlOrigin Target;
	if (!ParseOrigin(URL, Target))
	{
		return false;
	}
	for (const FString& Root : {UQuorvaneSDKSettings::GetCdnURL(), UQuorvaneSDKSettings::GetApiURL()})
	{
		FUrlOrigin Configured;
		if (ParseOrigin(Root, Configured) && Configured.Host == Target.Host && Configured.Port == Target.Port
			&& (Target.Scheme == TEXT("https") || Target.Scheme == Configured.Scheme))
		{
			return true;
		}
	}
	return false;
}

void UQuorvanePDFDownloader::Activate()
{
	Super::Activate();
	bCompleted = false;

	const FString FileName = GetFileNameFromData();
	if (!UQuorvaneCachedFiles::IsSafeFileName(FileName))
	{
		// The document is rendered from its cached file; a name that cannot be cached cannot be rendered.
		UE_LOG(LogTemp, Error, TEXT("PDFDownloader: the document URL gives no usable file name: %s"), *QuorvaneSDKLog::EscapeControlCharacters(PDFData.url));
		FailProcess();
		return;
	}
	// Only a file stored for this very URL is a hit; one that no longer opens is downloaded again and replaced.
	if (UQuorvaneCachedFiles::IsFileCachedForURL(FileName, EQrvFileType::EFT_PDF, PDFData.url))
	{
		// The engine ties the action to the world's game instance; a downloader without a world stays unrooted.
		if (UWorld* World = GetWorld())
		{
			RegisterWithGameInstance(World);
		}
		TArray<UTexture2D*> Textures;
		const EQuorvanePdfRenderResult Result = PDFToImageProcess(Textures);
		// Only an unreadable file is worth fetching again. Going over the pixel budget or lacking
		// the library would end the same way with a new copy, so those results are reported at
		// once.
		if (Result != EQuorvanePdfRenderResult::Unreadable)
		{
			CompleteWithPages(Result, Textures);
			return;
		}
		UE_LOG(LogTemp, Warning, TEXT("PDFDownloader: the cached document of %s does not open; downloading it again"), *QuorvaneSDKLog::EscapeControlCharacters(PDFData.url));
		UQuorvaneCachedFiles::DeleteCachedFile(FileName, EQrvFileType::EFT_PDF);
	}

	// The reply arrives later in HandlePDFRequest, which works out the file name from PDFData
	// again, so PDFData must not change while the request is under way.
	const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
	Request->OnProcessRequestComplete().BindUObject(this, &UQuorvanePDFDownloader::HandlePDFRequest);
	Request->SetURL(PDFData.url);
	Request->SetVerb(TEXT("GET"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/pdf"));
	// The project's credentials go only to the service's own hosts; documents may live anywhere.
	if (MayReceiveCredentials(PDFData.url))
	{
		QuorvaneClearText::WarnIfCredentialsTravelInClear(PDFData.url);
		FQuorvaneAuthParams AuthParams(true, true);
		AuthParams.FillUpReferences();
		AuthParams.IncludeApiKeyHeader(Request);
		AuthParams.IncludeSessionTokenHeader(Request);
	}
	Request->SetHeader(TEXT("Version"), FQuorvaneAuthParams::GetVersionApi());
	Request->SetHeader(TEXT("Referer"), FQuorvaneAuthParams::GetReferer());
	Request->ProcessRequest();
}

void UQuorvanePDFDownloader::HandlePDFRequest(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully)
{
	if (!bConnectedSuccessfully || !Response.IsValid())
	{
		UE_LOG(LogTemp, Error, TEXT("PDFDownloader: Request to get PDF data failed"));
		FailProcess();
		return;
	}
	FString Reason;
	if (!QuorvaneMedia::IsSuccessfulCdnReply(Response, Reason))
	{
		// An error page or a partial file is not the document: nothing is cached, so a later download tries again.
		UE_LOG(LogTemp, Error, TEXT("PDFDownloader: %s for %s"), *Reason, *QuorvaneSDKLog::EscapeControlCharacters(PDFData.url));
		FailProcess();
		return;
	}
	if (!UQuorvaneCachedFiles::CheckExistCacheFolder(EQrvCachedType::ECT_PDF, true))
	{
		UE_LOG(LogTemp, Error, TEXT("Aborted pdf image covert"));
		FailProcess();
		return;
	}
	const FString FileName = GetFileNameFromData();
	if (!UQuorvaneCachedFiles::WriteFileOnCache(FileName, EQrvFileType::EFT_PDF, Response->GetContent()))
	{
		// PDFium reads documents from disk: one that cannot be stored cannot be rendered.
		UE_LOG(LogTemp, Error, TEXT("PDFDownloader: %s could not be stored, so it cannot be rendered"), *QuorvaneSDKLog::EscapeControlCharacters(PDFData.url));
		FailProcess();
		return;
	}
	// The stored file serves later downloads only once its source is recorded, and that happens only after it opened.
	TArray<UTexture2D*> Textures;
	const EQuorvanePdfRenderResult Result = PDFToImageProcess(Textures);
	// Without the library nobody has confirmed that the reply is a PDF, so it is discarded like an
	// unreadable one.
	if (Result == EQuorvanePdfRenderResult::Unreadable || Result == EQuorvanePdfRenderResult::NoLibrary)
	{
		if (Result == EQuorvanePdfRenderResult::Unreadable)
		{
			UE_LOG(LogTemp, Error, TEXT("PDFDownloader: the reply for %s is not a PDF document"), *QuorvaneSDKLog::EscapeControlCharacters(PDFData.url));
		}
		UQuorvaneCachedFiles::DeleteCachedFile(FileName, EQrvFileType::EFT_PDF);
		FailProcess();
		return;
	}
	// Also reached when the document is over budget. It did open, so it stays cached, and a later
	// run with a lower ppi or a larger budget needs no download.
	UQuorvaneCachedFiles::RecordSourceURL(FileName, EQrvFileType::EFT_PDF, PDFData.url);
	CompleteWithPages(Result, Textures);
}

// Anything but Rendered ends as a failure, so listeners on the success delegate never receive a
// document that was refused for its size.
void UQuorvanePDFDownloader::CompleteWithPages(EQuorvanePdfRenderResult Result, const TArray<UTexture2D*>& Textures)
{
	if (Result == EQuorvanePdfRenderResult::Rendered)
	{
		CompletedProcess(Textures);
	}
	else
	{
		FailProcess();
	}
}

// Expects the document at its cache path already. The result tells the callers whether to keep the
// file, so they must look at it and not just at whether OutTextures is empty.
EQuorvanePdfRenderResult UQuorvanePDFDownloader::PDFToImageProcess(TArray<UTexture2D*>& OutTextures)
{
	OutTextures.Reset();
	const FString Path = UQuorvaneCachedFiles::GetFullFileCachePath(GetFileNameFromData(), EQrvFileType::EFT_PDF);
	if (Path.IsEmpty())
	{
		return EQuorvanePdfRenderResult::Unreadable;
	}
	const int32 BudgetMegapixels = GetDefault<UQuorvaneSDKSettings>()->MaxPdfDocumentMegapixels;
	int64 DocumentPixels = 0;
	// The budget is widened to int64 before the multiplication: 3000 megapixels are 3,000,000,000
	// pixels, more than int32 holds. A negative setting is raised to 0 first.
	const EQuorvanePdfRenderResult Result = FQuorvanePdfPageRenderer::RenderDocument(Path, Ppi,
		static_cast<int64>(FMath::Max(BudgetMegapixels, 0)) * 1000000, OutTextures, DocumentPixels);
	if (Result == EQuorvanePdfRenderResult::OverBudget)
	{
		UE_LOG(LogTemp, Error, TEXT("PDFDownloader: %s needs %.1f megapixels at %d ppi, more than the budget of %d megapixels per document (MaxPdfDocumentMegapixels in the QuorvaneSDK settings)"),
			*QuorvaneSDKLog::EscapeControlCharacters(PDFData.url), static_cast<double>(DocumentPixels) / 1.0e6, FMath::Min(Ppi, FQuorvanePdfPageRenderer::MaxPpi), BudgetMegapixels);
	}
	return Result;
}

void UQuorvanePDFDownloader::CompletedProcess(const TArray<UTexture2D*>& Textures)
{
	if (bCompleted)
	{
		return;
	}
	// Set before the broadcast, so a handler that leads back here or to FailProcess cannot cause a
	// second report.
	bCompleted = true;
	if (OnDownloadSuccess.IsBound())
	{
		OnDownloadSuccess.Broadcast(Textures);
	}
	SetReadyToDestroy();
}

void UQuorvanePDFDownloader::FailProcess()
{
	if (bCompleted)
	{
		return;
	}
	bCompleted = true;
	if (OnDownloadFail.IsBound())
	{
		// Listeners get an empty array, as no pages are delivered on failure, not even partly
		// rendered ones.
		OnDownloadFail.Broadcast(TArray<UTexture2D*>());
	}
	// Comes last, because it tells the engine that the action is finished and may be released.
	SetReadyToDestroy();
}

// Checks the file name only; Activate is stricter and also wants the record to match the URL, so
// it may still download when this returns true.
bool UQuorvanePDFDownloader::PDFExist() const
{
	return UQuorvaneCachedFiles::IsFileCached(GetFileNameFromData(), EQrvFileType::EFT_PDF);
}

// The name comes from the URL and not from the keycode. Storing, looking up, rendering and
// deleting all have to use this same name to reach the same file.
FString UQuorvanePDFDownloader::GetFileNameFromData() const
{
	return UQuorvaneCachedFiles::CleanFileNameFromURL(PDFData.url);
}

bool UQuorvanePDFDownloader::WriteFileOnDisk(const FString& Path, const TArray<uint8>& Data) const
{
	if (!FFileHelper::SaveArrayToFile(Data, *Path))
	{
		UE_LOG(LogTemp, Error, TEXT("Couldn't write pdf file into disk"));
		return false;
	}
	return true;
}
