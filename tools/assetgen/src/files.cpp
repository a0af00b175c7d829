// Reading and writing whole files for the generators (the error as text),
// and bytes embedded as C++ source.
#include "assetgen/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> ReadFileText(const std::string& path, std::string* error) {
    auto data = ReadFileBytes(path, error);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            SetError(error, "cannot create " + temp + ": " + std::strerror(errno));
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            SetError(error, "cannot write " + temp);
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        SetError(error, "cannot rename " + temp + " to " + path + ": " + ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool IsIdentifier(const std::string& symbol) {
    if (symbol.empty()) return false;
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        char c = symbol[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

std::string EmbedCpp(const std::vector<std::uint8_t>& bytes, const std::string& symbol) {
    std::string out;
    out.reserve(bytes.size() * 4 + 512);
    out += "// Generated at build time; do not edit.\n";
    out += "#include <cstddef>\n\n";
    out += "extern const unsigned char " + symbol + "[];\n";
    out += "extern const std::size_t " + symbol + "_size;\n\n";
    out += "alignas(16) const unsigned char " + symbol + "[] = {\n";
    char buf[8];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%u,", static_cast<unsigned>(bytes[i]));
        out += buf;
        if (i % 24 == 23) out += '\n';
    }
    // An empty input still gives a valid (one-byte) array; the size says 0.
    if (bytes.empty()) out += "0";
    out += "\n};\n";
    out += "const std::size_t " + symbol + "_size = " + std::to_string(bytes.size()) + ";\n";
    return out;
}

}  // namespace assetgen
