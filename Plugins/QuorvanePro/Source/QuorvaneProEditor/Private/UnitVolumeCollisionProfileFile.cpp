/*
 * Adds the unit volume's trace channel and collision profile to an engine ini file while keeping
 * the rest of its text. AddToFile reads the file into lines with their own terminators, scans them
 * for the two entries, decides which lines are lacking and writes the result in the encoding it
 * found; HasEntries takes the same steps but stops before writing. Working on text keeps comments,
 * order and blank lines. A clashing channel ends the work before anything is written, and a run
 * after a successful one finds both entries and changes nothing.
 */
#include "UnitVolumeCollisionProfileFile.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformMisc.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

const TCHAR* const FUnitVolumeCollisionProfileFile::SectionName = TEXT("/Script/Engine.CollisionProfile");
// Serves as the channel's name too: ScanIni compares it with the Name field of both kinds of
// entry. The entry lines below spell the name out, so renaming it here alone would make a freshly
// written file scan as a conflict.
const TCHAR* const FUnitVolumeCollisionProfileFile::ProfileName = TEXT("UnitVolume");
const TCHAR* const FUnitVolumeCollisionProfileFile::ChannelKey = TEXT("DefaultChannelResponses");
const TCHAR* const FUnitVolumeCollisionProfileFile::ChannelLine =
	TEXT("+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18, Name=\"UnitVolume\", DefaultResponse=ECR_Ignore, bTraceType=True, bStaticObject=True)");
const TCHAR* const FUnitVolumeCollisionProfileFile::ProfileLine =
	TEXT("+Profiles=(Name=\"UnitVolume\",CollisionEnabled=QueryOnly,bCanModify=True,ObjectTypeName=\"\",CustomResponses=((Channel=\"UnitVolume\",Response=ECR_Block),")
	TEXT("(Channel=\"WorldStatic\",Response=ECR_Ignore),(Channel=\"WorldDynamic\",Response=ECR_Ignore),(Channel=\"Pawn\",Response=ECR_Ignore),")
	TEXT("(Channel=\"Visibility\",Response=ECR_Ignore),(Channel=\"Camera\",Response=ECR_Ignore),(Channel=\"PhysicsBody\",Response=ECR_Ignore),")
	TEXT("(Channel=\"Vehicle\",Response=ECR_Ignore),(Channel=\"Destructible\",Response=ECR_Ignore)),HelpMessage=\"Unit Volume Profile for click detection\")");

namespace
{
	// Has to be the channel given in ChannelLine; if only one of them changed, ScanIni would
	// report our own line as a conflict.
	const TCHAR* const UnitVolumeChannel = TEXT("ECC_GameTraceChannel18");

	struct FIniTextLine
	{
		FString Text;
		/** "\n", "\r\n", "\r", or empty for a last line without one. */
		FString Terminator;
	};

