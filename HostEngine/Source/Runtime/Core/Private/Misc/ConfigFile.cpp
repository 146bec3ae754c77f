/*
 * Reads ini text into sections of ordered key entries, and writes changes back by editing just the
 * lines concerned. Loading runs from Combine through ProcessContents, which parses each line and
 * applies its operator to the values already held, so several files can be layered on one object.
 * Setters meet in SetArray, which records the changed key as dirty. WriteKeys turns those records
 * into edits, and ApplyIniEdits fits them into the existing text, keeping comments, line endings
 * and encoding. Reader and writer share ParseIniLine, so both agree on what a line means.
 */
#include "Misc/ConfigCacheIni.h"

#include "ConfigFileFormat.h"
#include "HAL/PlatformFileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "TextEncoding.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
	// Unlike std::isspace this doesn't depend on the locale and accepts negative char values,
	// which bytes of UTF-8 text can have. Counting '\r' as space is what lets the parser take CRLF
	// lines.
	bool IsSpace(char C)
	{
		return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
	}

	// Returns a view into the caller's buffer, so that buffer must outlive the result.
	std::string_view Trim(std::string_view Text)
	{
		while (!Text.empty() && IsSpace(Text.front()))
		{
			Text.remove_prefix(1);
		}
		while (!Text.empty() && IsSpace(Text.back()))
		{
			Text.remove_suffix(1);
		}
		return Text;
	}

	/** Reads a quoted value: the text up to the closing quote, with backslash escapes decoded; the rest is ignored. */
	FString Unquote(std::string_view Quoted)
	{
		std::string Result;
		// Starts at 1 to skip the opening quote, which the caller has already checked. Without a
		// closing quote the value runs to the end of the text.
		for (size_t Index = 1; Index < Quoted.size(); ++Index)
		{
			const char C = Quoted[Index];
			if (C == '"')
			{
				break;
			}
			// A backslash that is the very last character has nothing to escape and is kept as it
			// is.
			if (C == '\\' && Index + 1 < Quoted.size())
			{
				const char Next = Quoted[++Index];
				switch (Next)
				{
				case 'n': Result += '\n'; break;
				case 'r': Result += '\r'; break;
				case 't': Result += '\t'; break;
				case '"': Result += '"'; break;
				case '\\': Result += '\\'; break;
				// Unknown escapes keep their backslash, so "a\qb" in quotes is read as a\qb.
				default: Result += '\\'; Result += Next; break;
				}
				continue;
			}
			Result += C;
		}
		return FString(MoveTemp(Result));
	}

	// All of these are stripped from the front of a key, but '@', '*' and '^' have no case in
	// FKeyValuesBuilder::Apply, so such lines leave the values as they were.
	bool IsKeyOp(char C)
	{
		return C == '+' || C == '-' || C == '.' || C == '!' || C == '@' || C == '*' || C == '^';
	}

	/** Values of the key after applying one file's lines for it on top of whatever came before. */
	class FKeyValuesBuilder
	{
	public:
		explicit FKeyValuesBuilder(TArray<FString> Initial) : Values(MoveTemp(Initial)) {}

		// Op 0 is a line without an operator. The first one discards what was there and later ones
		// add: starting from [X], "K=A" gives [A] and "K=B" then gives [A, B].
		void Apply(TCHAR Op, const FString& Value)
		{
			switch (Op)
			{
			case 0:
				if (!bReplacedEarlier)
				{
					Values.Empty();
					bReplacedEarlier = true;
				}
				Values.Add(Value);
				break;
			case '+':
				// '+' skips a value that is already present, while '.' adds it again. The
				// comparison is case sensitive, so "+K=a" still adds to [A].
				if (!ContainsExact(Value))
				{
					Values.Add(Value);
				}
				break;
			case '.': Values.Add(Value); break;
			// Removes every exact match and does nothing if there is none.
			case '-': Values.RemoveAll([&Value](const FString& Existing) { return Existing.Equals(Value, ESearchCase::CaseSensitive); }); break;
			case '!': Values.Empty(); break;
			default: break;
			}
		}
		const TArray<FString>& Get() const { return Values; }

	private:
		bool ContainsExact(const FString& Value) const
		{
			for (const FString& Existing : Values)
			{
				if (Existing.Equals(Value, ESearchCase::CaseSensitive))
				{
					return true;
				}
			}
			return false;
		}

		TArray<FString> Values;
		bool bReplacedEarlier = false;
	};

	// Order counts: [A, B] and [B, A] are different.
	bool SameValues(const TArray<FString>& A, const TArray<FString>& B)
	{
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (!A[Index].Equals(B[Index], ESearchCase::CaseSensitive))
			{
				return false;
			}
		}
		return true;
	}

	void ProcessContents(FConfigFile& File, std::string_view Contents)
	{
		FConfigSection* Section = nullptr;
		FString SectionName;
		// A plain "Key=" line replaces values from earlier files only once per file; later ones in the same file add.
		TMap<FString, TMap<FString, bool>> ReplacedInThisFile;
		size_t Start = 0;
		// With "<=" a text that ends in a line break gets one more pass over an empty line, which
		// is ignored. Start then becomes size + 1 and the loop ends.
		while (Start <= Contents.size())
		{
			size_t End = Contents.find('\n', Start);
			if (End == std::string_view::npos)
			{
				End = Contents.size();
			}
			const HostEngine::Private::FIniLine Line = HostEngine::Private::ParseIniLine(Contents.substr(Start, End - Start));
			Start = End + 1;
			if (Line.Kind == HostEngine::Private::FIniLine::EKind::Section)
			{
				SectionName = Line.Section;
				// A section that appears again, in this file or a later one, continues the one
				// already held.
				Section = &File.FindOrAddSection(SectionName);
				continue;
			}
			// Keys above the first section header have nowhere to go and are dropped, as are lines
			// with nothing before the '='.
			if (Line.Kind != HostEngine::Private::FIniLine::EKind::Key || !Section || Line.Key.IsEmpty())
			{
				continue;
			}
			const FName Key(*Line.Key);
			TArray<FConfigValue> Existing;
			// Picks up the values left by earlier files and by earlier lines of this one, since a
			// new builder is made for each line.
			Section->MultiFind(Key, Existing);
			TArray<FString> Current;
			for (const FConfigValue& Value : Existing)
			{
				Current.Add(Value.GetValue());
			}
			bool& bReplaced = ReplacedInThisFile.FindOrAdd(SectionName).FindOrAdd(Line.Key);
			FKeyValuesBuilder Builder(MoveTemp(Current));
			// The builder's own memory of a replacement ends with the line, so the per-file record
			// takes over. If an earlier file gave [X], "K=A" replaces it with [A], and a following
			// "K=B" is applied as '.' and gives [A, B].
			if (bReplaced && Line.Op == 0)
			{
				Builder.Apply('.', Line.Value);
			}
			else
			{
				Builder.Apply(Line.Op, Line.Value);
			}
			// '!' counts as a replacement too: after "!K=" and "+K=A", a plain "K=B" adds to the
			// list and gives [A, B].
			bReplaced = bReplaced || Line.Op == 0 || Line.Op == '!';
			// If no values are left, the key disappears from the section.
			Section->SetValues(Key, Builder.Get());
		}
	}

	// Each line keeps its own terminator, so files with mixed line endings or no final line break
	// keep them in untouched lines.
	struct FFileLine
	{
		std::string Text;
		std::string Terminator;
	};

	// Gives the lines that set a key regardless of earlier layers. One value needs just "K=A",
	// since a plain line replaces. For [A, B] the lines are "!K=ClearArray", "+K=A" and "+K=B",
	// where the first drops inherited values and its text after '=' is ignored. No values without
	// bRemove gives the '!' line alone, which keeps the key empty.
	std::vector<std::string> DesiredLines(const HostEngine::Private::FIniKeyEdit& Edit)
	{
		std::vector<std::string> Lines;
		if (Edit.bRemove)
		{
			return Lines;
		}
		const std::string Key = Edit.Key.ToStdString();
		if (Edit.Values.Num() == 1)
		{
			Lines.push_back(Key + "=" + FConfigFile::QuoteValueForIni(Edit.Values[0]).ToStdString());
			return Lines;
		}
		Lines.push_back("!" + Key + "=ClearArray");
		for (const FString& Value : Edit.Values)
		{
			Lines.push_back("+" + Key + "=" + FConfigFile::QuoteValueForIni(Value).ToStdString());
		}
		return Lines;
	}
}

