/*
 * Checks console variables and commands: typed reads, priority between setters, registration
 * lifetime, values from an ini file and argument parsing. Most changes go in as text through
 * ExecuteConsoleCommand, and the tests then read the variable or the captured log. The variables
 * at file scope are shared, and keep their value and last setter from one test to the next. Each
 * test that sets one therefore calls ResetSetBy first.
 */
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Logging/HostEngineLog.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/HostEnginePaths.h"

#include <gtest/gtest.h>

namespace
{
	TAutoConsoleVariable<int32> CVarTestInt(TEXT("test.IntVar"), 3, TEXT("An int."));
	TAutoConsoleVariable<bool> CVarTestBool(TEXT("test.BoolVar"), false, TEXT("A bool."));
	TAutoConsoleVariable<float> CVarTestFloat(TEXT("test.FloatVar"), 1.5f, TEXT("A float."));
	TAutoConsoleVariable<FString> CVarTestString(TEXT("test.StringVar"), TEXT("default"), TEXT("A string."));

	void ResetSetBy(IConsoleVariable* Variable)
	{
		// Clears only the flag bits that record the last setter; the value stays. Without this, a
		// console command in one test would outrank a set from code in the next, which would then
		// be ignored.
		Variable->ClearFlags(ECVF_SetByMask);
	}
}

TEST(ConsoleVariable, SetFromTextAndReadTyped)
{
	struct FCase { IConsoleVariable* Variable; const TCHAR* Line; int32 Int; float Float; bool bBool; const TCHAR* String; };
	// Text is first converted to the variable's own type, so "true" is stored as 1 in an int and
	// "garbage" as 0. The getters then convert from that: 0.25 reads as int 0 but as bool true, so
	// the bool does not go through the int.
	const FCase Cases[] = {
		{CVarTestInt.AsVariable(), TEXT("test.IntVar 42"), 42, 42.f, true, TEXT("42")},
		{CVarTestInt.AsVariable(), TEXT("TEST.INTVAR  -7  "), -7, -7.f, true, TEXT("-7")},
		{CVarTestInt.AsVariable(), TEXT("test.IntVar true"), 1, 1.f, true, TEXT("1")},
		{CVarTestInt.AsVariable(), TEXT("test.IntVar garbage"), 0, 0.f, false, TEXT("0")},
		{CVarTestBool.AsVariable(), TEXT("test.BoolVar True"), 1, 1.f, true, TEXT("true")},
		{CVarTestBool.AsVariable(), TEXT("test.BoolVar 0"), 0, 0.f, false, TEXT("false")},
		{CVarTestFloat.AsVariable(), TEXT("test.FloatVar 0.25"), 0, 0.25f, true, TEXT("0.25")},
		{CVarTestFloat.AsVariable(), TEXT("test.FloatVar 2"), 2, 2.f, true, TEXT("2.0")},
		{CVarTestString.AsVariable(), TEXT("test.StringVar \"two words\""), 0, 0.f, false, TEXT("two words")},
		{CVarTestString.AsVariable(), TEXT("test.StringVar yes"), 1, 1.f, true, TEXT("yes")},
	};
	FLogCapture Quiet;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Line);
		ResetSetBy(Case.Variable);
		ASSERT_TRUE(HostEngine::ExecuteConsoleCommand(Case.Line));
		EXPECT_EQ(Case.Variable->GetInt(), Case.Int);
		EXPECT_FLOAT_EQ(Case.Variable->GetFloat(), Case.Float);
		EXPECT_EQ(Case.Variable->GetBool(), Case.bBool);
		EXPECT_TRUE(Case.Variable->GetString().Equals(Case.String, ESearchCase::CaseSensitive)) << *Case.Variable->GetString();
	}
	// The last row for each variable decides what is left here: "yes" and 2.
	EXPECT_EQ(CVarTestString.GetValueOnGameThread(), FString(TEXT("yes")));
	EXPECT_FLOAT_EQ(CVarTestFloat.GetValueOnAnyThread(), 2.f);
	EXPECT_EQ(Quiet.Num(ELogVerbosity::Warning), 0);
}

TEST(ConsoleVariable, ConsolePrintsValuesAndRefusesWhatItShould)
{
	FLogCapture Capture;
	ResetSetBy(CVarTestInt.AsVariable());
	// Set without a priority counts as code, as LastSetBy in the first log line shows. The console
	// ranks higher, so the 6 below is accepted.
	CVarTestInt->Set(5);
	EXPECT_TRUE(HostEngine::ExecuteConsoleCommand(TEXT("test.intvar")));
	EXPECT_TRUE(HostEngine::ExecuteConsoleCommand(TEXT("test.IntVar 6")));
	EXPECT_FALSE(HostEngine::ExecuteConsoleCommand(TEXT("test.NoSuchThing 1")));

	TAutoConsoleVariable<int32> ReadOnly(TEXT("test.ReadOnlyVar"), 1, TEXT("Fixed."), ECVF_ReadOnly);
	// The command succeeds although the value is refused, because the name was recognised. Only
	// the unknown name above returns false.
	EXPECT_TRUE(HostEngine::ExecuteConsoleCommand(TEXT("test.ReadOnlyVar 2")));
	EXPECT_EQ(ReadOnly.GetValueOnGameThread(), 1);

	// Names are echoed as typed, which is why the first line is in lower case.
	EXPECT_EQ(Capture.GetFormattedLines(), (TArray<FString>{
		TEXT("LogConsoleResponse: test.intvar = \"5\"      LastSetBy: Code"),
		TEXT("LogConsoleResponse: test.IntVar = \"6\""),
		TEXT("LogConsoleResponse: Command not recognized: test.NoSuchThing 1"),
		TEXT("LogConsoleResponse: Error: test.ReadOnlyVar is read only!"),
	}));
}

