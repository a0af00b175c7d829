// The generated digits atlas against the sprite table: a sprite drawn scaled
// or as a quad in the world is sampled with linear filtering, so its quad's
// edges read the texels just outside its rectangle. Where another picture's
// art reaches those texels it shows as a thin line along the edge (the
// stage select's trees once wore a dashed line of the digits' outline).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetgen/bmp.h"
#include "sprite_table.h"

namespace {

const SpriteRect& Row(int id) {
    for (const SpriteRect& r : kSpriteRects)
        if (r.id == id) return r;
    ADD_FAILURE() << "no row " << id;
    return kSpriteRects[0];
}

// Texels of the one-texel ring around the rectangle (inside the atlas) that
// are not the transparent key.
std::vector<std::string> ArtAround(const assetgen::Canvas24& atlas, const SpriteRect& r) {
    std::vector<std::string> found;
    auto look = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= atlas.Width() || y >= atlas.Height()) return;
        if (!(atlas.Get(x, y) == assetgen::KEY_GREEN))
            found.push_back(std::string("(").append(std::to_string(x)).append(", ").append(std::to_string(y)) + ")");
    };
    for (int y = r.top; y < r.top + r.height; ++y) {
        look(r.left - 1, y);
        look(r.left + r.width, y);
    }
    for (int x = r.left; x < r.left + r.width; ++x) {
        look(x, r.top - 1);
        look(x, r.top + r.height);
    }
    return found;
}

TEST(DigitsAtlas, PicturesDrawnScaledTakeNothingFromTheirNeighbours) {
    std::string error;
    const auto atlas = assetgen::ReadBmp24(std::string(TINDRA_DATA_DIR) + "/numtex.bmp", nullptr, &error);
    ASSERT_TRUE(atlas) << error;
    // The logo spinning in, the select scene's scenery, the map overlay, the
    // digits (every number is drawn scaled), the shrinking new-record word and
    // the menu cursor.
    const int scaled[] = {121, 123, 124, 132, 133, 134, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 154, 159};
    for (int id : scaled) {
        const std::vector<std::string> found = ArtAround(*atlas, Row(id));
        EXPECT_TRUE(found.empty()) << "sprite " << id << ": " << found.size() << " texels of art around it, first "
                                   << (found.empty() ? "" : found.front());
    }
}

}  // namespace
