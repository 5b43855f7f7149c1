/*
 * Reads and writes UTF-8 by bit patterns alone: the count of leading one bits in a first byte
 * gives the length of its sequence, and a byte of the form 10xxxxxx continues one. Counting and
 * deleting characters rest on the same test of continuation bytes.
 */
#include "engine/text/utf8.h"

#include <algorithm>
#include <bit>

namespace {

bool IsContinuation(char byte) {
    return (byte & 0xc0) == 0x80;
}

}  // namespace

char32_t Utf8::Take(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return U'?';

    char32_t character = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence stays in the text, so the next call starts with it: E2
        // 41 reads as '?' and then 'A'.
        if (text.empty() || !IsContinuation(text.front())) return U'?';
        character = character << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return character;
}

std::string Utf8::Encode(char32_t character) {
    if (character < 0x80) return std::string(1, static_cast<char>(character));

    const int length = character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    std::string bytes(length, 0);
    for (int i = length - 1; i > 0; --i, character >>= 6) bytes[i] = static_cast<char>(0x80 | (character & 0x3f));
    // The shift leaves `length` one bits at the top of the low byte, and the cast drops the rest:
    // U+00E9 becomes C3 A9.
    bytes[0] = static_cast<char>(0xff00 >> length | character);
    return bytes;
}

size_t Utf8::Length(std::string_view text) {
    return text.size() - std::ranges::count_if(text, IsContinuation);
}

void Utf8::DropLast(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}
