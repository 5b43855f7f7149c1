#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/assets/data_files.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/strings.h"

// One value in a JSON document. Whatever does not fit throws a DataError that names file, place and value.
//
// It reads numbers, flags, text, asset names, named enums (by name or number), Vec2 ([x, y]), Color ("#rrggbb"),
// any record with `void Read(const DataNode&)`, and vectors, arrays, optionals and OrderedMaps of those.
class DataNode {
public:
    // A file of the data folder, such as "config/rings.json".
    static DataNode Load(std::string_view file);
    static DataNode Parse(std::string_view text, std::string_view origin = "text");

    // The file that a text such as "tables/stages.json" names; any other value stands for itself.
    DataNode Linked() const { return isText() ? Load(As<std::string>()) : *this; }
    // From now on each file is parsed once, for a process that starts the game many times.
    static void KeepParsedFiles();

    bool Has(std::string_view key) const;
    DataNode operator[](std::string_view key) const;
    std::vector<DataNode> items() const;
    std::vector<std::pair<std::string, DataNode>> members() const;

    bool isText() const;
    bool isNumber() const;
    bool isList() const;
    bool isRecord() const;
    const nlohmann::ordered_json& json() const { return *m_value; }

    template <typename T>
    T As() const {
        T value{};
        To(value);
        return value;
    }
    template <typename T>
    void Field(std::string_view key, T& value) const {
        (*this)[key].To(value);
    }
    // Leaves the value as it is when the key is absent or null.
    template <typename T>
    void Optional(std::string_view key, T& value) const {
        if (Has(key)) Field(key, value);
    }
    template <typename T>
    T Get(std::string_view key, T fallback) const {
        Optional(key, fallback);
        return fallback;
    }

    void Require(bool condition, std::string_view problem) const {
        if (!condition) Fail(problem);
    }
    [[noreturn]] void Fail(std::string_view problem) const;

    // Such as "config/rings.json: grades[2].cost".
    std::string place() const;

    void To(bool& value) const;
    void To(int& value) const;
    void To(int64_t& value) const;
    void To(float& value) const;
    void To(double& value) const;
    void To(std::string& value) const;
    void To(Vec2& value) const;
    void To(Color& value) const;

    template <AssetKind Kind>
    void To(AssetName<Kind>& name) const {
        ReadAssetName(Kind, name);
    }
    template <NamedEnum E>
    void To(E& value) const {
        if (isNumber()) value = static_cast<E>(As<int>());
        Require(isNumber() ? !NameOf(value).empty() : ParseText(As<std::string>(), value), "is not a known name");
    }
    template <typename T>
        requires requires(T& record, const DataNode& in) { record.Read(in); }
    void To(T& record) const {
        record.Read(*this);
    }
    template <typename T>
    void To(std::optional<T>& value) const {
        To(value.emplace());
    }
    template <typename T>
    void To(std::vector<T>& values) const {
        const std::vector<DataNode> nodes = items();
        values.clear();
        values.resize(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) nodes[i].To(values[i]);
    }
    template <typename T, size_t Count>
    void To(std::array<T, Count>& values) const {
        const std::vector<DataNode> nodes = items();
        if (nodes.size() != Count) Fail("must have " + std::to_string(Count) + " entries");
        for (size_t i = 0; i < Count; ++i) nodes[i].To(values[i]);
    }
    template <typename Key, typename Value>
    void To(OrderedMap<Key, Value>& map) const {
        map.clear();
        for (const auto& [name, node] : members()) {
            Key key{};
            node.Require(ParseText(name, key), "stands under a key that is not known");
            node.To(map[key]);
        }
    }

private:
    struct Document;

    DataNode(std::shared_ptr<const Document> document, const nlohmann::ordered_json* value)
        : m_document(std::move(document)), m_value(value) {}

    void ReadAssetName(AssetKind kind, std::string& name) const;

    std::shared_ptr<const Document> m_document;
    const nlohmann::ordered_json* m_value;
};
