// Text .x files: a tokenizer, a tree of blocks with their numbers, strings
// and references, and the reading of Frame, Mesh, MeshNormals,
// MeshTextureCoords, MeshMaterialList, Material and TextureFilename from it.
#include "common/video3d_xfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>

namespace plat::detail {
namespace {

enum class Tok { End, Open, Close, Name, Number, String, Guid, Bad };

// A token or name as a message quotes it: its first characters only, so that
// one line reports a file whatever the length of the token at fault.
// Mended: KEPT-AND-MENDED.md [platform-xfile-short-quote]
std::string Quoted(const std::string& text) {
    constexpr std::size_t kQuoted = 32;
    return text.size() <= kQuoted ? text : text.substr(0, kQuoted) + "...";
}

struct Token {
    Tok kind = Tok::End;
    std::string text;
};

// What the file has made so far, in bytes (each block, number, string,
// reference and material at what it holds), against one budget.
// Mended: KEPT-AND-MENDED.md [platform-xfile-budget]
class Budget {
public:
    static constexpr const char* kSpent = "more than 16 MiB of blocks, numbers, strings and materials";
    // False, taking nothing, when the file would make more than the budget.
    bool Take(std::size_t bytes) {
        if (bytes > X_MAX_BYTES - used_) return false;
        used_ += bytes;
        return true;
    }

private:
    std::size_t used_ = 0;
};

// Splits the text into tokens; ',' and ';' only separate and are skipped.
class Lexer {
public:
    Lexer(const char* data, std::size_t size) : p_(data), end_(data + size) {}

    Token Next() {
        SkipSpace();
        if (p_ >= end_) return Token{Tok::End, {}};
        const char c = *p_;
        if (c == '{') return ++p_, Token{Tok::Open, "{"};
        if (c == '}') return ++p_, Token{Tok::Close, "}"};
        if (c == '"') return Quoted();
        if (c == '<') return Delimited('>', Tok::Guid);
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') return Word(Tok::Number);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Word(Tok::Name);
        return Token{Tok::Bad, std::string(1, c)};
    }

private:
    void SkipSpace() {
        while (p_ < end_) {
            const char c = *p_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
                ++p_;
            } else if (c == '#' || (c == '/' && p_ + 1 < end_ && p_[1] == '/')) {
                while (p_ < end_ && *p_ != '\n') ++p_;
            } else {
                return;
            }
        }
    }
    Token Quoted() {
        const char* start = ++p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\n') ++p_;
        if (p_ >= end_ || *p_ != '"') return Token{Tok::Bad, "unterminated string"};
        Token t{Tok::String, std::string(start, p_)};
        ++p_;
        return t;
    }
    Token Delimited(char close, Tok kind) {
        const char* start = p_;
        while (p_ < end_ && *p_ != close && *p_ != '\n') ++p_;
        if (p_ >= end_ || *p_ != close) return Token{Tok::Bad, "unterminated identifier"};
        ++p_;
        return Token{kind, std::string(start, p_)};
    }
    Token Word(Tok kind) {
        const char* start = p_;
        while (p_ < end_ && (std::isalnum(static_cast<unsigned char>(*p_)) || std::strchr("_-+.", *p_) != nullptr))
            ++p_;
        return Token{kind, std::string(start, p_)};
    }

    const char* p_;
    const char* end_;
};

struct Node {
    std::string type, name;
    std::vector<double> numbers;
    std::vector<std::string> strings;
    std::vector<std::string> references;  // names of blocks given by reference, in order
    std::vector<Node> children;
};

// Builds the tree of blocks; templates are read past.
class TreeReader {
public:
    TreeReader(const char* data, std::size_t size, Budget* budget, std::string* error)
        : lexer_(data, size), budget_(budget), error_(error) {
        Advance();
    }

    bool ReadFile(std::vector<Node>* top) {
        while (token_.kind != Tok::End) {
            if (token_.kind != Tok::Name) return Fail("a block name was expected, found '" + Quoted(token_.text) + "'");
            Node node;
            if (!ReadBlock(&node, 0)) return false;
            if (node.type != "template") top->push_back(std::move(node));
        }
        return true;
    }

private:
    void Advance() { token_ = lexer_.Next(); }
    bool Fail(const std::string& what) {
        if (error_->empty()) *error_ = what;
        return false;
    }

