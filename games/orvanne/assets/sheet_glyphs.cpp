// The letter patterns of orvanne's text: 7 x 9 dots, bold stems.
#include <map>
#include <stdexcept>

#include "sheet.h"

namespace sheet {

// Looks up the dot pattern of one character and hands back nine strings, top row first, of seven
// characters each, where 'X' is a set dot. BigLetter enlarges these dots for the title, and Words
// paints them one pixel each. Both index nine rows and seven columns without checking the sizes,
// so an entry that is too short would make them read out of bounds. The table is built on the
// first call and kept until the program ends, so callers can hold the returned reference while
// they draw.
const std::vector<std::string>& GlyphRows(char ch) {
    // Holds capitals, digits and a few signs, but no small letters and no space. Words steps over
    // spaces before it asks for a pattern; BigLetter does not, so its text must consist of listed
    // characters. A new character needs just one more entry here, complete to the last row even
    // where rows are blank, as with '_', which has eight empty rows above its line. If a key is
    // entered twice, the map keeps the first entry and silently drops the second.
    static const std::map<char, std::vector<std::string>> kGlyphs = {
        {'A', {"..XXX..", ".XX.XX.", "XX...XX", "XX...XX", "XXXXXXX", "XX...XX", "XX...XX", "XX...XX", "XX...XX"}},
        {'B', {"XXXXXX.", "XX...XX", "XX...XX", "XXXXXX.", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XXXXXX."}},
        {'C', {"..XXXX.", ".XX..XX", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", ".XX..XX", "..XXXX."}},
        {'D', {"XXXXX..", "XX..XX.", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX..XX.", "XXXXX.."}},
        {'E', {"XXXXXXX", "XX.....", "XX.....", "XX.....", "XXXXXX.", "XX.....", "XX.....", "XX.....", "XXXXXXX"}},
        {'F', {"XXXXXXX", "XX.....", "XX.....", "XX.....", "XXXXXX.", "XX.....", "XX.....", "XX.....", "XX....."}},
        {'G', {"..XXXX.", ".XX..XX", "XX.....", "XX.....", "XX.XXXX", "XX...XX", "XX...XX", ".XX..XX", "..XXXXX"}},
        {'H', {"XX...XX", "XX...XX", "XX...XX", "XX...XX", "XXXXXXX", "XX...XX", "XX...XX", "XX...XX", "XX...XX"}},
        {'I', {".XXXXX.", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", ".XXXXX."}},
        {'J', {"....XXX", ".....XX", ".....XX", ".....XX", ".....XX", ".....XX", "XX...XX", "XX...XX", ".XXXXX."}},
        {'K', {"XX...XX", "XX..XX.", "XX.XX..", "XXXX...", "XXX....", "XXXX...", "XX.XX..", "XX..XX.", "XX...XX"}},
        {'L', {"XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XX.....", "XXXXXXX"}},
        {'M', {"XX...XX", "XXX.XXX", "XXXXXXX", "XX.X.XX", "XX.X.XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX"}},
        {'N', {"XX...XX", "XXX..XX", "XXX..XX", "XXXX.XX", "XX.XXXX", "XX..XXX", "XX..XXX", "XX...XX", "XX...XX"}},
        {'O', {"..XXX..", ".XX.XX.", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XX.XX.", "..XXX.."}},
        {'P', {"XXXXXX.", "XX...XX", "XX...XX", "XX...XX", "XXXXXX.", "XX.....", "XX.....", "XX.....", "XX....."}},
        {'Q', {"..XXX..", ".XX.XX.", "XX...XX", "XX...XX", "XX...XX", "XX.X.XX", "XX..XX.", ".XX.XX.", "..XX.XX"}},
        {'R', {"XXXXXX.", "XX...XX", "XX...XX", "XX...XX", "XXXXXX.", "XX.XX..", "XX..XX.", "XX...XX", "XX...XX"}},
        {'S', {".XXXXX.", "XX...XX", "XX.....", ".XXX...", "...XXX.", ".....XX", ".....XX", "XX...XX", ".XXXXX."}},
        {'T', {"XXXXXXX", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX.."}},
        {'U', {"XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XX.XX.", "..XXX.."}},
        {'V', {"XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XX.XX.", ".XX.XX.", "..XXX..", "..XXX..", "...X..."}},
        {'W', {"XX...XX", "XX...XX", "XX...XX", "XX.X.XX", "XX.X.XX", "XXXXXXX", "XXX.XXX", "XX...XX", "X.....X"}},
        {'X', {"XX...XX", "XX...XX", ".XX.XX.", "..XXX..", "..XXX..", "..XXX..", ".XX.XX.", "XX...XX", "XX...XX"}},
        {'Y', {"XX...XX", "XX...XX", ".XX.XX.", "..XXX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX.."}},
        {'Z', {"XXXXXXX", ".....XX", "....XX.", "...XX..", "..XX...", ".XX....", "XX.....", "XX.....", "XXXXXXX"}},
        {'0', {"..XXX..", ".XX.XX.", "XX..XXX", "XX.X.XX", "XX.X.XX", "XX.X.XX", "XXX..XX", ".XX.XX.", "..XXX.."}},
        {'1', {"...XX..", "..XXX..", ".XXXX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", ".XXXXXX"}},
        {'2', {".XXXXX.", "XX...XX", ".....XX", "....XX.", "...XX..", "..XX...", ".XX....", "XX.....", "XXXXXXX"}},
        {'3', {".XXXXX.", "XX...XX", ".....XX", ".....XX", "..XXXX.", ".....XX", ".....XX", "XX...XX", ".XXXXX."}},
        {'4', {"....XX.", "...XXX.", "..XXXX.", ".XX.XX.", "XX..XX.", "XXXXXXX", "....XX.", "....XX.", "....XX."}},
        {'5', {"XXXXXXX", "XX.....", "XX.....", "XXXXXX.", ".....XX", ".....XX", ".....XX", "XX...XX", ".XXXXX."}},
        {'6', {"..XXXX.", ".XX....", "XX.....", "XXXXXX.", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XXXXX."}},
        {'7', {"XXXXXXX", ".....XX", "....XX.", "...XX..", "...XX..", "..XX...", "..XX...", "..XX...", "..XX..."}},
        {'8', {".XXXXX.", "XX...XX", "XX...XX", ".XXXXX.", "XX...XX", "XX...XX", "XX...XX", "XX...XX", ".XXXXX."}},
        {'9', {".XXXXX.", "XX...XX", "XX...XX", "XX...XX", ".XXXXXX", ".....XX", ".....XX", "....XX.", ".XXXX.."}},
        {'?', {".XXXXX.", "XX...XX", ".....XX", "....XX.", "...XX..", "...XX..", ".......", "...XX..", "...XX.."}},
        {'!', {"...XX..", "...XX..", "...XX..", "...XX..", "...XX..", "...XX..", ".......", "...XX..", "...XX.."}},
        {'_', {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......", "XXXXXXX"}},
        {'.', {".......", ".......", ".......", ".......", ".......", ".......", ".......", "..XX...", "..XX..."}},
        {'/', {"......X", ".....XX", "....XX.", "...XX..", "..XX...", ".XX....", "XX.....", "X......", "......."}},
        {'+', {".......", ".......", "...X...", "...X...", ".XXXXX.", "...X...", "...X...", ".......", "......."}},
        {'*', {".......", ".......", "X..X..X", ".X.X.X.", "..XXX..", ".X.X.X.", "X..X..X", ".......", "......."}},
        {'=', {".......", ".......", ".......", "XXXXXXX", ".......", "XXXXXXX", ".......", ".......", "......."}},
        {':', {".......", ".......", "..XX...", "..XX...", ".......", ".......", "..XX...", "..XX...", "......."}},
    };
    // The map is const, so operator[] is not available; find also lets a missing character be told
    // apart from a blank pattern.
    const auto it = kGlyphs.find(ch);
    // A missing character stops the whole run instead of leaving a hole in the text. The exception
    // passes up through the drawing calls to main, which prints the message and returns 1 before
    // the sheet is written. A small 'a', for example, reports: no glyph for 'a'.
    if (it == kGlyphs.end()) throw std::invalid_argument(std::string("no glyph for '") + ch + "'");
    // Refers to the entry inside the static table, so nothing is copied, however often a letter is
    // drawn.
    return it->second;
}

}  // namespace sheet
