#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

class UPackage;

namespace HostEngine::Private
{
	/**
	 * Reads a content package, a JSON object in <ContentFolder>/<Path>.json, and creates its objects:
	 *
	 *   { "Class": "/Script/Module.Class", "Name": "Asset", "Properties": { ... } }
	 *       one asset, named after the package unless "Name" says otherwise, with the properties of
	 *       FPackagePropertyReader; a data table also has "Rows": [ { "Name": "row", field: value... } ] (or an
	 *       object of rows by name), read into its RowStruct in their order;
	 *   { "Blueprint": { "ParentClass": "/Script/Module.Class", "Defaults": { ... }, "DesignerTree": ... } }
	 *       a class "<Package>_C" derived from the parent (a native class or another Blueprint's), whose default
	 *       object takes the defaults; a widget Blueprint's designer tree is kept as its JSON text, which the user
	 *       widget builds: { "Root": { "Class": "CanvasPanel", "Name": "Root", "Properties": { ... },
	 *       "Children": [ { "Class": ..., "Name": ..., "Properties": { ... }, "Slot": { ... }, "Children": ... } ] } };
	 *   { "World": { "Actors": [ ... ] } }
	 *       a level (see LoadLevelPackage), which is played or travelled to, never loaded as an asset.
	 *
	 * Objects are created first and their properties read after, so references between packages may go both
	 * ways. Assets are public; in the editor they are standalone, so they stay loaded; in a game they go with
	 * the last reference to them. A package that is loaded already is returned as it is.
	 */
	UPackage* LoadContentPackage(const FString& LongPackageName, uint32 LoadFlags);

	/**
	 * The JSON object of a package's file; null after an error line naming the package and the file (missing,
	 * unreadable, not a JSON object). A missing file goes unreported when bQuiet.
	 */
	TSharedPtr<FJsonObject> ReadContentPackageFile(const FString& LongPackageName, bool bQuiet, FString& OutFileName);
}