	// Joining the texts and terminators again gives back the input. A final break opens no further
	// line: "a\r\nb" gives "a" with "\r\n" and "b" with an empty terminator, "a\n" gives one line,
	// and empty text gives none.
	TArray<FIniTextLine> SplitKeepingTerminators(const FString& Text)
	{
		TArray<FIniTextLine> Lines;
		int32 Start = 0;
		const int32 Length = Text.Len();
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const TCHAR Char = Text[Index];
			if (Char != '\n' && Char != '\r')
			{
				continue;
			}
			const int32 TerminatorLength = (Char == '\r' && Index + 1 < Length && Text[Index + 1] == '\n') ? 2 : 1;
			Lines.Add(FIniTextLine{Text.Mid(Start, Index - Start), Text.Mid(Index, TerminatorLength)});
			// Steps over the second character of "\r\n". In "a\r\nb" Index goes from 1 to 2 here
			// and to 3 by the loop's increment, which is also the new Start.
			Index += TerminatorLength - 1;
			Start = Index + 1;
		}
		if (Start < Length)
		{
			Lines.Add(FIniTextLine{Text.Mid(Start), FString()});
		}
		return Lines;
	}

	/** The fields of an entry's value "(A=1, B="x", C=(...))" at its top level, unquoted, by name. */
	TMap<FString, FString> ParseStructFields(const FString& Value)
	{
		TMap<FString, FString> Fields;
		FString Body = Value.TrimStartAndEnd();
		if (!Body.StartsWith(TEXT("(")) || !Body.EndsWith(TEXT(")")))
		{
			return Fields;
		}
		Body = Body.Mid(1, Body.Len() - 2);
		int32 Depth = 0;
		bool bQuoted = false;
		int32 Start = 0;
		// Splits at the first '=' only, so a nested value keeps its own. A piece without '=' is
		// dropped, and for a repeated key the last value stays.
		const auto AddField = [&Fields, &Body](int32 From, int32 To) {
			FString Key, FieldValue;
			if (Body.Mid(From, To - From).Split(TEXT("="), &Key, &FieldValue))
			{
				FieldValue.TrimStartAndEndInline();
				if (FieldValue.Len() >= 2 && FieldValue.StartsWith(TEXT("\"")) && FieldValue.EndsWith(TEXT("\"")))
				{
					FieldValue = FieldValue.Mid(1, FieldValue.Len() - 2);
				}
				Fields.Add(Key.TrimStartAndEnd(), FieldValue);
			}
		};
		// Only commas outside quotes and at depth 0 end a field: (Channel=X, Name="A,B",
		// R=((C=1),(D=2))) gives Channel as X, Name as A,B and R as ((C=1),(D=2)).
		for (int32 Index = 0; Index < Body.Len(); ++Index)
		{
			const TCHAR Char = Body[Index];
			if (Char == '"')
			{
				bQuoted = !bQuoted;
			}
			else if (!bQuoted && Char == '(')
			{
				++Depth;
			}
			else if (!bQuoted && Char == ')')
			{
				--Depth;
			}
			else if (!bQuoted && Depth == 0 && Char == ',')
			{
				AddField(Start, Index);
				Start = Index + 1;
			}
		}
		AddField(Start, Body.Len());
		return Fields;
	}

	// The pointer leads into the map, so it is valid only while the map lives unchanged; null
	// means that there is no such field.
	const FString* FindField(const TMap<FString, FString>& Fields, const TCHAR* Name)
	{
		for (const TPair<FString, FString>& Field : Fields)
		{
			if (Field.Key.Equals(Name, ESearchCase::IgnoreCase))
			{
				return &Field.Value;
			}
		}
		return nullptr;
	}

	/** The key of an entry line without its array operator ('+', '.'), and its value; false for other lines and removals. */
	bool ParseEntry(const FString& Line, FString& OutKey, FString& OutValue)
	{
		FString Trimmed = Line.TrimStartAndEnd();
		if (Trimmed.IsEmpty() || Trimmed[0] == ';' || Trimmed[0] == '#' || Trimmed[0] == '[' || Trimmed[0] == '-' || Trimmed[0] == '!')
		{
			return false;
		}
		if (Trimmed[0] == '+' || Trimmed[0] == '.')
		{
			Trimmed.RightChopInline(1);
		}
		if (!Trimmed.Split(TEXT("="), &OutKey, &OutValue))
		{
			return false;
		}
		OutKey.TrimStartAndEndInline();
		return true;
	}

	bool IsSectionHeader(const FString& Line, FString& OutSection)
	{
		const FString Trimmed = Line.TrimStartAndEnd();
		if (Trimmed.Len() < 2 || !Trimmed.StartsWith(TEXT("[")) || !Trimmed.EndsWith(TEXT("]")))
		{
			return false;
		}
		OutSection = Trimmed.Mid(1, Trimmed.Len() - 2).TrimStartAndEnd();
		return true;
	}

	enum class EFileEncoding : uint8
	{
		Utf8,
		Utf8WithBOM,
		Utf16LE,
		Unsupported,
	};

	// Goes by the byte order mark alone, so a file without one, even an empty one, counts as
	// UTF-8. The result is kept for writing, where the mark has to be restored.
	EFileEncoding DetectEncoding(const TArray<uint8>& Bytes)
	{
		if (Bytes.Num() >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF)
		{
			return EFileEncoding::Utf8WithBOM;
		}
		if (Bytes.Num() >= 2 && Bytes[0] == 0xFF && Bytes[1] == 0xFE)
		{
			return EFileEncoding::Utf16LE;
		}
		if (Bytes.Num() >= 2 && Bytes[0] == 0xFE && Bytes[1] == 0xFF)
		{
			return EFileEncoding::Unsupported;
		}
		return EFileEncoding::Utf8;
	}

	using EResult = FUnitVolumeCollisionProfileFile::EResult;

	/** The file as read: its lines with their terminators, its encoding and the line break it uses. */
	struct FIniText
	{
		TArray<FIniTextLine> Lines;
		EFileEncoding Encoding = EFileEncoding::Utf8;
		// Used for added breaks only, as existing lines keep their own. It stays "\n" when the
		// file has no line break at all.
		FString Newline = TEXT("\n");
	};

	/** What the section holds of the two entries, and the lines new ones may follow. */
	struct FIniScan
	{
		bool bHasSection = false;
		bool bHasChannel = false;
		bool bHasProfile = false;
		int32 LastProfilesLine = INDEX_NONE;
		// Blank lines do not count, so new entries land before the gap that precedes the next
		// section.
		int32 LastSectionContentLine = INDEX_NONE;
		/** Why the file must not be given the entries: a channel that clashes with ours. Empty when there is none. */
		FString Conflict;
	};

	/** The lines to add, and the line they follow (INDEX_NONE: the start of the file). */
	struct FIniEdit
	{
		TArray<FString> NewLines;
		int32 InsertAfter = INDEX_NONE;
	};

	/** Why the last file operation failed, as the person who fixes it needs it. */
	FString DescribeFileError(const FString& Filename)
	{
		// Read first, because the read-only check below goes to the file system itself and could
		// overwrite the code.
		const uint32 Error = FPlatformMisc::GetLastError();
		if (IFileManager::Get().IsReadOnly(*Filename))
		{
			return TEXT("the file is read-only");
		}
		if (Error == 0)
		{
			return TEXT("the system gave no cause");
		}
		TCHAR Message[256];
		return FPlatformMisc::GetSystemErrorMessage(Message, UE_ARRAY_COUNT(Message), int32(Error));
	}

	/** A missing file reads as an empty one. False, with the result and reason, when it cannot be read or written back. */
	bool ReadIni(const FString& Filename, FIniText& Out, EResult& OutFailure, FString& OutReason)
	{
		TArray<uint8> Bytes;
		// Without the existence test a missing file would end as a read failure and could not be
		// created.
		if (IFileManager::Get().FileExists(*Filename) && !FFileHelper::LoadFileToArray(Bytes, *Filename))
		{
			OutReason = FString::Printf(TEXT("%s could not be read: %s"), *Filename, *DescribeFileError(Filename));
			OutFailure = EResult::ReadFailed;
			return false;
		}
		Out.Encoding = DetectEncoding(Bytes);
		if (Out.Encoding == EFileEncoding::Unsupported)
		{
			OutReason = FString::Printf(TEXT("%s is UTF-16 big-endian, which it cannot be written back in"), *Filename);
			OutFailure = EResult::UnsupportedEncoding;
			return false;
		}
		FString Text;
		FFileHelper::BufferToString(Text, Bytes.GetData(), Bytes.Num());
		Out.Lines = SplitKeepingTerminators(Text);
		for (const FIniTextLine& Line : Out.Lines)
		{
			if (!Line.Terminator.IsEmpty())
			{
				Out.Newline = Line.Terminator;
				break;
			}
		}
		return true;
	}

	// Looks only at lines inside the collision profile section, even if that section occurs more
	// than once. A conflict returns at once and leaves the other fields incomplete, so callers
	// have to test Conflict before they use the rest.
	FIniScan ScanIni(const FIniText& Ini, const FString& Filename)
	{
		const TCHAR* const SectionName = FUnitVolumeCollisionProfileFile::SectionName;
		const TCHAR* const ProfileName = FUnitVolumeCollisionProfileFile::ProfileName;
		FIniScan Scan;
		bool bInSection = false;
		for (int32 Index = 0; Index < Ini.Lines.Num(); ++Index)
		{
			const FString& Line = Ini.Lines[Index].Text;
			FString Section;
			if (IsSectionHeader(Line, Section))
			{
				bInSection = Section.Equals(SectionName, ESearchCase::IgnoreCase);
				if (bInSection)
				{
					Scan.bHasSection = true;
					Scan.LastSectionContentLine = Index;
				}
				continue;
			}
			if (!bInSection)
			{
				continue;
			}
			const FString Trimmed = Line.TrimStartAndEnd();
			if (!Trimmed.IsEmpty())
			{
				Scan.LastSectionContentLine = Index;
			}
			// Only this spelling with '+' marks an insertion point, while the profile test below
			// also accepts the key without an operator or with '.'.
			if (Trimmed.StartsWith(TEXT("+Profiles="), ESearchCase::IgnoreCase))
			{
				Scan.LastProfilesLine = Index;
			}
			FString Key, Value;
			if (!ParseEntry(Line, Key, Value))
			{
				continue;
			}
			const TMap<FString, FString> Fields = ParseStructFields(Value);
			const FString* Name = FindField(Fields, TEXT("Name"));
			if (Key.Equals(FUnitVolumeCollisionProfileFile::ChannelKey, ESearchCase::IgnoreCase))
			{
				const FString* Channel = FindField(Fields, TEXT("Channel"));
				const bool bOurChannel = Channel && Channel->Equals(UnitVolumeChannel, ESearchCase::IgnoreCase);
				const bool bOurName = Name && Name->Equals(ProfileName, ESearchCase::IgnoreCase);
				// Channel and name have to match together. Neither matching means an unrelated
				// channel, which is passed over; ECC_GameTraceChannel18 named "Door" or
				// ECC_GameTraceChannel3 named "UnitVolume" matches only by half and is a conflict.
				if (bOurChannel != bOurName)
				{
					Scan.Conflict = bOurChannel
						? FString::Printf(TEXT("%s already names %s \"%s\" (line %d)"), *Filename, UnitVolumeChannel, Name ? **Name : TEXT(""), Index + 1)
						: FString::Printf(TEXT("%s already gives the name \"%s\" to %s (line %d)"), *Filename, ProfileName, Channel ? **Channel : TEXT("another channel"), Index + 1);
					return Scan;
				}
				Scan.bHasChannel = Scan.bHasChannel || bOurChannel;
			}
			else if (Key.Equals(TEXT("Profiles"), ESearchCase::IgnoreCase) && Name && Name->Equals(ProfileName, ESearchCase::IgnoreCase))
			{
				// The name alone decides: a profile with other responses still counts as present
				// and is left as it is.
				Scan.bHasProfile = true;
			}
		}
		return Scan;
	}

	/**
	 * What the file lacks, after the last "+Profiles=" line of the section, else at the end of the section, else in a
	 * new section at the end; no lines when it has both.
	 */
	FIniEdit DecideEdit(const FIniText& Ini, const FIniScan& Scan)
	{
		FIniEdit Edit;
		if (Scan.bHasChannel && Scan.bHasProfile)
		{
			return Edit;
		}
		if (!Scan.bHasSection)
		{
			// Separates the new section from the text above it, unless the file is empty or
			// already ends with a blank line.
			if (Ini.Lines.Num() > 0 && !Ini.Lines.Last().Text.TrimStartAndEnd().IsEmpty())
			{
				Edit.NewLines.Add(FString());
			}
			Edit.NewLines.Add(FString::Printf(TEXT("[%s]"), FUnitVolumeCollisionProfileFile::SectionName));
		}
		if (!Scan.bHasProfile)
		{
			Edit.NewLines.Add(FUnitVolumeCollisionProfileFile::ProfileLine);
		}
		if (!Scan.bHasChannel)
		{
			Edit.NewLines.Add(FUnitVolumeCollisionProfileFile::ChannelLine);
		}
		// A "+Profiles=" line is recorded only inside the section, so it can be tested first.
		// Without a section the lines go after the last one; for an empty file that is 0 - 1 = -1,
		// which equals INDEX_NONE and means the start.
		Edit.InsertAfter = Scan.LastProfilesLine != INDEX_NONE ? Scan.LastProfilesLine : (Scan.bHasSection ? Scan.LastSectionContentLine : Ini.Lines.Num() - 1);
		return Edit;
	}

	/** The file with the edit, in the encoding and line breaks it had; false with the cause when it cannot be written. */
	bool WriteIni(const FString& Filename, FIniText Ini, const FIniEdit& Edit, FString& OutReason)
	{
		TArray<FIniTextLine>& Lines = Ini.Lines;
		// A file without a final line break keeps it that way: the break moves to the end of the line before the new ones.
		const bool bAtEndWithoutBreak = Edit.InsertAfter >= 0 && Edit.InsertAfter == Lines.Num() - 1 && Lines[Edit.InsertAfter].Terminator.IsEmpty();
		if (bAtEndWithoutBreak)
		{
			// Without this break the first new line would run on from the old last one. "A"
			// followed by new lines P and C becomes "A\nP\nC", still without a final break.
			Lines[Edit.InsertAfter].Terminator = Ini.Newline;
		}
		for (int32 Offset = 0; Offset < Edit.NewLines.Num(); ++Offset)
		{
			const bool bLast = Offset == Edit.NewLines.Num() - 1;
			Lines.Insert(FIniTextLine{Edit.NewLines[Offset], bLast && bAtEndWithoutBreak ? FString() : Ini.Newline}, Edit.InsertAfter + 1 + Offset);
		}

		FString Result;
		for (const FIniTextLine& Line : Lines)
		{
			Result += Line.Text;
			Result += Line.Terminator;
		}
		// Given explicitly, because the default mode chooses an encoding from the content and
		// could change the one the file had.
		FFileHelper::EEncodingOptions WriteEncoding = FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM;
		if (Ini.Encoding == EFileEncoding::Utf8WithBOM)
		{
			WriteEncoding = FFileHelper::EEncodingOptions::ForceUTF8;
		}
		else if (Ini.Encoding == EFileEncoding::Utf16LE)
		{
			WriteEncoding = FFileHelper::EEncodingOptions::ForceUnicode;
		}
		if (!FFileHelper::SaveStringToFile(Result, *Filename, WriteEncoding))
		{
			OutReason = FString::Printf(TEXT("%s could not be written: %s"), *Filename, *DescribeFileError(Filename));
			return false;
		}
		return true;
	}
}

