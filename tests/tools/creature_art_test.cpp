// The generated bosses that the game draws from several pictures, laid
// together at the offsets their painters use: the parts join into one figure
// and none hides another. And the enemy bullets' rings stay bright on every
// stage, night stages included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/flow_globals.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_kinds.h"
#include "objects/object_pool.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// One picture of a boss, placed by its top-left corner in screen pixels at
// scale 1, in the order the painter queues it (later ones on top).
struct Placed {
    int set;
    int frame;
    int x;
    int y;
};

class CreatureArt : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(ZV_ASSET_DIR);
        StartFreshPlatform();
        savedDetail_ = CutInDetail;
        CutInDetail = 2;
    }
    void TearDown() override
    {
        CutInDetail = savedDetail_;
        DeleteAllImages();
        ShutDownPlatform();
        fs::current_path(previous_);
    }

    void Load(int graphicsSet)
    {
        for (SpriteSet& set : SpriteSetTable) {
            set = SpriteSet{};
        }
        LoadGraphicsSet(graphicsSet);
    }

    static ImagePixels Picture(int set, int frame)
    {
        ImagePixels p;
        EXPECT_TRUE(LookupImage(SpriteSetTable[set].frames[frame], &p)) << "set " << set << " frame " << frame;
        return p;
    }

    // Lays the pictures on one canvas. owner[i] is the index of the part
    // whose pixel shows at i (-1 none); painted[k] counts part k's own
    // pixels, shown or hidden.
    void Compose(const std::vector<Placed>& parts)
    {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
        for (const Placed& part : parts) {
            const ImagePixels p = Picture(part.set, part.frame);
            x0 = std::min(x0, part.x);
            y0 = std::min(y0, part.y);
            x1 = std::max(x1, part.x + p.width);
            y1 = std::max(y1, part.y + p.height);
        }
        width_ = x1 - x0;
        height_ = y1 - y0;
        owner_.assign(static_cast<size_t>(width_) * height_, -1);
        painted_.assign(parts.size(), 0);
        for (size_t k = 0; k < parts.size(); k++) {
            const ImagePixels p = Picture(parts[k].set, parts[k].frame);
            for (int y = 0; y < p.height; y++) {
                for (int x = 0; x < p.width; x++) {
                    if (p.pixels[y * p.pitch + x] != 0) {
                        owner_[(parts[k].y - y0 + y) * width_ + (parts[k].x - x0 + x)] = static_cast<int>(k);
                        painted_[k]++;
                    }
                }
            }
        }
    }

    // How many shown pixels of each part lie in the largest connected
    // region of shown pixels.
    std::vector<int> ConnectedToLargest()
    {
        std::vector<int> region(owner_.size(), -1);
        std::vector<int> sizes;
        std::vector<int> queue;
        for (size_t start = 0; start < owner_.size(); start++) {
            if (owner_[start] < 0 || region[start] >= 0) {
                continue;
            }
            const int id = static_cast<int>(sizes.size());
            sizes.push_back(0);
            queue.assign(1, static_cast<int>(start));
            region[start] = id;
            while (!queue.empty()) {
                const int at = queue.back();
                queue.pop_back();
                sizes[id]++;
                const int x = at % width_, y = at / width_;
                const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= width_ || n[1] >= height_) {
                        continue;
                    }
                    const int i = n[1] * width_ + n[0];
                    if (owner_[i] >= 0 && region[i] < 0) {
                        region[i] = id;
                        queue.push_back(i);
                    }
                }
            }
        }
        const int largest = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
        std::vector<int> joined(painted_.size(), 0);
        for (size_t i = 0; i < owner_.size(); i++) {
            if (owner_[i] >= 0 && region[i] == largest) {
                joined[owner_[i]]++;
            }
        }
        return joined;
    }

    std::vector<int> Shown() const
    {
        std::vector<int> shown(painted_.size(), 0);
        for (int k : owner_) {
            if (k >= 0) {
                shown[k]++;
            }
        }
        return shown;
    }

    fs::path previous_;
    int savedDetail_ = 2;
    int width_ = 0;
    int height_ = 0;
    std::vector<int> owner_;
    std::vector<int> painted_;
};

struct Figure {
    const char* name;
    int graphicsSet;
    std::vector<Placed> parts;
};

