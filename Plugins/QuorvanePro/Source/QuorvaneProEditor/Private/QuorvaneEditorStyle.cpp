/*
 * Builds and registers the Slate style set that holds the plugin's logo, banner, class icons and
 * thumbnails. Initialize creates one shared instance from the StyleImages table and registers it,
 * Get hands it out, and Shutdown unregisters and drops it. Get is valid only between those two
 * calls, while a repeated Initialize or Shutdown returns without effect. A new image needs a row
 * in the table and a PNG under the plugin's Resources folder.
 */
#include "QuorvaneEditorStyle.h"

#include "Brushes/SlateImageBrush.h"
#include "Framework/Application/SlateApplication.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"

// Its validity doubles as the initialized state that Initialize and Shutdown test.
TSharedPtr<FSlateStyleSet> FQuorvaneEditorStyle::QuorvaneEditorStyleInstance = nullptr;

namespace
{
	const FName StyleSetName(TEXT("QuorvaneEditorStyle"));

	// Sizes in Slate units at which the brushes are drawn by default; they need not match the
	// pixel size of the PNG files.
	const FVector2D Icon16x16(16.0, 16.0);
	const FVector2D Icon20x20(20.0, 20.0);
	const FVector2D Thumbnail40x40(40.0, 40.0);
	const FVector2D Banner421x75(421.0, 75.0);

	// One table row: the name a brush is looked up by, its image file and its drawn size.
	struct FStyleImage
	{
		const TCHAR* Key;
		// Relative to the content root and without the extension, which Create appends. A leading
		// slash is harmless, as joining the paths does not double it.
		const TCHAR* RelativePath;
		FVector2D Size;
	};