namespace HostEngine::Private
{
	// Blank lines, comments and lines without '=' return the default result, which is neither a
	// section nor a key. A ';' or '#' starts a comment only at the front of a line, so "K=a;b"
	// keeps its whole value.
	FIniLine ParseIniLine(std::string_view RawLine)
	{
		FIniLine Result;
		const std::string_view Line = Trim(RawLine);
		if (Line.empty() || Line.front() == ';' || Line.front() == '#')
		{
			return Result;
		}
		if (Line.front() == '[' && Line.back() == ']' && Line.size() >= 2)
		{
			Result.Kind = FIniLine::EKind::Section;
			Result.Section = FString(Line.substr(1, Line.size() - 2));
			return Result;
		}
		// Splits at the first '=', so values may contain more of them: "+Paths=a=b" gives operator
		// '+', key "Paths" and value "a=b".
		const size_t Equals = Line.find('=');
		if (Equals == std::string_view::npos)
		{
			return Result;
		}
		std::string_view Key = Trim(Line.substr(0, Equals));
		if (!Key.empty() && IsKeyOp(Key.front()))
		{
			Result.Op = Key.front();
			Key = Trim(Key.substr(1));
		}
		const std::string_view Value = Trim(Line.substr(Equals + 1));
		Result.Kind = FIniLine::EKind::Key;
		Result.Key = FString(Key);
		// Escapes are decoded only if the value begins with a quote. Quotes and backslashes
		// elsewhere are plain text.
		Result.Value = !Value.empty() && Value.front() == '"' ? Unquote(Value) : FString(Value);
		return Result;
	}