    // At the block's type name: type [name] [<guid>] { content }.
    bool ReadBlock(Node* node, int depth) {
        if (depth > X_MAX_DEPTH) return Fail("blocks nested too deeply");
        node->type = token_.text;
        Advance();
        if (token_.kind == Tok::Name) {
            node->name = token_.text;
            Advance();
        }
        if (!budget_->Take(sizeof(Node) + node->type.size() + node->name.size())) return Fail(Budget::kSpent);
        if (token_.kind == Tok::Guid) Advance();
        if (token_.kind != Tok::Open) return Fail("'{' expected after " + Quoted(node->type));
        Advance();
        return ReadContent(node, depth);
    }

    bool ReadContent(Node* node, int depth) {
        for (;;) {
            switch (token_.kind) {
                case Tok::Close: Advance(); return true;
                case Tok::End: return Fail("block " + Quoted(node->type) + " is not closed");
                case Tok::Bad: return Fail("unexpected '" + Quoted(token_.text) + "'");
                case Tok::Number: {
                    if (!budget_->Take(sizeof(double))) return Fail(Budget::kSpent);
                    char* stop = nullptr;
                    const double v = std::strtod(token_.text.c_str(), &stop);
                    if (stop == token_.text.c_str() || *stop != '\0' || !std::isfinite(v))
                        return Fail("bad number '" + Quoted(token_.text) + "'");
                    node->numbers.push_back(v);
                    Advance();
                    break;
                }
                case Tok::String:
                    if (!budget_->Take(sizeof(std::string) + token_.text.size())) return Fail(Budget::kSpent);
                    node->strings.push_back(std::move(token_.text));
                    Advance();
                    break;
                case Tok::Guid: Advance(); break;  // template restrictions, class ids
                case Tok::Open: {
                    // A reference to a block named elsewhere: { name } or { <guid> } or { name <guid> }.
                    Advance();
                    std::string name;
                    if (token_.kind == Tok::Name) name = token_.text, Advance();
                    if (token_.kind == Tok::Guid) Advance();
                    if (token_.kind != Tok::Close) return Fail("bad reference in " + Quoted(node->type));
                    if (!budget_->Take(sizeof(std::string) + name.size())) return Fail(Budget::kSpent);
                    Advance();
                    node->references.push_back(name);
                    break;
                }
                case Tok::Name: {
                    if (node->type == "template") {  // member declarations and restrictions
                        Advance();
                        break;
                    }
                    Node child;
                    if (!ReadBlock(&child, depth + 1)) return false;
                    node->children.push_back(std::move(child));
                    break;
                }
            }
        }
    }

    Lexer lexer_;
    Token token_;
    Budget* budget_;
    std::string* error_;
};

// Reads the numbers of a block in order.
class Values {
public:
    Values(const Node& node, std::string* error) : node_(node), error_(error) {}
    bool Count(std::size_t* out) {
        double v = 0;
        if (!Number(&v)) return false;
        if (v < 0 || v != std::floor(v)) return Fail("bad count");
        // Mended: KEPT-AND-MENDED.md [platform-xfile-vertices]
        // Refused before anything is made for it (a million vertices cost 534 MB).
        if (v > static_cast<double>(X_MAX_ELEMENTS)) return Fail("a count of more than 65536");
        *out = static_cast<std::size_t>(v);
        return true;
    }
    bool Index(std::size_t limit, std::uint32_t* out) {
        double v = 0;
        if (!Number(&v)) return false;
        if (v < 0 || v >= static_cast<double>(limit) || v != std::floor(v)) return Fail("index out of range");
        *out = static_cast<std::uint32_t>(v);
        return true;
    }
    bool Float(float* out) {
        double v = 0;
        if (!Number(&v)) return false;
        *out = static_cast<float>(v);
        return true;
    }
    bool Colour(int components, D3DCOLORVALUE* out) {
        float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (int i = 0; i < components; ++i)
            if (!Float(&c[i])) return false;
        *out = D3DCOLORVALUE{c[0], c[1], c[2], c[3]};
        return true;
    }
    bool Number(double* out) {
        if (at_ >= node_.numbers.size()) return Fail(Quoted(node_.type) + " holds fewer values than it says");
        *out = node_.numbers[at_++];
        return true;
    }

