// A stage loader's sprite sets as data: rows run in order on the loader's
// sheet, each writing frames, a shadow or the size words of one set.
#pragma once

#include "graphics_sets/graphics_sets.h"

namespace ManifestOp {
constexpr int Cut = 0;          // count frames from frame, (x, y, w, h), each (dx, dy) further on
constexpr int Shadow = 1;       // the shadow: (x, y, w, h)
constexpr int Picture = 2;      // frame: the whole picture file
constexpr int Banner = 3;       // frame: SpellCardBanners[source][sourceFrame]
constexpr int CopyFrame = 4;    // frame: the handle of set source's frame sourceFrame
constexpr int CopyShadow = 5;   // the shadow: the handle of set source's shadow
constexpr int Portrait = 6;     // the slice (x, y, w, h), the picture file at cut-in detail 2
constexpr int Measure = 7;      // measure frame, fill by rule (flags: MeasureFlag)
constexpr int ApplyRule = 8;    // fill by rule from the words as they are
constexpr int PartSize = 9;     // sizes of the part numbered frame (SpriteSetPart)
constexpr int BossPartEnd = 10; // a bossPartOnly load returns here
constexpr int SecondSheet = 11; // load the picture as the second sheet
}

// Source of Cut and Shadow rows read from the second sheet.
constexpr int OnSecondSheetSource = 1;

namespace MeasureFlag {
constexpr int Shadow = 1;
constexpr int WidthKept = 2;
constexpr int HeightLess5 = 4;
}

struct StageManifestRow {
    int op;
    int set;
    int frame;
    int count;
    int x, y, w, h;
    int dx, dy;
    int source;
    int sourceFrame;
    int rule;
    int flags;
    const char* picture;
};

struct StageManifest {
    const char* sheet;
    const StageManifestRow* rows;
    int rowCount;
};

namespace Manifest {
constexpr StageManifestRow Frames(int set, int frame, int count, int x, int y, int w, int h, int dx, int dy)
{
    return {ManifestOp::Cut, set, frame, count, x, y, w, h, dx, dy, 0, 0, 0, 0, nullptr};
}
constexpr StageManifestRow Frame(int set, int frame, int x, int y, int w, int h)
{
    return Frames(set, frame, 1, x, y, w, h, 0, 0);
}
constexpr StageManifestRow Shadow(int set, int x, int y, int w, int h)
{
    return {ManifestOp::Shadow, set, 0, 0, x, y, w, h, 0, 0, 0, 0, 0, 0, nullptr};
}
// The shadow word of part k of a multi-part set.
constexpr StageManifestRow PartShadow(int set, int part, int x, int y, int w, int h)
{
    return Frames(set, SpriteSetPart::Words * part + SpriteSetPart::Shadow, 1, x, y, w, h, 0, 0);
}
constexpr StageManifestRow Picture(int set, int frame, const char* path)
{
    return {ManifestOp::Picture, set, frame, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, path};
}
constexpr StageManifestRow Banner(int frame, int row, int column)
{
    return {ManifestOp::Banner, SpriteSetId::AttackNameBanner, frame, 1, 0, 0, 0, 0, 0, 0, row, column, 0, 0,
            nullptr};
}
constexpr StageManifestRow CopyFrame(int set, int frame, int fromSet, int fromFrame)
{
    return {ManifestOp::CopyFrame, set, frame, 1, 0, 0, 0, 0, 0, 0, fromSet, fromFrame, 0, 0, nullptr};
}
constexpr StageManifestRow CopyShadow(int set, int fromSet)
{
    return {ManifestOp::CopyShadow, set, 0, 0, 0, 0, 0, 0, 0, 0, fromSet, 0, 0, 0, nullptr};
}
constexpr StageManifestRow Portrait(int x, int y, int w, int h, const char* path)
{
    return {ManifestOp::Portrait, SpriteSetId::CutInPortrait, 0, 1, x, y, w, h, 0, 0, 0, 0, 0, 0, path};
}
// Frame k of the portrait set.
constexpr StageManifestRow PortraitFrame(int frame, int x, int y, int w, int h, const char* path)
{
    return {ManifestOp::Portrait, SpriteSetId::CutInPortrait, frame, 1, x, y, w, h, 0, 0, 0, 0, 0, 0, path};
}
constexpr StageManifestRow SecondSheet(const char* path)
{
    return {ManifestOp::SecondSheet, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, path};
}
// A Cut or Shadow row taken from the second sheet.
constexpr StageManifestRow OnSecondSheet(StageManifestRow row)
{
    row.source = OnSecondSheetSource;
    return row;
}
constexpr StageManifestRow Measure(int set, int rule, int frame, int flags)
{
    return {ManifestOp::Measure, set, frame, 0, 0, 0, 0, 0, 0, 0, 0, 0, rule, flags, nullptr};
}
constexpr StageManifestRow ApplyRule(int set, int rule)
{
    return {ManifestOp::ApplyRule, set, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, rule, 0, nullptr};
}
constexpr StageManifestRow PartSize(int set, int part)
{
    return {ManifestOp::PartSize, set, part, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
}
constexpr StageManifestRow BossPartEnd()
{
    return {ManifestOp::BossPartEnd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
}
}  // namespace Manifest

void RunStageManifest(const StageManifest& manifest, int bossPartOnly);
