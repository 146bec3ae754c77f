/*
 * Prints the configured widget style and then paints a sample panel to a PNG file. RunStyleStage
 * loads the style asset named in the UI settings, and the three Print helpers list its colours and
 * fonts and the subsystem's icon sets. The listing comes before the panel is created, so it is on
 * the console even when the panel or its snapshot fails. The panel also needs a running engine
 * with a game world.
 */
#include "HostStyleStage.h"
#include "HostStageContext.h"

#include "Blueprint/UserWidget.h"
#include "Engine/DataTable.h"
#include "FontIcons/FontIconDatatableRow.h"
#include "HAL/FileManager.h"
#include "HostConsole.h"
#include "HostEngineLoop.h"
#include "HostEngineWidgetSnapshot.h"
#include "Misc/Paths.h"
#include "QuorvaneProUISettings.h"
#include "QuorvaneUISubsystem.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"

#include <string>

namespace
{
	// The _C ending names the class generated from the Blueprint, which is what LoadClass needs,
	// not the Blueprint asset.
	const TCHAR* const SamplePanelClass = TEXT("/QuorvanePro/Samples/UI/WBP_StyleSample.WBP_StyleSample_C");
	const FIntPoint SamplePanelSize(440, 290);

	/** "#RRGGBB (r, g, b)": the colour as a designer wrote it and as the style keeps it. */
	FString DescribeColor(const FLinearColor& Color)
	{
		// The style keeps linear values while hex notation is sRGB, so the two halves differ: a
		// linear grey of 0.2159 prints as #808080.
		const FColor SRGB = Color.ToFColorSRGB();
		FString Text = FString::Printf(TEXT("#%02X%02X%02X (%.4f, %.4f, %.4f"), SRGB.R, SRGB.G, SRGB.B, Color.R, Color.G, Color.B);
		// The bracket is still open here, so an alpha other than 1 joins the list before the
		// closing one is added.
		if (Color.A != 1.f)
		{
			Text += FString::Printf(TEXT(", alpha %.2f"), Color.A);
		}
		return Text + TEXT(")");
	}

	/** "U+2605": the code points of a glyph's UTF-8 text. */
	FString CodePoints(const FString& Glyph)
	{
		TArray<FString> Points;
		// Through UTF-8 a glyph above U+FFFF comes out as one code point, even where TCHAR is 16
		// bits wide and stores it as two units. The string copies the converted text, whose buffer
		// lasts only for this statement.
		const std::string Utf8(TCHAR_TO_UTF8(*Glyph));
		for (size_t Index = 0; Index < Utf8.size();)
		{
			const unsigned char Lead = static_cast<unsigned char>(Utf8[Index]);
			// The lead byte tells how many continuation bytes follow, and the mask below keeps its
			// payload bits. For E2 98 85, Extra is 2 and the mask 0x0F, so Point goes from 0x2 to
			// 0x98 and then to 0x2605.
			const int32 Extra = Lead >= 0xF0 ? 3 : Lead >= 0xE0 ? 2 : Lead >= 0xC0 ? 1 : 0;
			uint32 Point = Extra == 0 ? Lead : (Lead & (0x3F >> Extra));
			// The length check stops a sequence cut short at the end of the text from reading past
			// it.
			for (int32 Next = 1; Next <= Extra && Index + Next < Utf8.size(); ++Next)
			{
				Point = (Point << 6) | (static_cast<unsigned char>(Utf8[Index + Next]) & 0x3F);
			}
			Points.Add(FString::Printf(TEXT("U+%04X"), Point));
			Index += 1 + Extra;
		}
		return FString::Join(Points, TEXT(" "));
	}

	void PrintColors(const UQuorvaneUIStyleConfiguration& Style)
	{
		HostConsole::PrintLine(TEXT("Colour styles (regular / contrast):"));
		for (const TPair<FName, FColorKeyValues>& Entry : Style.ColorStyleMap)
		{
			HostConsole::PrintLine(FString::Printf(TEXT("  %-12s %s / %s"), *HostConsole::Escaped(Entry.Key.ToString()), *DescribeColor(Entry.Value.RegularColor),
				*DescribeColor(Entry.Value.ContrastColor)));
		}
		HostConsole::PrintLine(TEXT("Simple colours:"));
		for (const TPair<FName, FLinearColor>& Entry : Style.ColorSimpleMap)
		{
			HostConsole::PrintLine(FString::Printf(TEXT("  %-12s %s"), *HostConsole::Escaped(Entry.Key.ToString()), *DescribeColor(Entry.Value)));
		}
	}

