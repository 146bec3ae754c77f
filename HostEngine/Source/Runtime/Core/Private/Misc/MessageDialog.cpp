/*
 * Answers message dialogs without showing any: each call takes the oldest scripted answer, or a
 * default chosen by the button set, and records what was asked. The queue and the record are
 * process-wide and unlocked, so calls must not overlap between threads.
 */
#include "Misc/MessageDialog.h"

#include "Logging/LogMacros.h"

namespace
{
	TArray<EAppReturnType::Type>& GetScriptedAnswers()
	{
		static TArray<EAppReturnType::Type> Answers;
		return Answers;
	}

	TArray<HostEngine::FShownMessageDialog>& GetShown()
	{
		static TArray<HostEngine::FShownMessageDialog> Shown;
		return Shown;
	}

	// The default when no answer is queued. Types not listed get Yes.
	EAppReturnType::Type FirstButtonOf(EAppMsgType::Type MessageType)
	{
		switch (MessageType)
		{
		case EAppMsgType::Ok:
		case EAppMsgType::OkCancel:
			return EAppReturnType::Ok;
		case EAppMsgType::CancelRetryContinue:
			return EAppReturnType::Cancel;
		default:
			return EAppReturnType::Yes;
		}
	}
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message)
{
	return Open(MessageType, Message, FText::GetEmpty());
}

EAppReturnType::Type FMessageDialog::Open(EAppMsgType::Type MessageType, const FText& Message, const FText& Title)
{
	TArray<EAppReturnType::Type>& Answers = GetScriptedAnswers();
	EAppReturnType::Type Answer = FirstButtonOf(MessageType);
	if (Answers.Num() > 0)
	{
		// Answers are used once, in the order pushed, and aren't checked against the buttons of
		// MessageType.
		Answer = Answers[0];
		Answers.RemoveAt(0);
	}
	GetShown().Add(HostEngine::FShownMessageDialog{MessageType, Message.ToString(), Title.ToString(), Answer});
	UE_LOG(LogCore, Log, TEXT("Message dialog: %s"), *Message.ToString());
	return Answer;
}

namespace HostEngine
{
	void PushMessageDialogAnswer(EAppReturnType::Type Answer)
	{
		GetScriptedAnswers().Add(Answer);
	}

	TArray<FShownMessageDialog> GetShownMessageDialogs()
	{
		// Returns a copy, so later dialogs don't change it.
		return GetShown();
	}

	void ResetMessageDialogs()
	{
		GetScriptedAnswers().Empty();
		GetShown().Empty();
	}
}
