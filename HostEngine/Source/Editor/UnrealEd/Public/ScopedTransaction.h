#pragma once

#include "CoreMinimal.h"

/** One undoable step for the length of a scope: objects modified within it are restored together by an undo. */
class UNREALED_API FScopedTransaction
{
public:
	explicit FScopedTransaction(const FText& SessionName, bool bShouldActuallyTransact = true);
	FScopedTransaction(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, bool bShouldActuallyTransact = true);
	~FScopedTransaction();
	FScopedTransaction(const FScopedTransaction&) = delete;
	FScopedTransaction& operator=(const FScopedTransaction&) = delete;

	/** Whether this scope opened (or joined) a transaction. */
	bool IsOutstanding() const { return bOpened; }
	/** Drops the whole open transaction. */
	void Cancel();

private:
	void Construct(const FText& SessionName, bool bShouldActuallyTransact);

	bool bOpened = false;
};
