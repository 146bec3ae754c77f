// Calling reflected functions: ProcessEvent and calls by name from a command line.
#include "CoreUObjectPrivate.h"

#include "Delegates/DelegateInstancesImpl.h"
#include "Misc/OutputDevice.h"
#include "UObject/StructOnScope.h"

using namespace HostEngine::Private;

namespace
{
	/** The next argument of a command line: a quoted string (unescaped) or a word, parentheses kept together. */
	bool NextArgument(const TCHAR*& Cursor, FString& Out)
	{
		SkipWhitespace(Cursor);
		if (!*Cursor)
		{
			return false;
		}
		if (*Cursor == '"')
		{
			return ReadQuotedString(Cursor, Out);
		}
		const TCHAR* Start = Cursor;
		int32 Depth = 0;
		// Blanks end a word only outside parentheses: (X=1 Y=2) 5 gives (X=1 Y=2) first and 5 on
		// the next call.
		while (*Cursor && (Depth > 0 || (*Cursor != ' ' && *Cursor != '\t')))
		{
			Depth += *Cursor == '(' ? 1 : (*Cursor == ')' ? -1 : 0);
			++Cursor;
		}
		Out = FString(Start).Left(static_cast<int32>(Cursor - Start));
		return true;
	}
}

namespace
{
	/** What delegates bound with BindUFunction call: the function by name, its parameters filled from the arguments. */
	bool CallFunctionForDelegate(UObject* Object, FName FunctionName, void* const* Args, const int32* ArgSizes, int32 NumArgs, void* ReturnValue,
		int32 ReturnSize)
	{
		if (!IsValid(Object))
		{
			return false;
		}
		UFunction* Function = Object->FindFunction(FunctionName);
		if (!Function || !Function->bParmsReflected)
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("A delegate calls %s on %s, which has no such reflected function"), *FunctionName.ToString(),
				*Object->GetPathName());
			return false;
		}
		// The return value is left out so that Params[Index] lines up with Args[Index].
		TArray<FProperty*> Params;
		for (FProperty* Param : Function->GetLinkedProperties())
		{
			if (!Param->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				Params.Add(Param);
			}
		}
		FProperty* Return = Function->GetReturnProperty();
		// The count is compared first, which keeps Params[Index] in range in the loop below. A
		// null ReturnValue means the caller does not want the result, so the return type is then
		// not checked.
		bool bMatches = Params.Num() == NumArgs && (!ReturnValue || (Return && Return->ElementSize == ReturnSize));
		for (int32 Index = 0; bMatches && Index < NumArgs; ++Index)
		{
			bMatches = Params[Index]->ElementSize == ArgSizes[Index] && Params[Index]->ArrayDim == 1;
		}
		if (!bMatches)
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("A delegate calls %s on %s with arguments that do not match its parameters"), *FunctionName.ToString(),
				*Object->GetPathName());
			return false;
		}
		// The arguments are copied into a parameter block laid out as the function expects, and
		// out parameters and the return value are copied back after the call. The block lives
		// until this function returns.
		FStructOnScope Parms(Function);
		uint8* Memory = Parms.GetStructMemory();
		for (int32 Index = 0; Index < NumArgs; ++Index)
		{
			Params[Index]->CopySingleValue(Params[Index]->ContainerPtrToValuePtr<void>(Memory), Args[Index]);
		}
		Object->ProcessEvent(Function, Memory);
		for (int32 Index = 0; Index < NumArgs; ++Index)
		{
			if (Params[Index]->HasAnyPropertyFlags(CPF_OutParm))
			{
				Params[Index]->CopySingleValue(Args[Index], Params[Index]->ContainerPtrToValuePtr<void>(Memory));
			}
		}
		if (ReturnValue && Return)
		{
			Return->CopySingleValue(ReturnValue, Return->ContainerPtrToValuePtr<void>(Memory));
		}
		return true;
	}

	// The constructor of the global below installs the caller during static initialisation, which
	// spares the delegate code a direct dependency on UObject calls.
	struct FInstallUFunctionCaller
	{
		FInstallUFunctionCaller() { HostEngine::Private::Delegates::SetUFunctionCaller(&CallFunctionForDelegate); }
	} GInstallUFunctionCaller;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function)
	{
		return;
	}
	// Declared outside the if so that a parameter block made for a null Parms outlives the call.
	// Its results are dropped with it.
	TUniquePtr<FStructOnScope> Defaults;
	if (!Parms && Function->ParmsSize > 0)
	{
		Defaults = MakeUnique<FStructOnScope>(Function);
		Parms = Defaults->GetStructMemory();
	}
	// Blueprint events take their own dispatch path; other functions are invoked directly.
	if (Function->HasAnyFunctionFlags(FUNC_BlueprintEvent))
	{
		DispatchBlueprintEvent(this, Function, Parms);
		return;
	}
	Function->Invoke(this, Parms);
}

// Reads the function name and then one argument for each parameter in order. Nothing is called
// unless every argument given for a parameter converts, so a bad value has no side effects from
// the function itself. Messages about a failure go to Ar.
bool UObject::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	const TCHAR* Cursor = Cmd ? Cmd : TEXT("");
	FString FunctionName;
	if (!NextArgument(Cursor, FunctionName))
	{
		return false;
	}
	UFunction* Function = FindFunction(FName(*FunctionName));
	if (!Function)
	{
		Ar.Logf(TEXT("%s has no function %s"), *GetName(), *FunctionName);
		return false;
	}
	if (!bForceCallWithNonExec && !Function->HasAnyFunctionFlags(FUNC_Exec))
	{
		Ar.Logf(TEXT("%s is not an Exec function"), *FunctionName);
		return false;
	}
	if (!Function->bParmsReflected)
	{
		Ar.Logf(TEXT("%s cannot be called by name: a parameter type is not reflected"), *FunctionName);
		return false;
	}
	FStructOnScope Parms(Function);
	for (FProperty* Param : Function->GetLinkedProperties())
	{
		if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			continue;
		}
		FString Argument;
		const TCHAR* Before = Cursor;
		if (!NextArgument(Cursor, Argument))
		{
			// NextArgument returns false both at the end of the text and on an unclosed quote.
			// ReadQuotedString leaves the cursor on the opening quote, so a cursor not at the
			// terminator means the quote was never closed.
			if (*Before && *Cursor)
			{
				Ar.Logf(TEXT("%s: unterminated quoted argument"), *FunctionName);
				return false;
			}
			// Missing trailing arguments keep their defaults, as the engine's console does.
			break;
		}
		if (!Param->ImportText_Direct(*Argument, Param->ContainerPtrToValuePtr<void>(Parms.GetStructMemory()), this, PPF_None))
		{
			Ar.Logf(TEXT("%s: bad value for parameter %s: %s"), *FunctionName, *Param->GetName(), *Argument);
			return false;
		}
	}
	// The return value and out parameters stay in Parms and are discarded with it; true only says
	// that the call was made.
	ProcessEvent(Function, Parms.GetStructMemory());
	return true;
}
