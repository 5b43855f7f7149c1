#include "services/bundles/encrypted_bundle_utils.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "build_settings.h"

std::span<uint8_t> EncryptedBundleUtils::DecryptXOR(std::span<uint8_t> bytes) {
    // The identifier that the game was built under is the one it is installed by, so no platform is asked for it.
    const std::string_view identifier = BuildSettings::APPLICATION_ID;
    std::array<unsigned char, 16> digest{};
    // A digest left at zeros would make a wrong key, and every bundle would decipher to noise without a word.
    if (!EVP_Digest(identifier.data(), identifier.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("The bundle key cannot be made: this system offers no MD5");
    }
    const std::string key = fmt::format("{:02X}", fmt::join(digest, ""));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<uint8_t>(key[i % key.size()]);
    return bytes;
}
