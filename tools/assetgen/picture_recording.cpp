/*
 * Runs the game's graphics-set loaders with a recorder installed and collects, per picture path,
 * every rectangle those loaders cut out of it. The load hook gives each path one entry in the
 * shared picture list and hands back a placeholder handle. The cut hook hands back a blank image
 * of the asked size and remembers which picture and rectangle it came from. After each load, the
 * game's tables are scanned to learn which table entry each cut handle landed in, and the cuts are
 * merged into their picture by rectangle. The tables and both handle maps must be cleared before
 * every load, and collected after it.
 */
#include "assetgen/picture_recording.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>

#include "flow/flow_globals.h"
#include "flow/sound_test_portraits.h"
#include "framework/bitmap_text.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_kinds.h"
#include "platform/image_recording.h"
#include "platform/platform.h"

namespace {

// One cut made during the current load: the index of its picture in the shared list, and the
// rectangle asked for.
struct CutRecord {
    int picture;
    int x, y, w, h;
};

// Points at the list RecordLoaderPictures is building and is set only while it runs; the load hook
// dereferences it, so the hooks must not fire outside that call.
std::vector<RecordedPicture>* Pictures = nullptr;
// Each handle the load hook returned in the current load, mapped to its picture's index; cleared
// before every load, so it never holds an earlier load's handles.
std::map<int, int> PictureOfHandle;
// Each cut handle of the current load with its record; being a std::map, CollectLoad walks it in
// ascending handle order.
std::map<int, CutRecord> CutsOfLoad;

// Lowercases the path and turns forward slashes into backslashes, so "Image/A.bmp" and
// "image\a.bmp" both become "image\a.bmp" and count as one picture.
std::string FoldedPath(const char* path)
{
    std::string folded;
    for (const char* p = path; *p != '\0'; p++) {
        char c = *p == '/' ? '\\' : *p;
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

// Load hook: reuses the entry whose folded path matches, or appends one that keeps the path
// exactly as first written. Since entries are appended only when none matches, at most one entry
// can match.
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
    // Every load, even of a path seen before, gets a fresh 1 x 1 handle; all of them map to the
    // same picture index.
    const int handle = MakeImage(1, 1, 0);
    PictureOfHandle[handle] = index;
    return handle;
}

// A cut is a blank image of the size asked for, so the loaders measure what
// they will measure on the painted picture.
int RecordCut(int x, int y, int w, int h, int source)
{
    // Refuses with -1 when the source is not a handle from this load, the size is empty, or the
    // corner is negative. The far edges are not checked, since no size is recorded for a picture.
    auto found = PictureOfHandle.find(source);
    if (found == PictureOfHandle.end() || w <= 0 || h <= 0 || x < 0 || y < 0) {
        return -1;
    }
    const int handle = MakeImage(w, h, 0);
    CutsOfLoad[handle] = {found->second, x, y, w, h};
    return handle;
}

// Sets drawn in parts keep each part's sizes in frame words 5 to 8; a size
// that happens to equal a live handle must not claim that cut.
bool IsPartSizeWord(int set, int frame)
{
    // Only the Boss12FirstForm and Boss14FirstForm sets qualify, and only frames whose last
    // decimal digit is 5 to 8: frame 17 gives 17 % 10 = 7 and is skipped, frame 19 gives 9 and is
    // kept.
    const bool parts = set == ObjectKind::Boss12FirstForm || set == ObjectKind::Boss14FirstForm;
    return parts && frame % 10 >= 5 && frame % 10 <= 8;
}

// Records a role only for a positive handle not yet claimed, so the first claim wins. Zero (a
// cleared table slot) and -1 (a refused cut) are ignored. TableRoles' scan order therefore sets
// precedence: glyphs, then sprite frames and shadows, shot sets, ground strips, banners.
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

// Builds a map from handle to role after a load by reading every table the loaders fill; a is the
// outer table index and b the inner one.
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
            if (!IsPartSizeWord(s, i)) {
                Claim(roles, SpriteSetTable[s].frames[i], CutRole::Frame, s, i);
            }
        }
        Claim(roles, SpriteSetTable[s].shadow, CutRole::Shadow, s, 0);
    }
    for (int s = 0; s < ShotSpriteSetCount; s++) {
        for (int i = 0; i < SpriteSetFrames; i++) {
            Claim(roles, ShotSpriteSetTable[s].frames[i], CutRole::ShotFrame, s, i);
        }
        Claim(roles, ShotSpriteSetTable[s].shadow, CutRole::ShotShadow, s, 0);
    }
    // Two strip sets, each with GroundStripRows handles.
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