	// Plans all changes against the original line numbers first and builds the new text
	// afterwards, so edits of several sections can't shift each other. Returns true if the file
	// already says what is wanted, and false if it can't be read or written.
	bool ApplyIniEdits(const FString& Path, const TArray<FIniSectionEdit>& Edits, bool bOwnerOnly)
	{
		IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
		std::string Text;
		ETextEncoding Encoding = ETextEncoding::UTF8;
		if (PlatformFile.FileExists(*Path))
		{
			TArray<uint8> Bytes;
			// An existing file that can't be read must stop the update; going on with empty text
			// would replace its contents with the edits alone.
			if (!FFileHelper::LoadFileToArray(Bytes, *Path, FILEREAD_Silent))
			{
				UE_LOG(LogConfig, Warning, TEXT("Can't update %s: the file can't be read"), *Path);
				return false;
			}
			// Remembered so that the file is written back in the encoding it had.
			Encoding = DecodeText(Bytes.GetData(), Bytes.Num(), Text);
		}

		std::vector<FFileLine> Lines;
		for (size_t Start = 0; Start < Text.size();)
		{
			const size_t End = Text.find('\n', Start);
			FFileLine Line;
			if (End == std::string::npos)
			{
				Line.Text = Text.substr(Start);
				Start = Text.size();
			}
			else
			{
				Line.Text = Text.substr(Start, End - Start);
				Line.Terminator = "\n";
				if (!Line.Text.empty() && Line.Text.back() == '\r')
				{
					Line.Text.pop_back();
					Line.Terminator = "\r\n";
				}
				Start = End + 1;
			}
			Lines.push_back(MoveTemp(Line));
		}
		// New lines take the first terminator found in the file, and the platform's own if there
		// is none.
		std::string Newline = LINE_TERMINATOR;
		for (const FFileLine& Line : Lines)
		{
			if (!Line.Terminator.empty())
			{
				Newline = Line.Terminator;
				break;
			}
		}

		std::vector<FIniLine> Parsed;
		Parsed.reserve(Lines.size());
		for (const FFileLine& Line : Lines)
		{
			Parsed.push_back(ParseIniLine(Line.Text));
		}

		const size_t Count = Lines.size();
		std::vector<bool> Deleted(Count, false);
		// Unset means the line stays. Set to an empty list means it is replaced by nothing, which
		// is how a key is removed.
		std::vector<std::optional<std::vector<std::string>>> ReplaceWith(Count);
		std::vector<std::vector<std::string>> InsertAfter(Count);
		std::vector<std::string> Tail;
		bool bChanged = false;

		for (const FIniSectionEdit& SectionEdit : Edits)
		{
			// Line indices belonging to the section (all of its occurrences), and where each occurrence starts.
			std::vector<size_t> Headers;
			std::vector<size_t> Body;
			bool bInSection = false;
			for (size_t Index = 0; Index < Count; ++Index)
			{
				if (Parsed[Index].Kind == FIniLine::EKind::Section)
				{
					bInSection = Parsed[Index].Section == SectionEdit.Section;
					if (bInSection)
					{
						Headers.push_back(Index);
					}
				}
				else if (bInSection)
				{
					Body.push_back(Index);
				}
			}

			if (Headers.empty())
			{
				// The section isn't in the file, so it goes at the end. Removals give no lines,
				// and a section with nothing but removals is not added.
				std::vector<std::string> NewLines;
				for (const FIniKeyEdit& KeyEdit : SectionEdit.Keys)
				{
					const std::vector<std::string> Desired = DesiredLines(KeyEdit);
					NewLines.insert(NewLines.end(), Desired.begin(), Desired.end());
				}
				if (NewLines.empty())
				{
					continue;
				}
				const bool bFileEndsBlank = Count == 0 || Trim(Lines.back().Text).empty();
				// Puts a blank line before the new section unless the file is empty or already
				// ends in one. A second new section gets one because Tail is no longer empty.
				if (!bFileEndsBlank || !Tail.empty())
				{
					Tail.push_back(std::string());
				}
				Tail.push_back("[" + SectionEdit.Section.ToStdString() + "]");
				Tail.insert(Tail.end(), NewLines.begin(), NewLines.end());
				bChanged = true;
				continue;
			}

			size_t InsertPoint = Headers.back();
			for (const size_t Index : Body)
			{
				if (Parsed[Index].Kind == FIniLine::EKind::Key && Index > Headers.back())
				{
					InsertPoint = Index;
				}
				// Emptying takes out key lines only; the header, comments and blank lines stay.
				if (SectionEdit.bEmptySection && Parsed[Index].Kind == FIniLine::EKind::Key)
				{
					Deleted[Index] = true;
					bChanged = true;
				}
			}

			for (const FIniKeyEdit& KeyEdit : SectionEdit.Keys)
			{
				std::vector<size_t> KeyLines;
				for (const size_t Index : Body)
				{
					if (Parsed[Index].Kind == FIniLine::EKind::Key && Parsed[Index].Key == KeyEdit.Key)
					{
						KeyLines.push_back(Index);
					}
				}
				// When the section is being emptied its lines are already marked as deleted, so
				// matching ones can't be left in place and must be written anew.
				if (!KeyLines.empty() && !KeyEdit.bRemove && !SectionEdit.bEmptySection)
				{
					// Lines that already give exactly these values, whatever earlier files set, are left as written.
					FKeyValuesBuilder Check(TArray<FString>{FString(TEXT("\x01"))});
					// The builder is seeded with a marker standing for inherited values. For a
					// wanted [B], "K=B" yields [B] and is kept, but "+K=B" yields the marker and
					// B, since it depends on earlier files, and so is rewritten.
					for (const size_t Index : KeyLines)
					{
						Check.Apply(Parsed[Index].Op, Parsed[Index].Value);
					}
					if (SameValues(Check.Get(), KeyEdit.Values))
					{
						continue;
					}
				}
				const std::vector<std::string> Desired = DesiredLines(KeyEdit);
				if (KeyLines.empty())
				{
					if (!Desired.empty())
					{
						InsertAfter[InsertPoint].insert(InsertAfter[InsertPoint].end(), Desired.begin(), Desired.end());
						bChanged = true;
					}
					continue;
				}
				// The new lines take the place of the key's first line, and its other lines go, so
				// the key stays where the user put it.
				ReplaceWith[KeyLines.front()] = Desired;
				for (size_t Index = 1; Index < KeyLines.size(); ++Index)
				{
					Deleted[KeyLines[Index]] = true;
				}
				bChanged = true;
			}
		}

		// Nothing is written if no line changes, so the file is left alone and a missing one isn't
		// created.
		if (!bChanged)
		{
			return true;
		}

		std::vector<FFileLine> Output;
		const auto Emit = [&Output, &Newline](const std::vector<std::string>& NewLines)
		{
			for (const std::string& NewLine : NewLines)
			{
				Output.push_back(FFileLine{NewLine, Newline});
			}
		};
		for (size_t Index = 0; Index < Count; ++Index)
		{
			// Tested before Deleted, because a key set again after its section was emptied has
			// both marks and must be written.
			if (ReplaceWith[Index])
			{
				Emit(*ReplaceWith[Index]);
			}
			else if (!Deleted[Index])
			{
				Output.push_back(Lines[Index]);
			}
			// Outside the branches above, since the line that new keys follow may itself have been
			// deleted.
			Emit(InsertAfter[Index]);
		}
		Emit(Tail);
		std::string Result;
		for (size_t Index = 0; Index < Output.size(); ++Index)
		{
			// A file holding just "K=A" without a line break gets one here if a line is added
			// after it; otherwise the two would run together.
			Result += Output[Index].Text;
			// Only the file's last line may lack a terminator, as it did before.
			Result += Output[Index].Terminator.empty() && Index + 1 < Output.size() ? Newline : Output[Index].Terminator;
		}
		const std::string Bytes = EncodeText(Result, Encoding);
		return HostEngine::WriteFileAtomically(Path, reinterpret_cast<const uint8*>(Bytes.data()), int64(Bytes.size()), bOwnerOnly);
	}
}

