#pragma once

#include "CoreMinimal.h"

struct FHostStageContext;

/** One stage of a session: what it is called on the command line, what it shows, and the stages it needs before it. */
struct FHostStage
{
	const TCHAR* Name;
	/** One line for --help. */
	const TCHAR* Description;
	bool (*Run)(FHostStageContext& Context, FString& OutError);
	TArray<const TCHAR*> Needs;
	/** Runs in the whole session only with --developer; named with --stage it runs as any other. */
	bool bOnlyWithDeveloper = false;
};

/** The stages of the visitor's session and of the editor's, in the order they run. */
namespace HostStageTable
{
	const TArray<FHostStage>& Visitor();
	const TArray<FHostStage>& Editor();
	inline const TArray<FHostStage>& Of(bool bEditor) { return bEditor ? Editor() : Visitor(); }

	/**
	 * The stages a run walks, in table order: with no names the whole table (a developer-only stage only when
	 * bDeveloper), else the named stages with every stage they need. False with the table's names for an unknown name.
	 */
	bool Select(const TArray<FHostStage>& Table, const TArray<FString>& Names, bool bDeveloper, TArray<const FHostStage*>& OutStages, FString& OutError);

	/** Every stage of both tables with its description, one line each, for --help. */
	FString Describe();
}
