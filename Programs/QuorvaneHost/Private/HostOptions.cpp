/*
 * Turns the command line into an FHostOptions and supplies the usage text. Parse reads the
 * arguments from left to right, then checks the combinations once all of them are known, so the
 * order of options on the command line does not matter for those checks. The stage table takes
 * part in both: it describes the stages for the usage text and checks the names given.
 */
#include "HostOptions.h"

#include "HostStageTable.h"

FString FHostOptions::Usage()
{
	return FString(TEXT(
		"usage: QuorvaneHost [options]\n"
		"  --project DIR      project folder (Config/DefaultQuorvane.ini holds the API key)\n"
		"  --api-root URL     API root of a real service (e.g. https://api.example.com/integrations)\n"
		"  --cdn-root URL     CDN root of a real service (ending with /)\n"
		"  --ca-bundle FILE   CA bundle to trust for the service\n"
		"  --output DIR       folder for the session's files (default: out)\n"
		"  --cvar NAME=VALUE  sets a console variable before the session\n"
		"  --email ADDRESS    log in as this user (password from the QUORVANE_PASSWORD environment variable)\n"
		"  --developer        log in as a developer, list the account's projects and load the first\n"
		"  --editor           boot the headless editor and show the editor module's menu, asset types and placement; then\n"
		"                     sign in the developer, turn the project's configurator into assets in the sample level and\n"
		"                     give its units to the level's unit volumes\n"
		"  --save-to DIR      with --editor: save what the editor changed into DIR (the project's files stay as they are)\n"
		"  --stage NAME[,NAME]\n"
		"                     run only the stages named (listed below), with the stages they need\n"
		"Without --api-root and --cdn-root the embedded local service is started and used, with its sample users.\n"))
		+ HostStageTable::Describe();
}

bool FHostOptions::Parse(int Argc, char** Argv, FHostOptions& Out, FString& OutError)
{
	for (int Index = 1; Index < Argc; ++Index)
	{
		const FString Option(Argv[Index]);
		if (Option == TEXT("--help") || Option == TEXT("-h"))
		{
			// Help does not end the parsing: later arguments are still read and can still make
			// Parse fail.
			Out.bHelp = true;
			continue;
		}
		if (Option == TEXT("--developer"))
		{
			Out.bDeveloper = true;
			continue;
		}
		if (Option == TEXT("--editor"))
		{
			Out.bEditor = true;
			continue;
		}
		// Options that take one plain value only choose the field here; the shared code at the end
		// of the loop checks for the value and stores it.
		FString* Target = nullptr;
		if (Option == TEXT("--project")) { Target = &Out.ProjectDir; }
		else if (Option == TEXT("--api-root")) { Target = &Out.ApiRoot; }
		else if (Option == TEXT("--cdn-root")) { Target = &Out.CdnRoot; }
		else if (Option == TEXT("--ca-bundle")) { Target = &Out.CaBundle; }
		else if (Option == TEXT("--output")) { Target = &Out.OutputDir; }
		else if (Option == TEXT("--email")) { Target = &Out.UserEmail; }
		else if (Option == TEXT("--save-to")) { Target = &Out.SaveToDir; }

		if (Option == TEXT("--cvar"))
		{
			if (Index + 1 >= Argc || !FString(Argv[Index + 1]).Contains(TEXT("=")))
			{
				OutError = TEXT("--cvar needs NAME=VALUE");
				return false;
			}
			// The whole NAME=VALUE text is kept unsplit, and the increment steps over it so that
			// it is not read as an option.
			Out.ConsoleVariables.Add(FString(Argv[++Index]));
			continue;
		}
		if (Option == TEXT("--stage"))
		{
			TArray<FString> Names;
			if (Index + 1 < Argc)
			{
				// Empty parts are dropped: "a,,b" gives two names, while "," gives none and is
				// refused below like a missing value.
				FString(Argv[Index + 1]).ParseIntoArray(Names, TEXT(","), true);
			}
			if (Names.IsEmpty())
			{
				OutError = TEXT("--stage needs NAME[,NAME]");
				return false;
			}
			// Appending lets --stage be given several times, with the names adding up.
			Out.Stages.Append(Names);
			++Index;
			continue;
		}
		if (Target == nullptr)
		{
			OutError = FString::Printf(TEXT("unknown option %s"), *Option);
			return false;
		}
		if (Index + 1 >= Argc)
		{
			OutError = FString::Printf(TEXT("%s needs a value"), *Option);
			return false;
		}
		*Target = Argv[++Index];
	}
	// The two tests differ exactly when one root is given without the other; both or neither pass.
	if (Out.ApiRoot.IsEmpty() != Out.CdnRoot.IsEmpty())
	{
		OutError = TEXT("--api-root and --cdn-root go together");
		return false;
	}
	if (!Out.SaveToDir.IsEmpty() && !Out.bEditor)
	{
		OutError = TEXT("--save-to goes with --editor");
		return false;
	}
	TArray<const FHostStage*> Stages;
	// The selection itself is dropped here. The call serves to report a bad stage choice now,
	// before any session starts.
	if (!HostStageTable::Select(HostStageTable::Of(Out.bEditor), Out.Stages, Out.bDeveloper, Stages, OutError))
	{
		return false;
	}
	if (!Out.UsesLocalService() && Out.UserEmail.IsEmpty())
	{
		OutError = TEXT("a real service needs --email (and QUORVANE_PASSWORD) for the signed-in part of the session or the editor");
		return false;
	}
	return true;
}
