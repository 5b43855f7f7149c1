/*
 * Parses JSON text into a shared document and hands out nodes, each a pointer to one value inside
 * it. Lookups and the To overloads check a value's type and range before storing it, and a
 * mismatch ends in Fail, which throws with the place and the value found. The wider conversions
 * carry the narrower ones: int goes through int64_t, and that through double.
 */
#include "engine/assets/data_node.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/data_check.h"

using Json = nlohmann::ordered_json;

struct DataNode::Document {
    std::string origin;
    Json root;
};

namespace {

bool keepsParsedFiles = false;

// Places are only wanted for errors, so they are searched for then and not carried along.
bool FindPath(const Json& from, const Json* wanted, std::string& path) {
    // Compared by address, not by content, so an equal value elsewhere in the document is not
    // taken for it.
    if (&from == wanted) return true;
    if (!from.is_structured()) return false;
    for (const auto& item : from.items()) {
        if (!FindPath(item.value(), wanted, path)) continue;
        // The path grows from its end as the calls return: for grades[2].cost, first ".cost", then
        // "[2].cost", then ".grades[2].cost". place() drops the leading dot.
        path.insert(0, from.is_array() ? "[" + item.key() + "]" : "." + item.key());
        return true;
    }
    return false;
}

}  // namespace

DataNode DataNode::Load(std::string_view file) {
    std::string text = DataFiles::Read(file);
    if (!keepsParsedFiles) return Parse(text, file);

    // The text is part of the key, so a file that has changed is parsed anew.
    static std::map<std::pair<std::string, std::string>, DataNode> kept;
    // The text is moved into the key here, so the parse below must read key.second.
    const std::pair key{std::string(file), std::move(text)};
    auto parsed = kept.find(key);
    if (parsed == kept.end()) parsed = kept.emplace(key, Parse(key.second, file)).first;
    return parsed->second;
}

void DataNode::KeepParsedFiles() {
    keepsParsedFiles = true;
}

DataNode DataNode::Parse(std::string_view text, std::string_view origin) {
    auto document = std::make_shared<Document>();
    document->origin = origin;
    try {
        // The last two flags make bad text throw and let the files hold comments.
        document->root = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& error) {
        throw DataError(fmt::format("{}: {}", origin, error.what()));
    }
    // The node shares ownership of the document, which keeps its raw pointer valid even after the
    // parent node is gone.
    return {document, &document->root};
}

bool DataNode::Has(std::string_view key) const {
    const auto member = m_value->find(std::string(key));
    // A null counts as absent here, though operator[] would still return it.
    return member != m_value->end() && !member->is_null();
}

DataNode DataNode::operator[](std::string_view key) const {
    const auto member = m_value->find(std::string(key));
    if (member == m_value->end()) Fail(fmt::format("lacks \"{}\"", key));
    return {m_document, &*member};
}

std::vector<DataNode> DataNode::items() const {
    Require(isList(), "must be a list");
    std::vector<DataNode> nodes;
    nodes.reserve(m_value->size());
    for (const Json& item : *m_value) nodes.push_back({m_document, &item});
    return nodes;
}

std::vector<std::pair<std::string, DataNode>> DataNode::members() const {
    Require(isRecord(), "must be a record");
    std::vector<std::pair<std::string, DataNode>> nodes;
    for (const auto& item : m_value->items()) nodes.emplace_back(item.key(), DataNode(m_document, &item.value()));
    return nodes;
}

bool DataNode::isText() const {
    return m_value->is_string();
}

bool DataNode::isNumber() const {
    return m_value->is_number();
}

bool DataNode::isList() const {
    return m_value->is_array();
}

bool DataNode::isRecord() const {
    return m_value->is_object();
}

void DataNode::Fail(std::string_view problem) const {
    constexpr size_t LONGEST_SHOWN = 100;
    // Escaped to plain ASCII, so the cut below cannot split a multi-byte character.
    std::string found = m_value->dump(-1, ' ', true);
    if (found.size() > LONGEST_SHOWN) found.replace(LONGEST_SHOWN, std::string::npos, "...");
    throw DataError(fmt::format("{}: {} (found {})", place(), problem, found));
}

std::string DataNode::place() const {
    std::string path;
    FindPath(m_document->root, m_value, path);
    if (path.starts_with('.')) path.erase(0, 1);
    return path.empty() ? m_document->origin : m_document->origin + ": " + path;
}

void DataNode::To(bool& value) const {
    Require(m_value->is_boolean(), "must be true or false");
    value = m_value->get<bool>();
}

void DataNode::To(int& value) const {
    const auto wide = As<int64_t>();
    // 3000000000 passes as int64_t but is refused here instead of being narrowed to another
    // number.
    Require(std::in_range<int>(wide), "is out of range");
    value = static_cast<int>(wide);
}

void DataNode::To(int64_t& value) const {
    // Checked as a double, so 2.0 is accepted and 2.5 refused.
    const auto number = As<double>();
    Require(number == std::floor(number), "must be a whole number");
    Require(std::abs(number) < 0x1p63, "is out of range");
    // Read afresh from the JSON value, since a double cannot hold every whole number above 2^53.
    value = m_value->get<int64_t>();
}

void DataNode::To(float& value) const {
    const auto number = As<double>();
    // Must come before the cast, which is undefined for a double beyond the float range.
    Require(std::abs(number) <= std::numeric_limits<float>::max(), "is out of range");
    value = static_cast<float>(number);
}

void DataNode::To(double& value) const {
    Require(isNumber(), "must be a number");
    value = m_value->get<double>();
}

void DataNode::To(std::string& value) const {
    Require(isText(), "must be text");
    value = m_value->get<std::string>();
}

void DataNode::To(Vec2& value) const {
    const auto pair = As<std::array<float, 2>>();
    value = {pair[0], pair[1]};
}

void DataNode::To(Color& value) const {
    Require(ParseText(As<std::string>(), value), "must be a colour such as \"#ffc53d\"");
}

void DataNode::ReadAssetName(AssetKind kind, std::string& name) const {
    To(name);
    // A table's name of an asset that nothing answers would show or play nothing where the record asks for it.
    if (DataCheck::running()) DataCheck::Refer(kind, name, place());
}
