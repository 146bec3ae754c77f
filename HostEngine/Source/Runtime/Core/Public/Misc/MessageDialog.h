#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Internationalization/Text.h"

namespace EAppMsgType
{
	enum Type
	{
		Ok,
		YesNo,
		OkCancel,
		YesNoCancel,
		CancelRetryContinue,
		YesNoYesAllNoAll,
		YesNoYesAllNoAllCancel,
		YesNoYesAll,
	};
}

namespace EAppReturnType
{
	enum Type
	{
		No,
		Yes,
		YesAll,
		NoAll,
		Cancel,
		Ok,
		Retry,
		Continue,
	};
}

/** A modal message box. Headless, it answers with the next scripted answer, else the first button of its type. */
class CORE_API FMessageDialog
{
public:
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message);
	static EAppReturnType::Type Open(EAppMsgType::Type MessageType, const FText& Message, const FText& Title);
};

namespace HostEngine
{
	/** A message box that was shown: its type, message and title, and the answer it gave. */
	struct FShownMessageDialog
	{
		EAppMsgType::Type Type = EAppMsgType::Ok;
		FString Message;
		FString Title;
		EAppReturnType::Type Answer = EAppReturnType::Ok;
	};

	/** The answer of the next message box (answers are used in the order given). */
	CORE_API void PushMessageDialogAnswer(EAppReturnType::Type Answer);
	CORE_API TArray<FShownMessageDialog> GetShownMessageDialogs();
	/** Forgets the shown boxes and the answers not used. */
	CORE_API void ResetMessageDialogs();
}