FString FUnitVolumeCollisionProfileFile::GetConfigFilename()
{
	return FString::Printf(TEXT("%sDefaultEngine.ini"), *FPaths::SourceConfigDir());
}

FString FUnitVolumeCollisionProfileFile::GetChannelValue()
{
	FString Key, Value;
	// Cuts at the first '=', so the value starts with "(Channel=" and the key with its '+' is left
	// out.
	FString(ChannelLine).Split(TEXT("="), &Key, &Value);
	return Value;
}

// False stands alike for a lacking entry, a conflict and a file that cannot be read, so it does
// not mean that AddToFile would succeed.
bool FUnitVolumeCollisionProfileFile::HasEntries(const FString& Filename)
{
	FIniText Ini;
	EResult Failure;
	FString Reason;
	if (!ReadIni(Filename, Ini, Failure, Reason))
	{
		return false;
	}
	const FIniScan Scan = ScanIni(Ini, Filename);
	return Scan.Conflict.IsEmpty() && DecideEdit(Ini, Scan).NewLines.IsEmpty();
}

// OutReason is filled only for the failing results; Added and AlreadyPresent leave it as the
// caller passed it.
FUnitVolumeCollisionProfileFile::EResult FUnitVolumeCollisionProfileFile::AddToFile(const FString& Filename, FString& OutReason)
{
	FIniText Ini;
	EResult Failure;
	if (!ReadIni(Filename, Ini, Failure, OutReason))
	{
		return Failure;
	}
	const FIniScan Scan = ScanIni(Ini, Filename);
	if (!Scan.Conflict.IsEmpty())
	{
		OutReason = Scan.Conflict;
		return EResult::ConflictingChannel;
	}
	const FIniEdit Edit = DecideEdit(Ini, Scan);
	if (Edit.NewLines.IsEmpty())
	{
		return EResult::AlreadyPresent;
	}
	if (!WriteIni(Filename, MoveTemp(Ini), Edit, OutReason))
	{
		return EResult::WriteFailed;
	}
	return EResult::Added;
}
