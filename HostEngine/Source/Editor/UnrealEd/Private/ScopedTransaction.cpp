/*
 * Ties an editor transaction to a C++ scope: construction begins it and destruction ends it,
 * unless it was cancelled or never opened.
 */
#include "ScopedTransaction.h"

#include "Editor.h"
#include "Editor/EditorEngine.h"

FScopedTransaction::FScopedTransaction(const FText& SessionName, bool bShouldActuallyTransact)
{
	Construct(SessionName, bShouldActuallyTransact);
}

FScopedTransaction::FScopedTransaction(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, bool bShouldActuallyTransact)
{
	Construct(SessionName, bShouldActuallyTransact);
}

void FScopedTransaction::Construct(const FText& SessionName, bool bShouldActuallyTransact)
{
	if (bShouldActuallyTransact && GEditor)
	{
		GEditor->BeginTransaction(SessionName);
		// Remembered so that the destructor ends only what this object began.
		bOpened = true;
	}
}

FScopedTransaction::~FScopedTransaction()
{
	if (bOpened && GEditor)
	{
		GEditor->EndTransaction();
	}
}

void FScopedTransaction::Cancel()
{
	if (bOpened && GEditor)
	{
		GEditor->CancelTransaction();
		// Cleared so that the destructor does not end an enclosing or later transaction.
		bOpened = false;
	}
}
