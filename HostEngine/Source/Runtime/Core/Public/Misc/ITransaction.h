#pragma once

#include "CoreTypes.h"

class UObject;

/** The undoable transaction being recorded: objects about to change hand over their state first (UObject::Modify). */
class ITransaction
{
public:
	virtual ~ITransaction() = default;
	/** Records the object's state before its first change within the transaction. */
	virtual void SaveObject(UObject* Object) = 0;
	/** Records that the object was made within the transaction: an undo takes it away again, a redo brings it back. */
	virtual void SaveCreatedObject(UObject* Object) {}
};

/** The transaction being recorded, or null outside one. */
extern CORE_API ITransaction* GUndo;
