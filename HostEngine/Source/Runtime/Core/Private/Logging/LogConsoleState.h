#pragma once

namespace HostEngine::Private
{
	/** Captures that silence the console count themselves here while they live. */
	void AddConsoleSilencer(int Delta);
}
