#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/** A console variable set for the guard's lifetime and put back as it was; nothing happens when the variable is not registered. */
class FHostConsoleVariableGuard
{
public:
	FHostConsoleVariableGuard(const TCHAR* Name, const TCHAR* Value) : Variable(IConsoleManager::Get().FindConsoleVariable(Name))
	{
		if (Variable)
		{
			Saved = Variable->GetString();
			Variable->Set(Value);
		}
	}

	~FHostConsoleVariableGuard()
	{
		if (Variable)
		{
			Variable->Set(*Saved);
		}
	}

	FHostConsoleVariableGuard(const FHostConsoleVariableGuard&) = delete;
	FHostConsoleVariableGuard& operator=(const FHostConsoleVariableGuard&) = delete;

private:
	IConsoleVariable* Variable;
	FString Saved;
};