// The first entry wins, so single-value getters return the first element of a key with several
// values.
const FConfigValue* FConfigSection::Find(const FName& Key) const
{
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Key == Key)
		{
			return &Entry.Value;
		}
	}
	return nullptr;
}

FConfigValue* FConfigSection::Find(const FName& Key)
{
	// The cast is valid because this overload is called on a non-const section.
	return const_cast<FConfigValue*>(static_cast<const FConfigSection*>(this)->Find(Key));
}

// Appends to OutValues without clearing it, in the order of the entries.
void FConfigSection::MultiFind(const FName& Key, TArray<FConfigValue>& OutValues, bool bMaintainOrder) const
{
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Key == Key)
		{
			OutValues.Add(Entry.Value);
		}
	}
}

void FConfigSection::AddUnique(const FName& Key, const FConfigValue& Value)
{
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Key == Key && Entry.Value == Value)
		{
			return;
		}
	}
	Add(Key, Value);
}

int32 FConfigSection::Remove(const FName& Key)
{
	return Entries.RemoveAll([&Key](const FEntry& Entry) { return Entry.Key == Key; });
}

int32 FConfigSection::Remove(const FName& Key, const FConfigValue& Value)
{
	return Entries.RemoveAll([&](const FEntry& Entry) { return Entry.Key == Key && Entry.Value == Value; });
}

