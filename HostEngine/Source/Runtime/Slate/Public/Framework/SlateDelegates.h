/*
 * Single-cast delegate types through which input widgets hand clicks, check changes and text edits
 * to one bound handler.
 */
#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"

DECLARE_DELEGATE_RetVal(FReply, FOnClicked);
DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);
DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);
DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type);
/* The inline "class" forward-declares SWidget, so this line needs no widget header. */
DECLARE_DELEGATE_RetVal(TSharedRef<class SWidget>, FOnGetContent);
