/*
 * Reads names and values back from an enum's source text, counting as the language does: "A, B =
 * 5, C" gives 0, 5, 6.
 */
#include "engine/base/named_enum.h"

#include "engine/base/strings.h"

std::vector<EnumEntry> SplitEnumText(std::string_view text) {
    std::vector<EnumEntry> entries;
    int next = 0;
    for (std::string_view item : SplitWords(text, ",")) {
        const size_t equals = item.find('=');
        if (equals != std::string_view::npos) ParseText(item.substr(equals + 1), next);
        entries.push_back({Trim(item.substr(0, equals)), next++});
    }
    return entries;
}
