#pragma once

#include "CoreMinimal.h"

/**
 * The "UnitVolume" trace channel and collision profile in a project's DefaultEngine.ini: whether the file has them,
 * and adding them inside its [/Script/Engine.CollisionProfile] section with every other byte of the file kept (its
 * encoding, byte order mark, line endings, comments and a missing final line break).
 */
class QUORVANEPROEDITOR_API FUnitVolumeCollisionProfileFile
{
public:
	static const TCHAR* const SectionName;
	static const TCHAR* const ProfileName;
	static const TCHAR* const ChannelKey;
	/** The channel entry, as written: "+DefaultChannelResponses=(...)". */
	static const TCHAR* const ChannelLine;
	/** The profile entry, as written: "+Profiles=(...)". */
	static const TCHAR* const ProfileLine;

	enum class EResult : uint8
	{
		/** The missing lines were written. */
		Added,
		/** The file has both already; nothing was written. */
		AlreadyPresent,
		/** The eighteenth game trace channel has another name, or "UnitVolume" names another channel; nothing was written. */
		ConflictingChannel,
		/** The file exists but could not be read; nothing was written. */
		ReadFailed,
		/** A text encoding the file cannot be written back in; nothing was written. */
		UnsupportedEncoding,
		/** The file could not be written; it is as it was. */
		WriteFailed,
	};

	/** The project's file: "DefaultEngine.ini" in its configuration folder. */
	static FString GetConfigFilename();

	/** The channel value as written: everything after the channel line's first "=". */
	static FString GetChannelValue();

	/**
	 * Whether the file has both entries, in whatever field order, spacing or letter case (as the engine's settings page
	 * writes them): the same reading AddToFile decides by, so that what one finds missing the other adds. False for a
	 * file that is missing or cannot be read, and for a conflicting channel.
	 */
	static bool HasEntries(const FString& Filename);

	/**
	 * Adds what the file lacks of the two entries: after the last "+Profiles=" line of the section, else at the end of
	 * the section, else in a new section at the end of the file (a missing file is created). Written through a
	 * temporary file renamed over it (through a symbolic link, to its target). OutReason tells why nothing was written,
	 * with the system's cause when the file could not be read or written.
	 */
	static EResult AddToFile(const FString& Filename, FString& OutReason);
};
