// Whole-file reading and writing for the generators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::string* error = nullptr);
std::optional<std::string> ReadFileText(const std::string& path, std::string* error = nullptr);
// Writes to a temporary file beside `path` and renames it over, so a failed
// run never leaves a half-written asset; creates missing parent folders.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// A .cpp defining `const unsigned char SYMBOL[]` and `const std::size_t
// SYMBOL_size` (external linkage) holding `bytes`.
std::string EmbedCpp(const std::vector<std::uint8_t>& bytes, const std::string& symbol);
// True for a valid C++ identifier.
bool IsIdentifier(const std::string& symbol);

}  // namespace assetgen