    bool Reject(const std::string& what) { return Fail(what); }

private:
    bool Fail(const std::string& what) {
        if (error_->empty()) *error_ = what + " in " + Quoted(node_.type);
        return false;
    }
    const Node& node_;
    std::string* error_;
    std::size_t at_ = 0;
};

using Face = std::vector<std::uint32_t>;

bool ReadFaces(Values& v, std::size_t vertexCount, std::vector<Face>* faces) {
    std::size_t count = 0;
    if (!v.Count(&count)) return false;
    faces->resize(count);
    for (Face& face : *faces) {
        std::size_t corners = 0;
        if (!v.Count(&corners)) return false;
        if (corners < 3 || corners > 64) return v.Reject("a face needs 3 to 64 corners");
        face.resize(corners);
        for (std::uint32_t& index : face)
            if (!v.Index(vertexCount, &index)) return false;
    }
    return true;
}

bool ReadVectors(Values& v, std::vector<D3DXVECTOR3>* out) {
    std::size_t count = 0;
    if (!v.Count(&count)) return false;
    out->resize(count);
    for (D3DXVECTOR3& p : *out)
        if (!v.Float(&p.x) || !v.Float(&p.y) || !v.Float(&p.z)) return false;
    return true;
}

// A Material block as read: its values, and the texture name of its last
// TextureFilename (null for none), left where the tree holds it.
struct MaterialBlock {
    XMaterial values;
    const std::string* texture = nullptr;
};

bool ReadMaterial(const Node& node, MaterialBlock* out, std::string* error) {
    Values v(node, error);
    XMaterial& m = out->values;
    if (!v.Colour(4, &m.diffuse) || !v.Float(&m.power) || !v.Colour(3, &m.specular) || !v.Colour(3, &m.emissive))
        return false;
    m.specular.a = m.emissive.a = 0.0f;
    for (const Node& child : node.children)
        if (child.type == "TextureFilename" || child.type == "TextureFileName")
            out->texture = child.strings.empty() ? nullptr : &child.strings.front();
    return true;
}

// Everything the file says about one mesh, before it joins the others.
struct MeshParts {
    std::vector<D3DXVECTOR3> positions;
    std::vector<Face> faces;
    std::vector<D3DXVECTOR3> normals;
    std::vector<Face> normalFaces;
    std::vector<D3DXVECTOR2> texCoords;
    std::vector<std::uint32_t> faceMaterials;
    std::size_t indexed = 0;  // the faces the last material list gave an index
    std::vector<XMaterial> materials;
};

class MeshReader {
public:
    MeshReader(const std::map<std::string, const Node*>& named, Budget* budget, XMeshData* out, std::string* error)
        : named_(named), budget_(budget), out_(out), error_(error) {}

    bool ReadFrameOrMesh(const Node& node, const D3DXMATRIX& parent) {
        if (node.type == "Mesh") return ReadMesh(node, parent);
        if (node.type != "Frame") return true;
        D3DXMATRIX local;
        D3DXMatrixIdentity(&local);
        for (const Node& child : node.children) {
            if (child.type != "FrameTransformMatrix") continue;
            Values v(child, error_);
            for (int i = 0; i < 16; ++i)
                if (!v.Float(&local.m[i / 4][i % 4])) return false;
        }
        D3DXMATRIX world;
        D3DXMatrixMultiply(&world, &local, &parent);
        for (const Node& child : node.children)
            if (!ReadFrameOrMesh(child, world)) return false;
        return true;
    }

private:
    bool Fail(const std::string& what) {
        if (error_->empty()) *error_ = what;
        return false;
    }

