#pragma once

#include <string>

#include "engine/assets/data_node.h"

// Reads an id that ends up in delimited save text, which cannot escape its separators: one holding a separator would
// be read back split into other ids. An empty one saved in a list would end the list when read back, since its first
// empty piece drops every id after it.
inline void ReadStoredId(const DataNode& in, const char* field, std::string& id) {
    in.Field(field, id);
    in[field].Require(!id.empty() && id.find_first_of(";:,#") == std::string::npos,
                      "must not be empty or hold any of ; : , #");
}