	void PrintFonts(const UQuorvaneUIStyleConfiguration& Style)
	{
		// A style without a font still gets its schemas listed, under the name (none).
		const UObject* Font = Style.FontStyle.Font;
		HostConsole::PrintLine(FString::Printf(TEXT("Font %s, schemas:"), Font ? *Font->GetPathName() : TEXT("(none)")));
		for (const TPair<FName, FQuorvaneFontSize>& Schema : Style.FontStyle.FontSizing)
		{
			HostConsole::PrintLine(FString::Printf(TEXT("  %-14s %3d %s"), *HostConsole::Escaped(Schema.Key.ToString()), Schema.Value.FontSize,
				*HostConsole::Escaped(Schema.Value.Typeface.ToString())));
		}
	}

	void PrintIcons(const UQuorvaneUISubsystem& Subsystem)
	{
		for (const FName& SetId : Subsystem.GetAllFontIconOptions())
		{
			const FFontIconData& Set = Subsystem.GetFontIconDataByID(SetId);
			TArray<FString> Typefaces;
			for (const FName& Typeface : Subsystem.GetAllFontIconsStylesNames(SetId))
			{
				Typefaces.Add(HostConsole::Escaped(Typeface.ToString()));
			}
			const TArray<FName> Icons = Subsystem.GetAllIconsNames(SetId);
			HostConsole::PrintLine(FString::Printf(TEXT("Icon set %s: font %s (%s), %d icons"), *HostConsole::Escaped(SetId.ToString()),
				Set.FontIcon ? *Set.FontIcon->GetName() : TEXT("(none)"), *FString::Join(Typefaces, TEXT(", ")), Icons.Num()));
			for (const FName& Icon : Icons)
			{
				// A name without a row of this type yields null, and the line then shows a
				// question mark and no code points. The last argument is only context for the
				// engine's own warning.
				const FFontIconDatatableRow* Row = Set.FontIconList->FindRow<FFontIconDatatableRow>(Icon, TEXT("HostStyleStage"));
				HostConsole::PrintLine(FString::Printf(TEXT("  %-22s %s  %s"), *HostConsole::Escaped(Icon.ToString()), Row ? *HostConsole::Escaped(Row->Unicode) : TEXT("?"),
					Row ? *CodePoints(Row->Unicode) : TEXT("")));
			}
		}
	}
}

bool RunStyleStage(FHostStageContext& Context, FString& OutError)
{
	const FString& OutputDir = Context.OutputDir;
	const UQuorvaneProUISettings* Settings = GetDefault<UQuorvaneProUISettings>();
	HostConsole::PrintSection(FString::Printf(TEXT("Widget style %s"), *Settings->ProjectUIConfiguration.ToString()));
	UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	// The settings hold a soft reference, so the asset is loaded here if it is not in memory yet,
	// and the call blocks until that is done.
	const UQuorvaneUIStyleConfiguration* Style = Settings->ProjectUIConfiguration.LoadSynchronous();
	if (Subsystem == nullptr || Style == nullptr)
	{
		OutError = FString::Printf(TEXT("the widget style %s could not be loaded"), *Settings->ProjectUIConfiguration.ToString());
		return false;
	}
	PrintColors(*Style);
	PrintFonts(*Style);
	PrintIcons(*Subsystem);

	FHostEngineLoop* Engine = FHostEngineLoop::GetRunning();
	UWorld* World = Engine ? Engine->GetGameWorld() : nullptr;
	UClass* PanelClass = LoadClass<UUserWidget>(nullptr, SamplePanelClass);
	// A missing engine, world or panel class each ends in a null panel, so the single check below
	// covers them all.
	UUserWidget* Panel = World && PanelClass ? CreateWidget<UUserWidget>(World, PanelClass) : nullptr;
	if (Panel == nullptr)
	{
		OutError = FString::Printf(TEXT("the sample panel %s could not be created"), SamplePanelClass);
		return false;
	}
	// The second argument creates missing parent folders too.
	IFileManager::Get().MakeDirectory(*OutputDir, true);
	const FString File = FPaths::Combine(OutputDir, TEXT("ui-style-sample.png"));
	if (!HostEngine::PaintWidgetSnapshot(Panel, SamplePanelSize, File))
	{
		OutError = FString::Printf(TEXT("the sample panel's snapshot could not be written to %s"), *File);
		return false;
	}
	HostConsole::PrintLine(FString::Printf(TEXT("Sample panel (%dx%d) written to %s"), SamplePanelSize.X, SamplePanelSize.Y, *File));
	return true;
}
