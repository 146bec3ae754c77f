#pragma once

#include <string>
#include <string_view>

namespace QuorvaneLocal::Private
{

bool EqualsIgnoreCase(std::string_view A, std::string_view B);
bool StartsWithIgnoreCase(std::string_view Text, std::string_view Prefix);

/** Comparison whose time does not depend on where the strings differ, for secrets. */
bool ConstantTimeEquals(const std::string& A, const std::string& B);

std::string TrimHttpWhitespace(std::string_view Text);

std::string ToLowerAscii(std::string_view Text);

} // namespace QuorvaneLocal::Private