// Replaces all values of the key and keeps the place of its first entry. With A=1, K=x, B=2, K=y
// and the new values p and q, the result is A=1, K=p, K=q, B=2. A new key goes to the end, and an
// empty list removes the key.
void FConfigSection::SetValues(const FName& Key, const TArray<FString>& Values)
{
	TArray<FEntry> Result;
	Result.Reserve(Entries.Num() + Values.Num());
	bool bPlaced = false;
	for (FEntry& Entry : Entries)
	{
		if (!(Entry.Key == Key))
		{
			// Entries is moved from here on and holds usable data again only after the assignment
			// at the end.
			Result.Add(MoveTemp(Entry));
		}
		else if (!bPlaced)
		{
			for (const FString& Value : Values)
			{
				Result.Emplace(Key, FConfigValue(Value));
			}
			bPlaced = true;
		}
	}
	if (!bPlaced)
	{
		for (const FString& Value : Values)
		{
			Result.Emplace(Key, FConfigValue(Value));
		}
	}
	Entries = MoveTemp(Result);
}

// Names each key once, in order of first appearance, even if it has several values.
TArray<FName> FConfigSection::GetKeys() const
{
	TArray<FName> Keys;
	for (const FEntry& Entry : Entries)
	{
		Keys.AddUnique(Entry.Key);
	}
	return Keys;
}

