/*
 * Tests how overlay shapes are gathered into batches by texture and clip without changing what
 * covers what. Numbered squares go into a list, and the tests read back its batches, vertices and
 * indices. The number travels in the red channel, so the final drawing order can be recovered from
 * the buffers alone. Clearing must reset the shapes and the batches together.
 */
#include "platform/render/OverlayList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 10-pixel square with its top-left corner at (x, y), of a texture (0 for none), numbered
// by the order it was added in (its red channel).
struct Square {
    std::uint32_t texture;
    float x, y;
    bool clipped = false;
};

struct Case {
    const char* what;
    std::vector<Square> squares;
    std::vector<std::uint32_t> batchTextures; // in drawing order
};

void addAll(rd::OverlayList& list, const std::vector<Square>& squares) {
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const Square& s = squares[i];
        const rd::Color number{float(i), 0, 0, 1};
        // The clip rectangle is large enough to hold the whole square, so it changes the batch and
        // not the visible area.
        list.add({s.texture}, s.clipped ? rd::ClipRect{0, 0, 100, 100} : rd::ClipRect{},
                 {{{s.x, s.y}, {}, number},
                  {{s.x + 10, s.y}, {}, number},
                  {{s.x + 10, s.y + 10}, {}, number},
                  {{s.x, s.y + 10}, {}, number}},
                 {0, 1, 2, 0, 2, 3}, s.texture == 2);
    }
}

bool overlap(const Square& a, const Square& b) {
    // Strict comparisons mean that touching edges do not overlap here. The list is more careful
    // and keeps the order of touching squares too, as one of the cases shows.
    return a.x < b.x + 10 && b.x < a.x + 10 && a.y < b.y + 10 && b.y < a.y + 10;
}

TEST(OverlayList, ShapesJoinAnEarlierBatchOfTheirTextureOnlyWhereNothingBetweenOverlapsThem) {
    // In the first case the third square is clear of the texture 2 batch, so it joins the first
    // batch. At (5, 5) it would cover that batch's square and has to start a new one after it.
    const Case cases[] = {
        {"panels side by side, each with its text: one batch per texture",
         {{1, 0, 0}, {2, 0, 0}, {1, 20, 0}, {2, 20, 0}, {1, 40, 0}, {2, 40, 0}},
         {1, 2}},
        {"text over a panel over text keeps its order", {{2, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {2, 1, 2}},
        {"a shape over a later batch comes after it", {{1, 0, 0}, {2, 0, 0}, {1, 5, 5}}, {1, 2, 1}},
        {"a shape clear of the later batches joins the first of its texture",
         {{1, 0, 0}, {2, 0, 0}, {3, 30, 0}, {1, 50, 0}},
         {1, 2, 3}},
        {"shapes that only share an edge keep their order", {{1, 0, 0}, {2, 10, 0}, {1, 20, 0}}, {1, 2, 1}},
        {"untextured shapes batch like a texture", {{0, 0, 0}, {1, 0, 0}, {0, 20, 0}}, {0, 1}},
        {"a clipped shape is in a batch of its clip", {{1, 0, 0}, {1, 20, 0, true}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rd::OverlayList list;
        addAll(list, c.squares);
        std::vector<std::uint32_t> textures;
        for (const rd::OverlayBatch& b : list.batches())
            textures.push_back(b.texture.id);
        EXPECT_EQ(textures, c.batchTextures);

        // Every square is drawn once, and each one after every earlier square it overlaps.
        std::vector<std::size_t> drawnAt(c.squares.size(), SIZE_MAX);
        // Six indices per square, together with the check below that none is missing, prove that
        // each is drawn exactly once.
        ASSERT_EQ(list.indices().size(), 6 * c.squares.size());
        // The first vertex of each group of six names its square. In the first case squares 0, 2
        // and 4 come out at positions 0, 1 and 2, and squares 1, 3 and 5 follow.
        for (std::size_t k = 0; k < list.indices().size(); k += 6)
            drawnAt[std::size_t(list.vertices()[list.indices()[k]].color.r)] = k / 6;
        for (std::size_t j = 0; j < c.squares.size(); ++j) {
            ASSERT_NE(drawnAt[j], SIZE_MAX) << "square " << j;
            for (std::size_t i = 0; i < j; ++i) {
                if (overlap(c.squares[i], c.squares[j])) {
                    EXPECT_LT(drawnAt[i], drawnAt[j]) << "square " << i << " under square " << j;
                }
            }
        }
        for (const rd::OverlayBatch& b : list.batches())
            EXPECT_EQ(b.pixelUv, b.texture.id == 2);
    }
}

TEST(OverlayList, ClearingStartsAFreshFrame) {
    rd::OverlayList list;
    addAll(list, {{1, 0, 0}, {2, 0, 0}});
    ASSERT_EQ(list.batches().size(), 2u);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.batches().empty());
    addAll(list, {{2, 0, 0}});
    ASSERT_EQ(list.batches().size(), 1u);
    // If the two earlier squares were still in the buffer, this batch would start at index 12.
    EXPECT_EQ(list.batches()[0].firstIndex, 0u);
    EXPECT_EQ(list.batches()[0].indexCount, 6u);
}

} // namespace
