#pragma once

#include <string>

#include "engine/assets/data_node.h"

// Reads an id that ends up in delimited save text, which cannot escape its separators. The tables are written by hand
// and never saved by the game, so an empty id is refused here rather than given a made-up one on saving.
inline void ReadStoredId(const DataNode& in, const char* field, std::string& id) {
    in.Field(field, id);
    in[field].Require(!id.empty() && id.find_first_of(";:,#") == std::string::npos,
                      "must not be empty or hold any of ; : , #");
}