// The old contents go first, so a failed read leaves no sections. Combine, in contrast, leaves
// everything as it was when it fails.
bool FConfigFile::Read(const FString& Filename)
{
	Empty();
	return Combine(Filename);
}

bool FConfigFile::Combine(const FString& Filename)
{
	FString Contents;
	if (!FFileHelper::LoadFileToString(Contents, *Filename))
	{
		return false;
	}
	CombineFromBuffer(Contents, Filename);
	return true;
}

// Merged values are not marked dirty, so loading alone gives a later save nothing to write.
void FConfigFile::CombineFromBuffer(const FString& Buffer, const FString& FileHint)
{
	ProcessContents(*this, Buffer.ToView());
}

// Also forgets pending changes, but Name and WritePath stay.
void FConfigFile::Empty()
{
	Sections.Empty();
	DirtyKeys.Empty();
	EmptiedSections.Empty();
}

FConfigSection& FConfigFile::FindOrAddSection(const FString& Section)
{
	if (FConfigSection* Found = Sections.Find(Section))
	{
		return *Found;
	}
	return Sections.Add(Section, FConfigSection());
}

TArray<FString> FConfigFile::GetSectionNames() const
{
	TArray<FString> Names;
	for (const TPair<FString, FConfigSection>& Pair : Sections)
	{
		Names.Add(Pair.Key);
	}
	return Names;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Found = FindSection(FString(Section));
	const FConfigValue* Entry = Found ? Found->Find(FName(Key)) : nullptr;
	if (!Entry)
	{
		return false;
	}
	Value = Entry->GetValue();
	return true;
}

bool FConfigFile::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	// Finding the key is enough to return true; the text itself is not checked. The other
	// converting getters follow the same rule.
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigFile::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FConfigFile::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigFile::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::Atod(*Text);
	return true;
}

bool FConfigFile::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const
{
	FString Text;
	if (!GetString(Section, Key, Text))
	{
		return false;
	}
	Value = FCString::ToBool(*Text);
	return true;
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const
{
	Value.Empty();
	const FConfigSection* Found = FindSection(FString(Section));
	if (!Found)
	{
		return 0;
	}
	TArray<FConfigValue> Values;
	Found->MultiFind(FName(Key), Values, true);
	for (const FConfigValue& Entry : Values)
	{
		Value.Add(Entry.GetValue());
	}
	return Value.Num();
}

// Records only the name. The value is looked up when writing, so setting a key several times leads
// to one edit with the latest value.
void FConfigFile::MarkDirty(const FString& Section, const FString& Key)
{
	DirtyKeys.FindOrAdd(Section).AddUnique(Key);
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	// Goes through SetArray, so a key that had several values is left with this one.
	SetArray(Section, Key, TArray<FString>{FString(Value)});
}

void FConfigFile::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value)
{
	SetString(Section, Key, *FString::FromInt(Value));
}

