#pragma once

#include "CoreMinimal.h"

class FSlateStyleSet;
class ISlateStyle;

/** The editor module's style set "QuorvaneEditorStyle": the product logo, the banner, class icons and thumbnails. */
class QUORVANEPROEDITOR_API FQuorvaneEditorStyle
{
public:
	/** Creates and registers the set; does nothing when it exists. */
	static void Initialize();
	/** Unregisters and destroys the set. */
	static void Shutdown();
	static void ReloadTextures();
	static const ISlateStyle& Get();
	static FName GetStyleSetName();
	static bool IsInitialized() { return QuorvaneEditorStyleInstance.IsValid(); }

	FQuorvaneEditorStyle& operator=(const FQuorvaneEditorStyle&) { return *this; }
	FQuorvaneEditorStyle& operator=(FQuorvaneEditorStyle&&) { return *this; }

private:
	static TSharedRef<FSlateStyleSet> Create();

	static TSharedPtr<FSlateStyleSet> QuorvaneEditorStyleInstance;
};
