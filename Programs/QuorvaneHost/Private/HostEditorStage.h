#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

class SMultiBoxWidget;

/**
 * The editor's registrations as a developer meets them in the headless editor: the play toolbar's "Quorvane" menu
 * opened (sections and entries, the developer's status row), the asset category with its type actions, definitions and
 * factories, the details section and the placement category with its items; then the version entry is chosen, and the
 * clipboard and the notification it leaves are shown. False with the reason when a registration is missing.
 */
bool RunEditorStage(FHostStageContext& Context, FString& OutError);

/** The play toolbar's "Quorvane" menu, opened as a developer clicks its button; null (with the reason) when it is missing. */
TSharedPtr<SMultiBoxWidget> OpenQuorvaneMenu(FString& OutError);
