#pragma once

#include "CoreMinimal.h"

class SWidget;

/** A row or tile that a table view generated for one of its items. */
class ITableRow
{
public:
	virtual ~ITableRow() = default;
	virtual TSharedRef<SWidget> AsWidget() = 0;
};