TEST(ConsoleVariable, LowerPrioritySettersAreIgnored)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("Test.IntVar"));
	ASSERT_EQ(Variable, CVarTestInt.AsVariable());
	ResetSetBy(Variable);
	int32 Calls = 0;
	// The lambda holds a reference to a local, so the callback is replaced before the test ends; a
	// later set would otherwise write to a dead variable.
	Variable->SetOnChangedCallback(FConsoleVariableDelegate::CreateLambda([&Calls](IConsoleVariable*) { ++Calls; }));

	FLogCapture Capture;
	Variable->Set(TEXT("10"), ECVF_SetByConsole);
	// Code ranks below the console, so 11 is dropped with a warning and the callback does not run
	// a second time.
	Variable->Set(TEXT("11"), ECVF_SetByCode);
	EXPECT_EQ(CVarTestInt.GetValueOnGameThread(), 10);
	EXPECT_EQ(Calls, 1);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogConsoleManager: Warning: Setting the console variable 'test.IntVar' with 'SetByCode' was ignored as it "
										  "is lower priority than the previous 'SetByConsole'. Value remains '10'")));
	Variable->SetOnChangedCallback(FConsoleVariableDelegate());
}

TEST(ConsoleVariable, UnregistersWithItsOwnerAndKeepsStateForTheNextOne)
{
	{
		TAutoConsoleVariable<int32> Scoped(TEXT("test.ScopedVar"), 1, TEXT("Lives in a scope."), EConsoleVariableFlags(ECVF_Cheat | 0x2000));
		EXPECT_EQ(Scoped->GetFlags() & (ECVF_Cheat | 0x2000), uint32(ECVF_Cheat | 0x2000));
		ASSERT_TRUE(HostEngine::ExecuteConsoleCommand(TEXT("test.ScopedVar 9")));
		EXPECT_EQ(Scoped.GetValueOnGameThread(), 9);
	}
	// The end of the scope destroyed the owner and took the name out of the manager.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("test.ScopedVar")), nullptr);
	FLogCapture Quiet;
	EXPECT_FALSE(HostEngine::ExecuteConsoleCommand(TEXT("test.ScopedVar 3")));

	TAutoConsoleVariable<int32> Again(TEXT("test.ScopedVar"), 1, TEXT("Registered again."));
	// The value 9 set on the first variable was kept under its name, and wins over the default of
	// 1 given here.
	EXPECT_EQ(Again.GetValueOnGameThread(), 9);
	EXPECT_EQ(Quiet.Num(ELogVerbosity::Warning), 0);
}

TEST(ConsoleVariable, IniValuesWaitForTheirVariable)
{
	HostEngine::FScopedTempProjectDir Project;
	const FString Ini = Project.GetDir() + TEXT("Console.ini");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[ConsoleVariables]\ntest.FromIni=77\ntest.IntVar=12\n"), *Ini));
	ResetSetBy(CVarTestInt.AsVariable());
	// test.IntVar exists and changes at once. test.FromIni has no variable yet, so its 77 is held
	// back without creating one.
	ApplyCVarSettingsFromIni(TEXT("ConsoleVariables"), *Ini, ECVF_SetBySystemSettingsIni);
	EXPECT_EQ(CVarTestInt.GetValueOnGameThread(), 12);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("test.FromIni")), nullptr);

	TAutoConsoleVariable<int32> Late(TEXT("test.FromIni"), 1, TEXT("Registered after the ini was read."));
	EXPECT_EQ(Late.GetValueOnGameThread(), 77);
	// The held value also brings its setter, so later sets are ranked against the ini and not
	// against the constructor.
	EXPECT_EQ(Late->GetFlags() & ECVF_SetByMask, uint32(ECVF_SetBySystemSettingsIni));
	// GConfig outlives this test, so the cached copy is dropped before the temporary project goes.
	GConfig->UnloadFile(Ini);
}

TEST(ConsoleCommand, RunsWithParsedArguments)
{
	// Declared before the command, so it outlives the lambda that writes to it.
	TArray<FString> Received;
	FAutoConsoleCommand Command(TEXT("test.Command"), TEXT("Records its arguments."),
		FConsoleCommandWithArgsDelegate::CreateLambda([&Received](const TArray<FString>& Args) { Received = Args; }));
	EXPECT_TRUE(HostEngine::ExecuteConsoleCommand(TEXT("test.command one \"two words\"  three")));
	// Quotes keep two words together, and the double space before "three" adds no empty argument.
	EXPECT_EQ(Received, (TArray<FString>{TEXT("one"), TEXT("two words"), TEXT("three")}));
	EXPECT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("test.Command"))->AsCommand(), nullptr);

	int32 Global = 4;
	// The variable writes straight into Global, which therefore has to outlive it.
	FAutoConsoleVariableRef Ref(TEXT("test.RefVar"), Global, TEXT("Writes a global."));
	EXPECT_TRUE(HostEngine::ExecuteConsoleCommand(TEXT("test.RefVar 8")));
	EXPECT_EQ(Global, 8);

	TArray<FString> Names;
	IConsoleManager::Get().ForEachConsoleObjectThatStartsWith(
		FConsoleObjectVisitor::CreateLambda([&Names](const TCHAR* Name, IConsoleObject*) { Names.Add(Name); }), TEXT("TEST.R"));
	// The prefix ignores case. test.ReadOnlyVar would match as well, but it was unregistered when
	// its own test ended.
	EXPECT_EQ(Names, TArray<FString>{TEXT("test.RefVar")});
}
