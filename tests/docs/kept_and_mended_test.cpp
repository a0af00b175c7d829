// KEPT-AND-MENDED.md against the tree: every marker's entry names the file the
// marker sits in (unless its site says "and others", for a pattern repeated
// in many places), every file an entry names holds a marker of it, every entry
// has a marker, and no tag is given twice. Files are compared, not functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Written apart wherever a marker's text is meant, so that this file holds no
// marker of its own.
constexpr const char* kList = "KEPT-AND-MENDED.md";
// A comment or string here that spells the list's name, a space and an opening bracket in one
// piece would itself be found as a marker when the tree is scanned.
const std::string kMarkerStart = std::string(kList) + " [";

// One occurrence of a marker. The line counts from 1 and serves the messages; the checks against
// the list go by file and tag.
struct Marker {
    std::string file;  // from the top folder
    int line;
    std::string tag;
};

bool operator==(const Marker& a, const Marker& b) { return a.file == b.file && a.line == b.line && a.tag == b.tag; }

std::string Where(const Marker& m) { return m.file + ":" + std::to_string(m.line); }

// GoogleTest finds this by argument-dependent lookup, so it must stay in Marker's namespace. A
// failed comparison then prints "a/b.cpp:2 [one-tag]" instead of raw bytes.
void PrintTo(const Marker& m, std::ostream* os) { *os << Where(m) << " [" << m.tag << "]"; }

// What one line of the list says. With others set, markers may sit in files not named, but each
// file that is named must still hold one.
struct Entry {
    int line = 0;
    std::set<std::string> files;  // the site's paths (quoted names holding a '/')
    bool others = false;
};

// The markers in one file's text.
void FindMarkers(const std::string& file, const std::string& text, std::vector<Marker>* out) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // The search goes on after each hit, so several markers on one line are all recorded,
        // under the same line number.
        for (std::size_t at = line.find(kMarkerStart); at != std::string::npos;
             at = line.find(kMarkerStart, at + 1)) {
            const std::size_t from = at + kMarkerStart.size();
            const std::size_t to = line.find(']', from);
            // Without a closing bracket on the same line, the rest of the line becomes the tag. It
            // then shows up as a marker with no entry, unless the list holds that very text.
            out->push_back(Marker{file, n, line.substr(from, to == std::string::npos ? to : to - from)});
        }
    }
}

