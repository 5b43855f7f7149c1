#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/data_node.h"

// Checks that the relic and castle tables share. What a record that broke one would harm is the table's own, so each
// table says it where it calls the check.
namespace TableChecks {

template <class Record, class Member>
void RequireUnique(const DataNode& in, const std::vector<Record>& records, Member member) {
    std::set<std::remove_cvref_t<std::invoke_result_t<Member, const Record&>>> seen;
    const std::vector<DataNode> nodes = in.items();
    for (size_t i = 0; i < records.size(); ++i) {
        nodes[i].Require(seen.insert(std::invoke(member, records[i])).second, "repeats an earlier entry");
    }
}

template <class Row>
void RequireLevelsFromOne(const DataNode& in, const std::vector<Row>& rows) {
    in.Require(!rows.empty(), "needs at least one level");
    for (size_t i = 0; i < rows.size(); ++i) {
        in.Require(rows[i].level == static_cast<int>(i) + 1, "must list the levels 1, 2, 3... in order");
    }
}

// Every record stands in exactly one group, and the groups name nothing else.
template <class Group, class Record>
void RequireGrouped(const DataNode& in, const std::vector<Group>& groups, std::vector<std::string> Group::* members,
                    const std::vector<Record>& records, std::string Record::* id) {
    std::set<std::string> waiting;
    for (const Record& record : records) waiting.insert(record.*id);
    for (const Group& group : groups) {
        for (const std::string& member : group.*members) {
            in.Require(waiting.erase(member) == 1, "lists \"" + member + "\", which is unknown or listed twice");
        }
    }
    if (!waiting.empty()) in.Fail("has no group for \"" + *waiting.begin() + "\"");
}

}  // namespace TableChecks