// Zeroes the font glyph handles and resets every sprite set and shot sprite set, so a handle left
// from an earlier load cannot be claimed for this one.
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

// Merges this load's cuts into their pictures. A cut whose handle no table holds stays Unclaimed.
// Cuts match only on an identical rectangle; a match keeps its role unless it was Unclaimed. For
// example, if set 10 cut (0, 0, 32, 32) unclaimed and set 11 stores the same rectangle as a frame,
// the entry becomes a Frame cut, while a later third claim changes nothing.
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
    // A loaded handle found directly in a sprite set's frames means the whole picture serves as
    // that frame. Only the Frame role marks it, and when several handles qualify, the last one in
    // handle order sets wholeSet and wholeFrame.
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

// Adds the RollCallCuts rows after every load has been collected. A row is skipped when its
// picture already has a cut with the same rectangle, whether a loader's or an earlier row's, so
// loader roles are never overwritten. Frame -1 becomes a Shadow cut with b = 0, and any other
// frame becomes a Frame cut.
void AddRollCallCuts(std::vector<RecordedPicture>& pictures)
{
    for (int i = 0; i < RollCallCutCount; i++) {
        const RollCallCut& r = RollCallCuts[i];
        RecordedPicture* picture = nullptr;
        for (RecordedPicture& p : pictures) {
            if (FoldedPath(p.path.c_str()) == FoldedPath(r.path)) {
                picture = &p;
            }
        }
        if (picture == nullptr) {
            RecordedPicture added;
            added.path = r.path;
            pictures.push_back(added);
            // The picture is searched again on each row, so a push_back that moves the vector
            // cannot leave a stale pointer from an earlier row.
            picture = &pictures.back();
        }
        bool known = false;
        for (const PictureCut& old : picture->cuts) {
            known = known || (old.x == r.x && old.y == r.y && old.w == r.w && old.h == r.h);
        }
        if (!known) {
            PictureCut cut;
            cut.role = r.frame < 0 ? CutRole::Shadow : CutRole::Frame;
            cut.a = r.set;
            cut.b = r.frame < 0 ? 0 : r.frame;
            cut.x = r.x;
            cut.y = r.y;
            cut.w = r.w;
            cut.h = r.h;
            cut.rollCall = true;
            picture->cuts.push_back(cut);
        }
    }
}

// The sound test loads portraits by name that no graphics set reads.
void AddSoundTestPortraits(std::vector<RecordedPicture>& pictures)
{
    // Adds each portrait path no load reached as a whole-picture CutInPortrait frame keyed by its
    // character. A path already present is left exactly as it was, loadedWhole included.
    for (int i = 0; i < SoundTestPortraitCount; i++) {
        const SoundTestPortrait& portrait = SoundTestPortraits[i];
        bool known = false;
        for (const RecordedPicture& p : pictures) {
            known = known || FoldedPath(p.path.c_str()) == FoldedPath(portrait.path);
        }
        if (!known) {
            RecordedPicture added;
            added.path = portrait.path;
            added.loadedWhole = true;
            added.wholeSet = ObjectKind::CutInPortrait;
            added.wholeFrame = portrait.character;
            pictures.push_back(added);
        }
    }
}

// Runs any loader through the same clear, load, collect order as a graphics set. The callers pass
// captureless lambdas, which convert to this function pointer.
void RecordLoad(std::vector<RecordedPicture>& pictures, void (*load)())
{
    // The clearing has to come before the load: TableRoles reads whatever handles the tables hold
    // afterwards, and the maps must hold only this load's handles.
    ClearTables();
    PictureOfHandle.clear();
    CutsOfLoad.clear();
    load();
    CollectLoad(pictures);
}

}  // namespace