// Each table row is one pose of a boss as its painter lays it out (the
// offsets of src/objects/multipart_painters.cpp, in whole pixels). Every
// part must be one piece with the rest, and show a good share of itself.
TEST_F(CreatureArt, MultiPartBossesJoinIntoOneFigure)
{
    const int b6 = ObjectKind::Boss6FirstForm;
    const int b7 = ObjectKind::Boss7;
    const int b8 = ObjectKind::Boss8FirstForm;
    const std::vector<Figure> figures = {
        // Boss 7's body (pivot 27, 36) with its side pods (pivot 15, 15) at
        // (-33, -23) and (+31, -22).
        {"boss 7 with its pods", GraphicsSet::Stage8, {{b7, 0, -27, -36}, {b7, 60, -48, -38}, {b7, 61, 16, -37}}},
        {"boss 7, another pose", GraphicsSet::Stage8, {{b7, 2, -27, -36}, {b7, 60, -48, -38}, {b7, 61, 16, -37}}},
        // Boss 6's first form: five layers, far first, each centred at its
        // offset from the core.
        {"boss 6's first form",
         GraphicsSet::Stage7,
         {{b6, 4, 0 - 119, 65 - 91},
          {b6, 3, 1 - 70, 73 - 81},
          {b6, 2, 11 - 80, 40 - 54},
          {b6, 1, 6 - 82, -4 - 72},
          {b6, 0, 0 - 58, 0 - 63}}},
        // Boss 8's first form flying: its carapace and head.
        {"boss 8's first form, flying", GraphicsSet::Stage9, {{b8, 0, 0, 0}, {b8, 10, 77, -33}}},
        // Open, the pincers spread (state 6) and closing in (state 10).
        {"boss 8's first form, open",
         GraphicsSet::Stage9,
         {{b8, 5, 168, 58}, {b8, 6, -69, 59}, {b8, 4, 57, 38}, {b8, 3, 0, 0}, {b8, 16, 77, -33}}},
        {"boss 8's first form, closing",
         GraphicsSet::Stage9,
         {{b8, 5, 135, 41}, {b8, 6, -36, 42}, {b8, 4, 57, 50}, {b8, 3, 0, 0}, {b8, 19, 77, -33}}},
    };
    for (const Figure& figure : figures) {
        Load(figure.graphicsSet);
        Compose(figure.parts);
        const std::vector<int> joined = ConnectedToLargest();
        const std::vector<int> shown = Shown();
        for (size_t k = 0; k < figure.parts.size(); k++) {
            const Placed& part = figure.parts[k];
            EXPECT_GT(shown[k] * 10, painted_[k]) << figure.name << ": frame " << part.frame << " is hidden";
            EXPECT_GT(joined[k] * 10, shown[k] * 9)
                << figure.name << ": frame " << part.frame << " stands apart from the figure";
        }
    }
}

// Boss 1's three layers are drawn pinned at one corner, far to near: the
// far turret must still show above the hull, and the near front must not
// cover the hull.
TEST_F(CreatureArt, Boss1LayersEachShowInTheWhole)
{
    Load(GraphicsSet::Stage1);
    const int b1 = ObjectKind::Boss1;
    Compose({{b1, 2, 0, 0}, {b1, 0, 0, 0}, {b1, 1, 0, 0}});
    const std::vector<int> shown = Shown();
    EXPECT_GT(shown[0] * 5, painted_[0]) << "the turret is hidden behind the hull";
    EXPECT_GT(shown[1] * 2, painted_[1]) << "the front covers the hull";
    EXPECT_EQ(shown[2], painted_[2]);
    const std::vector<int> joined = ConnectedToLargest();
    for (int k = 0; k < 3; k++) {
        EXPECT_GT(joined[k] * 10, shown[k] * 9) << "layer " << k;
    }
}

int Luminance(uint32_t c)
{
    return (299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF)) / 1000;
}

// Round bullets have a white core and a bright ring: halfway out from the
// centre the ring is light enough to show on a night sky.
TEST_F(CreatureArt, BulletRingsAreBrightOnEveryStage)
{
    for (int graphicsSet = GraphicsSet::Stage1; graphicsSet <= GraphicsSet::Stage17; graphicsSet++) {
        Load(graphicsSet);
        for (int s : {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletB, ObjectKind::EnemyBulletD,
                      ObjectKind::EnemyBulletBlended}) {
            for (int i = 0; i < SpriteSetFrames; i++) {
                ImagePixels p;
                if (!LookupImage(SpriteSetTable[s].frames[i], &p) || p.width != p.height || p.width < 20) {
                    continue;   // no picture, or a stage's tall post in a bullet's place
                }
                const int r = p.width / 2;
                if (Luminance(p.pixels[(p.height / 2) * p.pitch + r]) < 200) {
                    continue;   // another picture of the sheet lies over this one (the core has its own test)
                }
                const uint32_t ring = p.pixels[(p.height / 2) * p.pitch + r + r * 45 / 100];
                EXPECT_GE(Luminance(ring), 130)
                    << "graphics set " << graphicsSet << ": set " << s << " frame " << i << " ring " << std::hex << ring;
            }
        }
    }
}

}  // namespace