void FConfigFile::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value)
{
	SetString(Section, Key, *LexToString(Value));
}

void FConfigFile::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value)
{
	// "%f" gives six decimals, so 0.5 is stored as 0.500000, and later reads convert that text.
	SetString(Section, Key, *FString::Printf(TEXT("%f"), double(Value)));
}

void FConfigFile::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value)
{
	SetString(Section, Key, *FString::Printf(TEXT("%f"), Value));
}

void FConfigFile::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"));
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values)
{
	FConfigSection& Found = FindOrAddSection(FString(Section));
	TArray<FString> Current;
	GetArray(Section, Key, Current);
	// Setting what the merged layers already give marks nothing, so defaults are not copied into
	// the saved file.
	if (SameValues(Current, Values) && Found.Contains(FName(Key)) == (Values.Num() > 0))
	{
		return;
	}
	Found.SetValues(FName(Key), Values);
	MarkDirty(FString(Section), FString(Key));
}

bool FConfigFile::RemoveKeyFromSection(const TCHAR* Section, const TCHAR* Key)
{
	FConfigSection* Found = FindSection(FString(Section));
	if (!Found || Found->Remove(FName(Key)) == 0)
	{
		return false;
	}
	// The key has no values when it is written, and WriteKeys takes that as a request to delete
	// its lines.
	MarkDirty(FString(Section), FString(Key));
	return true;
}

bool FConfigFile::EmptySection(const TCHAR* Section)
{
	FConfigSection* Found = FindSection(FString(Section));
	if (!Found)
	{
		return false;
	}
	// The emptied section stays in Sections, because WriteKeys walks that map and would otherwise
	// miss the mark made below.
	Found->Empty();
	EmptiedSections.AddUnique(FString(Section));
	// Earlier changes are covered by emptying the section. Keys set after this call are marked
	// again and written into it.
	DirtyKeys.Remove(FString(Section));
	return true;
}

// A file that doesn't exist yet gets all keys, while an existing one gets only the changed ones.
bool FConfigFile::Write(const FString& Filename)
{
	return WriteKeys(Filename, !FPlatformFileManager::Get().GetPlatformFile().FileExists(*Filename));
}

// Turns the held values into edits, either for all keys or for the dirty ones.
bool FConfigFile::WriteKeys(const FString& Filename, bool bAllKeys)
{
	// The owner-only setting belongs to WritePath. Both paths are normalized so that another
	// spelling of the same file still matches, and a copy written elsewhere doesn't get the
	// setting.
	const bool bOwnerOnly = bWriteOwnerOnly
		&& FConfigCacheIni::NormalizeConfigIniPath(Filename).Equals(FConfigCacheIni::NormalizeConfigIniPath(WritePath), ESearchCase::CaseSensitive);
	TArray<HostEngine::Private::FIniSectionEdit> Edits;
	for (const TPair<FString, FConfigSection>& Pair : Sections)
	{
		HostEngine::Private::FIniSectionEdit Edit;
		Edit.Section = Pair.Key;
		Edit.bEmptySection = EmptiedSections.Contains(Pair.Key);
		TArray<FString> Keys;
		if (bAllKeys)
		{
			for (const FName& Key : Pair.Value.GetKeys())
			{
				Keys.Add(Key.ToString());
			}
		}
		else if (const TArray<FString>* Dirty = DirtyKeys.Find(Pair.Key))
		{
			Keys = *Dirty;
		}
		for (const FString& Key : Keys)
		{
			HostEngine::Private::FIniKeyEdit KeyEdit;
			KeyEdit.Key = Key;
			GetArray(*Pair.Key, *Key, KeyEdit.Values);
			KeyEdit.bRemove = KeyEdit.Values.Num() == 0;
			Edit.Keys.Add(KeyEdit);
		}
		// Sections without changes are left out, so their lines in the file aren't touched.
		if (Edit.Keys.Num() > 0 || Edit.bEmptySection)
		{
			Edits.Add(Edit);
		}
	}
	if (!HostEngine::Private::ApplyIniEdits(Filename, Edits, bOwnerOnly))
	{
		return false;
	}
	// Cleared only after a successful write; after a failure the marks remain and the next call
	// tries again.
	DirtyKeys.Empty();
	EmptiedSections.Empty();
	return true;
}

