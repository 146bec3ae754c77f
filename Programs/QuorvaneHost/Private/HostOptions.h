#pragma once

#include "CoreMinimal.h"

/** What the host program was asked to do. */
struct FHostOptions
{
	/** The project folder; empty: a project of the host's own under the output folder. */
	FString ProjectDir;
	/** A real service's roots; when both are empty the embedded local service is started. */
	FString ApiRoot;
	FString CdnRoot;
	/** CA bundle for a service whose certificate the system store does not trust. */
	FString CaBundle;
	FString OutputDir = TEXT("out");
	/** The visitor to log in as; the password comes from the QUORVANE_PASSWORD environment variable, so it never
	 * shows in the process list. With the local service and no e-mail, its sample visitor is used. */
	FString UserEmail;
	/** Run the developer's flow: log in as a developer, list the account's projects, select one and load it. */
	bool bDeveloper = false;
	/** Boot the headless editor with the editor module instead of the visitor's session, and show what it registers. */
	bool bEditor = false;
	/** With bEditor: the folder the editor's unsaved packages are written into; empty saves nothing. */
	FString SaveToDir;
	/** "QuorvaneSKD.Log.VerboseLevel"-style console settings given as "Name=Value". */
	TArray<FString> ConsoleVariables;
	/** The stages to run (with the stages they need), from --stage; empty runs every stage of the session. */
	TArray<FString> Stages;
	bool bHelp = false;

	bool UsesLocalService() const { return ApiRoot.IsEmpty() && CdnRoot.IsEmpty(); }

	/** False with a message for unknown or incomplete options. */
	static bool Parse(int Argc, char** Argv, FHostOptions& Out, FString& OutError);
	/** The options, and the stages of both sessions. */
	static FString Usage();
};
