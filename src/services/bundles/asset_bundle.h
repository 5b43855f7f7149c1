#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Named files packed into one: a signature, each name and its contents after their lengths, and a closing CRC-32.
class AssetBundle {
public:
    using Assets = std::map<std::string, std::string, std::less<>>;

    // None for bytes that are no whole bundle, or that lack the catalogue's checksum (0 asks for none).
    static std::shared_ptr<const AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes, uint32_t checksum);
    static std::vector<uint8_t> Pack(const Assets& assets);
    // What a catalogue records for a packed bundle.
    static uint32_t ChecksumOf(std::span<const uint8_t> packed);

    Assets assets;
};
