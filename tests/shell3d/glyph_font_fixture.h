// velmora's 40-glyph block font as rows of pattern text, for the tests and
// benchmarks of the glyph model (the game keeps its own copy).
#pragma once

namespace glyph_fixture {

// Holds a block font as plain text, forty glyphs of seven rows with seven characters each. An 'x'
// is a full cell and a '.' an empty one, while q, e, z and c are half cells that cut off the upper
// left, upper right, lower left and lower right corner, which is how the outlines get their
// bevelled corners. The rows are written top row first. GlyphModel counts rows upwards, so a
// loader has to put text row k into model row 6 - k, or the glyphs stand on their heads.
inline const char* const kFont[40][7] = {
    {"qxxxxxe", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "zxxxxxc"},
    {"...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "...xx.."},
    {"qxxxxxe", "xx...xx", ".....xx", "qxxxxxc", "xx.....", "xx.....", "xxxxxxx"},
    {"qxxxxxe", "xx...xx", ".....xx", "..xxxx.", ".....xx", "xx...xx", "zxxxxxc"},
    {"xx...xx", "xx...xx", "xx...xx", "xxxxxxx", ".....xx", ".....xx", ".....xx"},
    {"xxxxxxx", "xx.....", "xx.....", "xxxxxxe", ".....xx", ".....xx", "xxxxxxc"},
    {"qxxxxxx", "xx.....", "xx.....", "xxxxxxe", "xx....x", "xx....x", "zxxxxxc"},
    {"xxxxxxx", "xx...xx", ".....xx", ".....xx", ".....xx", ".....xx", ".....xx"},
    {"qxxxxxe", "xx....x", "xx....x", ".xxxxx.", "xx....x", "xx....x", "zxxxxxc"},
    {"qxxxxxe", "xx....x", "xx....x", "zxxxxxx", ".....xx", ".....xx", "xxxxxxc"},
    {"qxxxxxx", "xx....x", "xx....x", "xxxxxxx", "xx....x", "xx....x", "xx....x"},
    {"xxxxxxe", "xx....x", "xx....x", "xxxxxx.", "xx....x", "xx....x", "xxxxxxc"},
    {"qxxxxxe", "xx....x", "xx.....", "xx.....", "xx.....", "xx....x", "zxxxxxc"},
    {"xxxxxxe", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "xxxxxxc"},
    {"xxxxxxx", "xx.....", "xx.....", "xxxxxxx", "xx.....", "xx.....", "xxxxxxx"},
    {"xxxxxxx", "xx.....", "xx.....", "xxxxxx.", "xx.....", "xx.....", "xx....."},
    {"qxxxxxe", "xx....x", "xx.....", "xx..xxx", "xx....x", "xx....x", "zxxxxxc"},
    {"xx....x", "xx....x", "xx....x", "xxxxxxx", "xx....x", "xx....x", "xx....x"},
    {"..xxxx.", "...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "..xxxx."},
    {"..xxxx.", "...xx..", "...xx..", "...xx..", "...xx..", "x..xx..", "zxxxc.."},
    {"xx....x", "xx...qx", "xx..qxc", "xxxxx..", "xx..zxe", "xx...zx", "xx....x"},
    {"xx.....", "xx.....", "xx.....", "xx.....", "xx.....", "xx.....", "xxxxxxx"},
    {"xx...xx", "xxx.x.x", "xxx.x.x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x"},
    {"xxxx..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.xxxx"},
    {"qxxxxxe", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "zxxxxxc"},
    {"qxxxxxe", "xx....x", "xx....x", "xxxxxxc", "xx.....", "xx.....", "xx....."},
    {"qxxxxxe", "xx....x", "xx....x", "xx.qxxx", "xx.x..x", "xx.x..x", "zxxxxxc"},
    {"xxxxxxe", "xx....x", "xx....x", "xxxxxx.", "xx....x", "xx....x", "xx....x"},
    {"qxxxxxx", "xx.....", "xx.....", "zxxxxxe", ".....xx", ".....xx", "xxxxxxc"},
    {"xxxxxxx", "...xx..", "...xx..", "...xx..", "...xx..", "...xx..", "...xx.."},
    {"xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "xx....x", "zxxxxxc"},
    {"xx....x", "xx....x", "xx....x", "xx...x.", "xx..x..", "xx.x...", "xxx...."},
    {"xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xx.x..x", "xxx.x.x", ".x...x."},
    {"xx....x", ".xx..x.", "..xxx..", "...xx..", "..x.xx.", ".x...xx", "x.....x"},
    {"xx....x", "xx....x", "xx....x", "zxxxxxc", "...xx..", "...xx..", "...xx.."},
    {"xxxxxxx", ".....xx", "....xx.", "...xx..", "..xx...", ".xx....", "xxxxxxx"},
    {"...xx..", "...xx..", "...xx..", "...xx..", ".......", "...xx..", "...xx.."},
    {".......", ".......", ".......", ".......", ".......", "...xx..", "...xx.."},
    {".......", "...xx..", "...xx..", ".......", "...xx..", "...xx..", "......."},
    {".......", ".x...x.", "..x.x..", "...x...", "..x.x..", ".x...x.", "......."},
};

}  // namespace glyph_fixture