    bool ReadMesh(const Node& node, const D3DXMATRIX& world) {
        MeshParts m;
        Values v(node, error_);
        if (!ReadVectors(v, &m.positions) || !ReadFaces(v, m.positions.size(), &m.faces)) return false;
        for (const Node& child : node.children) {
            bool ok = true;
            if (child.type == "MeshNormals") ok = ReadNormals(child, &m);
            if (child.type == "MeshTextureCoords") ok = ReadTexCoords(child, &m);
            if (child.type == "MeshMaterialList") ok = ReadMaterialList(child, &m);
            if (!ok) return false;
        }
        if (m.materials.empty()) {
            m.materials.push_back(XMaterial{});
            m.faceMaterials.assign(m.faces.size(), 0);
        } else {
            // The faces after those the last list indexed take its last
            // index, filled once however many lists the mesh holds.
            // Mended: KEPT-AND-MENDED.md [platform-xfile-fill-once]
            std::fill(m.faceMaterials.begin() + static_cast<std::ptrdiff_t>(m.indexed), m.faceMaterials.end(),
                      m.faceMaterials[m.indexed - 1]);
        }
        return Join(m, world);
    }

    bool ReadNormals(const Node& node, MeshParts* m) {
        Values v(node, error_);
        if (!ReadVectors(v, &m->normals) || !ReadFaces(v, m->normals.size(), &m->normalFaces)) return false;
        if (m->normalFaces.size() != m->faces.size()) return Fail("normals are given for another number of faces");
        for (std::size_t f = 0; f < m->faces.size(); ++f)
            if (m->normalFaces[f].size() != m->faces[f].size())
                return Fail("a face's normals do not match its corners");
        return true;
    }

    bool ReadTexCoords(const Node& node, MeshParts* m) {
        Values v(node, error_);
        std::size_t count = 0;
        if (!v.Count(&count)) return false;
        if (count != m->positions.size()) return Fail("texture coordinates are given for another number of vertices");
        m->texCoords.resize(count);
        for (D3DXVECTOR2& t : m->texCoords)
            if (!v.Float(&t.x) || !v.Float(&t.y)) return false;
        return true;
    }

    bool ReadMaterialList(const Node& node, MeshParts* m) {
        Values v(node, error_);
        std::size_t materials = 0, indexed = 0;
        if (!v.Count(&materials) || !v.Count(&indexed)) return false;
        if (materials == 0) return Fail("a material list without materials");
        if (!RoomForMaterials(materials)) return Fail("more than 64 materials");
        if (indexed == 0 || indexed > m->faces.size()) return Fail("the material list indexes another number of faces");
        m->faceMaterials.resize(m->faces.size());
        for (std::size_t f = 0; f < indexed; ++f)
            if (!v.Index(materials, &m->faceMaterials[f])) return false;
        m->indexed = indexed;  // the faces after these are filled once the mesh's lists are read
        // The list is refused at the first material past its count, before
        // that material is looked up or read.
        // Mended: KEPT-AND-MENDED.md [platform-xfile-read-once]
        const char* const otherCount = "the material list holds another number of materials";
        for (const Node& child : node.children) {
            if (child.type != "Material") continue;
            if (m->materials.size() >= materials) return Fail(otherCount);
            if (!AddMaterial(child, m)) return false;
        }
        for (const std::string& name : node.references) {
            if (m->materials.size() >= materials) return Fail(otherCount);
            auto it = named_.find(name);
            if (it == named_.end()) return Fail("material '" + Quoted(name) + "' is not defined");
            if (!AddMaterial(*it->second, m)) return false;
        }
        if (m->materials.size() != materials) return Fail(otherCount);
        return true;
    }

    // Each material a list gives, itself or by reference, is one of its own
    // (with its own copy of the texture name), and counts against the budget.
    // A Material block is read once, however many lists name it, and what it
    // gave is reused.
    // Mended: KEPT-AND-MENDED.md [platform-xfile-read-once]
    bool AddMaterial(const Node& node, MeshParts* m) {
        auto [at, fresh] = read_.try_emplace(&node);
        if (fresh && !ReadMaterial(node, &at->second, error_)) return false;
        const MaterialBlock& block = at->second;
        const std::size_t textureSize = block.texture != nullptr ? block.texture->size() : 0;
        if (!budget_->Take(sizeof(XMaterial) + textureSize)) return Fail(Budget::kSpent);
        m->materials.push_back(block.values);
        if (block.texture != nullptr) m->materials.back().texture = *block.texture;
        return true;
    }

