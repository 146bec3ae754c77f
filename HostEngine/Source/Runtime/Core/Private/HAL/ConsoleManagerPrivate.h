#pragma once

#include "HAL/IConsoleManager.h"

namespace HostEngine::Private
{
	/**
	 * Sets a variable from an ini line; an unknown name gets a hidden placeholder whose value a later registration
	 * under that name takes over.
	 */
	void SetConsoleVariableFromIni(const TCHAR* Name, const TCHAR* Value, EConsoleVariableFlags SetBy);
}