// Writes the value held in memory for one key, or deletes its lines if it has none. Dirty marks
// stay, and a later WriteKeys leaves the lines alone if they already match.
bool FConfigFile::UpdateSinglePropertyInSection(const TCHAR* DiskFilename, const TCHAR* PropertyName, const TCHAR* SectionName)
{
	TArray<FString> Values;
	GetArray(SectionName, PropertyName, Values);
	HostEngine::Private::FIniSectionEdit Edit;
	Edit.Section = SectionName;
	Edit.Keys.Add(HostEngine::Private::FIniKeyEdit{FString(PropertyName), Values, Values.Num() == 0});
	return HostEngine::Private::ApplyIniEdits(FString(DiskFilename), TArray<HostEngine::Private::FIniSectionEdit>{Edit});
}

// Edits the file directly, without reading or changing the sections held in memory.
bool FConfigFile::UpdateSectionKeysInFile(const FString& IniPath, const FString& Section, const TArray<TPair<FString, TArray<FString>>>& KeyValues)
{
	if (IniPath.IsEmpty() || Section.IsEmpty())
	{
		UE_LOG(LogConfig, Warning, TEXT("Can't update ini '%s': no file or section given"), *IniPath);
		return false;
	}
	HostEngine::Private::FIniSectionEdit Edit;
	Edit.Section = Section;
	for (const TPair<FString, TArray<FString>>& Pair : KeyValues)
	{
		// A '=' would end the key early when read back, and a line break would split the line. The
		// check comes before the write, so one bad key rejects the whole update.
		if (Pair.Key.TrimStartAndEnd().IsEmpty() || Pair.Key.Contains(TEXT("=")) || Pair.Key.Contains(TEXT("\n")))
		{
			UE_LOG(LogConfig, Warning, TEXT("Can't update ini '%s': '%s' is not a valid key"), *IniPath, *Pair.Key);
			return false;
		}
		// With bRemove false, an empty value list writes a "!Key=ClearArray" line and doesn't
		// delete the key.
		Edit.Keys.Add(HostEngine::Private::FIniKeyEdit{Pair.Key, Pair.Value, false});
	}
	return HostEngine::Private::ApplyIniEdits(IniPath, TArray<HostEngine::Private::FIniSectionEdit>{Edit});
}

// The counterpart of Unquote: quotes are added only where reading the plain text would change it.
// Outer spaces would be trimmed, a leading quote would start decoding, and a line break would end
// the line. Values such as a\b or say "x" stay plain, and an empty value is written as nothing
// after the '='.
FString FConfigFile::QuoteValueForIni(const FString& Value)
{
	const std::string_view Text = Value.ToView();
	const bool bNeedsQuotes = !Text.empty()
		&& (IsSpace(Text.front()) || IsSpace(Text.back()) || Text.front() == '"' || Text.find_first_of("\r\n") != std::string_view::npos);
	if (!bNeedsQuotes)
	{
		return Value;
	}
	std::string Quoted = "\"";
	for (const char C : Text)
	{
		switch (C)
		{
		// Inside quotes a backslash starts an escape, so a literal one has to be doubled: the two
		// characters \n would otherwise come back as a line break.
		case '\\': Quoted += "\\\\"; break;
		case '"': Quoted += "\\\""; break;
		case '\n': Quoted += "\\n"; break;
		case '\r': Quoted += "\\r"; break;
		case '\t': Quoted += "\\t"; break;
		default: Quoted += C; break;
		}
	}
	Quoted += '"';
	return FString(MoveTemp(Quoted));
}