    // Mended: KEPT-AND-MENDED.md [platform-xfile-materials]
    // The program draws each material as a subset of its own and may load a
    // texture for each: a list naming one material a thousand times cost 2.5 GB.
    bool RoomForMaterials(std::size_t count) const { return count <= X_MAX_MATERIALS - out_->materials.size(); }

    // Adds the mesh's triangles to the result: corners with different normals
    // become vertices of their own; faces are cut into fans.
    bool Join(MeshParts& m, const D3DXMATRIX& world) {
        if (!RoomForMaterials(m.materials.size())) return Fail("more than 64 materials");
        const auto materialBase = static_cast<std::uint32_t>(out_->materials.size());
        const bool normals = !m.normals.empty();
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> made;
        auto vertex = [&](std::uint32_t p, std::uint32_t n) {
            auto [it, fresh] = made.emplace(std::make_pair(p, normals ? n : 0u), 0u);
            if (!fresh) return it->second;
            D3DXVECTOR3 position;
            D3DXVec3TransformCoord(&position, &m.positions[p], &world);
            out_->positions.push_back(position);
            D3DXVECTOR3 normal(0, 0, 0);
            if (normals) D3DXVec3TransformNormal(&normal, &m.normals[n], &world);
            out_->normals.push_back(normal);
            out_->texCoords.push_back(m.texCoords.empty() ? D3DXVECTOR2(0, 0) : m.texCoords[p]);
            it->second = static_cast<std::uint32_t>(out_->positions.size() - 1);
            return it->second;
        };
        for (std::size_t f = 0; f < m.faces.size(); ++f) {
            const Face& face = m.faces[f];
            std::vector<std::uint32_t> corners;
            for (std::size_t c = 0; c < face.size(); ++c)
                corners.push_back(vertex(face[c], normals ? m.normalFaces[f][c] : 0));
            for (std::size_t c = 1; c + 1 < corners.size(); ++c) {
                out_->indices.insert(out_->indices.end(), {corners[0], corners[c], corners[c + 1]});
                out_->attributes.push_back(materialBase + m.faceMaterials[f]);
            }
            if (out_->positions.size() > X_MAX_ELEMENTS) return Fail("more than 65536 vertices");
            if (out_->indices.size() > 3 * X_MAX_TRIANGLES) return Fail("too many triangles");
        }
        std::move(m.materials.begin(), m.materials.end(), std::back_inserter(out_->materials));
        hasNormals_ = hasNormals_ || normals;
        hasTexCoords_ = hasTexCoords_ || !m.texCoords.empty();
        return true;
    }

public:
    bool hasNormals_ = false, hasTexCoords_ = false;

private:
    const std::map<std::string, const Node*>& named_;
    std::map<const Node*, MaterialBlock> read_;  // each Material block the lists gave, as read
    Budget* budget_;
    XMeshData* out_;
    std::string* error_;
};

}  // namespace

bool ReadXFile(const char* data, std::size_t size, XMeshData* out, std::string* error) {
    *out = XMeshData{};
    error->clear();
    // "xof 0302txt 0032": magic, version, format, float size.
    if (size < 16 || std::memcmp(data, "xof ", 4) != 0) return *error = "not an .x file", false;
    if (std::memcmp(data + 8, "txt ", 4) != 0) return *error = "only text .x files are read", false;
    std::vector<Node> top;
    Budget budget;
    TreeReader tree(data + 16, size - 16, &budget, error);
    if (!tree.ReadFile(&top)) return false;
    std::map<std::string, const Node*> named;
    for (const Node& node : top)
        if (!node.name.empty()) named.emplace(node.name, &node);
    MeshReader reader(named, &budget, out, error);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    for (const Node& node : top)
        if (!reader.ReadFrameOrMesh(node, identity)) return false;
    if (out->indices.empty()) return *error = "no mesh with faces", false;
    if (!reader.hasNormals_) out->normals.clear();
    if (!reader.hasTexCoords_) out->texCoords.clear();
    return true;
}

}  // namespace plat::detail
