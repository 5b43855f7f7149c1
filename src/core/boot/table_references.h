#pragma once

#include <functional>
#include <string_view>

class DataNode;

// What the tables of data/config need of each other and what the screens take for granted, which no single loader
// can see. It runs at every start and in the data check.
class TableReferences {
public:
    // Gives the table of a name such as "relic-config".
    using Loader = std::function<DataNode(std::string_view table)>;

    // Throws DataError for an id that its catalogue lacks, or a list that is too short.
    static void Check(const Loader& load);
    static void CheckShipped();
};