// Everything wrong between the list's text and the markers, one line each,
// saying where and what to change.
std::vector<std::string> Problems(const std::string& list, const std::vector<Marker>& markers) {
    // Works in three passes: the list is parsed into entries, each marker is checked against its
    // entry, then each entry against the files that hold its markers. Problems come out in that
    // order, and the tests compare the whole vector, so moving a pass changes their expected
    // results.
    std::vector<std::string> problems;
    std::map<std::string, Entry> entries;
    std::istringstream in(list);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // A starts-with test: an entry has to begin in the first column and keep its tag and site
        // on this one line. Headings, prose and indented lines are passed over.
        if (line.rfind("- `[", 0) != 0) continue;
        const std::size_t close = line.find("]`");
        if (close == std::string::npos) continue;
        // The tag starts after the four characters "- `[". In "- `[t]` Does." the closing bracket
        // is at 5, so the length is 5 - 4 = 1.
        const std::string tag = line.substr(4, close - 4);
        const std::string here = std::string(kList) + ":" + std::to_string(n) + ": ";
        // The first entry of a tag stands. The repeated line is only reported, and its site is not
        // read, so its files do not count as named.
        if (const auto old = entries.find(tag); old != entries.end()) {
            problems.push_back(here + "[" + tag + "] is given again (first at line " + std::to_string(old->second.line) +
                               "); a new entry needs a new tag");
            continue;
        }
        // The entry is stored before its site is looked for. An entry without a site is therefore
        // still known, and its markers are reported as sitting in an unnamed file, not as having
        // no entry.
        Entry& entry = entries[tag];
        entry.line = n;
        // The last spaced dash starts the site, so the description may hold dashes of its own. A
        // spaced dash inside the site would cut off the files named before it.
        const std::size_t dash = line.rfind(" \u2014 ");
        if (dash == std::string::npos) {
            problems.push_back(here + "[" + tag + "] gives no code site (\" \u2014 `file` `Function`\" at its end)");
            continue;
        }
        const std::string site = line.substr(dash);
        entry.others = site.find("and others") != std::string::npos;
        // Walks the quoted names in pairs of backquotes. Of `a/x.cpp` `F` only the first holds a
        // slash and is kept as a file; the function's name is dropped.
        for (std::size_t open = site.find('`'); open != std::string::npos; open = site.find('`', open + 1)) {
            const std::size_t end = site.find('`', open + 1);
            if (end == std::string::npos) break;
            const std::string quoted = site.substr(open + 1, end - open - 1);
            if (quoted.find('/') != std::string::npos) entry.files.insert(quoted);
            // Continue from the closing quote; otherwise it would be taken as an opening one, and
            // the text between two names would be read as a name.
            open = end;
        }
    }

    std::map<std::string, std::set<std::string>> markedFiles;  // tag -> files holding its markers
    for (const Marker& m : markers) {
        // Recorded before the entry is looked up, whatever the outcome, because the last pass
        // needs the files of every tag. Two markers of a tag in one file count once here.
        markedFiles[m.tag].insert(m.file);
        const auto entry = entries.find(m.tag);
        if (entry == entries.end()) {
            problems.push_back(Where(m) + ": marker [" + m.tag + "] has no entry in " + kList);
        } else if (!entry->second.others && entry->second.files.count(m.file) == 0) {
            problems.push_back(Where(m) + ": marker [" + m.tag + "] sits in a file its entry (" + kList + ":" +
                               std::to_string(entry->second.line) + ") does not name: add `" + m.file +
                               "` and the function to the entry's site, or \"and others\" for a repeated pattern");
        }
    }
    // The map is sorted, so these problems come in the order of the tags, not of the list's lines.
    for (const auto& [tag, entry] : entries) {
        const std::string here = std::string(kList) + ":" + std::to_string(entry.line) + ": ";
        const auto marked = markedFiles.find(tag);
        // An entry with no marker at all gets this one message; the continue keeps its named files
        // from being reported one by one as well.
        if (marked == markedFiles.end()) {
            problems.push_back(here + "[" + tag + "] has no marker in the tree: its site needs `// Mended: " + kList +
                               " [" + tag + "]` (or `// Kept on purpose: ...`)");
            continue;
        }
        for (const std::string& file : entry.files)
            if (marked->second.count(file) == 0)
                problems.push_back(here + "[" + tag + "] names `" + file + "`, which holds no marker of it");
    }
    return problems;
}

// A file that cannot be opened reads as empty text. For the list, the size check in the last test
// turns that into a failure.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The markers of the source tree; build trees (the top build/ and any folder
// holding a CMakeCache.txt), git's files and the documents are left out.
std::vector<Marker> TreeMarkers(const fs::path& root) {
    std::vector<Marker> markers;
    // The iterator is written out because disable_recursion_pending() is called on it. The walk
    // starts with the root's contents, so a CMakeCache.txt in the root itself does not exclude the
    // tree.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (it->is_directory()) {
            if (path.filename() == ".git" || path == root / "build" || fs::exists(path / "CMakeCache.txt"))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || path.extension() == ".md") continue;
        // The path is made relative to the root and given forward slashes on every platform,
        // because it is compared as text with the paths in the list.
        FindMarkers(path.lexically_relative(root).generic_string(), ReadWhole(path), &markers);
    }
    return markers;
}

