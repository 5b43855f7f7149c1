#pragma once

#include <string>

#include "engine/assets/data_node.h"

// Reads an id that ends up in delimited save text, which cannot escape its separators.
inline void ReadStoredId(const DataNode& in, const char* field, std::string& id) {
    in.Field(field, id);
    in[field].Require(!id.empty() && id.find_first_of(";:,#") == std::string::npos,
                      "must not be empty or hold any of ; : , #");
}
