#pragma once

#include "HostEngineSlate.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/QrvButton.h"

/** A styled button laid out alone in a 120 x 40 window, with the pointer that drives it. */
struct FButtonOnScreen
{
	explicit FButtonOnScreen(UQrvButton* InButton) : Button(InButton), Root(InButton->TakeWidget()), Pointer(Root)
	{
		HostEngine::LayoutWidgetTree(Root, FVector2D(120, 40));
	}

	void Enter() { Pointer.MouseMove(FVector2D(60, 20)); }
	void Leave() { Pointer.MouseMove(FVector2D(500, 500)); }
	void Click()
	{
		Enter();
		Pointer.MouseButtonDown(EKeys::LeftMouseButton);
		Pointer.MouseButtonUp(EKeys::LeftMouseButton);
	}
	bool LooksPressed() const { return *Button->GetSlateButton()->GetBorderImage() == Button->GetStyle().Pressed; }

	UQrvButton* Button;
	TSharedRef<SWidget> Root;
	HostEngine::FSlatePointerInput Pointer;
};