std::string Lines(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

// The markers stand on the second and third lines of the text, one of them indented. What follows
// the closing bracket is no part of the tag.
TEST(KeptAndMended, MarkersAreFoundInText) {
    std::vector<Marker> found;
    FindMarkers("a/b.cpp",
                "int x;\n// Mended: " + kMarkerStart + "one-tag]\n    // Kept on purpose: " + kMarkerStart +
                    "two] (and more)\n",
                &found);
    EXPECT_EQ(found, (std::vector<Marker>{{"a/b.cpp", 2, "one-tag"}, {"a/b.cpp", 3, "two"}}));
}

TEST(KeptAndMended, EachMismatchIsReportedWithWhatToChange) {
    const std::string head = "# Kept and mended\n\n### Mended\n";
    struct Case {
        const char* what;
        std::string list;
        std::vector<Marker> markers;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"site and marker agree, over two files",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F`, `b/y.cpp` `G`\n",
         {{"a/x.cpp", 3, "t"}, {"b/y.cpp", 9, "t"}},
         {}},
        {"a marker in a file the entry does not name",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F`\n",
         {{"a/x.cpp", 3, "t"}, {"a/z.cpp", 7, "t"}},
         {"a/z.cpp:7: marker [t] sits in a file its entry (KEPT-AND-MENDED.md:4) does not name: add `a/z.cpp` and the "
          "function to the entry's site, or \"and others\" for a repeated pattern"}},
        {"\"and others\" takes markers anywhere",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F` and others\n",
         {{"a/x.cpp", 3, "t"}, {"a/z.cpp", 7, "t"}},
         {}},
        {"an entry without a marker",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F`\n",
         {},
         {"KEPT-AND-MENDED.md:4: [t] has no marker in the tree: its site needs `// Mended: " + kMarkerStart +
          "t]` (or `// Kept on purpose: ...`)"}},
        {"a named file without a marker",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F`, `b/y.cpp` `G`\n",
         {{"a/x.cpp", 3, "t"}},
         {"KEPT-AND-MENDED.md:4: [t] names `b/y.cpp`, which holds no marker of it"}},
        {"a marker without an entry",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F`\n",
         {{"a/x.cpp", 3, "t"}, {"a/x.cpp", 5, "u"}},
         {"a/x.cpp:5: marker [u] has no entry in KEPT-AND-MENDED.md"}},
        {"a tag given twice",
         head + "- `[t]` Does. \u2014 `a/x.cpp` `F`\n- `[t]` Also. \u2014 `a/x.cpp` `G`\n",
         {{"a/x.cpp", 3, "t"}},
         {"KEPT-AND-MENDED.md:5: [t] is given again (first at line 4); a new entry needs a new tag"}},
        {"an entry without a site",
         head + "- `[t]` Does, somewhere.\n",
         {{"a/x.cpp", 3, "t"}},
         {"KEPT-AND-MENDED.md:4: [t] gives no code site (\" \u2014 `file` `Function`\" at its end)",
          "a/x.cpp:3: marker [t] sits in a file its entry (KEPT-AND-MENDED.md:4) does not name: add `a/x.cpp` and the "
          "function to the entry's site, or \"and others\" for a repeated pattern"}},
    };
    // Whole vectors are compared, so a missing, extra or reordered message fails the case; an
    // empty list of problems means that the entries and markers agree.
    for (const Case& c : cases) EXPECT_EQ(Problems(c.list, c.markers), c.problems) << c.what;
}

// The list itself, against the markers of this source tree.
TEST(KeptAndMended, EveryEntryNamesTheFilesOfItsMarkers) {
    const fs::path root = ARCADE_SOURCE_DIR;
    const std::string list = ReadWhole(root / kList);
    const std::vector<Marker> markers = TreeMarkers(root);
    // With an empty list and no markers, Problems would have nothing to report and the test would
    // pass. These two checks stop it when the root is wrong; 100 is a floor for the tree's
    // markers, not their number.
    ASSERT_GT(list.size(), 0u) << "no " << kList << " in " << root;
    ASSERT_GT(markers.size(), 100u) << "the tree's markers were not found under " << root;
    const std::vector<std::string> problems = Problems(list, markers);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

}  // namespace
