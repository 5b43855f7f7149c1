#pragma once

#include <cstdint>
#include <span>

class EncryptedBundleUtils {
public:
    // Deciphers in place with a key made from the application's identifier. It is its own inverse, so it also
    // enciphers. This keeps bundles from casual eyes; it does not vouch for where they came from.
    static std::span<uint8_t> DecryptXOR(std::span<uint8_t> bytes);
};
