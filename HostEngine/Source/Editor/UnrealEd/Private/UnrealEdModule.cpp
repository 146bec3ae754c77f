#include "Brushes/SlateImageBrush.h"
#include "Editor.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "UnrealEdLog.h"

DEFINE_LOG_CATEGORY(LogUnrealEd);

namespace
{
	const FName EditorStyleName(TEXT("EditorStyle"));

	// The editor modules the editor starts before any plug-in module, in this order.
	const TCHAR* const EditorModules[] = {
		TEXT("ToolMenus"), TEXT("AssetRegistry"), TEXT("PropertyEditor"), TEXT("AssetTools"), TEXT("ContentBrowser"), TEXT("Settings"), TEXT("PlacementMode"), TEXT("Blutility"),
	};

	// The editor's brushes that headless programs name; a key not listed draws nothing, as a missing brush does.
	const TCHAR* const EditorBrushes[] = {
		TEXT("MainFrame.OpenProject"), TEXT("ShowFlagsMenu.SubMenu.Developer"), TEXT("Icons.Settings"), TEXT("Icons.Help"),
		TEXT("Icons.Documentation"), TEXT("Icons.MakeStaticMesh"),
	};
}

class FUnrealEdModule : public IModuleInterface
{
public:
	void StartupModule() override
	{
		EditorStyle = MakeShared<FSlateStyleSet>(EditorStyleName);
		for (const TCHAR* Brush : EditorBrushes)
		{
			EditorStyle->Set(Brush, new FSlateImageBrush(FString(TEXT("Editor/")) + Brush + TEXT(".png"), FVector2D(16.0, 16.0)));
		}
		// The details panel's text, and the borderless button its rows use.
		EditorStyle->Set(TEXT("PropertyWindow.NormalFont"), FSlateFontInfo(nullptr, 9.f));
		FButtonStyle NoBorder;
		NoBorder.Normal = FSlateNoResource();
		NoBorder.Hovered = FSlateNoResource();
		NoBorder.Pressed = FSlateNoResource();
		EditorStyle->Set(TEXT("NoBorder"), NoBorder);
		FSlateStyleRegistry::RegisterSlateStyle(*EditorStyle);
		FAppStyle::SetAppStyleSetName(EditorStyleName);
		for (const TCHAR* Module : EditorModules)
		{
			FModuleManager::Get().LoadModule(Module);
		}
	}

	void ShutdownModule() override
	{
		GEditor = nullptr;
		FAppStyle::SetAppStyleSetName(NAME_None);
		if (EditorStyle.IsValid())
		{
			FSlateStyleRegistry::UnRegisterSlateStyle(*EditorStyle);
			EditorStyle.Reset();
		}
		FEditorDelegates::OnMapLoad.Clear();
		FEditorDelegates::OnMapOpened.Clear();
		FEditorDelegates::OnEditorInitialized.Clear();
	}

private:
	TSharedPtr<FSlateStyleSet> EditorStyle;
};

IMPLEMENT_MODULE(FUnrealEdModule, UnrealEd)
