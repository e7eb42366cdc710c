/*
 * Runs a stage manifest's rows in order against SpriteSetTable. The manifest's sheet is loaded
 * first. Each row then cuts frames or a shadow from that sheet or a second one, loads a picture
 * file, copies a handle from the banner table or another set, or measures sizes. A row naming a
 * set or frame out of range is skipped and the run goes on. Cut and Shadow rows marked for the
 * second sheet read -1 until a SecondSheet row has run. A nonzero bossPartOnly stops the run at
 * the first BossPartEnd row; otherwise that row is passed over.
 */
#include "graphics_sets/stage_manifest.h"

#include "flow/flow_globals.h"
#include "platform/platform.h"

namespace {

bool IsSpriteSet(int set)
{
    return set >= 0 && set < SpriteSetCount;
}

bool IsFrame(int frame)
{
    return frame >= 0 && frame < SpriteSetFrames;
}

void MeasureRow(SpriteSet& set, const StageManifestRow& row)
{
    // A frame outside the set's words skips the whole row, the height step below included.
    if (!IsFrame(row.frame)) {
        return;
    }
    MeasureSpriteSet(set, row.frame, (row.flags & MeasureFlag::Shadow) != 0,
                     (row.flags & MeasureFlag::WidthKept) != 0, row.rule);
    // A missing picture keeps measuring as nothing.
    if ((row.flags & MeasureFlag::HeightLess5) != 0 && set.height > 0) {
        // Takes 40 off the height, floored at 0, then runs the row's rule again on the new height:
        // 56 becomes 16, 32 becomes 0.
        set.height = set.height > 8 * 5 ? set.height - 8 * 5 : 0;
        FillByRule(set, row.rule);
    }
}

void MeasurePart(SpriteSet& set, int part)
{
    // Part k owns the Words frame words starting at Words * k; a negative part, or one whose block
    // would end past SpriteSetFrames, writes nothing.
    if (part < 0 || SpriteSetPart::Words * (part + 1) > SpriteSetFrames) {
        return;
    }
    int* block = &set.frames[SpriteSetPart::Words * part];
    int w = 0;
    int h = 0;
    GetImageSize(block[0], &w, &h);
    // Word 0 of the block is read as the image handle; width and height, and the shadow's below,
    // are stored as 8 times what GetImageSize reports.
    block[SpriteSetPart::Width] = 8 * w;
    block[SpriteSetPart::Height] = 8 * h;
    int sw = 0;
    int sh = 0;
    GetImageSize(block[SpriteSetPart::Shadow], &sw, &sh);
    block[SpriteSetPart::ShadowWidth] = 8 * sw;
    block[SpriteSetPart::ShadowHeight] = 8 * sh;
}

}  // namespace

void RunStageManifest(const StageManifest& manifest, int bossPartOnly)
{
    const int sheet = LoadImageFile(manifest.sheet);
    int secondSheet = -1;
    for (int i = 0; i < manifest.rowCount; i++) {
        const StageManifestRow& row = manifest.rows[i];
        if (row.op == ManifestOp::BossPartEnd) {
            if (bossPartOnly != 0) {
                return;
            }
            continue;
        }
        if (!IsSpriteSet(row.set)) {
            continue;
        }
        SpriteSet& set = SpriteSetTable[row.set];
        const int source = row.source == OnSecondSheetSource ? secondSheet : sheet;
        switch (row.op) {
        case ManifestOp::SecondSheet:
            secondSheet = LoadImageFile(row.picture);
            break;
        case ManifestOp::Cut:
            if (IsFrame(row.frame)) {
                CutFrameRun(set, row.frame, row.count, source, row.x, row.y, row.w, row.h, row.dx, row.dy);
            }
            break;
        case ManifestOp::Shadow:
            set.shadow = CutImage(row.x, row.y, row.w, row.h, source);
            break;
        case ManifestOp::Picture:
            if (IsFrame(row.frame)) {
                set.frames[row.frame] = LoadImageFile(row.picture);
            }
            break;
        case ManifestOp::Banner:
            if (IsFrame(row.frame) && row.source >= 0 && row.source < BannerRows && row.sourceFrame >= 0 &&
                row.sourceFrame < BannerColumns) {
                set.frames[row.frame] = SpellCardBanners[row.source][row.sourceFrame];
            }
            break;
        case ManifestOp::CopyFrame:
            if (IsFrame(row.frame) && IsSpriteSet(row.source) && IsFrame(row.sourceFrame)) {
                set.frames[row.frame] = SpriteSetTable[row.source].frames[row.sourceFrame];
            }
            break;
        case ManifestOp::CopyShadow:
            if (IsSpriteSet(row.source)) {
                set.shadow = SpriteSetTable[row.source].shadow;
            }
            break;
        case ManifestOp::Portrait:
            // The slice is cut even when the picture replaces it.
            if (IsFrame(row.frame)) {
                set.frames[row.frame] = CutImage(row.x, row.y, row.w, row.h, sheet);
                if (CutInDetail == 2) {
                    set.frames[row.frame] = LoadImageFile(row.picture);
                }
            }
            break;
        case ManifestOp::Measure:
            MeasureRow(set, row);
            break;
        case ManifestOp::ApplyRule:
            FillByRule(set, row.rule);
            break;
        case ManifestOp::PartSize:
            MeasurePart(set, row.frame);
            break;
        default:
            break;
        }
    }
}
