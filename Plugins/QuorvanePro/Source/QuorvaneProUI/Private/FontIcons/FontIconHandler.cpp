/*
 * Turns a font set name, a style and an icon name into a Slate font and the icon's text.
 * GenerateFontSlate must succeed before GetIconUnicode, which reads the table remembered there.
 */
#include "FontIcons/FontIconHandler.h"

#include "Engine/DataTable.h"
#include "FontIcons/FontIconDatatableRow.h"
#include "QuorvaneUISubsystem.h"

FFontIconHandler::FFontIconHandler(const FName& InFontIconName, const FName& InIconStyle, const FName& InIconName)
	: FontIconName(InFontIconName), IconStyle(InIconStyle), IconName(InIconName)
{
}

FSlateFontInfo FFontIconHandler::GenerateFontSlate(int32 Size) const
{
	const UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get();
	if (!Subsystem)
	{
		return FSlateFontInfo();
	}
	const FFontIconData& Set = Subsystem->GetFontIconDataByID(FontIconName);
	if (!Set.FontIcon)
	{
		return FSlateFontInfo();
	}
	// Reached only when the set has a font; an earlier return leaves the remembered table
	// unchanged.
	TableUnicode = Set.FontIconList;
	return FSlateFontInfo(Set.FontIcon, static_cast<float>(Size), IconStyle, FFontOutlineSettings());
}

FText FFontIconHandler::GetIconUnicode() const
{
	if (!TableUnicode)
	{
		// Failed lookups return readable placeholder text, not an empty one.
		return FText::AsCultureInvariant(TEXT("NO TABLE UNICODE"));
	}
	if (const FFontIconDatatableRow* Row = TableUnicode->FindRow<FFontIconDatatableRow>(IconName, TEXT("FontIconHandler"), true))
	{
		return FText::AsCultureInvariant(Row->Unicode);
	}
	return FText::AsCultureInvariant(TEXT("NO ROW FOUND UNICODE"));
}
