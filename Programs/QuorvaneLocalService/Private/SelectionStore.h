#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace QuorvaneLocal::Private
{

/** Configurator choices saved per unit: group id -> product id. In memory, for the life of one start. */
class SelectionStore
{
public:
	using Choices = std::map<long long, long long>;

	/** What the unit of the project has saved so far (empty when nothing). Keycodes compare ignoring ASCII case. */
	Choices Find(const std::string& Project, const std::string& Unit) const;

	/** Each group of Update takes its product; groups not named keep theirs. */
	void Merge(const std::string& Project, const std::string& Unit, const Choices& Update);

	void Clear();

private:
	mutable std::mutex Mutex;
	std::map<std::pair<std::string, std::string>, Choices> Saved;
};

} // namespace QuorvaneLocal::Private
