#pragma once

#include <string>
#include <string_view>

// Characters in and out of UTF-8 text.
namespace Utf8 {

// Takes the first character off a non-empty text; a damaged sequence reads as '?'.
char32_t Take(std::string_view& text);
std::string Encode(char32_t character);
size_t Length(std::string_view text);
void DropLast(std::string& text);

}  // namespace Utf8
