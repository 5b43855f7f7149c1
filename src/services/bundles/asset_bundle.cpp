#include "services/bundles/asset_bundle.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using Bytes = std::span<const uint8_t>;

constexpr std::string_view SIGNATURE = "MFBUNDLE";
constexpr size_t WORD = 4;

uint32_t Crc32(Bytes bytes) {
    uint32_t crc = ~0u;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

uint32_t ReadWord(Bytes bytes) {
    uint32_t word = 0;
    for (size_t i = 0; i < WORD; ++i) word |= uint32_t{bytes[i]} << (8 * i);
    return word;
}

void AppendWord(std::vector<uint8_t>& bytes, uint32_t word) {
    for (size_t i = 0; i < WORD; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

std::optional<std::string> TakeText(Bytes& rest) {
    // A length cut short, or one that runs past the bytes left, would read past the end of the bundle.
    if (rest.size() < WORD || ReadWord(rest) > rest.size() - WORD) return std::nullopt;
    const Bytes text = rest.subspan(WORD, ReadWord(rest));
    rest = rest.subspan(WORD + text.size());
    return std::string(text.begin(), text.end());
}

}  // namespace

std::shared_ptr<const AssetBundle> AssetBundle::LoadFromMemory(Bytes bytes, uint32_t checksum) {
    // Bytes shorter than the signature and checksum would be read past their end; without the signature, a file of
    // another kind whose last word happened to match its checksum would be taken apart as a bundle of garbage.
    if (bytes.size() < SIGNATURE.size() + WORD || !std::ranges::equal(bytes.first(SIGNATURE.size()), SIGNATURE)) {
        return nullptr;
    }
    const uint32_t found = ChecksumOf(bytes);
    if (found != ReadWord(bytes.last(WORD)) || (checksum != 0 && found != checksum)) return nullptr;

    auto bundle = std::make_shared<AssetBundle>();
    for (Bytes rest = bytes.first(bytes.size() - WORD).subspan(SIGNATURE.size()); !rest.empty();) {
        std::optional<std::string> name = TakeText(rest);
        std::optional<std::string> contents = TakeText(rest);
        if (!name || !contents) return nullptr;
        bundle->assets.emplace(std::move(*name), std::move(*contents));
    }
    return bundle;
}

std::vector<uint8_t> AssetBundle::Pack(const Assets& assets) {
    std::vector<uint8_t> bytes(SIGNATURE.begin(), SIGNATURE.end());
    for (const auto& [name, contents] : assets) {
        for (const std::string* text : {&name, &contents}) {
            AppendWord(bytes, static_cast<uint32_t>(text->size()));
            bytes.insert(bytes.end(), text->begin(), text->end());
        }
    }
    AppendWord(bytes, Crc32(bytes));
    return bytes;
}

uint32_t AssetBundle::ChecksumOf(Bytes packed) {
    // Bytes shorter than the checksum word have nothing before it; the plain subtraction would wrap and read far past
    // their end.
    return Crc32(packed.first(packed.size() - std::min(packed.size(), WORD)));
}