// Ticks 11 to 51 of the staff roll.
const RollCallCut RollCallCuts[] = {
    {"image\\ZV_STAGE02.bmp", 123, 0, 0, 558, 82, 62},
    {"image\\ZV_STAGE02.bmp", 123, 1, 0, 621, 82, 62},
    {"image\\ZV_STAGE02.bmp", 123, -1, 0, 684, 82, 25},
    {"image\\ZV_STAGE02.bmp", 123, 0, 83, 558, 82, 77},
    {"image\\ZV_STAGE02.bmp", 123, 1, 83, 636, 82, 77},
    {"image\\ZV_STAGE04.bmp", 123, 0, 0, 468, 68, 77},
    {"image\\ZV_STAGE04.bmp", 123, 1, 69, 468, 68, 77},
    {"image\\ZV_STAGE04.bmp", 123, 2, 166, 600, 68, 77},
    {"image\\ZV_STAGE04.bmp", 123, 3, 166, 678, 68, 77},
    {"image\\ZV_STAGE04.bmp", 123, -1, 166, 756, 68, 21},
    {"image\\ZV_STAGE01.bmp", 121, 0, 236, 437, 58, 63},
    {"image\\ZV_STAGE01.bmp", 121, 1, 295, 437, 58, 63},
    {"image\\ZV_STAGE01.bmp", 121, -1, 357, 487, 58, 16},
    {"image\\ZV_STAGE03.bmp", 125, 0, 0, 333, 109, 109},
    {"image\\ZV_STAGE03.bmp", 125, -1, 0, 443, 109, 24},
    {"image\\ZV_STAGE12.bmp", 125, 0, 237, 543, 102, 102},
    {"image\\ZV_STAGE12.bmp", 125, 1, 237, 646, 102, 102},
    {"image\\ZV_STAGE12.bmp", 125, -1, 237, 749, 102, 28},
    {"image\\ZV_STAGE03.bmp", 120, 0, 322, 0, 71, 38},
    {"image\\ZV_STAGE03.bmp", 120, 1, 322, 41, 71, 38},
    {"image\\ZV_STAGE03.bmp", 120, 2, 322, 82, 71, 38},
    {"image\\ZV_STAGE03.bmp", 120, 3, 322, 123, 71, 38},
    {"image\\ZV_STAGE03.bmp", 120, -1, 322, 164, 71, 15},
    {"image\\ZV_STAGE11.bmp", 120, 0, 321, 0, 81, 46},
    {"image\\ZV_STAGE11.bmp", 120, 1, 321, 47, 81, 46},
    {"image\\ZV_STAGE11.bmp", 120, 2, 321, 94, 81, 46},
    {"image\\ZV_STAGE11.bmp", 120, 3, 321, 141, 81, 46},
    {"image\\ZV_STAGE11.bmp", 120, -1, 322, 188, 81, 19},
    {"image\\ZV_STAGE09.bmp", 120, 0, 513, 0, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 1, 513, 121, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 2, 513, 242, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 3, 513, 363, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 4, 513, 484, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 5, 513, 605, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 6, 513, 726, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, 7, 513, 847, 120, 120},
    {"image\\ZV_STAGE09.bmp", 120, -1, 513, 968, 120, 27},
    {"image\\ZV_STAGE10.bmp", 124, 0, 83, 558, 82, 77},
    {"image\\ZV_STAGE10.bmp", 124, 1, 83, 636, 82, 77},
    {"image\\ZV_STAGE10.bmp", 124, 62, 138, 480, 82, 77},
    {"image\\ZV_STAGE10.bmp", 124, -1, 0, 684, 82, 25},
    {"image\\ZV_STAGE11.bmp", 127, 0, 0, 438, 102, 92},
    {"image\\ZV_STAGE11.bmp", 127, 1, 103, 438, 102, 92},
    {"image\\ZV_STAGE11.bmp", 127, -1, 0, 531, 102, 26},
    {"image\\ZV_STAGE15.bmp", 120, 0, 158, 951, 86, 72},
    {"image\\ZV_STAGE15.bmp", 120, 1, 246, 951, 86, 72},
    {"image\\ZV_STAGE15.bmp", 120, 2, 334, 951, 86, 72},
    {"image\\ZV_STAGE15.bmp", 120, 3, 422, 951, 86, 72},
    {"image\\ZV_STAGE15.bmp", 120, -1, 69, 994, 86, 29},
    {"image\\ZV_STAGE05.bmp", 120, 0, 166, 333, 84, 84},
    {"image\\ZV_STAGE05.bmp", 120, 1, 166, 418, 84, 84},
    {"image\\ZV_STAGE05.bmp", 120, 2, 166, 503, 84, 84},
    {"image\\ZV_STAGE05.bmp", 120, 3, 251, 436, 84, 84},
    {"image\\ZV_STAGE05.bmp", 120, -1, 251, 521, 84, 16},
    {"image\\ZV_STAGE01.bmp", 120, 0, 45, 655, 58, 63},
    {"image\\ZV_STAGE01.bmp", 120, 1, 45, 719, 58, 63},
    {"image\\ZV_STAGE01.bmp", 120, 2, 45, 783, 58, 63},
    {"image\\ZV_STAGE01.bmp", 120, 3, 45, 847, 58, 63},
    {"image\\ZV_STAGE01.bmp", 122, 0, 0, 437, 58, 63},
    {"image\\ZV_STAGE01.bmp", 122, 1, 59, 437, 58, 63},
    {"image\\ZV_STAGE01.bmp", 122, 2, 118, 437, 58, 63},
    {"image\\ZV_STAGE01.bmp", 122, 3, 177, 437, 58, 63},
    {"image\\ZV_STAGE16.bmp", 122, 0, 224, 750, 71, 92},
    {"image\\ZV_STAGE16.bmp", 122, 1, 296, 750, 71, 92},
    {"image\\ZV_STAGE16.bmp", 122, 2, 224, 843, 71, 92},
    {"image\\ZV_STAGE16.bmp", 122, 3, 296, 843, 71, 92},
    {"image\\ZV_STAGE16.bmp", 122, -1, 440, 574, 71, 25},
    {"image\\ZV_STAGE16_2.bmp", 123, 0, 0, 558, 82, 62},
    {"image\\ZV_STAGE16_2.bmp", 123, 1, 0, 621, 82, 62},
    {"image\\ZV_STAGE16_2.bmp", 123, 62, 166, 621, 82, 62},
    {"image\\ZV_STAGE16_2.bmp", 123, -1, 0, 684, 82, 25},
    {"image\\ZV_STAGE07.bmp", 122, 0, 286, 951, 45, 45},
    {"image\\ZV_STAGE07.bmp", 122, 1, 334, 951, 45, 45},
    {"image\\ZV_STAGE07.bmp", 122, 2, 382, 951, 45, 45},
    {"image\\ZV_STAGE07.bmp", 122, 3, 430, 951, 45, 45},
    {"image\\ZV_STAGE07.bmp", 122, -1, 418, 780, 45, 22},
    {"image\\ZV_STAGE03.bmp", 134, 0, 286, 602, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 1, 343, 602, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 2, 400, 602, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 3, 457, 602, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 4, 286, 677, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 5, 343, 677, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 6, 400, 677, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 7, 457, 677, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, -1, 229, 1002, 54, 21},
    {"image\\ZV_STAGE05.bmp", 134, 0, 286, 951, 54, 72},
    {"image\\ZV_STAGE05.bmp", 134, 1, 343, 951, 54, 72},
    {"image\\ZV_STAGE05.bmp", 134, 2, 400, 951, 54, 72},
    {"image\\ZV_STAGE05.bmp", 134, 3, 457, 951, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 0, 286, 951, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 1, 343, 951, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 2, 400, 951, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 3, 457, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 0, 1, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 1, 58, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 2, 115, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 3, 172, 951, 54, 72},
    {"image\\ZV_STAGE02.bmp", 134, 0, 286, 951, 54, 72},
    {"image\\ZV_STAGE02.bmp", 134, 1, 343, 951, 54, 72},
    {"image\\ZV_STAGE02.bmp", 134, 2, 400, 951, 54, 72},
    {"image\\ZV_STAGE02.bmp", 134, 3, 457, 951, 54, 72},
    {"image\\ZV_STAGE02.bmp", 134, 62, 71, 876, 155, 147},
    {"image\\ZV_STAGE02.bmp", 134, -1, 229, 1002, 54, 21},
    {"image\\ZV_STAGE03.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE03.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE04.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE04.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE04.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE04.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE04.bmp", 134, -1, 418, 805, 54, 21},
    {"image\\ZV_STAGE05.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE05.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE05.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE05.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE07.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE07.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE07.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE07.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE08.bmp", 134, 0, 512, 730, 93, 72},
    {"image\\ZV_STAGE08.bmp", 134, 1, 512, 803, 93, 72},
    {"image\\ZV_STAGE08.bmp", 134, 2, 512, 876, 93, 72},
    {"image\\ZV_STAGE08.bmp", 134, 3, 512, 949, 93, 72},
    {"image\\ZV_STAGE09.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE09.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE09.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE09.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE10.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 4, 286, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 5, 343, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 6, 400, 951, 54, 72},
    {"image\\ZV_STAGE11.bmp", 134, 7, 457, 951, 54, 72},
    {"image\\ZV_STAGE12.bmp", 134, 0, 286, 951, 54, 72},
    {"image\\ZV_STAGE12.bmp", 134, 1, 343, 951, 54, 72},
    {"image\\ZV_STAGE12.bmp", 134, 2, 400, 951, 54, 72},
    {"image\\ZV_STAGE12.bmp", 134, 3, 457, 951, 54, 72},
    {"image\\ZV_STAGE14.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE14.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE14.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE14.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE15.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE15.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE15.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE15.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 0, 0, 853, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 1, 55, 853, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 2, 110, 853, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 3, 165, 853, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 4, 0, 926, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 5, 55, 926, 54, 72},
    {"image\\ZV_STAGE16_2.bmp", 134, 6, 110, 926, 54, 72},
    {"image\\ZV_STAGE16.bmp", 134, 0, 196, 939, 78, 84},
    {"image\\ZV_STAGE16.bmp", 134, 1, 275, 939, 78, 84},
    {"image\\ZV_STAGE16.bmp", 134, 2, 354, 939, 78, 84},
    {"image\\ZV_STAGE16.bmp", 134, 3, 433, 939, 78, 84},
    {"image\\ZV_STAGE16.bmp", 134, -1, 433, 915, 78, 23},
    {"image\\ZV_STAGE17.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE17.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE17.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE17.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE17.bmp", 134, 0, 196, 951, 78, 72},
    {"image\\ZV_STAGE17.bmp", 134, 1, 275, 951, 78, 72},
    {"image\\ZV_STAGE17.bmp", 134, 2, 354, 951, 78, 72},
    {"image\\ZV_STAGE17.bmp", 134, 3, 433, 951, 78, 72},
    {"image\\ZV_STAGE17.bmp", 134, -1, 385, 756, 78, 23},
    {"image\\ZV_STAGE06.bmp", 37, 0, 0, 879, 122, 72},
    {"image\\ZV_STAGE06.bmp", 37, 1, 123, 879, 122, 72},
    {"image\\ZV_STAGE06.bmp", 37, 2, 246, 879, 122, 72},
    {"image\\ZV_STAGE06.bmp", 37, 3, 369, 879, 122, 72},
    {"image\\ZV_STAGE06.bmp", 37, 4, 0, 952, 122, 72},
    {"image\\ZV_STAGE06.bmp", 37, 5, 123, 952, 122, 72},
    {"image\\ZV_STAGE06.bmp", 37, -1, 246, 952, 122, 23},
    {"image\\ZV_STAGE18.bmp", 134, 0, 286, 876, 54, 72},
    {"image\\ZV_STAGE18.bmp", 134, 1, 343, 876, 54, 72},
    {"image\\ZV_STAGE18.bmp", 134, 2, 400, 876, 54, 72},
    {"image\\ZV_STAGE18.bmp", 134, 3, 457, 876, 54, 72},
    {"image\\ZV_STAGE18.bmp", 134, -1, 418, 805, 54, 21},
};
// The count is taken from the array itself, so adding rows needs no other change.
const int RollCallCutCount = static_cast<int>(std::size(RollCallCuts));

// Logo, Title, sets 10 to 27 inclusive, then Stage99: 21 sets in all, in that order.
std::vector<int> RecordedGraphicsSets()
{
    std::vector<int> sets = {GraphicsSet::Logo, GraphicsSet::Title};
    for (int set = 10; set <= 27; set++) {
        sets.push_back(set);
    }
    sets.push_back(GraphicsSet::Stage99);
    return sets;
}

// The hooks need Pictures set before the recorder is installed. The recorder is a local, so it is
// removed before returning, along with the images and the module's state.
std::vector<RecordedPicture> RecordLoaderPictures()
{
    std::vector<RecordedPicture> pictures;
    Pictures = &pictures;
    const ImageRecorder recorder = {RecordLoad, RecordCut};
    SetImageRecorder(&recorder);
    // First pass: every recorded set under whatever CutInDetail was on entry.
    for (int set : RecordedGraphicsSets()) {
        ClearTables();
        PictureOfHandle.clear();
        CutsOfLoad.clear();
        LoadGraphicsSet(set);
        CollectLoad(pictures);
    }
    // Both title pictures: the system sheet loads the one the locale asks for.
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because a later setenv may change or free the string getenv returned;
    // the null check tells "unset" apart from "set to empty".
    const std::string savedValue = saved != nullptr ? saved : "";
    // The Logo set is loaded once under each locale, so CollectLoad sees the picture for each.
    for (const char* locale : {"ja_JP.UTF-8", "C"}) {
        setenv("LC_ALL", locale, 1);
        ClearTables();
        PictureOfHandle.clear();
        CutsOfLoad.clear();
        LoadGraphicsSet(GraphicsSet::Logo);
        CollectLoad(pictures);
    }
    // Puts back the caller's LC_ALL exactly: its old value, or unset if it had none.
    if (saved != nullptr) {
        setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    // Loads that no graphics-set number reaches by itself: the final stage's
    // boss 16 and boss 18, each with the whole portrait pictures and again
    // with the stage sheet's slices in their place.
    const int savedDetail = CutInDetail;
    // Under detail 2 only the two boss loads run. Under 0 they run again, and then every recorded
    // set is loaded once more, so cuts that depend on this setting are merged as well.
    for (int detail : {2, 0}) {
        CutInDetail = detail;
        // Each lambda empties the image store and loads the system graphics before the boss
        // loader, then RecordLoad collects what the whole sequence cut.
        RecordLoad(pictures, [] {
            DeleteAllImages();
            LoadSystemGraphics();
            LoadStage16SecondBossGraphics();
        });
        RecordLoad(pictures, [] {
            DeleteAllImages();
            LoadSystemGraphics();
            LoadStage18Graphics(0);
        });
        if (detail != 2) {
            for (int set : RecordedGraphicsSets()) {
                ClearTables();
                PictureOfHandle.clear();
                CutsOfLoad.clear();
                LoadGraphicsSet(set);
                CollectLoad(pictures);
            }
        }
    }
    // The roll call rows and portraits are added only after all loads, so their "already known"
    // checks see every loader cut and every loaded path.
    CutInDetail = savedDetail;
    AddRollCallCuts(pictures);
    AddSoundTestPortraits(pictures);
    SetImageRecorder(nullptr);
    DeleteAllImages();
    ClearTables();
    PictureOfHandle.clear();
    CutsOfLoad.clear();
    // The list is returned by value, so the pointer to the local is cleared rather than left
    // dangling.
    Pictures = nullptr;
    return pictures;
}