	// Class icons and thumbnails are found by class name, without the type prefix letter.
	const FStyleImage StyleImages[] = {
		{TEXT("Quorvane.Editor.LogoGrey"), TEXT("Qrv_Grey_128x"), Icon20x20},
		{TEXT("Quorvane.Editor.Banner"), TEXT("Qrv_Banner_small"), Banner421x75},
		{TEXT("ClassThumbnail.QrvInteractiveSpot"), TEXT("/ClassIcons/Class_InteractiveSpot"), Thumbnail40x40},
		{TEXT("ClassIcon.QrvInteractiveSpot"), TEXT("/ClassIcons/Icon_InteractiveSpot"), Icon16x16},
		{TEXT("ClassThumbnail.UnitVolumesManager"), TEXT("/ClassIcons/Class_UnitVolumesManager"), Thumbnail40x40},
		{TEXT("ClassIcon.UnitVolumesManager"), TEXT("/ClassIcons/Icon_UnitVolumesManager"), Icon16x16},
		{TEXT("ClassThumbnail.UnitVolumeActor"), TEXT("/ClassIcons/Class_UnitVolumeActor"), Thumbnail40x40},
		{TEXT("ClassIcon.UnitVolumeActor"), TEXT("/ClassIcons/Icon_UnitVolumeActor"), Icon16x16},
		{TEXT("ClassThumbnail.CuttingSectionScene"), TEXT("/ClassIcons/Class_CuttingSection"), Thumbnail40x40},
		{TEXT("ClassIcon.CuttingSectionScene"), TEXT("/ClassIcons/Icon_CuttingSection"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvaneLevelConfiguration"), TEXT("/ClassIcons/Class_LevelConfiguration"), Thumbnail40x40},
		{TEXT("ClassIcon.QuorvaneLevelConfiguration"), TEXT("/ClassIcons/Icon_LevelConfiguration"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvaneWalkCharacter"), TEXT("/ClassIcons/Class_WalkChar"), Thumbnail40x40},
		{TEXT("ClassIcon.QuorvaneWalkCharacter"), TEXT("/ClassIcons/Icon_WalkChar"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvaneOrbitalCharacter"), TEXT("/ClassIcons/Class_OrbitalChar"), Thumbnail40x40},
		{TEXT("ClassIcon.QuorvaneOrbitalCharacter"), TEXT("/ClassIcons/Icon_OrbitalChar"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvanePanoramicCharacter"), TEXT("/ClassIcons/Class_PanoramicChar"), Thumbnail40x40},
		{TEXT("ClassIcon.QuorvanePanoramicCharacter"), TEXT("/ClassIcons/Icon_PanoramicChar"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvaneLevelVariantSetsActor"), TEXT("/ClassIcons/Class_LevelVariant"), Thumbnail40x40},
		{TEXT("ClassIcon.QuorvaneLevelVariantSetsActor"), TEXT("/ClassIcons/Icon_LevelVariant"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvaneConfiguratorDataAsset"), TEXT("/ClassIcons/Class_ConfiguratorDataAsset"), Thumbnail40x40},
		{TEXT("ClassThumbnail.QuorvaneConfiguratorItemOverride"), TEXT("/ClassIcons/Class_ConfiguratorItemOverrideAsset"), Thumbnail40x40},
		{TEXT("ClassThumbnail.QuorvaneMapsLinkerConfig"), TEXT("/ClassIcons/Class_MapLinker"), Thumbnail40x40},
		{TEXT("ClassIcon.QuorvaneMapsLinkerConfig"), TEXT("/ClassIcons/Icon_MapLinker"), Icon16x16},
		{TEXT("ClassThumbnail.MinimapLevelController"), TEXT("/ClassIcons/Class_MinimapCapture"), Thumbnail40x40},
		{TEXT("ClassIcon.MinimapLevelController"), TEXT("/ClassIcons/Icon_MinimapCapture"), Icon16x16},
		{TEXT("ClassThumbnail.MinimapFloorAnchor"), TEXT("/ClassIcons/Class_MinimapCapture"), Thumbnail40x40},
		{TEXT("ClassIcon.MinimapFloorAnchor"), TEXT("/ClassIcons/Icon_MinimapCapture"), Icon16x16},
		{TEXT("ClassThumbnail.MinimapConfigAsset"), TEXT("/ClassIcons/Class_MinimapConfiguration"), Thumbnail40x40},
		{TEXT("ClassIcon.MinimapConfigAsset"), TEXT("/ClassIcons/Icon_MinimapConfiguration"), Icon16x16},
		{TEXT("ClassThumbnail.QuorvaneUIStyleConfiguration"), TEXT("/ClassIcons/Class_UIStyleConfiguration"), Thumbnail40x40},
		{TEXT("ClassThumbnail.UnitVolumeAction"), TEXT("/ClassIcons/Class_QuorvaneObject"), Thumbnail40x40},
		// Named like the action base's factory and definition; the class itself is UQrvISPActionsBase, which therefore
		// shows the editor's generic object thumbnail.
		{TEXT("ClassThumbnail.QrvISPActionBase"), TEXT("/ClassIcons/Class_QuorvaneObject"), Thumbnail40x40},
		{TEXT("ClassThumbnail.QuorvaneViewConfig"), TEXT("/ClassIcons/Class_QuorvaneObject"), Thumbnail40x40},
	};
}

void FQuorvaneEditorStyle::Initialize()
{
	// A second call would otherwise replace the instance while the registry still pointed at the
	// first one.
	if (QuorvaneEditorStyleInstance.IsValid())
	{
		return;
	}
	QuorvaneEditorStyleInstance = Create();
	// Registration makes the set visible to lookups across the editor, which is how the class
	// icons and thumbnails are found.
	FSlateStyleRegistry::RegisterSlateStyle(*QuorvaneEditorStyleInstance);
}

void FQuorvaneEditorStyle::Shutdown()
{
	if (!QuorvaneEditorStyleInstance.IsValid())
	{
		return;
	}
	// Unregistering comes before the release, because the registry refers to the style without
	// owning it.
	FSlateStyleRegistry::UnRegisterSlateStyle(*QuorvaneEditorStyleInstance);
	// Reports any other holder of the style, which would keep it alive after the Reset below. An
	// ensure does not stop execution, so the release still happens.
	ensure(QuorvaneEditorStyleInstance.IsUnique());
	QuorvaneEditorStyleInstance.Reset();
}

void FQuorvaneEditorStyle::ReloadTextures()
{
	// Slate may be absent, as in a commandlet run, and then there is no renderer to ask.
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().GetRenderer()->ReloadTextureResources();
	}
}

const ISlateStyle& FQuorvaneEditorStyle::Get()
{
	// Dereferences without a check of its own, so callers that may run before Initialize or after
	// Shutdown must test IsInitialized first, as GetLogoBrush does.
	return *QuorvaneEditorStyleInstance;
}

FName FQuorvaneEditorStyle::GetStyleSetName()
{
	// The same name that Create gives the style set, so it can be used to find the set in the
	// registry.
	static const FName Name = StyleSetName;
	return Name;
}

TSharedRef<FSlateStyleSet> FQuorvaneEditorStyle::Create()
{
	TSharedRef<FSlateStyleSet> Style = MakeShared<FSlateStyleSet>(StyleSetName);
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("QuorvanePro"));
	// The root is the Resources folder in the plugin's directory. If the plugin is not found, the
	// root becomes the bare relative path Resources, and the style is still built.
	Style->SetContentRoot(FPaths::Combine(Plugin.IsValid() ? Plugin->GetBaseDir() : FString(), TEXT("Resources")));
	for (const FStyleImage& Image : StyleImages)
	{
		// The style set takes ownership of each brush and deletes it with itself. The logo row,
		// for example, becomes Qrv_Grey_128x.png directly under Resources, drawn at 20 by 20.
		Style->Set(Image.Key, new FSlateImageBrush(Style->RootToContentDir(Image.RelativePath, TEXT(".png")), Image.Size));
	}
	return Style;
}
