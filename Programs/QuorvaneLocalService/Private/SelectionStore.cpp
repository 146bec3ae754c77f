/*
 * Keeps configurator choices under a lowercased project and unit pair, with a mutex around each
 * access.
 */
#include "SelectionStore.h"

#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

SelectionStore::Choices SelectionStore::Find(const std::string& Project, const std::string& Unit) const
{
	std::lock_guard Lock(Mutex);
	const auto Found = Saved.find({ToLowerAscii(Project), ToLowerAscii(Unit)});
	// Returns a copy, so the caller can read it after the lock is released.
	return Found == Saved.end() ? Choices() : Found->second;
}

void SelectionStore::Merge(const std::string& Project, const std::string& Unit, const Choices& Update)
{
	std::lock_guard Lock(Mutex);
	Choices& Current = Saved[{ToLowerAscii(Project), ToLowerAscii(Unit)}];
	for (const auto& [Group, Product] : Update)
	{
		// Saved {1: 10, 2: 20} merged with {2: 21} gives {1: 10, 2: 21}.
		Current[Group] = Product;
	}
}

void SelectionStore::Clear()
{
	std::lock_guard Lock(Mutex);
	Saved.clear();
}

} // namespace QuorvaneLocal::Private
