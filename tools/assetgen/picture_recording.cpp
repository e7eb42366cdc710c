#include "assetgen/picture_recording.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <map>

#include "framework/bitmap_text.h"
#include "graphics_sets/graphics_sets.h"
#include "platform/image_recording.h"
#include "platform/platform.h"

namespace {

struct CutRecord {
    int picture;
    int x, y, w, h;
};

std::vector<RecordedPicture>* Pictures = nullptr;
std::map<int, int> PictureOfHandle;
std::map<int, CutRecord> CutsOfLoad;

std::string FoldedPath(const char* path)
{
    std::string folded;
    for (const char* p = path; *p != '\0'; p++) {
        char c = *p == '/' ? '\\' : *p;
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

int RecordLoad(const char* path)
{
    const std::string folded = FoldedPath(path);
    int index = -1;
    for (size_t i = 0; i < Pictures->size(); i++) {
        if (FoldedPath((*Pictures)[i].path.c_str()) == folded) {
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        RecordedPicture picture;
        picture.path = path;
        Pictures->push_back(picture);
        index = static_cast<int>(Pictures->size()) - 1;
    }
    const int handle = MakeImage(1, 1, 0);
    PictureOfHandle[handle] = index;
    return handle;
}

// A cut is a blank image of the size asked for, so the loaders measure what
// they will measure on the painted picture.
int RecordCut(int x, int y, int w, int h, int source)
{
    auto found = PictureOfHandle.find(source);
    if (found == PictureOfHandle.end() || w <= 0 || h <= 0 || x < 0 || y < 0) {
        return -1;
    }
    const int handle = MakeImage(w, h, 0);
    CutsOfLoad[handle] = {found->second, x, y, w, h};
    return handle;
}

void Claim(std::map<int, PictureCut>& roles, int handle, int role, int a, int b)
{
    if (handle > 0 && roles.find(handle) == roles.end()) {
        PictureCut cut;
        cut.role = role;
        cut.a = a;
        cut.b = b;
        roles[handle] = cut;
    }
}

std::map<int, PictureCut> TableRoles()
{
    std::map<int, PictureCut> roles;
    for (int f = 0; f < FontCount; f++) {
        for (int g = 0; g < GlyphCount; g++) {
            Claim(roles, FontGlyphs[f][g], CutRole::Glyph, f, g);
        }
    }
    for (int s = 0; s < SpriteSetCount; s++) {
        for (int i = 0; i < SpriteSetFrames; i++) {
            Claim(roles, SpriteSetTable[s].frames[i], CutRole::Frame, s, i);
        }
        Claim(roles, SpriteSetTable[s].shadow, CutRole::Shadow, s, 0);
    }
    for (int s = 0; s < ShotSpriteSetCount; s++) {
        for (int i = 0; i < SpriteSetFrames; i++) {
            Claim(roles, ShotSpriteSetTable[s].frames[i], CutRole::ShotFrame, s, i);
        }
        Claim(roles, ShotSpriteSetTable[s].shadow, CutRole::ShotShadow, s, 0);
    }
    for (int i = 0; i < 2; i++) {
        for (int j = 0; j < GroundStripRows; j++) {
            Claim(roles, GroundStripHandles[i][j], CutRole::GroundStrip, i, j);
        }
    }
    for (int r = 0; r < BannerRows; r++) {
        for (int c = 0; c < BannerColumns; c++) {
            Claim(roles, SpellCardBanners[r][c], CutRole::Banner, r, c);
        }
    }
    return roles;
}

void ClearTables()
{
    for (auto& font : FontGlyphs) {
        for (int& handle : font) {
            handle = 0;
        }
    }
    for (SpriteSet& set : SpriteSetTable) {
        set = SpriteSet{};
    }
    for (SpriteSet& set : ShotSpriteSetTable) {
        set = SpriteSet{};
    }
}

void CollectLoad(std::vector<RecordedPicture>& pictures)
{
    const std::map<int, PictureCut> roles = TableRoles();
    for (const auto& [handle, record] : CutsOfLoad) {
        PictureCut cut;
        auto role = roles.find(handle);
        if (role != roles.end()) {
            cut = role->second;
        }
        cut.x = record.x;
        cut.y = record.y;
        cut.w = record.w;
        cut.h = record.h;
        std::vector<PictureCut>& cuts = pictures[static_cast<size_t>(record.picture)].cuts;
        bool known = false;
        for (PictureCut& old : cuts) {
            if (old.x == cut.x && old.y == cut.y && old.w == cut.w && old.h == cut.h) {
                known = true;
                if (old.role == CutRole::Unclaimed) {
                    old = cut;
                }
            }
        }
        if (!known) {
            cuts.push_back(cut);
        }
    }
    for (const auto& [handle, index] : PictureOfHandle) {
        auto role = roles.find(handle);
        if (role != roles.end() && role->second.role == CutRole::Frame) {
            RecordedPicture& picture = pictures[static_cast<size_t>(index)];
            picture.loadedWhole = true;
            picture.wholeSet = role->second.a;
            picture.wholeFrame = role->second.b;
        }
    }
}

}  // namespace

std::vector<int> RecordedGraphicsSets()
{
    std::vector<int> sets = {GraphicsSet::Logo, GraphicsSet::Title};
    for (int set = 10; set <= 27; set++) {
        sets.push_back(set);
    }
    sets.push_back(GraphicsSet::Stage99);
    return sets;
}

std::vector<RecordedPicture> RecordLoaderPictures()
{
    std::vector<RecordedPicture> pictures;
    Pictures = &pictures;
    const ImageRecorder recorder = {RecordLoad, RecordCut};
    SetImageRecorder(&recorder);
    for (int set : RecordedGraphicsSets()) {
        ClearTables();
        PictureOfHandle.clear();
        CutsOfLoad.clear();
        LoadGraphicsSet(set);
        CollectLoad(pictures);
    }
    // Both title pictures: the system sheet loads the one the locale asks for.
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved != nullptr ? saved : "";
    for (const char* locale : {"ja_JP.UTF-8", "C"}) {
        setenv("LC_ALL", locale, 1);
        ClearTables();
        PictureOfHandle.clear();
        CutsOfLoad.clear();
        LoadGraphicsSet(GraphicsSet::Logo);
        CollectLoad(pictures);
    }
    if (saved != nullptr) {
        setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    SetImageRecorder(nullptr);
    DeleteAllImages();
    ClearTables();
    PictureOfHandle.clear();
    CutsOfLoad.clear();
    Pictures = nullptr;
    return pictures;
}
