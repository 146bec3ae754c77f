/*
 * Single-bit switches for property text import and export, combined with | and passed as the int32
 * PortFlags of hooks such as FSoftObjectPath::ExportTextItem; PPF_Delimited | PPF_Copy gives
 * 0x802.
 */
#pragma once

#include "CoreTypes.h"

/** Flags of property text import/export. */
enum EPropertyPortFlags
{
	/* Has no bit, so testing it with & is always false; compare with == instead. */
	PPF_None = 0x00000000,
	PPF_Localized = 0x00000001,
	/** The value is inside a struct, array or map: strings are quoted, names may be. */
	PPF_Delimited = 0x00000002,
	PPF_CheckReferences = 0x00000004,
	PPF_ExportsNotFullyQualified = 0x00000008,
	PPF_AttemptNonQualifiedSearch = 0x00000010,
	PPF_RestrictImportTypes = 0x00000020,
	PPF_ParsingDefaultProperties = 0x00000040,
	PPF_LocalizedOnly = 0x00000080,
	PPF_SubobjectsOnly = 0x00000100,
	PPF_DeepComparison = 0x00000200,
	PPF_DeepCompareInstances = 0x00000400,
	PPF_Copy = 0x00000800,
	PPF_Duplicate = 0x00001000,
	PPF_SimpleObjectText = 0x00002000,
	/* The sequence skips 0x00004000 just before this value. */
	PPF_IncludeTransient = 0x00008000,
	PPF_PropertyWindow = 0x00020000,
	PPF_NoInternalArcheType = 0x00040000,
	PPF_DebugDump = 0x00080000,
	PPF_DuplicateForPIE = 0x00100000,
	PPF_SeparateDeclare = 0x00200000,
	PPF_SeparateDefine = 0x00400000,
	PPF_BlueprintDebugView = 0x00800000,
	PPF_ConsoleVariable = 0x01000000,
	PPF_UseDeprecatedProperties = 0x02000000,
	PPF_ExportLocalized = 0x04000000,
	/* Still below the sign bit, so combined flags stay positive in an int32. */
	PPF_ExternalEditor = 0x10000000,
};
