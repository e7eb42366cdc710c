// Enemies, bosses and the parts bosses are built from.
#include <algorithm>
#include <cmath>

#include "assetgen/stage_art_kit.h"

namespace {

// A frame's place in a cycle of four, as an angle; offset so that the sine
// differs in all four frames.
double Phase(int frame)
{
    // Without the 0.6 offset, frames 0 and 2 would both give a sine of 0. With it, frames 0 to 3
    // give sines of about 0.56, 0.83, -0.56 and -0.83, and cosines of 0.83, -0.56, -0.83 and 0.56.
    // Frame 4 onward repeat frames 0 to 3, because four quarter turns make a full circle.
    return frame * ArtPi / 2 + 0.6;
}

// The hue of a colour in degrees, or -1 for a grey.
double HueOfColour(uint32_t colour)
{
    // The colour is read as 0xRRGGBB, and anything above the low 24 bits is ignored. Each channel
    // is scaled to 0..1 before the standard hue sectors are applied. For example, Rgb(255,128,0)
    // gives a red maximum, (0.502-0)/1 = 0.502, which is about 30 degrees.
    const double r = ((colour >> 16) & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double bl = (colour & 0xFF) / 255.0;
    const double mx = std::max({r, g, bl});
    const double mn = std::min({r, g, bl});
    // A spread of max minus min under 0.05, about 13 steps of 255, counts as grey and gets -1.
    // This also keeps the divisions below from dividing by a near-zero spread.
    if (mx - mn < 0.05) {
        return -1;
    }
    // When red and green tie for the maximum, this red branch wins. The +6 and fmod fold negative
    // results into 0..6. For example, r=1, g=0, b=0.5 gives -0.5, then 5.5, which is 330 degrees.
    if (mx == r) {
        return 60 * std::fmod((g - bl) / (mx - mn) + 6, 6.0);
    }
    // Green is the maximum, so the sector is centred on 2, or 120 degrees. For example, r=0, g=1,
    // b=0.5 gives 0.5 + 2 = 2.5, which is 150 degrees.
    if (mx == g) {
        return 60 * ((bl - r) / (mx - mn) + 2);
    }
    // Blue is the maximum, so the sector is centred on 4, or 240 degrees.
    return 60 * ((r - g) / (mx - mn) + 4);
}

// A colour with its hue turned by 'degrees', its saturation and value kept.
uint32_t TurnHue(uint32_t colour, double degrees)
{
    // Greys come back unchanged. A grey has no hue, so turning it by any angle would have no
    // meaning.
    const double h = HueOfColour(colour);
    if (h < 0) {
        return colour;   // grey has no hue to turn
    }
    const double r = ((colour >> 16) & 0xFF) / 255.0;
    const double g = ((colour >> 8) & 0xFF) / 255.0;
    const double bl = (colour & 0xFF) / 255.0;
    const double mx = std::max({r, g, bl});
    const double mn = std::min({r, g, bl});
    // The hue is rebuilt from the same max and min the hue used: saturation is spread/max and
    // value is max. Because a non-grey colour has a spread of at least 0.05, max is at least 0.05,
    // so the division cannot be by zero. The sum h+degrees may leave 0..360; this code does not
    // fold it back itself.
    return Hsv(h + degrees, (mx - mn) / mx, mx);
}

// Whether a colour's hue lies near that of the stage's sky or ground, where
// an enemy of it would melt into the backdrop.
bool NearBackdropHue(uint32_t colour, const StageLook& look)
{
    // The sky's two colours and the ground are each compared with the colour on the circular hue
    // distance. For example, hues 350 and 10 are 340 apart, and 360-340 gives 20, which is inside
    // the 30-degree band. A grey colour, or a grey backdrop entry, never counts as near.
    const double h = HueOfColour(colour);
    for (uint32_t backdrop : {look.skyTop, look.skyBottom, look.ground}) {
        const double b = HueOfColour(backdrop);
        const double d = std::fabs(h - b);
        if (h >= 0 && b >= 0 && std::min(d, 360 - d) < 30) {
            return true;
        }
    }
    return false;
}

// The body turned by 'degrees', or, where that lands on the backdrop's
// hues, turned half way round from there.
uint32_t TurnedBody(const StageLook& look, double degrees)
{
    // Both candidates are computed up front. The opposite one is used only when the plain turn
    // clashes with the backdrop and the opposite does not. If both clash, the plain turn is kept.
    // For example, body hue 100 turned by 40 lands on 140; if the sky is at 150, the opposite at
    // 320 is tried instead.
    const uint32_t turned = TurnHue(look.body, degrees);
    const uint32_t opposite = TurnHue(look.body, degrees + 180);
    return NearBackdropHue(turned, look) && !NearBackdropHue(opposite, look) ? opposite : turned;
}

// Colours of a small-enemy variant: the stage's body colour turned for each
// kind, far enough that the kinds flying together in one stage tell apart.
uint32_t VariantBody(const StageLook& look, int variant)
{
    // Variants 1 to 7 each get their own colour, and any other number, including 0, keeps the
    // stage body. Variant 5 is drawn as a spinner by PaintSmallEnemy. Variant 7 is the one
    // PaintPostRider asks for.
    switch (variant) {
    case 1: return Mix(look.body, look.accent, 50);
    case 2: return Lighter(TurnedBody(look, 40), 10);
    case 3: return Mix(look.body, Rgb(255, 255, 255), 35);
    case 4: return TurnedBody(look, -50);
    case 5: return Mix(look.body, look.accent, 55);
    case 6: return Darker(Mix(look.body, look.accent, 35), 25);
    case 7: return TurnedBody(look, 90);
    default: return look.body;
    }
}

// ---- the families of small enemies ----------------------------------------------------

void FairyEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The fairy is laid out on a 60-unit square, scaled by the box's shorter side, so it keeps its
    // shape in a non-square box. The body bobs up and down by the cosine of the same phase that
    // drives the wings. The body is highest when the cosine is most negative.
    const double s = b.small() / 60.0;
    // The flap runs from about -0.83 to 0.83 over the four frames. It lifts the upper wings and
    // stretches them taller together.
    const double flap = std::sin(Phase(frame));
    const double cx = b.cx();
    const double cy = b.cy() + std::cos(Phase(frame)) * s;
    const uint32_t wing = Lighter(look.accent, 35);
    // Four wings, the upper pair beating.
    for (int side = -1; side <= 1; side += 2) {
        // Each upper wing is drawn twice. First comes a slightly larger ellipse in the outline
        // shade, then the wing one unit smaller, which leaves a rim. At frame 1 the flap is 0.83:
        // the centre rises about 2.5 units and the half-height grows from 9 to about 11.5 units.
        FillEllipse(c, cx + side * 15 * s, cy - 8 * s - flap * 3 * s, 14 * s, (9 + flap * 3) * s, Outline(wing));
        FillEllipse(c, cx + side * 15 * s, cy - 8 * s - flap * 3 * s, 13 * s, (8 + flap * 3) * s, wing);
        // The lower pair is fixed. It does not use the flap, so only the upper wings appear to
        // beat.
        FillEllipse(c, cx + side * 12 * s, cy + 6 * s, 10 * s, 6 * s, Outline(wing));
        FillEllipse(c, cx + side * 12 * s, cy + 6 * s, 9 * s, 5 * s, Mix(wing, look.glow, 30));
        // A white fleck sits toward the outer end of each upper wing. It uses the same flap lift,
        // so it stays on the wing as the wing moves.
        FillEllipse(c, cx + side * 17 * s, cy - 10 * s - flap * 3 * s, 4 * s, 3 * s, Rgb(255, 255, 255));
    }
    // Dress and glow.
    FillTriangle(c, cx, cy - 10 * s, cx - 12 * s, cy + 16 * s, cx + 12 * s, cy + 16 * s, Outline(body));
    // The outline triangle just before this is two units wider at each side and starts higher.
    // Painting this one over it leaves a dark edge around the dress.
    FillTriangle(c, cx, cy - 8 * s, cx - 10 * s, cy + 15 * s, cx + 10 * s, cy + 15 * s, body);
    // A narrow lighter wedge runs down the middle of the dress for shading.
    FillTriangle(c, cx, cy - 4 * s, cx - 4 * s, cy + 12 * s, cx + 4 * s, cy + 12 * s, Lighter(body, 40));
    // Head with hair.
    Ball(c, cx, cy - 15 * s, 8 * s, 8 * s, Rgb(252, 220, 196));
    // Odd variants take the stage accent for their hair. Even variants take a darker stage body
    // colour, not the variant's turned body, so the hair stays in the stage's own hue.
    const uint32_t hair = variant % 2 ? look.accent : Darker(look.body, 30);
    // The hair is a cap over the crown plus two long locks at the sides of the face.
    FillEllipse(c, cx, cy - 19 * s, 9 * s, 5 * s, hair);
    FillEllipse(c, cx - 7 * s, cy - 14 * s, 3 * s, 6 * s, hair);
    FillEllipse(c, cx + 7 * s, cy - 14 * s, 3 * s, 6 * s, hair);
    // The eyes are drawn after the hair, so the side locks do not cover them.
    FillEllipse(c, cx - 3 * s, cy - 14 * s, 1.5 * s, 2 * s, Rgb(40, 30, 60));
    FillEllipse(c, cx + 3 * s, cy - 14 * s, 1.5 * s, 2 * s, Rgb(40, 30, 60));
    // Only variants 4 and above wear a halo ring, five units above the head's top.
    if (variant >= 4) {
        RingEllipse(c, cx, cy - 25 * s, 6 * s, 2 * s, 1.5, look.glow);
    }
    // The glow hangs just below the dress's hem at cy + 16s, so it reads as light trailing under
    // the figure.
    GlowEllipse(c, cx, cy + 19 * s, 4 * s, 3 * s, Rgb(255, 255, 240), look.glow);
}

void BatEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // Unlike the fairy, the x and y scales are separate, so the bat stretches to fill a wide or
    // tall box.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double flap = std::sin(Phase(frame));
    const double cx = b.cx();
    const double cy = b.cy();
    const uint32_t membrane = Mix(body, look.bodyLight, 15);
    for (int side = -1; side <= 1; side += 2) {
        // The tip reaches 29 units out, just inside the 30-unit half-width of the 60-unit layout.
        const double tipX = cx + side * 29 * sx;
        // The flap moves the tip from about 18 units above centre to about 2 below. This is the
        // bat's whole wingbeat.
        const double tipY = cy - (8 + flap * 12) * sy;
        // There are six points: the shoulder, the tip, a point below the tip, and three points
        // along the scalloped trailing edge back to the body.
        double xs[6] = {cx + side * 5 * sx, tipX, tipX - side * 3 * sx, cx + side * 20 * sx, cx + side * 12 * sx,
                        cx + side * 6 * sx};
        double ys[6] = {cy - 4 * sy, tipY, tipY + 16 * sy, cy + (10 - flap * 6) * sy, cy + (6 - flap * 4) * sy,
                        cy + 8 * sy};
        // The full-size polygon in the outline shade is painted first. The vertices are then
        // pulled 5% toward the body centre for the membrane fill, which leaves an outline rim
        // around it.
        FillPolygon(c, xs, ys, 6, Outline(body));
        for (int i = 0; i < 6; i++) {
            xs[i] += (cx - xs[i]) * 0.05;
            ys[i] += (cy - ys[i]) * 0.05;
        }
        FillPolygon(c, xs, ys, 6, membrane);
        // The two bones run from the shoulder to the tip and then from the tip to the first
        // trailing point. They use the same coordinates as the polygon, so they stay on its edges
        // as it flaps.
        ThickLine(c, cx + side * 5 * sx, cy - 4 * sy, tipX, tipY, 1.5, Lighter(body, 20));
        ThickLine(c, tipX, tipY, cx + side * 20 * sx, cy + (10 - flap * 6) * sy, 1, Lighter(body, 10));
    }
    // The body is painted after the wings, so it covers their roots.
    Ball(c, cx, cy, 9 * sx, 11 * sy, body);
    // Two pointed ears rise from the top of the head.
    FillTriangle(c, cx - 8 * sx, cy - 6 * sy, cx - 3 * sx, cy - 8 * sy, cx - 7 * sx, cy - 17 * sy, body);
    FillTriangle(c, cx + 8 * sx, cy - 6 * sy, cx + 3 * sx, cy - 8 * sy, cx + 7 * sx, cy - 17 * sy, body);
    // Fortress stages add gargoyle detail on top of the plain bat.
    if (look.scenery == Scenery::Fortress) {
        // The fortress's gargoyles: stone speckles, curled horns and a tail.
        for (int k = 0; k < 7; k++) {
            // The seven speckle offsets come from ArtNoise keyed on the speckle index and the
            // variant. Those keys leave out the frame, so the frame cannot move them.
            FillBox(c, static_cast<int>(cx + (ArtNoise(k, variant, 61) % 15 - 7) * sx),
                    static_cast<int>(cy + (ArtNoise(k, variant, 62) % 17 - 6) * sy), 1, 1, Darker(body, 35));
        }
        for (int side = -1; side <= 1; side += 2) {
            // Each horn is two strokes: up and out to a bend, then back inward. That shape makes
            // the curl.
            ThickLine(c, cx + side * 4 * sx, cy - 9 * sy, cx + side * 11 * sx, cy - 19 * sy, 2.2, Rgb(236, 220, 170));
            ThickLine(c, cx + side * 11 * sx, cy - 19 * sy, cx + side * 8 * sx, cy - 23 * sy, 1.6, Rgb(236, 220, 170));
        }
        // The tail hangs from the body's lower edge to the lower right and ends in a trim-coloured
        // barb.
        ThickLine(c, cx, cy + 10 * sy, cx + 6 * sx, cy + 22 * sy, 2, body);
        FillTriangle(c, cx + 4 * sx, cy + 22 * sy, cx + 9 * sx, cy + 21 * sy, cx + 8 * sx, cy + 26 * sy, look.trim);
    }
    // Eye colour alternates with variant parity: odd variants use glow, even variants use accent.
    const uint32_t eye = variant % 2 ? look.glow : look.accent;
    FillEllipse(c, cx - 3.5 * sx, cy - 2 * sy, 2.5 * sx, 2 * sy, eye);
    FillEllipse(c, cx + 3.5 * sx, cy - 2 * sy, 2.5 * sx, 2 * sy, eye);
    // The two small white triangles below the eyes point downward as fangs.
    FillTriangle(c, cx - 2 * sx, cy + 4 * sy, cx - 0.5 * sx, cy + 4 * sy, cx - 1.2 * sx, cy + 7 * sy, Rgb(255, 255, 255));
    FillTriangle(c, cx + 2 * sx, cy + 4 * sy, cx + 0.5 * sx, cy + 4 * sy, cx + 1.2 * sx, cy + 7 * sy, Rgb(255, 255, 255));
}

void BirdEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The bird uses the same separate x and y scales on a 60-unit layout as the bat.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double flap = std::sin(Phase(frame));
    const double cx = b.cx();
    const double cy = b.cy();
    const uint32_t feather = Lighter(body, 25);
    for (int side = -1; side <= 1; side += 2) {
        // The wing tip moves up and down about 11.5 units with the flap. The outline shade is
        // passed as the wing's edge colour.
        Wing(c, cx + side * 6 * sx, cy - 2 * sy, cx + side * 29 * sx, cy - (4 + flap * 14) * sy, 16 * sy, 5,
             feather, Outline(body));
    }
    // Temple stages give every bird plumes and a gold halo, whatever its variant.
    if (look.scenery == Scenery::Temple) {
        // The temple's sacred birds trail long plumes.
        for (int side = -1; side <= 1; side += 2) {
            // Each plume runs from below the body down and outward to a glowing bead at its end.
            ThickLine(c, cx, cy + 10 * sy, cx + side * 12 * sx, cy + 29 * sy, 2, look.accent);
            FillEllipse(c, cx + side * 12 * sx, cy + 28 * sy, 2.2 * sx, 2.2 * sy, look.glow);
        }
    }
    // Tail fan below.
    FillTriangle(c, cx, cy + 6 * sy, cx - 9 * sx, cy + 26 * sy, cx + 9 * sx, cy + 26 * sy, Outline(body));
    // The tail is painted before the body ball, so only the fan below the body shows. It is
    // outlined the same way as the fairy's dress.
    FillTriangle(c, cx, cy + 7 * sy, cx - 8 * sx, cy + 25 * sy, cx + 8 * sx, cy + 25 * sy, body);
    Ball(c, cx, cy + 2 * sy, 9 * sx, 11 * sy, body);
    // The head is the lighter feather colour, so it stands apart from the body ball it overlaps.
    Ball(c, cx, cy - 11 * sy, 7 * sx, 7 * sy, feather);
    // The beak is a downward triangle from the head's lower edge to just above the body's centre.
    FillTriangle(c, cx - 3 * sx, cy - 8 * sy, cx + 3 * sx, cy - 8 * sy, cx, cy - 1 * sy, look.accent);
    Eye(c, cx - 3.5 * sx, cy - 12 * sy, 1.8 * sx, Rgb(30, 30, 40));
    Eye(c, cx + 3.5 * sx, cy - 12 * sy, 1.8 * sx, Rgb(30, 30, 40));
    // Variants 1, 4 and 7 (variant % 3 == 1) get a tall crest.
    if (variant % 3 == 1) {
        FillTriangle(c, cx - 2 * sx, cy - 17 * sy, cx + 2 * sx, cy - 17 * sy, cx, cy - 27 * sy, look.accent);
    }
    // The halo shows for variants 4 and above, or for any temple bird. In a temple it is always
    // gold instead of the stage glow.
    if (variant >= 4 || look.scenery == Scenery::Temple) {
        RingEllipse(c, cx, cy - 22 * sy, 7 * sx, 2 * sy, 1.5, look.scenery == Scenery::Temple ? Rgb(255, 214, 80) : look.glow);
    }
}

void FlameEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The flame uses separate x and y scales like the bat.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double cx = b.cx();
    // The whole flame sits 4 units below the box centre. This leaves head room for the tongues,
    // which rise up to 31 units above it.
    const double cy = b.cy() + 4 * sy;
    // Tongues of flame rising from the body, flickering frame to frame.
    for (int k = 0; k < 5; k++) {
        // The five tongues are spaced 8 units apart, so they span from 16 units left to 16 units
        // right of centre.
        const double x = cx + (k - 2) * 8 * sx;
        // The tongue height is 22 units plus ArtNoise % 10. Because the frame is one of ArtNoise's
        // keys, the heights change every frame. The variant shifts the seed, so different variants
        // flicker differently.
        const double top = cy - (22 + ArtNoise(k, frame, 71 + variant) % 10) * sy;
        // The tongue's tip sways sideways by sin(frame + k) in plain radians, not by Phase. Each
        // tongue therefore moves out of step with its neighbours.
        FillTriangle(c, x - 7 * sx, cy, x + 7 * sx, cy, x + std::sin(frame + k) * 3 * sx, top, Darker(body, 15));
    }
    // The body is three layers: a darker disc, a glow from bodyLight to body, and a small hot
    // centre lower down.
    FillEllipse(c, cx, cy, 17 * sx, 16 * sy, Darker(body, 10));
    GlowEllipse(c, cx, cy + 2 * sy, 14 * sx, 13 * sy, look.bodyLight, body);
    GlowEllipse(c, cx, cy + 6 * sy, 7 * sx, 6 * sy, Rgb(255, 255, 240), look.bodyLight);
    // Horns and a face.
    FillTriangle(c, cx - 10 * sx, cy - 10 * sy, cx - 5 * sx, cy - 12 * sy, cx - 13 * sx, cy - 24 * sy,
                 Rgb(70, 30, 30));
    // The horns are mirrored dark triangles leaning outward from the top of the body.
    FillTriangle(c, cx + 10 * sx, cy - 10 * sy, cx + 5 * sx, cy - 12 * sy, cx + 13 * sx, cy - 24 * sy,
                 Rgb(70, 30, 30));
    // The slanted eye slits are wide at the outer ends and narrow toward the middle.
    FillTriangle(c, cx - 9 * sx, cy - 4 * sy, cx - 2 * sx, cy - 1 * sy, cx - 8 * sx, cy + 1 * sy, Rgb(60, 20, 20));
    FillTriangle(c, cx + 9 * sx, cy - 4 * sy, cx + 2 * sx, cy - 1 * sy, cx + 8 * sx, cy + 1 * sy, Rgb(60, 20, 20));
    // The mouth is a short straight stroke below the eyes.
    ThickLine(c, cx - 5 * sx, cy + 7 * sy, cx + 5 * sx, cy + 7 * sy, 1.5, Rgb(90, 30, 20));
    // Odd variants also get arms, each holding a glowing spark.
    if (variant % 2) {
        // Small arms holding sparks.
        for (int side = -1; side <= 1; side += 2) {
            // Each arm runs from the body's side up and out. The spark is drawn slightly beyond
            // the arm's end.
            ThickLine(c, cx + side * 14 * sx, cy + 2 * sy, cx + side * 24 * sx, cy - 6 * sy, 2.5, body);
            GlowEllipse(c, cx + side * 25 * sx, cy - 8 * sy, 4 * sx, 4 * sy, Rgb(255, 255, 220), look.accent);
        }
    }
}

void DroneEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The drone uses separate x and y scales on a 60-unit layout.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double cx = b.cx();
    const double cy = b.cy();
    // Rotors above, turning.
    for (int side = -1; side <= 1; side += 2) {
        // The two rotor hubs sit 18 units left and right of centre and 14 units above it.
        const double rx = cx + side * 18 * sx;
        const double ry = cy - 14 * sy;
        // The mast is 2 pixels wide and offset by 1 pixel, not by scaled units. It stays thin at
        // any box size.
        FillBox(c, static_cast<int>(rx - 1), static_cast<int>(ry), 2, static_cast<int>(8 * sy), Darker(body, 40));
        // Adding `side` offsets the two rotors by 2 radians, so their blades are never in the same
        // position. Each turns 0.9 rad per frame.
        const double a = frame * 0.9 + side;
        // The blade is a line through the hub. Its half-length is 11 units times cos(a) across and
        // 2 units times sin(a) up and down. This traces a flat ellipse, so the rotor looks seen
        // from nearly edge-on.
        ThickLine(c, rx - std::cos(a) * 11 * sx, ry - std::sin(a) * 2 * sy, rx + std::cos(a) * 11 * sx,
                  ry + std::sin(a) * 2 * sy, 2, Lighter(body, 30));
    }
    // A hull of plates with a lens.
    double xs[6] = {cx - 27 * sx, cx - 14 * sx, cx + 14 * sx, cx + 27 * sx, cx + 16 * sx, cx - 16 * sx};
    // The hexagon has a flat top 10 units above centre, pointed sides at centre+2, and a flat
    // bottom 14 below.
    double ys[6] = {cy + 2 * sy, cy - 10 * sy, cy - 10 * sy, cy + 2 * sy, cy + 14 * sy, cy + 14 * sy};
    // The hull outline is filled at full size. It is then shrunk 7% toward the centre for the body
    // fill, the same rim method the bat uses.
    FillPolygon(c, xs, ys, 6, Outline(body));
    for (int i = 0; i < 6; i++) {
        xs[i] += (cx - xs[i]) * 0.07;
        ys[i] += (cy - ys[i]) * 0.07;
    }
    FillPolygon(c, xs, ys, 6, body);
    // A lighter strip runs along the hull's top edge.
    FillBox(c, static_cast<int>(cx - 20 * sx), static_cast<int>(cy - 8 * sy), static_cast<int>(40 * sx),
            static_cast<int>(3 * sy), Lighter(body, 40));
    // The lens is a dark socket with a glow ten units across, painted on top of it.
    FillEllipse(c, cx, cy + 2 * sy, 10 * sx, 10 * sy, Darker(body, 50));
    GlowEllipse(c, cx, cy + 2 * sy, 7 * sx, 7 * sy, Rgb(255, 255, 255), look.accent);
    // Running lights.
    for (int k = 0; k < 4; k++) {
        // Two neighbouring lights are lit at a time, and the lit pair shifts one place per frame.
        // At frame 0 lights 0 and 1 are lit. At frame 1 lights 3 and 0 are lit, because (3+1)%4 =
        // 0.
        const bool on = (k + frame) % 4 < 2;
        // The four lights sit at -18, -6, 6 and 18 units across the hull's lower edge.
        FillEllipse(c, cx + (k - 1.5) * 12 * sx, cy + 11 * sy, 1.8 * sx, 1.8 * sy, on ? look.glow : Darker(look.glow, 50));
    }
    // Odd variants get two hanging struts below the hull, 22 units out on each side.
    if (variant % 2) {
        for (int side = -1; side <= 1; side += 2) {
            FillBox(c, static_cast<int>(cx + side * 22 * sx - 2 * sx), static_cast<int>(cy + 4 * sy),
                    static_cast<int>(4 * sx), static_cast<int>(14 * sy), Darker(body, 30));
        }
    }
    // Ruins stages add a visor and rocket pods. These are painted last, over the struts where they
    // overlap.
    if (look.scenery == Scenery::Ruins) {
        // The ruined city's war drones: a red visor slit and rocket pods.
        FillBox(c, static_cast<int>(cx - 14 * sx), static_cast<int>(cy - 4 * sy), static_cast<int>(28 * sx),
                static_cast<int>(std::max(2.0, 2.5 * sy)), look.accent);
        // Each pod is an outlined ellipse with a pointed accent nose on top.
        for (int side = -1; side <= 1; side += 2) {
            FillEllipse(c, cx + side * 24 * sx, cy + 6 * sy, 3.5 * sx, 6 * sy, Outline(body));
            FillEllipse(c, cx + side * 24 * sx, cy + 6 * sy, 2.5 * sx, 5 * sy, Lighter(body, 20));
            FillTriangle(c, cx + side * 24 * sx - 2.5 * sx, cy + 1 * sy, cx + side * 24 * sx + 2.5 * sx, cy + 1 * sy,
                         cx + side * 24 * sx, cy - 4 * sy, look.accent);
        }
    }
}

void CrystalEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // Both radii are the box's half-size less one, so the shard tips at 98% of the radius stay
    // inside the box.
    const double rx = b.w / 2 - 1;
    const double ry = b.h / 2 - 1;
    const double cx = b.cx();
    const double cy = b.cy();
    // The ring of shards turns 22.5 degrees per frame.
    const double turn = frame * ArtPi / 8;
    // Shards circling the core.
    for (int k = 0; k < 6; k++) {
        const double a = turn + k * ArtPi / 3;
        // Each shard's base sits at 72% of the radius.
        const double px = cx + std::cos(a) * rx * 0.72;
        const double py = cy + std::sin(a) * ry * 0.72;
        // The base is 6 pixels wide at any scale, laid across the radius. The tip reaches another
        // 26% of the radius outward. Shards alternate between bodyLight and body.
        FillTriangle(c, px - std::sin(a) * 3, py + std::cos(a) * 3, px + std::sin(a) * 3, py - std::cos(a) * 3,
                     px + std::cos(a) * rx * 0.26, py + std::sin(a) * ry * 0.26, k % 2 ? look.bodyLight : body);
    }
    // A faceted core.
    double xs[6], ys[6];
    for (int k = 0; k < 6; k++) {
        // The extra pi/6 puts a vertex straight up and one straight down, so the core stands on a
        // point.
        const double a = k * ArtPi / 3 + ArtPi / 6;
        // The core is 48% of rx wide and 55% of ry tall, so it is taller than the ring is round.
        xs[k] = cx + std::cos(a) * rx * 0.48;
        ys[k] = cy + std::sin(a) * ry * 0.55;
    }
    // The outline hexagon is painted at full size. Each facet below is a centre-to-edge triangle
    // whose outer vertices are pulled 8% toward the centre, which leaves the outline showing.
    FillPolygon(c, xs, ys, 6, Outline(body));
    for (int k = 0; k < 6; k++) {
        // The mix amount (k*37)%90 gives 0, 37, 74, 21, 58 and 5 for the six facets. Neighbouring
        // faces never share a shade.
        FillTriangle(c, cx, cy, xs[k] * 0.92 + cx * 0.08, ys[k] * 0.92 + cy * 0.08, xs[(k + 1) % 6] * 0.92 + cx * 0.08,
                     ys[(k + 1) % 6] * 0.92 + cy * 0.08, Mix(body, look.bodyLight, (k * 37) % 90));
    }
    // The inner dot is accent for odd variants and white for even ones. The Eye is then drawn over
    // it.
    FillEllipse(c, cx, cy, rx * 0.14, ry * 0.14, variant % 2 ? look.accent : Rgb(255, 255, 255));
    // The eye radius never drops below 1.5, even in a tiny box.
    Eye(c, cx, cy, std::max(1.5, rx * 0.1), look.accent);
}

void InsectEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The insect uses separate x and y scales on a 60-unit layout.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double cx = b.cx();
    const double cy = b.cy();
    const double flap = std::sin(Phase(frame));
    // Canyon stages swap the gauzy wings for scarab wing cases and also change the head.
    const bool scarab = look.scenery == Scenery::Canyon;
    if (scarab) {
        // The desert's scarabs fly on stiff bronze wing cases held out wide.
        for (int side = -1; side <= 1; side += 2) {
            // Each wing case is a four-sided plate running out to about 28 units on its side. Its
            // outer corners rise and fall with the flap.
            double xs[4] = {cx + side * 6 * sx, cx + side * 28 * sx, cx + side * 26 * sx, cx + side * 8 * sx};
            double ys[4] = {cy - 8 * sy, cy - (14 + flap * 6) * sy, cy - (6 + flap * 6) * sy, cy + 2 * sy};
            FillPolygon(c, xs, ys, 4, Outline(look.accent));
            for (int i = 0; i < 4; i++) {
                // The inner fill is pulled 12% toward the plate's own middle, 17 units out and 6
                // up, not toward the body centre. This keeps the rim even on this off-centre
                // shape.
                xs[i] += (cx + side * 17 * sx - xs[i]) * 0.12;
                ys[i] += (cy - 6 * sy - ys[i]) * 0.12;
            }
            // The plate is filled with the accent mixed toward a fixed bronze, so it keeps that
            // tint on every stage.
            FillPolygon(c, xs, ys, 4, Mix(look.accent, Rgb(180, 110, 40), 45));
        }
    } else {
        // Gauzy wings.
        for (int side = -1; side <= 1; side += 2) {
            // These wings use fixed pale colours, not stage colours. The flap moves them only up
            // and down.
            FillEllipse(c, cx + side * 16 * sx, cy - (6 + flap * 5) * sy, 15 * sx, 7 * sy, Rgb(210, 236, 240));
            // A thin darker ring on the same ellipse gives each wing an edge.
            RingEllipse(c, cx + side * 16 * sx, cy - (6 + flap * 5) * sy, 15 * sx, 7 * sy, 1, Rgb(120, 150, 160));
        }
    }
    // Legs.
    for (int k = 0; k < 3; k++) {
        // There are three rows of legs, 7 units apart, centred on the body.
        const double ly = cy + (k - 1) * 7 * sy;
        // Each row kicks on the same phase shifted by its row index in radians. The three pairs
        // therefore do not move together.
        const double kick = std::sin(Phase(frame) + k) * 2 * sy;
        for (int side = -1; side <= 1; side += 2) {
            // Each leg is two strokes, thigh then shin, and both carry the same kick. The foot
            // moves with the knee.
            ThickLine(c, cx + side * 6 * sx, ly, cx + side * 17 * sx, ly + 4 * sy + kick, 1.5, Darker(body, 55));
            ThickLine(c, cx + side * 17 * sx, ly + 4 * sy + kick, cx + side * 20 * sx, ly + 10 * sy + kick, 1.5,
                      Darker(body, 55));
        }
    }
    // Shell halves and head.
    Ball(c, cx, cy + 4 * sy, 13 * sx, 16 * sy, body);
    // The line down the middle splits the shell into two halves.
    ThickLine(c, cx, cy - 10 * sy, cx, cy + 19 * sy, 1.5, Outline(body));
    // Three spots sit on each half, 8 units apart, starting 2 units above centre.
    for (int k = 0; k < 3; k++) {
        FillEllipse(c, cx - 6 * sx, cy + (k * 8 - 2) * sy, 2.5 * sx, 2 * sy, look.accent);
        FillEllipse(c, cx + 6 * sx, cy + (k * 8 - 2) * sy, 2.5 * sx, 2 * sy, look.accent);
    }
    // The head overlaps the top of the shell.
    Ball(c, cx, cy - 14 * sy, 7 * sx, 6 * sy, Darker(body, 30));
    FillEllipse(c, cx - 3.5 * sx, cy - 15 * sy, 2.2 * sx, 2.5 * sy, look.glow);
    FillEllipse(c, cx + 3.5 * sx, cy - 15 * sy, 2.2 * sx, 2.5 * sy, look.glow);
    // Odd variants have 10-unit horns; even variants have 6-unit horns.
    const double horn = variant % 2 ? 10 : 6;
    if (scarab) {
        // A sun disc held between the forelegs and a single horn.
        FillTriangle(c, cx - 2.5 * sx, cy - 18 * sy, cx + 2.5 * sx, cy - 18 * sy, cx, cy - (20 + horn) * sy, look.accent);
        GlowEllipse(c, cx, cy + 22 * sy, 5 * sx, 5 * sy, Rgb(255, 255, 220), look.accent);
        // Returning here leaves scarabs without the two antennae below.
        return;
    }
    // The other insects get two antennae splaying up and out from the head.
    ThickLine(c, cx - 3 * sx, cy - 19 * sy, cx - 8 * sx, cy - (19 + horn) * sy, 1.2, Darker(body, 40));
    ThickLine(c, cx + 3 * sx, cy - 19 * sy, cx + 8 * sx, cy - (19 + horn) * sy, 1.2, Darker(body, 40));
}

void JellyEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The jelly uses separate x and y scales on a 60-unit layout.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double cx = b.cx();
    const double pulse = std::sin(Phase(frame));
    // The bell's top edge is fixed 4 units below the box's top. Pulsing grows it only downward and
    // sideways from there.
    const double top = b.y + 4 * sy;
    // Height and width pulse in opposite directions. At a pulse of 0.83 the bell is about 27.7
    // units tall and 23.3 wide. At -0.83 it is about 24.3 tall and 26.7 wide.
    const double bellH = (26 + pulse * 2) * sy;
    const double bellW = (25 - pulse * 2) * sx;
    // The outline ellipse is one pixel bigger than the shaded bell in each direction.
    FillEllipse(c, cx, top + bellH, bellW + 1, bellH + 1, Outline(body));
    // The bell is shaded between bodyLight and body, with the light offset up and to the left.
    ShadeEllipse(c, cx, top + bellH, bellW, bellH, look.bodyLight, body, -0.3, -0.6);
    // This paints colour 0 over everything from the bell's centre line down to 2 pixels past its
    // bottom. It also runs one pixel wider on each side, so the outline's lower half goes too and
    // only the dome remains.
    FillBox(c, static_cast<int>(cx - bellW - 1), static_cast<int>(top + bellH), static_cast<int>(2 * bellW + 3),
            static_cast<int>(bellH + 2), 0u);
    // Tentacles waving below the bell (painted after the bell's lower half
    // is cut away, which would take them too).
    const int length = static_cast<int>(28 * sy);
    for (int k = 0; k < 6; k++) {
        // The six tentacles are spaced 7 units apart, from 17.5 left to 17.5 right of centre.
        const double x0 = cx + (k - 2.5) * 7 * sx;
        for (int j = 0; j < length; j++) {
            // The sway travels down the tentacle, a quarter radian per row. It shifts by 1.3
            // radians each frame and by one radian between tentacles.
            const double x = x0 + std::sin(j * 0.25 + frame * 1.3 + k) * 3 * sx;
            // Each row is a 4-pixel outline-shade strip with a 2-pixel fill centred in it, giving
            // a one-pixel rim per side.
            FillBox(c, static_cast<int>(x) - 1, static_cast<int>(top + bellH + j), 4, 1, Outline(body));
            // The mix amount rises from 0 at the root toward 100 at the tip. The max() keeps the
            // divisor at least 1.
            FillBox(c, static_cast<int>(x), static_cast<int>(top + bellH + j), 2, 1,
                    Mix(look.bodyLight, body, j * 100 / std::max(1, length)));
        }
    }
    // The bell's frilled rim.
    for (int k = 0; k < 7; k++) {
        // Seven scallops sit along the cut edge, 1/3.3 of the half-width apart, so the outermost
        // reach about 91% of it.
        FillEllipse(c, cx + (k - 3) * bellW / 3.3, top + bellH, bellW / 6, 3 * sy, Darker(body, 15));
    }
    // Swamp stages add warts and rising spores to the bell.
    if (look.scenery == Scenery::Swamp) {
        // The swamp's are spore caps: pale warts on the bell, spores rising.
        for (int k = 0; k < 5; k++) {
            // Five warts alternate between 35% and 60% of the bell's height.
            FillEllipse(c, cx + (k - 2) * bellW * 0.38, top + bellH * (0.35 + (k % 2) * 0.25), bellW * 0.1, bellH * 0.1,
                        Lighter(look.accent, 40));
        }
        for (int k = 0; k < 3; k++) {
            // Each spore climbs one unit per frame and jumps back every 6 frames. With offsets of
            // 0, 3 and 6, the first and third spores are always at the same height.
            const double spore = (frame + k * 3) % 6;
            FillEllipse(c, cx + (k - 1) * bellW * 0.7, top + bellH * 0.2 - spore * sy, 1.3 * sx, 1.3 * sy, look.accent);
        }
    }
    // The eyes sit at 60% of the bell's height, above the cut, so they stay on the dome.
    Eye(c, cx - 7 * sx, top + bellH * 0.6, 3 * sx, Rgb(30, 20, 40));
    Eye(c, cx + 7 * sx, top + bellH * 0.6, 3 * sx, Rgb(30, 20, 40));
    // Four dots along the top of the dome use accent for odd variants and glow for even ones.
    for (int k = 0; k < 4; k++) {
        FillEllipse(c, cx + (k - 1.5) * 9 * sx, top + bellH * 0.25, 1.8 * sx, 1.8 * sy,
                    variant % 2 ? look.accent : look.glow);
    }
}

void GhostEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The ghost uses separate x and y scales on a 60-unit layout.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    // The whole ghost sways sideways by up to about 1.7 units with the phase.
    const double cx = b.cx() + std::sin(Phase(frame)) * 2 * sx;
    // The head's centre is fixed 20 units below the box's top.
    const double headY = b.y + 20 * sy;
    // A sheet that trails into a wavy tail.
    double xs[12], ys[12];
    // n counts the vertices written so far. The sheet uses a left head point, nine points along
    // the bottom, and a right head point, which is 11 vertices.
    int n = 0;
    xs[n] = cx - 18 * sx;
    ys[n++] = headY;
    // The nine bottom points run evenly across 36 units, from the left edge of the sheet to the
    // right.
    for (int k = 0; k <= 8; k++) {
        const double t = k / 8.0;
        xs[n] = cx - 18 * sx + t * 36 * sx;
        // Each bottom point sits 4 units above the box's bottom, raised by up to 10 units of
        // rectified sine and by up to 4 more toward the left end. Adding the frame to the sine
        // makes the wave roll from frame to frame.
        ys[n++] = b.bottom() - 4 * sy - std::fabs(std::sin(t * ArtPi * 2 + frame)) * 10 * sy - (1 - t) * 4 * sy;
        if (n >= 11) {
            break;
        }
    }
    xs[n] = cx + 18 * sx;
    ys[n++] = headY;
    // The polygon is filled first at full size in the outline shade.
    FillPolygon(c, xs, ys, n, Outline(body));
    // For the fill, x is pulled 8% toward the centre and every point is lifted one pixel, so the
    // outline shows mostly at the sides and bottom.
    for (int i = 0; i < n; i++) {
        xs[i] += (cx - xs[i]) * 0.08;
        ys[i] -= 1;
    }
    FillPolygon(c, xs, ys, n, body);
    // The head ball covers the top of the sheet where the two side points meet it.
    Ball(c, cx, headY, 18 * sx, 17 * sy, body);
    FillEllipse(c, cx - 6 * sx, headY, 3.5 * sx, 5 * sy, look.accent);
    FillEllipse(c, cx + 6 * sx, headY, 3.5 * sx, 5 * sy, look.accent);
    // The mouth's height grows with the absolute sine of the phase, so it opens and closes with
    // the sway.
    FillEllipse(c, cx, headY + 9 * sy, 3 * sx, 3.5 * sy + std::fabs(std::sin(Phase(frame))) * 2 * sy, look.accent);
    for (int side = -1; side <= 1; side += 2) {
        // The expression side * frame % 3 parses as (side * frame) % 3, which is negative for the
        // left arm. At frame 2 the left arm ends 2 units below the head centre and the right one 6
        // units below. The arms move in opposite directions. The stroke width is scaled by sx,
        // unlike most strokes here.
        ThickLine(c, cx + side * 14 * sx, headY + 10 * sy, cx + side * 24 * sx, headY + (4 + side * frame % 3) * sy,
                  3 * sx, body);
    }
    // Odd variants carry a glowing wisp above the right shoulder.
    if (variant % 2) {
        GlowEllipse(c, cx + 20 * sx, headY - 8 * sy, 5 * sx, 5 * sy, Rgb(255, 255, 255), look.glow);
    }
}

void StarEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // Both radii are the box's half-size less one, so the points touch the box's edges.
    const double rx = b.w / 2 - 1;
    const double ry = b.h / 2 - 1;
    const double cx = b.cx();
    const double cy = b.cy();
    // The -pi/2 start puts the first point straight up at frame 0. Each frame turns the star 18
    // degrees.
    const double turn = frame * ArtPi / 10 - ArtPi / 2;
    // Variants give 5, 6 or 7 points, cycling with variant % 3. The 16-slot arrays hold the 14
    // vertices that 7 points need.
    const int points = 5 + variant % 3;
    double xs[16], ys[16];
    for (int k = 0; k < 2 * points; k++) {
        const double a = turn + k * ArtPi / points;
        // Even vertices are points at the full radius. Odd vertices are notches at 45% of it.
        const double r = k % 2 ? 0.45 : 1.0;
        xs[k] = cx + std::cos(a) * rx * r;
        ys[k] = cy + std::sin(a) * ry * r;
    }
    FillPolygon(c, xs, ys, 2 * points, Outline(body));
    // The body fill is the same star scaled to 90% about the centre, inside the outline drawn
    // first.
    for (int k = 0; k < 2 * points; k++) {
        xs[k] = cx + (xs[k] - cx) * 0.9;
        ys[k] = cy + (ys[k] - cy) * 0.9;
    }
    FillPolygon(c, xs, ys, 2 * points, body);
    GlowEllipse(c, cx, cy, rx * 0.38, ry * 0.38, look.bodyLight, body);
    // The eye radius never drops below 1.5.
    Eye(c, cx, cy, std::max(1.5, rx * 0.16), look.accent);
}

void ButterflyEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame, uint32_t body)
{
    // The butterfly uses separate x and y scales on a 60-unit layout.
    const double sx = b.w / 60.0;
    const double sy = b.h / 60.0;
    const double cx = b.cx();
    const double cy = b.cy();
    // The wings fold toward each other as they beat.
    const double open = 0.65 + 0.35 * std::cos(Phase(frame));
    // The mix amount is 0, 25 or 50 by variant % 3, so variants differ in how much body colour
    // tints the wings.
    const uint32_t wing = Mix(look.accent, body, variant % 3 * 25);
    for (int side = -1; side <= 1; side += 2) {
        // The upper wing's centre moves inward as the wing closes, along with its width.
        const double ux = cx + side * 15 * sx * open;
        // As with the other outlines, the ellipse is one pixel bigger before the fill goes on top.
        FillEllipse(c, ux, cy - 9 * sy, 15 * sx * open + 1, 13 * sy + 1, Outline(body));
        FillEllipse(c, ux, cy - 9 * sy, 15 * sx * open, 13 * sy, wing);
        // An eyespot of body colour sits toward each upper wing's outer edge, with a white fleck
        // beside it.
        FillEllipse(c, ux + side * 3 * sx * open, cy - 11 * sy, 6 * sx * open, 5 * sy, body);
        FillEllipse(c, ux + side * 4 * sx * open, cy - 12 * sy, 2.5 * sx * open, 2.5 * sy, Rgb(255, 255, 255));
        // The lower wings sit 10 units out and 10 below centre. They are filled 25% lighter than
        // the upper wings.
        const double lx = cx + side * 10 * sx * open;
        FillEllipse(c, lx, cy + 10 * sy, 9 * sx * open + 1, 10 * sy + 1, Outline(body));
        FillEllipse(c, lx, cy + 10 * sy, 9 * sx * open, 10 * sy, Lighter(wing, 25));
        FillEllipse(c, lx, cy + 12 * sy, 3 * sx * open, 3 * sy, body);
    }
    // The thin body ball runs down the middle and covers the wing roots.
    Ball(c, cx, cy + 2 * sy, 3.5 * sx, 15 * sy, Darker(body, 20));
    Ball(c, cx, cy - 14 * sy, 4 * sx, 4 * sy, Darker(body, 10));
    // The two glow eyes sit on the small head.
    FillEllipse(c, cx - 1.8 * sx, cy - 14 * sy, 1.2 * sx, 1.4 * sy, look.glow);
    FillEllipse(c, cx + 1.8 * sx, cy - 14 * sy, 1.2 * sx, 1.4 * sy, look.glow);
    // The antennae run up and out from the head to glowing tips 27 units up.
    ThickLine(c, cx - 1 * sx, cy - 17 * sy, cx - 8 * sx, cy - 27 * sy, 1, Darker(body, 40));
    ThickLine(c, cx + 1 * sx, cy - 17 * sy, cx + 8 * sx, cy - 27 * sy, 1, Darker(body, 40));
    FillEllipse(c, cx - 8 * sx, cy - 27 * sy, 1.5 * sx, 1.5 * sy, look.glow);
    FillEllipse(c, cx + 8 * sx, cy - 27 * sy, 1.5 * sx, 1.5 * sy, look.glow);
}

void Spinner(Canvas& c, const Box& b, const StageLook& look, int frame, uint32_t body)
{
    // A spiked wheel that turns in flight.
    const double r = b.small() / 2 - 1;
    // The spinner is drawn on the box's shorter side, so it stays round in a non-square box.
    const double cx = b.cx();
    const double cy = b.cy();
    const int spikes = 10;
    double xs[20], ys[20];
    // The vertices alternate between the full radius and 70% of it, making ten spikes. The spikes
    // turn 0.2 rad per frame.
    for (int k = 0; k < 2 * spikes; k++) {
        const double a = k * ArtPi / spikes + frame * 0.2;
        const double rr = k % 2 ? r * 0.7 : r;
        xs[k] = cx + std::cos(a) * rr;
        ys[k] = cy + std::sin(a) * rr;
    }
    // The spiked outline is the only fill of the wheel's rim. The ball over it covers the inner
    // two thirds and leaves just the spikes showing.
    FillPolygon(c, xs, ys, 2 * spikes, Outline(body));
    Ball(c, cx, cy, r * 0.66, r * 0.66, body);
    // An accent ring sits at half the radius.
    RingEllipse(c, cx, cy, r * 0.5, r * 0.5, 2, look.accent);
    // Six studs on the ring turn at the same 0.2 rad per frame as the spikes.
    for (int k = 0; k < 6; k++) {
        const double a = k * ArtPi / 3 + frame * 0.2;
        FillEllipse(c, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.07, r * 0.07, look.glow);
    }
    // The eye in the hub is a fifth of the radius.
    Eye(c, cx, cy, r * 0.2, look.accent);
}

}  // namespace

void PaintSmallEnemy(Canvas& c, const Box& b, const StageLook& look, int variant, int frame)
{
    // The colour is picked once here and passed to whichever family painter runs, so every family
    // gets the same variant colours.
    uint32_t body = VariantBody(look, variant);
    if (frame == 62) {
        // This applies to every family, including the spinner below.
        body = Lighter(body, 35);   // the special picture: lit up
    }
    // Variant 5 is a spinner on every stage; the stage's family is never consulted for it.
    if (variant == 5) {
        Spinner(c, b, look, frame, body);
        return;
    }
    // Each family painter receives the variant and frame unchanged. Any family value not listed
    // here is drawn as a star.
    switch (look.family) {
    case Family::Fairy: FairyEnemy(c, b, look, variant, frame, body); break;
    case Family::Bat: BatEnemy(c, b, look, variant, frame, body); break;
    case Family::Bird: BirdEnemy(c, b, look, variant, frame, body); break;
    case Family::Flame: FlameEnemy(c, b, look, variant, frame, body); break;
    case Family::Drone: DroneEnemy(c, b, look, variant, frame, body); break;
    case Family::Crystal: CrystalEnemy(c, b, look, variant, frame, body); break;
    case Family::Insect: InsectEnemy(c, b, look, variant, frame, body); break;
    case Family::Jelly: JellyEnemy(c, b, look, variant, frame, body); break;
    case Family::Ghost: GhostEnemy(c, b, look, variant, frame, body); break;
    case Family::Butterfly: ButterflyEnemy(c, b, look, variant, frame, body); break;
    default: StarEnemy(c, b, look, variant, frame, body); break;
    }
}

void PaintGunPod(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // An armoured pod with twin muzzles facing the player.
    const double cx = b.cx();
    // The pod is centred on the box.
    const double cy = b.cy();
    // The hull blends the stage's stone with its body colour.
    const uint32_t hull = Mix(look.stone, look.body, 40);
    // The outline ellipse is 1 pixel inside the box's width and 3 inside its height, so the pod is
    // a little flattened. The shaded hull inside is one pixel smaller again.
    FillEllipse(c, cx, cy, b.w / 2 - 1, b.h / 2 - 3, Outline(hull));
    ShadeEllipse(c, cx, cy, b.w / 2 - 2, b.h / 2 - 4, Lighter(hull, 40), Darker(hull, 30), -0.4, -0.6);
    // The accent band is 4 pixels tall and runs across the hull 4 pixels in from each side.
    FillBox(c, static_cast<int>(b.x + 4), static_cast<int>(cy - 2), static_cast<int>(b.w - 8), 4, look.accent);
    for (int side = -1; side <= 1; side += 2) {
        // The muzzles sit 24% of the width either side of centre and 12% of the height below it.
        // Their size follows the width only, so they stay round.
        const double mx = cx + side * b.w * 0.24;
        FillEllipse(c, mx, cy + b.h * 0.12, b.w * 0.11, b.w * 0.11, Darker(hull, 55));
        // The bore flashes bright on odd frames and is dark on even ones.
        FillEllipse(c, mx, cy + b.h * 0.12, b.w * 0.06, b.w * 0.06, frame % 2 ? Rgb(255, 240, 160) : Rgb(30, 20, 20));
    }
    // The eye sits above the muzzles, sized by the box's height.
    Eye(c, cx, cy - b.h * 0.12, b.h * 0.12, look.accent);
}

void PaintCrawler(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    const double cx = b.cx();
    const double cy = b.cy();
    // The crawler is drawn on the box's shorter side, so it stays round.
    const double r = b.small() / 2 - 1;
    // The body blends the stage body with stone.
    const uint32_t body = Mix(look.body, look.stone, 40);
    // The eight legs are 45 degrees apart. The pi/8 offset keeps any leg from pointing straight
    // along an axis.
    for (int k = 0; k < 8; k++) {
        const double a = k * ArtPi / 4 + ArtPi / 8;
        // The kick is up to 0.2 rad and repeats every 6 frames. Each leg's phase is 1.7 rad ahead
        // of the previous one, so the legs ripple.
        const double kick = std::sin(frame * ArtPi / 3 + k * 1.7) * 0.2;
        // The knee sits at 70% of the radius, swung by the kick.
        const double kx = cx + std::cos(a + kick) * r * 0.7;
        const double ky = cy + std::sin(a + kick) * r * 0.7;
        ThickLine(c, cx, cy, kx, ky, 3, Darker(body, 40));
        // The foot swings twice as far as the knee and reaches 98% of the radius, so the legs
        // bend.
        ThickLine(c, kx, ky, cx + std::cos(a + kick * 2) * r * 0.98, cy + std::sin(a + kick * 2) * r * 0.98, 2,
                  Darker(body, 40));
    }
    // The body is slightly wider than tall and covers the leg roots.
    Ball(c, cx, cy, r * 0.45, r * 0.4, body);
    // Four glow eyes sit in a row just above the body's centre.
    for (int k = 0; k < 4; k++) {
        FillEllipse(c, cx + (k - 1.5) * r * 0.16, cy - r * 0.12, r * 0.06, r * 0.06, look.glow);
    }
}

// ---- characters -------------------------------------------------------------------------

void PaintCharacterFigure(Canvas& c, const Box& b, const CharacterLook& look, const FigurePose& pose)
{
    // Laid out on a 54 x 72 figure and scaled to the box.
    const double s = std::min(b.w / 54.0, b.h / 72.0);
    // The 72-unit figure is centred on the box.
    const double cx = b.cx();
    // top is where figure row 0 lands. pose.bob moves the whole figure down by that many units.
    const double top = b.cy() - 36 * s + pose.bob * s;
    // X and Y map figure units, 54 wide and 72 tall with x measured from the centre, onto box
    // pixels. Every part below is placed through them.
    auto X = [&](double u) { return cx + u * s; };
    auto Y = [&](double v) { return top + v * s; };
    // The skin tone is the same for every character.
    const uint32_t skin = Rgb(252, 222, 200);
    const uint32_t hairDark = Darker(look.hair, 30);
    // pose.flutter drives every loose part: wing tips, hair, hat tip and skirt hem.
    const double f = pose.flutter;
    // Wings behind everything.
    switch (look.wings) {
    // The tip rises 4 units per unit of flutter.
    case Wings::Feather:
        for (int side = -1; side <= 1; side += 2) {
            // Each wing runs from the back at row 31 up and out to the side, 27 units from centre.
            Wing(c, X(side * 4), Y(31), X(side * 27), Y(10 - f * 4), 16 * s, 5, Lighter(look.trim, 60),
                 Darker(look.trim, 20));
        }
        break;
    // The bat wing is a five-point membrane in a darker dress colour, with a trim-coloured leading
    // edge.
    case Wings::Bat:
        for (int side = -1; side <= 1; side += 2) {
            double xs[5] = {X(side * 4), X(side * 27), X(side * 24), X(side * 16), X(side * 9)};
            double ys[5] = {Y(30), Y(12 - f * 3), Y(34), Y(30), Y(40)};
            FillPolygon(c, xs, ys, 5, Darker(look.dress, 20));
            ThickLine(c, X(side * 4), Y(30), X(side * 27), Y(12 - f * 3), 1.2 * s, look.trim);
        }
        break;
    // Three shards per side. Each is 5 units longer and 9 rows lower than the one before it, and
    // paler toward the bottom.
    case Wings::Crystal:
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 3; k++) {
                // The white mix grows as 20, 40, 60 from the top shard to the bottom one.
                FillTriangle(c, X(side * 5), Y(32), X(side * (16 + k * 5)), Y(12 + k * 9 - f * 2),
                             X(side * (12 + k * 5)), Y(20 + k * 9), Mix(look.aura, Rgb(255, 255, 255), 20 + k * 20));
            }
        }
        break;
    // Three flame tongues per side rise from the lower back. Only their tips move with the
    // flutter.
    case Wings::Flame:
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 3; k++) {
                FillTriangle(c, X(side * 4), Y(34), X(side * (12 + k * 5)), Y(38), X(side * (14 + k * 6)),
                             Y(10 + k * 6 - f * 3), Mix(look.aura, Rgb(255, 240, 120), k * 30));
            }
        }
        break;
    // A single fin triangle per side, crossed by three trim-coloured ribs.
    case Wings::Fin:
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, X(side * 4), Y(30), X(side * 26), Y(20 - f * 3), X(side * 8), Y(46),
                         Mix(look.trim, look.dress, 30));
            for (int k = 1; k <= 3; k++) {
                ThickLine(c, X(side * 4), Y(32), X(side * (8 + k * 5)), Y(20 + k * 7), 1, look.trim);
            }
        }
        break;
    // Mech wings are built from polygons here instead of calling Wing.
    case Wings::Mech:
        // Three angled armour vanes on each side, a glowing thruster at the root.
        for (int side = -1; side <= 1; side += 2) {
            for (int k = 0; k < 3; k++) {
                // The three vanes have roots at rows 26, 31 and 36, tips at rows 8, 18 and 28, and
                // reaches of 24, 21 and 18 units. Lower vanes are shorter and droop more.
                const double rootY = 26 + k * 5;
                const double tipY = 8 + k * 10 - f * 2;
                const double len = 24 - k * 3;
                // Each vane is a four-sided blade from a 7-unit-tall root to a narrower tip.
                double xs[4] = {X(side * 5), X(side * len), X(side * (len - 2)), X(side * 5)};
                double ys[4] = {Y(rootY - 3.5), Y(tipY), Y(tipY + 7), Y(rootY + 3.5)};
                FillPolygon(c, xs, ys, 4, Darker(look.dress, 45));
                // The face is the same blade pulled in at the tip by 1 unit. Its edges are moved
                // one unit inward top and bottom, so the dark blade shows as a rim.
                xs[1] = X(side * (len - 1));
                xs[2] = X(side * (len - 2.8));
                ys[0] += s;
                ys[1] += s;
                ys[2] -= s;
                ys[3] -= s;
                // The middle vane is trim coloured; the other two are a lighter dress colour.
                FillPolygon(c, xs, ys, 4, k == 1 ? look.trim : Lighter(look.dress, 15));
            }
            // A thruster glows at each wing's root.
            GlowEllipse(c, X(side * 6), Y(28), 2.5 * s, 2.5 * s, Rgb(255, 255, 240), look.aura);
        }
        break;
    // Any other value, such as Wings::None, paints no wings. Callers that draw their own wings set
    // this.
    default:
        break;
    }
    // Hair that falls behind the back.
    switch (look.hairStyle) {
    // Long hair is one dark ellipse behind the back that drops with the flutter.
    case HairStyle::Long:
        FillEllipse(c, X(0), Y(30 + f), 14 * s, 20 * s, hairDark);
        break;
    // Multiplying the flutter by side makes the two tails swing in opposite directions.
    case HairStyle::Twin:
        for (int side = -1; side <= 1; side += 2) {
            FillEllipse(c, X(side * 15), Y(28 + f * side), 5 * s, 15 * s, look.hair);
        }
        break;
    // The braid is four beads down the right side of the back, in alternating shades.
    case HairStyle::Braid:
        for (int k = 0; k < 4; k++) {
            FillEllipse(c, X(9 + k * 1.5), Y(26 + k * 6 + f), 3.5 * s, 3.5 * s, k % 2 ? look.hair : hairDark);
        }
        break;
    // Seven spikes fan out from the head. Each tip is one unit shorter per step from the middle,
    // so the middle spike hangs lowest.
    case HairStyle::Wild:
        for (int k = -3; k <= 3; k++) {
            // Spike tips spread wider (5.5 units per step) than their bases (3.5), so the spikes
            // splay outward. The flutter shifts them all sideways.
            FillTriangle(c, X(k * 3.5 - 4), Y(16), X(k * 3.5 + 4), Y(16), X(k * 5.5 + f * 2), Y(34 - std::abs(k)),
                         hairDark);
        }
        break;
    // Other styles, including Bun, draw nothing behind the back. The bun is added on top of the
    // head later.
    default:
        break;
    }
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        // Lean shifts each foot sideways by a fifth of a unit per unit of lean, since it is added
        // inside X. The legs slant toward the lean.
        ThickLine(c, X(side * 4), Y(56), X(side * 5 + pose.lean * 0.2), Y(67), 3.2 * s, skin);
        // The shoes sit at the leg ends in a darker dress colour.
        FillEllipse(c, X(side * 5 + pose.lean * 0.2), Y(68), 3 * s, 2 * s, Darker(look.dress, 40));
    }
    // The dress: a bodice and a flared skirt.
    double xs[4] = {X(-8 + pose.lean * 0.5), X(8 + pose.lean * 0.5), X(15 + f * 2), X(-15 + f * 2)};
    // The dress runs from the bodice at row 30 to the hem at row 58. The bodice's top follows half
    // the lean; the hem follows the flutter.
    double ys[4] = {Y(30), Y(30), Y(58), Y(58)};
    // The outline is filled at full size first.
    FillPolygon(c, xs, ys, 4, Outline(look.dress));
    for (int i = 0; i < 4; i++) {
        // The dress is pulled 8% toward the figure's centre line. The rows are then moved 0.8
        // pixels in, not 0.8 units, so the top and bottom rims stay thin at any scale.
        xs[i] += (X(0) - xs[i]) * 0.08;
    }
    ys[0] += 0.8;
    ys[1] += 0.8;
    ys[2] -= 0.8;
    ys[3] -= 0.8;
    FillPolygon(c, xs, ys, 4, look.dress);
    // A trim band runs near the hem, at least one pixel tall. It follows the hem's flutter.
    FillBox(c, static_cast<int>(X(-14 + f * 2)), static_cast<int>(Y(55)), static_cast<int>(28 * s),
            static_cast<int>(std::max(1.0, 2 * s)), look.trim);
    // A trim collar triangle at the neckline follows half the lean, like the bodice.
    FillTriangle(c, X(-4 + pose.lean * 0.5), Y(31), X(4 + pose.lean * 0.5), Y(31), X(pose.lean * 0.5), Y(40), look.trim);
    // A belt at row 41 is drawn one shade darker than the trim.
    FillBox(c, static_cast<int>(X(-8 + pose.lean * 0.5)), static_cast<int>(Y(41)), static_cast<int>(16 * s),
            static_cast<int>(std::max(1.0, 2 * s)), Darker(look.trim, 15));
    // Arms: at the sides or raised wide.
    for (int side = -1; side <= 1; side += 2) {
        // pose.arms raises and spreads the hands. At 0 the hands are at (±11, 46), beside the
        // hips. At 0.75 they are at about (±17.8, 31), level with the shoulders.
        const double a = pose.arms;
        const double hx = X(side * (11 + a * 9) + pose.lean * 0.5);
        const double hy = Y(46 - a * 20);
        // The sleeve runs from the shoulder at row 32 to the hand in dress colour. A skin-coloured
        // dot for the hand is painted on top.
        ThickLine(c, X(side * 8 + pose.lean * 0.5), Y(32), hx, hy, 3.6 * s, look.dress);
        FillEllipse(c, hx, hy, 2 * s, 2 * s, skin);
    }
    // The casting glow is painted before the head, so the head is laid over it.
    if (pose.casting) {
        GlowEllipse(c, X(pose.lean * 0.5), Y(22), 6 * s, 6 * s, Rgb(255, 255, 255), look.aura);
    }
    // Head.
    const double hx = X(pose.lean);
    // The head follows the full lean, while the body follows half of it. Leaning therefore tilts
    // the figure.
    const double hy = Y(18);
    // The neck is a small skin ellipse from the head down to the collar.
    FillEllipse(c, hx, Y(28), 2.5 * s, 3 * s, skin);
    // The head's outline comes from the hair colour's Outline shade.
    FillEllipse(c, hx, hy, 11.5 * s, 11.5 * s, Outline(look.hair));
    // The face is 1.5 units smaller and one unit lower than the outline ellipse, which leaves more
    // outline showing on top than underneath.
    FillEllipse(c, hx, hy + 1 * s, 10 * s, 10 * s, skin);
    // A figure seen from behind gets no eyes or mouth.
    if (!pose.back) {
        for (int side = -1; side <= 1; side += 2) {
            // Each eye gets a white highlight toward its upper left.
            FillEllipse(c, hx + side * 4 * s, hy + 3 * s, 1.8 * s, 2.4 * s, look.eyes);
            FillEllipse(c, hx + side * 4 * s - 0.5 * s, hy + 2.2 * s, 0.7 * s, 0.8 * s, Rgb(255, 255, 255));
        }
        // The mouth is one pixel tall, and at least one pixel wide.
        FillBox(c, static_cast<int>(hx - 1 * s), static_cast<int>(hy + 7 * s), static_cast<int>(std::max(1.0, 2 * s)),
                1, Rgb(200, 110, 110));
    }
    // Fringe and side locks.
    FillEllipse(c, hx, hy - 6 * s, 11.5 * s, 6 * s, look.hair);
    // Three locks for a figure facing forward, none from behind.
    const int locks = pose.back ? 0 : 3;
    for (int k = 0; k < locks; k++) {
        // The locks hang across the forehead at -6, 0 and 6 units from the head's centre.
        FillTriangle(c, hx + (k - 1) * 6 * s - 4 * s, hy - 4 * s, hx + (k - 1) * 6 * s + 4 * s, hy - 4 * s,
                     hx + (k - 1) * 6 * s, hy + 1 * s, look.hair);
    }
    // The side locks frame the face at both edges.
    for (int side = -1; side <= 1; side += 2) {
        FillEllipse(c, hx + side * 10 * s, hy + 4 * s, 2.5 * s, 8 * s, look.hair);
    }
    if (pose.back) {
        // Seen from behind, hair covers the whole face area.
        FillEllipse(c, hx, hy + 2 * s, 11 * s, 10 * s, look.hair);
    }
    if (look.hairStyle == HairStyle::Bun) {
        // The bun sits on the crown, on top of the fringe.
        FillEllipse(c, hx, hy - 12 * s, 5 * s, 4.5 * s, look.hair);
    }
    // Headwear.
    switch (look.headwear) {
    // The hat's brim and cone are a darker dress colour, and its tip leans with the flutter. A
    // trim band crosses the base of the cone.
    case Headwear::WitchHat:
        FillEllipse(c, hx, hy - 7 * s, 15 * s, 3 * s, Darker(look.dress, 20));
        FillTriangle(c, hx - 8 * s, hy - 7 * s, hx + 8 * s, hy - 7 * s, hx + 6 * s + f * 3 * s, hy - 27 * s,
                     Darker(look.dress, 20));
        FillBox(c, static_cast<int>(hx - 8 * s), static_cast<int>(hy - 10 * s), static_cast<int>(16 * s),
                static_cast<int>(2 * s), look.trim);
        break;
    case Headwear::Halo:
        // The halo's ring thickness never drops below 1.2.
        RingEllipse(c, hx, hy - 15 * s, 9 * s, 2.8 * s, std::max(1.2, 1.5 * s), look.aura);
        break;
    case Headwear::Horns:
        // The horns rise from the head's upper sides to points 19 units above the head's centre.
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, hx + side * 5 * s, hy - 8 * s, hx + side * 9 * s, hy - 6 * s, hx + side * 13 * s,
                         hy - 19 * s, Rgb(70, 50, 60));
        }
        break;
    case Headwear::Crown:
        // Five gold points sit 3.5 units apart on a gold band, with an aura-coloured jewel in the
        // middle.
        for (int k = -2; k <= 2; k++) {
            FillTriangle(c, hx + k * 3.5 * s - 2 * s, hy - 10 * s, hx + k * 3.5 * s + 2 * s, hy - 10 * s,
                         hx + k * 3.5 * s, hy - 16 * s, Rgb(255, 214, 60));
        }
        FillBox(c, static_cast<int>(hx - 9 * s), static_cast<int>(hy - 11 * s), static_cast<int>(18 * s),
                static_cast<int>(2.5 * s), Rgb(255, 214, 60));
        FillEllipse(c, hx, hy - 10 * s, 1.5 * s, 1.5 * s, look.aura);
        break;
    case Headwear::Bow:
        // Two bow loops point up and out. Their upper corners lift with the flutter.
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, hx, hy - 11 * s, hx + side * 10 * s, hy - 17 * s - f * s, hx + side * 9 * s, hy - 6 * s,
                         look.trim);
        }
        FillEllipse(c, hx, hy - 11 * s, 2.2 * s, 2.2 * s, Darker(look.trim, 20));
        break;
    case Headwear::Ears:
        // Each ear is a hair-coloured triangle with a smaller, lighter inner triangle.
        for (int side = -1; side <= 1; side += 2) {
            FillTriangle(c, hx + side * 3 * s, hy - 9 * s, hx + side * 10 * s, hy - 7 * s, hx + side * 9 * s,
                         hy - 20 * s, look.hair);
            FillTriangle(c, hx + side * 5 * s, hy - 9 * s, hx + side * 9 * s, hy - 8 * s, hx + side * 8.5 * s,
                         hy - 16 * s, Lighter(look.trim, 20));
        }
        break;
    case Headwear::Hood:
        // The hood is painted over the face drawn earlier, so the face and eyes are painted again
        // inside its opening.
        FillEllipse(c, hx, hy - 3 * s, 13 * s, 11 * s, Darker(look.dress, 15));
        FillEllipse(c, hx, hy + 3 * s, 9 * s, 8 * s, skin);
        // The hood's eyes have dark pupils instead of the white highlights used on the bare head.
        if (!pose.back) {
            for (int side = -1; side <= 1; side += 2) {
                FillEllipse(c, hx + side * 3.5 * s, hy + 3 * s, 1.6 * s, 2.2 * s, look.eyes);
                FillEllipse(c, hx + side * 3.5 * s, hy + 3.4 * s, 0.7 * s, 1.2 * s, Rgb(30, 20, 40));
            }
            FillBox(c, static_cast<int>(hx - 1 * s), static_cast<int>(hy + 7 * s), static_cast<int>(std::max(1.0, 2 * s)),
                    1, Rgb(200, 110, 110));
        }
        break;
    case Headwear::Circlet:
        // A thin trim band across the forehead, at least one pixel tall, with an aura-coloured
        // stone in the middle.
        FillBox(c, static_cast<int>(hx - 10 * s), static_cast<int>(hy - 6 * s), static_cast<int>(20 * s),
                static_cast<int>(std::max(1.0, 1.5 * s)), look.trim);
        FillEllipse(c, hx, hy - 5.5 * s, 2 * s, 2 * s, look.aura);
        break;
    default:
        break;
    }
}

// A wing of long feathers fanning out sideways (side -1 left, 1 right) from
// its root: the upper ones rise toward the top, the lower ones droop.
void FeatherFan(Canvas& c, double rootX, double rootY, int side, double reach, double height, uint32_t colour,
                uint32_t edge)
{
    // The five feathers spread over the angle range below.
    constexpr int Feathers = 5;
    for (int k = 0; k < Feathers; k++) {
        // t runs from 0 for the top feather to 1 for the bottom one.
        const double t = static_cast<double>(k) / (Feathers - 1);
        // For example, t=0 gives -0.6 and t=1 gives 0.7. Since y grows downward, the top feather
        // points up and out and the bottom one droops.
        const double a = -0.6 + t * 1.3;   // radians below the horizontal
        // Feathers shorten toward the bottom; the last is 70% of the reach.
        const double len = reach * (1.0 - t * 0.3);
        const double tx = rootX + side * std::cos(a) * len;
        // The tip's height is clamped to within `height` of the root. For example, reach 100 at
        // t=1 gives a length of 70 and a drop of 70·sin(0.7) ≈ 45. A height of 30 would hold that
        // tip at 30 below the root.
        const double ty = std::max(rootY - height, std::min(rootY + height, rootY + std::sin(a) * len));
        // The normal gives a half-width of 4.2 pixels at the tip, laid across the feather.
        // Multiplying by side mirrors it between left and right fans.
        const double nx = -std::sin(a) * 4.2;
        const double ny = std::cos(a) * 4.2;
        // Each feather is a triangle from the root out to a broad tip. The outline version is full
        // width; the fill is 60% as wide and alternates in shade.
        FillTriangle(c, rootX, rootY - 3, tx + side * nx, ty - ny, tx - side * nx, ty + ny, Outline(colour));
        FillTriangle(c, rootX, rootY - 2, tx + side * nx * 0.6, ty - ny * 0.6, tx - side * nx * 0.6, ty + ny * 0.6,
                     k % 2 ? colour : Lighter(colour, 15));
        // The shaft runs only along the outer 30% of the feather. Its start uses the unclamped
        // angle, so it may bend where the tip was clamped.
        ThickLine(c, rootX + side * len * 0.7 * std::cos(a), rootY + std::sin(a) * len * 0.7, tx, ty, 1.2, edge);
    }
}

void PaintBossFrame(Canvas& c, const Box& b, const StageLook& look, int boss, int frame)
{
    // The boss number chooses the character; the stage look is not used by this painter.
    const CharacterLook& who = LookOfBoss(boss);
    // The pose starts from FigurePose's own defaults. Each branch below changes only the fields it
    // needs.
    FigurePose pose;
    if (boss == 7 && frame >= 60) {
        // The fighter's two side pods are the outer halves of its wings: the
        // painter lays them over the body's shoulders (frames 0-3), so each
        // fans out from the point where the body's own wing ends, with a red
        // eye at its root. 60 is the left wing, 61 the right.
        const int side = frame == 60 ? -1 : 1;
        // A left pod's root is at its box's right edge, where it meets the body. A right pod's
        // root is at its left edge. The fan grows away from the body either way.
        const double rootX = side < 0 ? b.right() - 4 : b.x + 4;
        // The root's height is fixed in pixels from the box top, not scaled.
        const double rootY = b.y + 14.5;
        // The fan reaches across all but 5 pixels of the box, and its feathers may spread the
        // box's full height above or below the root.
        FeatherFan(c, rootX, rootY, side, b.w - 5, b.h, Darker(who.dress, 25), who.trim);
        // The red eye sits 3 pixels out from the root, on the fan's side.
        FillEllipse(c, rootX + side * 3, rootY, 4, 4, Outline(who.trim));
        GlowEllipse(c, rootX + side * 3, rootY, 3, 3, Rgb(255, 236, 236), who.trim);
        return;
    }
    if (boss == 16 && frame >= 4) {
        // The disguise: a plain hooded traveller.
        CharacterLook cloak = LookOfBoss(1);
        cloak.dress = Rgb(110, 96, 80);
        cloak.trim = Rgb(170, 150, 120);
        // Frames 4, 5 and 6 give flutters of -0.6, 0 and 0.6.
        pose.flutter = (frame - 5) * 0.6;
        // Only frame 5 bobs down a unit.
        pose.bob = frame == 5 ? 1 : 0;
        PaintCharacterFigure(c, b, cloak, pose);
        return;
    }
    // All later frames reuse the same four-step cycle for the flutter and bob.
    const int cycle = frame % 4;
    pose.flutter = std::sin(Phase(cycle));
    // Over cycle steps 0 to 3 the bob is 0, 1, 0, -1: down, back, up, back.
    pose.bob = cycle == 1 ? 1 : (cycle == 3 ? -1 : 0);
    if (frame >= 4 && frame < 8) {
        // Frames 4 to 7 cast: the arms are raised to between about 0.67 and 0.83 with the phase,
        // and the glow is on.
        pose.arms = 0.75 + 0.1 * std::sin(Phase(cycle));
        pose.casting = true;
    } else if (frame >= 8 && frame < 12) {
        // Frames 8 to 11 hold the arms half raised and rock the lean between -3 and 3 on each
        // frame.
        pose.arms = 0.4;
        pose.lean = frame % 2 ? 3 : -3;
    } else if (frame >= 12) {
        // Lunges: leaning into the dash, arms back.
        const int dash = frame - 12;
        // Frames 12 to 15 lean -5 and frames 16 onward lean +5. The arms rise by 0.1 per step
        // within each group of four, and the flutter flips sign every frame.
        pose.lean = dash < 4 ? -5 : 5;
        pose.arms = 0.15 + 0.1 * (dash % 4);
        pose.flutter = dash % 2 ? 1 : -1;
    }
    // Boss 7 in a frame not much wider than tall draws its wings here. Wide frames fall through to
    // the general wide branch below.
    if (boss == 7 && b.w <= b.h * 1.3) {
        // Dark wings from the shoulders out to the frame's edge at head
        // height, where the side pods carry them on. The tall frames (100
        // high) hold the figure at their foot, pivoted there, and sweep the
        // wings up over its head.
        Box figure = b;
        // Frames over 80 pixels tall keep the figure 70 pixels tall at the bottom of the box,
        // leaving the space above for the raised wings.
        const bool tall = b.h > 80;
        if (tall) {
            figure.h = 70;
            figure.y = b.bottom() - figure.h;
        }
        // These are the same scale and row formula PaintCharacterFigure uses, so shoulderY lands
        // on the figure's row 31, bob included.
        const double s = std::min(figure.w / 54.0, figure.h / 72.0);
        const double shoulderY = figure.cy() - 36 * s + (31 + pose.bob) * s;
        for (int side = -1; side <= 1; side += 2) {
            // The wing tips reach to 3 pixels inside the frame's left and right edges.
            const double tipX = side < 0 ? b.x + 3 : b.right() - 3;
            if (tall) {
                // Raised high: a broad wing from the shoulder to the top
                // corner, its trailing edge of feathers down the side.
                const double rootX = figure.cx() + side * 4 * s;
                // The six points run from the shoulder to the top corner, down the frame's side to
                // 46 pixels, and back to the shoulder.
                double xs[6] = {rootX, tipX - side * 8, tipX, tipX, tipX - side * 5, rootX + side * 5};
                double ys[6] = {shoulderY - 4, b.y + 10, b.y + 2, b.y + 34, b.y + 46, shoulderY + 3};
                FillPolygon(c, xs, ys, 6, Outline(who.dress));
                // The fill moves 8% of each gap sideways and 4% up or down, toward a point just
                // out from the root. The dark outline shows mostly along the outer edges.
                for (int i = 0; i < 6; i++) {
                    xs[i] += (rootX + side * 10 - xs[i]) * 0.08;
                    ys[i] += (b.y + 30 - ys[i]) * 0.04;
                }
                FillPolygon(c, xs, ys, 6, Darker(who.dress, 25));
                // Four feather lines fan from the shoulder to points down the frame's edge. The
                // top line is in trim colour.
                for (int k = 0; k < 4; k++) {
                    ThickLine(c, rootX + side * 2, shoulderY - 2, tipX - side * (1 + k), b.y + 6 + k * 11, 1,
                              k == 0 ? who.trim : Darker(who.trim, 35));
                }
                // The tall case has drawn its wing, so the Wing call for the other case is
                // skipped.
                continue;
            }
            // Shorter frames take an ordinary Wing from the shoulder to the frame's edge, at a
            // fixed 13.5 pixels below the top.
            Wing(c, figure.cx() + side * 4 * s, shoulderY, tipX, b.y + 13.5, 20 * s, 6, Darker(who.dress, 25), who.trim);
        }
        // The figure is painted without its own wings, so they do not cover the wings drawn here.
        CharacterLook bare = who;
        bare.wings = Wings::None;
        PaintCharacterFigure(c, figure, bare, pose);
        return;
    }
    // A frame more than 1.3 times as wide as it is tall is treated as wide, and every boss gets
    // full-width wings.
    if (b.w > b.h * 1.3) {
        // A wide frame: the wings spread their full width.
        CharacterLook wide = who;
        Box body = b;
        // The body box keeps the full height and gets a width in the figure's 54:72 proportion,
        // centred in the frame.
        body.w = b.h * 54.0 / 72.0;
        body.x = b.cx() - body.w / 2;
        for (int side = -1; side <= 1; side += 2) {
            // The wing tips reach 2 pixels inside the frame's edges. Their height steps down 4
            // pixels per frame through each group of four, from 20 above centre to 8 above.
            Wing(c, b.cx() + side * 4, b.cy() - 4, b.cx() + side * (b.w / 2 - 2), b.cy() - 20 + (frame % 4) * 4, 26, 6,
                 Darker(who.dress, 5), who.trim);
        }
        wide.wings = Wings::None;
        PaintCharacterFigure(c, body, wide, pose);
        return;
    }
    PaintCharacterFigure(c, b, who, pose);
    (void)look;
}

void PaintCarrier(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A hooded mage of the stage's colours on a floating disc.
    CharacterLook mage = LookOfBoss(1);
    mage.dress = Darker(look.body, 10);
    mage.trim = look.bodyLight;
    mage.hair = look.accent;
    mage.eyes = look.accent;
    mage.aura = look.glow;
    FigurePose pose;
    const int cycle = frame % 4;
    pose.flutter = std::sin(Phase(cycle));
    // The mage bobs one unit down on odd frames.
    pose.bob = cycle % 2;
    // From frame 4 on the mage casts, with the arms at 0.7 and the glow on.
    if (frame >= 4) {
        pose.arms = 0.7;
        pose.casting = true;
    }
    // The disc is a darker ellipse with a smaller, brighter one drawn a pixel higher on top.
    FillEllipse(c, b.cx(), b.bottom() - 4, b.w * 0.45, 3.5, Darker(look.glow, 30));
    FillEllipse(c, b.cx(), b.bottom() - 5, b.w * 0.38, 2.5, look.glow);
    Box figure = b;
    // The figure's box loses its bottom 4 pixels, so the figure stands higher and overlaps the
    // disc less.
    figure.h -= 4;
    PaintCharacterFigure(c, figure, mage, pose);
}

// ---- boss machines and parts ---------------------------------------------------------------

void PaintTank(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 1, a rolling fortress facing the player, drawn as three depth
    // layers pinned at one corner: frame 2 the far turret with its twin
    // cannons, frame 0 the hull, frame 1 the near front (tracks, plough and
    // headlamps). Together the hull hides the turret's foot and the front
    // overlaps the hull's lower edge; each layer alone still shows a tank.
    const uint32_t armour = Rgb(112, 120, 92);
    // Every colour in the tank is fixed, except the accent slits and the periscope lens, which
    // come from the stage.
    const uint32_t armourLight = Rgb(178, 186, 142);
    const uint32_t dark = Rgb(44, 48, 40);
    const uint32_t hazard = Rgb(236, 184, 40);
    // All parts below are placed as fractions of the box, so each layer scales with its box on its
    // own.
    const double L = b.x, T = b.y, W = b.w, H = b.h;
    // X and Y turn 0..1 fractions into pixels within the box.
    auto X = [&](double u) { return L + W * u; };
    auto Y = [&](double v) { return T + H * v; };
    // Frame 2 is the turret layer.
    if (frame == 2) {
        // The rear deck behind the turret, for the layer on its own.
        FillBox(c, static_cast<int>(X(0.16)), static_cast<int>(Y(0.5)), static_cast<int>(W * 0.68),
                static_cast<int>(H * 0.42), dark);
        // The shaded beam sits inside the dark box, one pixel inset on most sides, leaving a dark
        // edge.
        ShadedBeam(c, X(0.17), Y(0.52), W * 0.66, H * 0.38, Darker(armour, 15), armour);
        // Turret: a broad armoured dome on a ring.
        FillEllipse(c, X(0.5), Y(0.5), W * 0.2, H * 0.1, dark);
        // The dark ellipse 2 pixels larger than the dome outlines it.
        FillEllipse(c, X(0.5), Y(0.34), W * 0.17 + 2, H * 0.3 + 2, dark);
        ShadeEllipse(c, X(0.5), Y(0.34), W * 0.17, H * 0.3, armourLight, Darker(armour, 30), -0.4, -0.6);
        // A 3-pixel hazard band runs across the dome's lower part.
        FillBox(c, static_cast<int>(X(0.34)), static_cast<int>(Y(0.42)), static_cast<int>(W * 0.32), 3, hazard);
        // Twin cannons pointing at the player: two mantlets with black bores.
        for (int side = -1; side <= 1; side += 2) {
            // The two cannons sit 7.5% of the width either side of centre.
            const double mx = X(0.5 + side * 0.075);
            // The mantlets are sized by height alone, so they stay round however wide the box is.
            FillEllipse(c, mx, Y(0.3), H * 0.15 + 2, H * 0.15 + 2, dark);
            ShadeEllipse(c, mx, Y(0.3), H * 0.15, H * 0.15, armourLight, Darker(armour, 35), -0.4, -0.5);
            // Each bore is about half the mantlet's size, ringed in orange.
            FillEllipse(c, mx, Y(0.3), H * 0.085, H * 0.085, Rgb(20, 16, 16));
            RingEllipse(c, mx, Y(0.3), H * 0.1, H * 0.1, 1.5, Rgb(255, 150, 60));
        }
        // Periscope, antenna and a red pennant.
        FillBox(c, static_cast<int>(X(0.42)), static_cast<int>(Y(0.06)), 10, static_cast<int>(H * 0.08), dark);
        // The lens is an accent strip inside the periscope, 2 pixels in from its left side.
        FillBox(c, static_cast<int>(X(0.42)) + 2, static_cast<int>(Y(0.07)), 6, 3, look.accent);
        // The antenna climbs to 2 pixels below the box's top.
        ThickLine(c, X(0.6), Y(0.12), X(0.62), Y(0.0) + 2, 1.5, dark);
        // The pennant is a fixed 18-pixel triangle hanging from the antenna top, flying to the
        // right.
        FillTriangle(c, X(0.62), T + 2, X(0.62), T + 12, X(0.62) + 18, T + 7, Rgb(220, 50, 40));
        return;
    }
    // Frame 0 is the hull layer.
    if (frame == 0) {
        // The hull: a wide sloped body, its top edge below the turret's guns.
        double xs[6] = {X(0.05), X(0.15), X(0.85), X(0.95), X(0.92), X(0.08)};
        // The hull has sloped upper corners from row 0.4 down to 0.58, and a flat bottom at 0.9.
        double ys[6] = {Y(0.58), Y(0.4), Y(0.4), Y(0.58), Y(0.9), Y(0.9)};
        // The full polygon is filled dark first.
        FillPolygon(c, xs, ys, 6, dark);
        for (int i = 0; i < 6; i++) {
            // The armour is pulled 1.5% sideways and 6% up or down toward a point below the
            // centre, so the dark rim is thicker at the top and bottom than at the sides.
            xs[i] += (X(0.5) - xs[i]) * 0.015;
            ys[i] += (Y(0.65) - ys[i]) * 0.06;
        }
        FillPolygon(c, xs, ys, 6, armour);
        // The glacis catches the light.
        double gx[4] = {X(0.16), X(0.84), X(0.9), X(0.1)};
        double gy[4] = {Y(0.42), Y(0.42), Y(0.56), Y(0.56)};
        // The glacis plate covers the upper slope in the light armour colour.
        FillPolygon(c, gx, gy, 4, armourLight);
        // A dark line marks where the glacis meets the plates below it.
        ThickLine(c, X(0.1), Y(0.57), X(0.9), Y(0.57), 1.5, dark);
        // Armour plates with rivets and vision slits.
        for (int k = 0; k < 6; k++) {
            // Six plates sit 13% of the width apart, from 0.13 to 0.78.
            const double x = X(0.13 + k * 0.13);
            // Each plate is an outline box, 11% wide and 20% tall.
            FrameBox(c, static_cast<int>(x), static_cast<int>(Y(0.6)), static_cast<int>(W * 0.11),
                     static_cast<int>(H * 0.2), Darker(armour, 35));
            // The rivets sit 3 pixels in from each plate's top corners.
            FillBox(c, static_cast<int>(x + 3), static_cast<int>(Y(0.6) + 3), 2, 2, armourLight);
            FillBox(c, static_cast<int>(x + W * 0.11 - 5), static_cast<int>(Y(0.6) + 3), 2, 2, armourLight);
            // Only the two middle plates carry an accent vision slit.
            if (k == 2 || k == 3) {
                FillBox(c, static_cast<int>(x + 6), static_cast<int>(Y(0.66)), static_cast<int>(W * 0.11 - 12), 3,
                        look.accent);
            }
        }
        // A black-and-yellow band along the hull's foot.
        for (double x = X(0.1); x < X(0.9) - 8; x += 16) {
            // Each 16-pixel step paints one downward yellow triangle and one dark one beside it.
            FillTriangle(c, x, Y(0.83), x + 8, Y(0.83), x + 4, Y(0.88), hazard);
            FillTriangle(c, x + 8, Y(0.83), x + 16, Y(0.83), x + 12, Y(0.88), dark);
        }
        return;
    }
    // The near front: tracks at both sides, a plough and headlamps between.
    for (int side = 0; side < 2; side++) {
        // The two tracks are each 20% wide, hugging the left and right edges of the box.
        const double tx = side == 0 ? X(0.01) : X(0.79);
        const double tw = W * 0.2;
        // The dark track runs from row 0.46 to nearly the bottom.
        FillBox(c, static_cast<int>(tx), static_cast<int>(Y(0.46)), static_cast<int>(tw), static_cast<int>(H * 0.53),
                dark);
        // Light tread bars repeat every 7 pixels down the track.
        for (double y = Y(0.48); y < Y(0.97); y += 7) {
            FillBox(c, static_cast<int>(tx + 2), static_cast<int>(y), static_cast<int>(tw - 4), 3, Rgb(96, 98, 88));
        }
        // A beam across the track's top acts as the guard.
        ShadedBeam(c, tx, Y(0.44), tw, H * 0.08, armour, armourLight);
        // The track guard's headlamp.
        const double lx = tx + tw / 2;
        // The lamp is a dark socket with a glowing lens drawn inside it.
        FillEllipse(c, lx, Y(0.58), 9, 8, dark);
        GlowEllipse(c, lx, Y(0.58), 7, 6, Rgb(255, 255, 240), Rgb(255, 214, 110));
    }
    // The plough between the tracks, below the hull's band.
    double px[4] = {X(0.2), X(0.8), X(0.76), X(0.24)};
    double py[4] = {Y(0.84), Y(0.84), Y(0.98), Y(0.98)};
    // The plough is a dark trapezoid narrowing toward the bottom.
    FillPolygon(c, px, py, 4, dark);
    for (int k = 0; k < 9; k++) {
        // The nine teeth step 6.5% across from 0.24, each 5% wide, alternating between two armour
        // shades.
        const double x = X(0.24 + k * 0.065);
        FillTriangle(c, x, Y(0.86), x + W * 0.05, Y(0.86), x + W * 0.025, Y(0.97), k % 2 ? armourLight : armour);
    }
    // A hazard strip runs along the plough's top edge.
    FillBox(c, static_cast<int>(X(0.2)), static_cast<int>(Y(0.84)), static_cast<int>(W * 0.6), 3, hazard);
}

void PaintTankGun(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Frame 1 is a chain link rather than the gun.
    if (frame == 1) {
        // A chain link.
        RingEllipse(c, b.cx(), b.cy(), b.w * 0.4, b.h * 0.3, 5, Rgb(90, 92, 100));
        RingEllipse(c, b.cx(), b.cy(), b.w * 0.4, b.h * 0.3, 2, Rgb(170, 172, 180));
        return;
    }
    // The gun the tank tows: a pod in the tank's armour with the same
    // yellow band, its shackle on top and a muzzle facing the player.
    Ball(c, b.cx(), b.cy() + 3, b.w * 0.42, b.h * 0.36, Rgb(112, 120, 92));
    // The gun's armour and band colours are the same values the tank uses, so the two look alike.
    FillBox(c, static_cast<int>(b.cx() - b.w * 0.36), static_cast<int>(b.cy() - 2), static_cast<int>(b.w * 0.72), 2,
            Rgb(236, 184, 40));
    // The muzzle is sized by width alone, so it stays round.
    FillEllipse(c, b.cx(), b.cy() + 5, b.w * 0.19, b.w * 0.19, Rgb(44, 48, 40));
    FillEllipse(c, b.cx(), b.cy() + 5, b.w * 0.11, b.w * 0.11, Rgb(20, 16, 16));
    // An orange ring sits just outside the bore.
    RingEllipse(c, b.cx(), b.cy() + 5, b.w * 0.13, b.w * 0.13, 1.2, Rgb(255, 150, 60));
    // The shackle is a 4-pixel post rising from the pod to one pixel below the box's top.
    FillBox(c, static_cast<int>(b.cx() - 2), static_cast<int>(b.y + 1), 4, static_cast<int>(b.h * 0.3), Rgb(70, 70, 64));
    (void)look;
}

void PaintCore(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 2's core: a great star-sapphire in rings of runes.
    const double r = b.small() / 2 - 1;
    // The core's own violet is fixed; the stage adds glow and accent.
    const uint32_t deep = Rgb(120, 60, 200);
    // An outer ring mixes that violet with the stage glow, with a thinner glow ring inside it.
    RingEllipse(c, b.cx(), b.cy(), r, r, 3, Mix(deep, look.glow, 40));
    RingEllipse(c, b.cx(), b.cy(), r * 0.85, r * 0.85, 1.5, look.glow);
    // Twelve rune dots circle at 92% of the radius, turning 0.1 rad per frame.
    for (int k = 0; k < 12; k++) {
        const double a = k * ArtPi / 6 + frame * 0.1;
        FillEllipse(c, b.cx() + std::cos(a) * r * 0.92, b.cy() + std::sin(a) * r * 0.92, 2.5, 2.5, look.glow);
    }
    double xs[8], ys[8];
    // The vertices alternate between 68% and 42% of the radius, making a four-point star.
    for (int k = 0; k < 8; k++) {
        const double a = k * ArtPi / 4;
        const double rr = k % 2 ? r * 0.42 : r * 0.68;
        xs[k] = b.cx() + std::cos(a) * rr;
        ys[k] = b.cy() + std::sin(a) * rr;
    }
    FillPolygon(c, xs, ys, 8, Lighter(deep, 30));
    // The glow at the centre covers the star's inner part.
    GlowEllipse(c, b.cx(), b.cy(), r * 0.4, r * 0.4, Rgb(255, 255, 255), deep);
    // The eye is drawn last, on top of the glow.
    Eye(c, b.cx(), b.cy(), r * 0.12, look.accent);
}

void PaintPod(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 3's pods: a winged orb of cloud and gold.
    const double r = b.small() / 2 - 1;
    // The wings run from 30% of the radius out to the full radius, rising to 45% of it above
    // centre.
    for (int side = -1; side <= 1; side += 2) {
        Wing(c, b.cx() + side * r * 0.3, b.cy(), b.cx() + side * r, b.cy() - r * 0.45, r * 0.5, 5,
             Rgb(255, 255, 255), Rgb(150, 170, 200));
    }
    // The orb takes the stage body colour.
    Ball(c, b.cx(), b.cy(), r * 0.45, r * 0.45, look.body);
    // A flat accent ring is drawn across the orb, like a band seen from the side.
    RingEllipse(c, b.cx(), b.cy(), r * 0.52, r * 0.2, 2, look.accent);
    // The frame is not used; the pod is the same picture on every frame.
    GlowEllipse(c, b.cx(), b.cy(), r * 0.2, r * 0.2, Rgb(255, 255, 255), look.glow);
    (void)frame;
}

void PaintSerpent(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 4's first form: a fire serpent. Frames 0 and 1 the head, 2 and 3
    // body segments (3 with fins).
    const uint32_t scale = Rgb(170, 40, 30);
    // Only the belly mixes in the stage glow; the scales are a fixed red.
    const uint32_t belly = Mix(Rgb(255, 170, 60), look.glow, 20);
    // Frames 2 and above are body segments; frames 0 and 1 are the head.
    if (frame >= 2) {
        const double r = b.small() / 2 - 2;
        // Only frame 3 adds the side fins behind the segment.
        if (frame == 3) {
            for (int side = -1; side <= 1; side += 2) {
                // Each fin reaches out to the full radius and rises nearly as far above centre.
                FillTriangle(c, b.cx() + side * r * 0.5, b.cy() - r * 0.3, b.cx() + side * r * 1.0,
                             b.cy() - r * 0.9, b.cx() + side * r * 0.8, b.cy() + r * 0.3, Rgb(255, 120, 40));
            }
        }
        // The segment ball is three quarters of the radius.
        Ball(c, b.cx(), b.cy(), r * 0.75, r * 0.75, scale);
        for (int k = 0; k < 3; k++) {
            // Three darker bands sit a quarter radius apart, starting 0.2 of the radius above
            // centre.
            RingEllipse(c, b.cx(), b.cy() - r * 0.2 + k * r * 0.25, r * 0.55, r * 0.2, 1.5, Darker(scale, 40));
        }
        // The belly glow sits in the segment's lower part.
        GlowEllipse(c, b.cx(), b.cy() + r * 0.35, r * 0.3, r * 0.2, Rgb(255, 255, 200), belly);
        return;
    }
    // w is the half-width, used to place the head's parts sideways.
    const double w = b.w / 2 - 2;
    // Horns, the broad head, jaws and eyes.
    for (int side = -1; side <= 1; side += 2) {
        // The horns rise from the sides of the head to the box's top corners, 2 pixels in from the
        // top.
        FillTriangle(c, b.cx() + side * w * 0.4, b.y + b.h * 0.3, b.cx() + side * w * 0.7, b.y + b.h * 0.35,
                     b.cx() + side * w * 0.95, b.y + 2, Rgb(70, 40, 36));
    }
    // The head ball's centre is at 45% of the box's height.
    Ball(c, b.cx(), b.y + b.h * 0.45, w * 0.85, b.h * 0.3, scale);
    // Frame 1 opens the jaw to 22% of the height; frame 0 keeps it at 10%.
    const double jaw = frame == 1 ? b.h * 0.22 : b.h * 0.1;
    // The mouth is three layers: a darker rim 4 pixels taller, a deep red interior, and a glow in
    // the throat.
    FillEllipse(c, b.cx(), b.y + b.h * 0.72, w * 0.55, jaw + 4, Darker(scale, 30));
    FillEllipse(c, b.cx(), b.y + b.h * 0.72, w * 0.42, jaw, Rgb(90, 10, 10));
    GlowEllipse(c, b.cx(), b.y + b.h * 0.72, w * 0.25, jaw * 0.6, Rgb(255, 250, 200), belly);
    // Seven teeth hang down 8 pixels from the mouth's upper edge, 11% of the half-width apart.
    // They move up with the jaw when it opens.
    for (int k = -3; k <= 3; k++) {
        FillTriangle(c, b.cx() + k * w * 0.11 - 3, b.y + b.h * 0.72 - jaw, b.cx() + k * w * 0.11 + 3,
                     b.y + b.h * 0.72 - jaw, b.cx() + k * w * 0.11, b.y + b.h * 0.72 - jaw + 8, Rgb(255, 250, 235));
    }
    for (int side = -1; side <= 1; side += 2) {
        // The yellow eyes have narrow dark slit pupils.
        FillEllipse(c, b.cx() + side * w * 0.45, b.y + b.h * 0.4, w * 0.16, b.h * 0.06, Rgb(255, 230, 60));
        FillEllipse(c, b.cx() + side * w * 0.45, b.y + b.h * 0.4, w * 0.04, b.h * 0.05, Rgb(30, 10, 10));
    }
}

void PaintCarrierMachine(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 5's carrier: a mining engine with a drill and a seat on top.
    const uint32_t brass = Rgb(196, 156, 70);
    // The main body fills the lower 45% to 85% of the box, 4 pixels in from each side.
    ShadedBeam(c, b.x + 4, b.y + b.h * 0.45, b.w - 8, b.h * 0.4, Darker(brass, 20), Lighter(brass, 30));
    for (int k = 0; k < 3; k++) {
        // Three wheels sit along the bottom at 22%, 50% and 78% of the width, each with a brass
        // hub.
        FillEllipse(c, b.x + b.w * (0.22 + k * 0.28), b.bottom() - b.h * 0.1, b.w * 0.12, b.w * 0.12, Rgb(60, 56, 50));
        FillEllipse(c, b.x + b.w * (0.22 + k * 0.28), b.bottom() - b.h * 0.1, b.w * 0.05, b.w * 0.05, brass);
    }
    // Drill at the front, turning.
    for (int k = 0; k < 4; k++) {
        // Four stacked triangles narrow from 0.2 to 0.08 of the width and form the drill's point.
        const double y = b.y + b.h * (0.5 + k * 0.07);
        // The band colours alternate and swap each frame, so the drill seems to turn.
        FillTriangle(c, b.cx() - b.w * (0.2 - k * 0.04), y, b.cx() + b.w * (0.2 - k * 0.04), y, b.cx(),
                     y + b.h * 0.09, (k + frame) % 2 ? Rgb(200, 200, 210) : Rgb(130, 130, 140));
    }
    // The seat is a dark block above the body.
    FillBox(c, static_cast<int>(b.x + b.w * 0.3), static_cast<int>(b.y + b.h * 0.3), static_cast<int>(b.w * 0.4),
            static_cast<int>(b.h * 0.16), Darker(brass, 35));
    for (int side = -1; side <= 1; side += 2) {
        // Two posts rise at 35% of the width either side of centre, each with a lamp glowing at
        // its top.
        FillBox(c, static_cast<int>(b.cx() + side * b.w * 0.35 - 4), static_cast<int>(b.y + 4), 8,
                static_cast<int>(b.h * 0.42), Rgb(90, 86, 80));
        GlowEllipse(c, b.cx() + side * b.w * 0.35, b.y + 8, 5, 5, Rgb(255, 255, 220), look.accent);
    }
}

void PaintChainSegment(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The segment uses the same fixed brass as the carrier machine.
    const uint32_t brass = Rgb(196, 156, 70);
    // Any non-zero frame draws the segment darker.
    Ball(c, b.cx(), b.cy(), b.w / 2 - 2, b.h / 2 - 2, frame ? Darker(brass, 15) : brass);
    // A dark band crosses the middle, with an accent stud at the centre.
    FillBox(c, static_cast<int>(b.x + 3), static_cast<int>(b.cy() - 2), static_cast<int>(b.w - 6), 4, Rgb(90, 70, 40));
    FillEllipse(c, b.cx(), b.cy(), 3, 3, look.accent);
}

void PaintPostRider(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A creature perched on top of a post, its claws gripping the cap.
    Box upper = b;
    // The creature fills the top 55% of the box and the post takes the rest.
    upper.h = b.h * 0.55;
    // Variant 7 goes through PaintSmallEnemy, so it uses the stage's family and its turned colour.
    // A frame of 62 still lights it up.
    PaintSmallEnemy(c, upper, look, 7, frame);
    // The post's cap sits just below the creature, 40% of the box wide.
    FillBox(c, static_cast<int>(b.cx() - b.w * 0.2), static_cast<int>(b.y + b.h * 0.55), static_cast<int>(b.w * 0.4),
            static_cast<int>(b.h * 0.08), look.stone);
    for (int k = -1; k <= 1; k++) {
        // Three claws reach from the creature's foot down over the cap.
        ThickLine(c, b.cx() + k * b.w * 0.12, b.y + b.h * 0.5, b.cx() + k * b.w * 0.14, b.y + b.h * 0.62, 2,
                  Darker(look.body, 40));
    }
    // The post is 24% of the box wide, and at least one column.
    const int cols = std::max(1, static_cast<int>(b.w * 0.24));
    // Each one-pixel column blends from stoneLight toward stone, the mix amount rising from 0
    // toward 100 across the post.
    for (int i = 0; i < cols; i++) {
        FillBox(c, static_cast<int>(b.cx() - b.w * 0.12) + i, static_cast<int>(b.y + b.h * 0.63), 1,
                static_cast<int>(b.h * 0.37), Mix(look.stoneLight, look.stone, i * 100 / cols));
    }
}

void PaintPodShip(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 6's first form, an ice citadel in five depth layers centred one
    // on another: frame 4 the far crystal wings, 3 the icicle keel hanging
    // below, 2 the walled hull, 1 a ring of ice round the core, 0 the near
    // core, a great eye.
    const uint32_t ice = look.stone;
    // The citadel takes all its ice from the stage's stone colours, plus trim, glow and accent.
    const uint32_t iceLight = look.stoneLight;
    const uint32_t iceDark = Darker(look.stone, 40);
    const double cx = b.cx();
    const double cy = b.cy();
    // Each frame number paints one layer. Any frame other than 1 to 4 gets the core.
    switch (frame) {
    case 4:
        // Long shards fanning out sideways from behind the ring, at the
        // core's height.
        for (int side = -1; side <= 1; side += 2) {
            // Five blades per side.
            for (int k = 0; k < 5; k++) {
                // The angles run from -0.7 to 0.66 radians in 0.34 steps, so the blades fan from
                // raised to drooping.
                const double a = -0.7 + k * 0.34;
                // The length shrinks with distance from the middle pair. The factors for the five
                // blades are 0.85, 0.95, 0.95, 0.85 and 0.75, so the last, lowest blade is the
                // shortest.
                const double len = (b.w / 2 - 2) * (1.0 - std::fabs(k - 1.5) * 0.1);
                // The blades root 8% of the width out from centre, at 20% of the height.
                const double rx = cx + side * b.w * 0.08;
                const double ry = b.y + b.h * 0.2;
                // The root's outward offset is taken off the length, so the tips stay inside the
                // box.
                const double tx = rx + side * std::cos(a) * (len - b.w * 0.08);
                // The vertical reach is flattened to 75%.
                const double ty = ry + std::sin(a) * len * 0.75;
                const double nx = -std::sin(a);
                const double ny = std::cos(a);
                // A broad crystal blade, widest two thirds out.
                const double mx = rx + (tx - rx) * 0.65;
                const double my = ry + (ty - ry) * 0.65;
                // The blade is 10 pixels to each side at the root and 15 at its widest point,
                // coming to a point at the tip.
                double xs[5] = {rx + side * nx * 10, mx + side * nx * 15, tx, mx - side * nx * 15, rx - side * nx * 10};
                double ys[5] = {ry - ny * 10, my - ny * 15, ty, my + ny * 15, ry + ny * 10};
                // Each blade is filled dark at full size first.
                FillPolygon(c, xs, ys, 5, Darker(look.stone, 55));
                for (int i = 0; i < 5; i++) {
                    // The ice fill is pulled 6% toward the blade's midpoint. A thin dark rim stays
                    // visible.
                    xs[i] += ((rx + tx) / 2 - xs[i]) * 0.06;
                    ys[i] += ((ry + ty) / 2 - ys[i]) * 0.06;
                }
                FillPolygon(c, xs, ys, 5, k % 2 ? ice : iceLight);
                // A lighter spine runs from the root to the tip.
                ThickLine(c, rx, ry, tx, ty, 1.5, k % 2 ? iceLight : Rgb(255, 255, 255));
            }
        }
        break;
    case 3:
        // Icicles hanging under the hull, the longest in the middle.
        for (int k = -3; k <= 3; k++) {
            // Seven icicles sit 11% of the width apart.
            const double x = cx + k * b.w * 0.11;
            // The tip rises 11% of the height per step from the middle, so the centre icicle is
            // longest.
            const double tip = b.bottom() - 2 - std::abs(k) * b.h * 0.11;
            // Each icicle is dark and 15% wide, with a lighter left part painted over it.
            FillTriangle(c, x - b.w * 0.075, b.y + b.h * 0.2, x + b.w * 0.075, b.y + b.h * 0.2, x, tip, iceDark);
            FillTriangle(c, x - b.w * 0.06, b.y + b.h * 0.2, x + b.w * 0.01, b.y + b.h * 0.2, x, tip - 4,
                         k % 2 ? iceLight : ice);
        }
        // A flat dark cap at the top covers the icicles' roots.
        FillEllipse(c, cx, b.y + b.h * 0.2, b.w * 0.45, b.h * 0.08, iceDark);
        break;
    case 2: {
        // The hull: an ice bowl walled with towers, windows lit.
        double xs[6] = {b.x + 2, b.right() - 2, b.right() - b.w * 0.08, cx + b.w * 0.2, cx - b.w * 0.2,
                        b.x + b.w * 0.08};
        // The hull runs from a wide rim at 40% height to a narrow base at the box bottom.
        double ys[6] = {b.y + b.h * 0.4, b.y + b.h * 0.4, b.y + b.h * 0.7, b.bottom() - 2, b.bottom() - 2,
                        b.y + b.h * 0.7};
        // The dark hull is filled first.
        FillPolygon(c, xs, ys, 6, iceDark);
        for (int i = 0; i < 6; i++) {
            // The ice fill is pulled 3% sideways and 6% up or down toward the centre, so the dark
            // rim is thicker at the top and bottom.
            xs[i] += (cx - xs[i]) * 0.03;
            ys[i] += (b.cy() - ys[i]) * 0.06;
        }
        FillPolygon(c, xs, ys, 6, ice);
        // A light band runs along the rim.
        FillBox(c, static_cast<int>(b.x + 4), static_cast<int>(b.y + b.h * 0.42), static_cast<int>(b.w - 8), 3, iceLight);
        // Towers with pointed roofs along the rim.
        for (int k = -3; k <= 3; k++) {
            // Seven towers sit 13% of the width apart.
            const double x = cx + k * b.w * 0.13;
            // The towers' tops drop 5% of the height per step from the middle, so the centre tower
            // is tallest.
            const double top = b.y + b.h * (0.14 + std::abs(k) * 0.05);
            // Each tower is a 12-pixel dark column with a light left half and a plain right half
            // inside it. The tower runs from its top down to the hull's rim.
            FillBox(c, static_cast<int>(x - 6), static_cast<int>(top), 12, static_cast<int>(b.y + b.h * 0.42 - top),
                    iceDark);
            FillBox(c, static_cast<int>(x - 5), static_cast<int>(top), 5, static_cast<int>(b.y + b.h * 0.42 - top),
                    iceLight);
            FillBox(c, static_cast<int>(x), static_cast<int>(top), 5, static_cast<int>(b.y + b.h * 0.42 - top), ice);
            // Every tower gets a trim-coloured pointed roof and a lit window.
            FillTriangle(c, x - 8, top, x + 8, top, x, top - b.h * 0.12, look.trim);
            FillBox(c, static_cast<int>(x - 1), static_cast<int>(top + 4), 3, 4, look.glow);
        }
        // Seven windows run along the hull, alternating between glow and accent.
        for (int k = 0; k < 7; k++) {
            FillBox(c, static_cast<int>(b.x + b.w * (0.16 + k * 0.11)), static_cast<int>(b.y + b.h * 0.56), 4, 6,
                    k % 2 ? look.glow : look.accent);
        }
        break;
    }
    case 1: {
        // A thick ring of ice studded with crystals.
        RingEllipse(c, cx, cy, b.w / 2 - 3, b.h / 2 - 3, b.small() * 0.12 + 2, iceDark);
        RingEllipse(c, cx, cy, b.w / 2 - 4, b.h / 2 - 4, b.small() * 0.12, Mix(ice, iceLight, 40));
        RingEllipse(c, cx, cy, b.w / 2 - 6, b.h / 2 - 6, 2, Rgb(255, 255, 255));
        // Eight crystals sit around the ring at pi/8 offsets, so none lines up with an axis.
        for (int k = 0; k < 8; k++) {
            const double a = k * ArtPi / 4 + ArtPi / 8;
            const double px = cx + std::cos(a) * (b.w / 2 - 4 - b.small() * 0.06);
            const double py = cy + std::sin(a) * (b.h / 2 - 4 - b.small() * 0.06);
            // Each crystal is a 10×16-pixel diamond with a white fleck.
            double xs[4] = {px, px + 5, px, px - 5};
            double ys[4] = {py - 8, py, py + 8, py};
            FillPolygon(c, xs, ys, 4, look.trim);
            FillEllipse(c, px - 1, py - 2, 1.5, 2, Rgb(255, 255, 255));
        }
        break;
    }
    default:
        // The core: a frost eye in a glowing orb.
        GlowEllipse(c, cx, cy, b.w * 0.36, b.h * 0.34, Rgb(255, 255, 255), look.accent);
        RingEllipse(c, cx, cy, b.w * 0.36, b.h * 0.34, 2, iceDark);
        Eye(c, cx, cy, b.small() * 0.12, look.accent);
        break;
    }
}

void PaintTetherPod(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Frame 0 is a spiked pod. Any other frame is a tether ring.
    if (frame == 0) {
        const double r = b.small() / 2 - 1;
        // Eight spikes have their bases at half the radius and their tips at the full radius.
        for (int k = 0; k < 8; k++) {
            const double a = k * ArtPi / 4;
            FillTriangle(c, b.cx() + std::cos(a + 0.3) * r * 0.5, b.cy() + std::sin(a + 0.3) * r * 0.5,
                         b.cx() + std::cos(a - 0.3) * r * 0.5, b.cy() + std::sin(a - 0.3) * r * 0.5,
                         b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r, look.stoneLight);
        }
        // The stone ball covers the spike bases.
        Ball(c, b.cx(), b.cy(), r * 0.55, r * 0.55, look.stone);
        GlowEllipse(c, b.cx(), b.cy(), r * 0.25, r * 0.25, Rgb(255, 255, 255), look.accent);
        return;
    }
    // Frame 1 gives a larger ring, 42% of the box; every later frame gives 30%.
    const double scale = frame == 1 ? 0.42 : 0.3;
    // The ring is squashed to 80% height. A thin lighter ring on it gives the highlight.
    RingEllipse(c, b.cx(), b.cy(), b.w * scale, b.h * scale * 0.8, 3, look.stone);
    RingEllipse(c, b.cx(), b.cy(), b.w * scale - 1, b.h * scale * 0.8 - 1, 1, look.stoneLight);
}

void PaintClawForm(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 8's first form, a great horned beetle of dark metal seen from the
    // front: frames 0-2 its shut carapace (legs paddling), 3 the carapace
    // spread open, 4 the glowing belly that hangs below it when open, 5 and 6
    // its right and left pincers, 10-15 the horned head over the carapace's
    // top edge while flying and 16-19 the same head blazing while open.
    const uint32_t shell = Rgb(58, 52, 120);
    // The beetle's colours are fixed; only one gold spot per wing case uses the stage accent.
    const uint32_t shellLight = Rgb(150, 140, 236);
    const uint32_t rim = Rgb(24, 20, 52);
    const uint32_t gold = Rgb(250, 204, 70);
    const uint32_t glow = Rgb(255, 236, 120);
    // Frames 10 and up are the head.
    if (frame >= 10) {
        // The head, 41 x 47: a horn rising, two eyes, mandibles below.
        const bool open = frame >= 16;
        // Frames 10 to 15 give beats 0 to 5; frames 16 to 19 give beats 0 to 3.
        const int beat = open ? frame - 16 : frame - 10;   // every picture its own pose
        const double cx = b.cx();
        // The head's centre is at 62% of the box's height. The horn climbs from there to the box's
        // top.
        const double hy = b.y + b.h * 0.62;
        // The horn's two upper corners spread half a pixel further apart with each beat.
        double hx[5] = {cx - 6, cx + 6, cx + 9 + beat * 0.5, cx, cx - 9 - beat * 0.5};
        double hyv[5] = {hy - 8, hy - 8, b.y + 4, b.y + 1, b.y + 4};
        // The horn's dark silhouette goes down first. A gold or pale inner horn and a tip
        // highlight go on top.
        FillPolygon(c, hx, hyv, 5, rim);
        FillTriangle(c, cx - 5, hy - 6, cx + 5, hy - 6, cx + 1, b.y + 3, open ? gold : shellLight);
        FillTriangle(c, cx - 5, b.y + 7, cx + 6, b.y + 5, cx, b.y + 1, Mix(shellLight, gold, 40));
        // A dark ellipse one pixel larger outlines the head.
        FillEllipse(c, cx, hy, b.w * 0.42 + 1, b.h * 0.3 + 1, rim);
        ShadeEllipse(c, cx, hy, b.w * 0.42, b.h * 0.3, shellLight, shell, -0.3, -0.6);
        for (int side = -1; side <= 1; side += 2) {
            // The eyes sit 20% of the width either side of centre.
            const double ex = cx + side * b.w * 0.2;
            // Open eyes are 4.2 or 4.6 pixels; shut ones 3.2 or 3.7. The size alternates with beat
            // parity.
            const double er = open ? 4.2 + (beat % 2) * 0.4 : 3.2 + (beat % 2) * 0.5;
            FillEllipse(c, ex, hy - 1, er + 1, er + 1, rim);
            // Open eyes burn red; shut eyes glow yellow.
            GlowEllipse(c, ex, hy - 1, er, er, Rgb(255, 255, 230), open ? Rgb(255, 80, 40) : glow);
            // Mandibles that open and close.
            const double jaw = open ? 4 + beat * 0.5 : 1 + (beat % 3) * 1.5 + (beat / 3) * 0.7;
            // Each mandible runs from below the head to 2 pixels above the box's bottom.
            ThickLine(c, cx + side * 4, hy + b.h * 0.22, cx + side * (4 + jaw), b.bottom() - 2, 2.2, rim);
        }
        return;
    }
    // Frame 4 is the glowing belly.
    if (frame == 4) {
        // The glowing belly: ringed segments of light under the carapace.
        const double r = b.small() / 2 - 2;
        // A dark ellipse one pixel in from the box edge rims the belly.
        FillEllipse(c, b.cx(), b.cy(), b.w / 2 - 1, b.h / 2 - 1, rim);
        GlowEllipse(c, b.cx(), b.cy(), b.w / 2 - 3, b.h / 2 - 3, Rgb(255, 255, 235), Rgb(255, 150, 40));
        // Three rings grow outward from the centre. Their vertical radii shrink a little faster,
        // making them flatter.
        for (int k = 1; k <= 3; k++) {
            RingEllipse(c, b.cx(), b.cy() - r * 0.1, (b.w / 2 - 3) * k / 3.4, (b.h / 2 - 3) * k / 3.6, 1.5,
                        Rgb(200, 90, 20));
        }
        // The hot centre sits slightly above middle, on the rings' centre.
        GlowEllipse(c, b.cx(), b.cy() - r * 0.1, r * 0.25, r * 0.25, Rgb(255, 255, 255), glow);
        return;
    }
    // Frames 5 and 6 are the pincers.
    if (frame == 5 || frame == 6) {
        // A serrated pincer reaching out from its root at the body's side.
        const int side = frame == 5 ? 1 : -1;
        // The right pincer is rooted at its box's left edge and the left pincer at its right edge.
        // Each pincer reaches away from the body.
        const double root = side > 0 ? b.x + 3 : b.right() - 3;
        const double tip = side > 0 ? b.right() - 2 : b.x + 2;
        // The arm bends at the box's horizontal middle.
        const double mid = (root + tip) / 2;
        // Each arm is three strokes: a 9-pixel dark one, a 6-pixel shell one, and a thin
        // highlight.
        ThickLine(c, root, b.cy() + 4, mid, b.y + b.h * 0.35, 9, rim);
        ThickLine(c, root, b.cy() + 4, mid, b.y + b.h * 0.35, 6, shell);
        ThickLine(c, root + side * 2, b.cy() + 2, mid, b.y + b.h * 0.33, 1.5, shellLight);
        // The upper jaw rises to the tip at the box's top.
        double ux[4] = {mid - side * 4, tip, tip - side * 8, mid + side * 2};
        double uy[4] = {b.y + b.h * 0.25, b.y + 3, b.y + b.h * 0.3, b.y + b.h * 0.48};
        FillPolygon(c, ux, uy, 4, rim);
        // The lower jaw drops to the box's bottom.
        double lx[4] = {mid - side * 4, tip - side * 4, tip - side * 12, mid + side * 2};
        double ly[4] = {b.y + b.h * 0.45, b.bottom() - 3, b.bottom() - 10, b.y + b.h * 0.3};
        // Both jaws are painted dark at full size before their fills.
        FillPolygon(c, lx, ly, 4, rim);
        for (int i = 0; i < 4; i++) {
            // Both jaws are pulled 10% toward a point 14 pixels out from the bend at the box's
            // middle height. The dark shows as a rim.
            ux[i] += (mid + side * 14 - ux[i]) * 0.1;
            uy[i] += (b.cy() - uy[i]) * 0.1;
            lx[i] += (mid + side * 14 - lx[i]) * 0.1;
            ly[i] += (b.cy() - ly[i]) * 0.1;
        }
        // The upper jaw is light and the lower jaw is dark shell.
        FillPolygon(c, ux, uy, 4, shellLight);
        FillPolygon(c, lx, ly, 4, shell);
        for (int k = 0; k < 3; k++) {
            // Three gold teeth sit 9 pixels apart along the inner edge.
            const double tx = mid + side * (10 + k * 9);
            FillTriangle(c, tx, b.y + b.h * 0.3 + k * 1.5, tx + side * 5, b.y + b.h * 0.3 + k * 1.5, tx + side * 2,
                         b.y + b.h * 0.44, gold);
        }
        return;
    }
    // The carapace, 198 x 99: two domed wing cases meeting at a gold seam,
    // legs at the sides. Shut (0-2) or spread apart (3).
    const bool open = frame == 3;
    // Frames 0 to 3 draw the carapace.
    const double cx = b.cx();
    // The carapace's centre is at 55% of the height, leaving room for the collar at the top.
    const double cy = b.y + b.h * 0.55;
    // Three legs per side.
    for (int k = 0; k < 3; k++) {
        // Legs paddle as it flies.
        const double kick = open ? 0 : std::sin(frame * 2.1 + k * 1.3) * 4;
        for (int side = -1; side <= 1; side += 2) {
            // The hips step out from 30% to 38% of the width.
            const double lx = cx + side * b.w * (0.3 + k * 0.04);
            // The hips step down from 5% above centre to 19% below.
            const double ly = cy + b.h * (k * 0.12 - 0.05);
            // The thigh runs out to 47% of the width. The shin drops further from there to 49%.
            ThickLine(c, lx, ly, cx + side * b.w * 0.47, ly + b.h * 0.18 + kick, 3, rim);
            ThickLine(c, cx + side * b.w * 0.47, ly + b.h * 0.18 + kick, cx + side * b.w * 0.49,
                      ly + b.h * 0.36 + kick, 2.5, rim);
        }
    }
    // Only the open carapace shows the wings and back.
    if (open) {
        // The membrane wings unfold behind, the soft back glows.
        for (int side = -1; side <= 1; side += 2) {
            // Pale membrane wings sit 30% of the width out on each side.
            FillEllipse(c, cx + side * b.w * 0.3, cy - b.h * 0.08, b.w * 0.2, b.h * 0.3, Rgb(200, 230, 240));
            RingEllipse(c, cx + side * b.w * 0.3, cy - b.h * 0.08, b.w * 0.2, b.h * 0.3, 1, Rgb(110, 150, 170));
        }
        // A dark ellipse rims the glowing back.
        FillEllipse(c, cx, cy, b.w * 0.16 + 1, b.h * 0.4 + 1, rim);
        GlowEllipse(c, cx, cy, b.w * 0.16, b.h * 0.4, Rgb(255, 250, 220), Rgb(210, 110, 40));
        // Five dark stripes cross the back, 12% of the height apart.
        for (int k = -2; k <= 2; k++) {
            FillBox(c, static_cast<int>(cx - b.w * 0.12), static_cast<int>(cy + k * b.h * 0.12), static_cast<int>(b.w * 0.24),
                    1, Rgb(190, 100, 40));
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        // A wing case: a half dome, lifted and swung out when open.
        const double spread = open ? b.w * 0.13 : 0;
        // The cases sit 15% of the width out when shut and 28% when open.
        const double ex = cx + side * (b.w * 0.15 + spread);
        // Opening lifts each case 12% of the height.
        const double ey = cy - (open ? b.h * 0.12 : 0);
        // Open cases are slightly narrower and shorter.
        const double rx = open ? b.w * 0.16 : b.w * 0.17;
        const double ry = b.h * (open ? 0.36 : 0.43);
        FillEllipse(c, ex, ey, rx + 1.5, ry + 1.5, rim);
        // The light offset flips with side, so each case is lit on its outer upper part.
        ShadeEllipse(c, ex, ey, rx, ry, shellLight, shell, -0.35 * side - 0.1, -0.55);
        // Gold spots, and a lit ridge.
        for (int k = 0; k < 3; k++) {
            // Three spots per case run down and outward. The middle spot takes the stage accent.
            FillEllipse(c, ex + side * rx * (0.1 + k * 0.18), ey - ry * 0.3 + k * ry * 0.32, rx * 0.09, ry * 0.11,
                        k == 1 ? look.accent : gold);
        }
        // A lit ridge runs along each case's upper edge.
        ThickLine(c, ex - side * rx * 0.2, ey - ry * 0.7, ex + side * rx * 0.45, ey - ry * 0.55, 1.5,
                  Lighter(shellLight, 40));
    }
    // The gold seam shows only where the shut cases meet.
    if (!open) {
        ThickLine(c, cx, cy - b.h * 0.42, cx, cy + b.h * 0.4, 2, gold);
    }
    // The thorax collar under the head's place.
    FillEllipse(c, cx, b.y + b.h * 0.14, b.w * 0.12, b.h * 0.1, rim);
    // The collar is a dark ellipse with a lighter one inside.
    FillEllipse(c, cx, b.y + b.h * 0.13, b.w * 0.1, b.h * 0.07, Mix(shell, shellLight, 30));
}

void PaintHoppingBomb(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // A bomb on a spring: squashed, standing, stretched.
    const double stretch = 0.75 + frame * 0.12;
    // The spring's top sits half the box height times the stretch above the bottom. In a 64-pixel
    // box that is 24 pixels at frame 0 and about 32 at frame 2.
    const double springTop = b.bottom() - (b.h * 0.5) * stretch;
    for (int k = 0; k < 7; k++) {
        // The spring is seven strokes from its top to 4 pixels above the bottom. Each runs left to
        // right and down one seventh of that span.
        const double y0 = springTop + (b.bottom() - 4 - springTop) * k / 7.0;
        const double y1 = springTop + (b.bottom() - 4 - springTop) * (k + 1) / 7.0;
        ThickLine(c, b.cx() - b.w * 0.22, y0, b.cx() + b.w * 0.22, y1, 2.5, Rgb(170, 170, 180));
    }
    // A dark base ellipse sits under the spring.
    FillEllipse(c, b.cx(), b.bottom() - 4, b.w * 0.35, 4, Rgb(80, 80, 90));
    // The bomb's radius is 42% of the box's width.
    const double r = b.w * 0.42;
    // The bomb's centre is 0.8 of its radius above the spring's top, so it sinks slightly onto the
    // spring.
    Ball(c, b.cx(), springTop - r * 0.8, r, r, Rgb(60, 60, 70));
    // The cap sits on top of the bomb. The fuse rises from the cap to a glowing spark.
    FillBox(c, static_cast<int>(b.cx() - 5), static_cast<int>(springTop - 2 * r * 0.8 - 4), 10, 6, Rgb(120, 120, 130));
    ThickLine(c, b.cx(), springTop - 2 * r * 0.8 - 4, b.cx() + 6, springTop - 2 * r * 0.8 - 12, 1.5, Rgb(200, 170, 120));
    GlowEllipse(c, b.cx() + 6, springTop - 2 * r * 0.8 - 13, 4, 4, Rgb(255, 255, 220), Rgb(255, 140, 40));
    // The eyes are set just above the bomb's centre.
    Eye(c, b.cx() - r * 0.35, springTop - r * 0.85, r * 0.18, look.accent);
    Eye(c, b.cx() + r * 0.35, springTop - r * 0.85, r * 0.18, look.accent);
}

void PaintLeader(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 10's first form leader, a great swamp moth: frame 0 coming, frame
    // 1 going away (its back).
    const uint32_t wing = Rgb(120, 70, 140);
    const uint32_t pattern = look.accent;
    // Each forewing is outlined, with a darker hindwing below it.
    for (int side = -1; side <= 1; side += 2) {
        FillEllipse(c, b.cx() + side * b.w * 0.25, b.cy() - b.h * 0.1, b.w * 0.25, b.h * 0.3, Outline(wing));
        FillEllipse(c, b.cx() + side * b.w * 0.25, b.cy() - b.h * 0.1, b.w * 0.24, b.h * 0.29, wing);
        FillEllipse(c, b.cx() + side * b.w * 0.2, b.cy() + b.h * 0.22, b.w * 0.18, b.h * 0.18, Darker(wing, 20));
        // Each eyespot is an Eye ringed in a lighter wing colour.
        Eye(c, b.cx() + side * b.w * 0.28, b.cy() - b.h * 0.12, b.w * 0.07, pattern);
        RingEllipse(c, b.cx() + side * b.w * 0.28, b.cy() - b.h * 0.12, b.w * 0.11, b.w * 0.11, 2, Lighter(wing, 40));
    }
    // The body ball runs down the middle, over the wing roots.
    Ball(c, b.cx(), b.cy(), b.w * 0.08, b.h * 0.3, Rgb(90, 70, 60));
    // Frame 0 shows the face: red eyes and antennae up to the box's top. Every other frame shows
    // the back instead.
    if (frame == 0) {
        Eye(c, b.cx() - 4, b.cy() - b.h * 0.22, 3, Rgb(255, 60, 60));
        Eye(c, b.cx() + 4, b.cy() - b.h * 0.22, 3, Rgb(255, 60, 60));
        ThickLine(c, b.cx() - 3, b.cy() - b.h * 0.28, b.cx() - 14, b.y + 4, 1.5, Rgb(90, 70, 60));
        ThickLine(c, b.cx() + 3, b.cy() - b.h * 0.28, b.cx() + 14, b.y + 4, 1.5, Rgb(90, 70, 60));
    } else {
        for (int k = 0; k < 4; k++) {
            // From behind, four accent stripes run down the body, 8 pixels apart.
            FillBox(c, static_cast<int>(b.cx() - 4), static_cast<int>(b.cy() - b.h * 0.2 + k * 8), 8, 2, pattern);
        }
    }
}

void PaintWingman(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The wingman is drawn exactly as the leader, in the same box and frame.
    Box inner = b;
    PaintLeader(c, inner, look, frame);
}

void PaintRingSegment(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 13's parts: spiral shells that turn.
    const double r = b.small() / 2 - 1;
    // Each frame turns the spiral a quarter turn.
    const double turn = frame * ArtPi / 2;
    Ball(c, b.cx(), b.cy(), r, r, look.body);
    // Forty dots trace one and a half turns. They spiral inward from 95% of the radius to about
    // 12%.
    for (int k = 0; k < 40; k++) {
        const double t = k / 40.0;
        const double a = turn + t * ArtPi * 3;
        const double rr = r * (0.95 - t * 0.85);
        FillEllipse(c, b.cx() + std::cos(a) * rr, b.cy() + std::sin(a) * rr, 1.6, 1.6, Darker(look.body, 40));
    }
    // A glow sits at the spiral's centre.
    GlowEllipse(c, b.cx(), b.cy(), r * 0.2, r * 0.2, Rgb(255, 255, 255), look.accent);
    for (int side = -1; side <= 1; side += 2) {
        // An accent nub sits just outside the shell on each side, slightly below centre.
        FillEllipse(c, b.cx() + side * (r + 2), b.cy() + r * 0.3, 5, 3, look.accent);
    }
}

void PaintDiver(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 11's divers: frame 0 the golden leader's beaked head, 1 an armoured
    // follower segment.
    const uint32_t gold = Rgb(230, 180, 60);
    const double r = b.small() / 2 - 2;
    // Frame 0 is the leader's head. Every other frame is a follower segment.
    if (frame == 0) {
        for (int side = -1; side <= 1; side += 2) {
            // The wings reach the full radius and rise to 70% of it.
            Wing(c, b.cx() + side * r * 0.2, b.cy(), b.cx() + side * r, b.cy() - r * 0.7, r * 0.6, 5,
                 Rgb(255, 250, 230), Darker(gold, 30));
        }
        Ball(c, b.cx(), b.cy(), r * 0.5, r * 0.55, gold);
        // The beak points straight down to the box's lower edge.
        FillTriangle(c, b.cx() - r * 0.2, b.cy() + r * 0.2, b.cx() + r * 0.2, b.cy() + r * 0.2, b.cx(), b.cy() + r,
                     Rgb(255, 240, 180));
        Eye(c, b.cx() - r * 0.22, b.cy() - r * 0.15, r * 0.1, look.accent);
        Eye(c, b.cx() + r * 0.22, b.cy() - r * 0.15, r * 0.1, look.accent);
        return;
    }
    // A follower segment is a darker gold ball with three lighter rings.
    Ball(c, b.cx(), b.cy(), r * 0.7, r * 0.7, Darker(gold, 15));
    for (int k = 0; k < 3; k++) {
        RingEllipse(c, b.cx(), b.cy(), r * (0.3 + k * 0.18), r * (0.3 + k * 0.18), 1.5, Lighter(gold, 30));
    }
}

void PaintChainCreature(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 12's first form, a lantern dragon: part 0 the head (frame 1 open),
    // part 1 the body, part 2 the ground anchors, part 3 the links.
    if (frame % 10 == 9) {
        // A frame ending in 9 draws only a shadow, whatever its part.
        PaintShadow(c, b);
        return;
    }
    // The lacquer is a fixed red slightly mixed with the stage's stone.
    const uint32_t lacquer = Mix(Rgb(206, 40, 44), look.stone, 20);
    const uint32_t gold = Rgb(255, 210, 80);
    // Frames below 10 are the head; only frame 1 opens the jaw.
    if (frame < 10) {
        const bool open = frame == 1;
        Ball(c, b.cx(), b.y + b.h * 0.4, b.w * 0.45, b.h * 0.32, lacquer);
        for (int side = -1; side <= 1; side += 2) {
            // Gold horns sweep from the head to the box's top.
            ThickLine(c, b.cx() + side * b.w * 0.2, b.y + b.h * 0.15, b.cx() + side * b.w * 0.45, b.y + 2, 3, gold);
            Eye(c, b.cx() + side * b.w * 0.18, b.y + b.h * 0.35, b.w * 0.08, Rgb(40, 120, 40));
        }
        // The jaw opens to 22% of the height, or stays at 8% when shut.
        const double jaw = open ? b.h * 0.22 : b.h * 0.08;
        FillEllipse(c, b.cx(), b.y + b.h * 0.7, b.w * 0.3, jaw + 3, Darker(lacquer, 30));
        GlowEllipse(c, b.cx(), b.y + b.h * 0.7, b.w * 0.22, jaw, Rgb(255, 255, 220), Rgb(255, 150, 60));
        // A gold band runs across the head above the jaw.
        FillBox(c, static_cast<int>(b.cx() - b.w * 0.4), static_cast<int>(b.y + b.h * 0.52), static_cast<int>(b.w * 0.8),
                3, gold);
        return;
    }
    // Frames 10 to 18 are body segments.
    if (frame < 20) {
        // A paper-lantern body segment.
        Ball(c, b.cx(), b.cy(), b.w / 2 - 2, b.h / 2 - 3, lacquer);
        // Five dark ribs cross the lantern.
        for (int k = -2; k <= 2; k++) {
            FillBox(c, static_cast<int>(b.x + 4), static_cast<int>(b.cy() + k * b.h * 0.15), static_cast<int>(b.w - 8),
                    1, Darker(lacquer, 40));
        }
        // Odd frames glow wider than even ones.
        const double glow = frame % 2 ? 0.28 : 0.2;   // the lantern flickers
        GlowEllipse(c, b.cx(), b.cy(), b.w * glow, b.h * glow, Rgb(255, 255, 220), Rgb(255, 190, 90));
        // Gold caps run across the lantern's top and bottom.
        FillBox(c, static_cast<int>(b.cx() - b.w * 0.3), static_cast<int>(b.y + 1), static_cast<int>(b.w * 0.6), 4, gold);
        FillBox(c, static_cast<int>(b.cx() - b.w * 0.3), static_cast<int>(b.bottom() - 5), static_cast<int>(b.w * 0.6), 4,
                gold);
        return;
    }
    // Frames 20 to 28 are ground anchors. Frames from 30 up go past this branch to the link ring.
    if (frame < 30) {
        // A ground anchor: a lacquered stake.
        FillBox(c, static_cast<int>(b.cx() - b.w * 0.2), static_cast<int>(b.y + 8), static_cast<int>(b.w * 0.4),
                static_cast<int>(b.h - 8), lacquer);
        // A 2-pixel highlight runs down the stake's left edge.
        FillBox(c, static_cast<int>(b.cx() - b.w * 0.2), static_cast<int>(b.y + 8), 2, static_cast<int>(b.h - 8),
                Lighter(lacquer, 30));
        // A gold cap with a darker ring sits on top.
        FillEllipse(c, b.cx(), b.y + 7, b.w * 0.4, 6, gold);
        RingEllipse(c, b.cx(), b.y + 7, b.w * 0.25, 4, 2, Rgb(120, 80, 20));
        // The link ring's width narrows by 5% of the box per step of frame % 4, from 0.42 to 0.27.
        // The ring seems to turn edge-on and back.
        return;
    }
    // A link: a small gold ring, turning.
    RingEllipse(c, b.cx(), b.cy(), b.w * (0.42 - (frame % 4) * 0.05), b.h * 0.4, 3, gold);
}

void PaintBoxUnits(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 14's first form: part 0 the units, part 1 the centre, part 2 the links.
    if (frame % 10 == 9) {
        // A frame ending in 9 draws only a shadow, for any part.
        PaintShadow(c, b);
        return;
    }
    // The units take their iron from the stage's stone colours.
    const uint32_t iron = look.stone;
    const uint32_t ironLight = look.stoneLight;
    // Frames below 10 are the units.
    if (frame < 10) {
        // The outline box is inset 2 pixels and the fill 3, which leaves a one-pixel rim.
        FillBox(c, static_cast<int>(b.x + 2), static_cast<int>(b.y + 2), static_cast<int>(b.w - 4),
                static_cast<int>(b.h - 4), Outline(iron));
        FillBox(c, static_cast<int>(b.x + 3), static_cast<int>(b.y + 3), static_cast<int>(b.w - 6),
                static_cast<int>(b.h - 6), iron);
        // A 4-pixel light strip runs along the top.
        FillBox(c, static_cast<int>(b.x + 3), static_cast<int>(b.y + 3), static_cast<int>(b.w - 6), 4, ironLight);
        // Frame 0 has a trim-coloured eye; any other unit frame has a glow eye.
        Eye(c, b.cx(), b.cy() - b.h * 0.1, b.w * 0.16, frame ? look.glow : look.trim);
        for (int k = 0; k < 3; k++) {
            // Three trim lines sit below the eye, 16 pixels narrower than the box.
            FillBox(c, static_cast<int>(b.x + 8), static_cast<int>(b.cy() + b.h * (0.12 + k * 0.1)),
                    static_cast<int>(b.w - 16), 2, look.trim);
        }
        return;
    }
    // Frames 10 to 18 are the centre.
    if (frame < 20) {
        Ball(c, b.cx(), b.cy(), b.w / 2 - 3, b.h / 2 - 3, iron);
        RingEllipse(c, b.cx(), b.cy(), b.w * 0.36, b.h * 0.36, 4, look.trim);
        // Six 8-pixel studs sit around the centre at 42% of the box, 60 degrees apart.
        for (int k = 0; k < 6; k++) {
            const double a = k * ArtPi / 3;
            FillBox(c, static_cast<int>(b.cx() + std::cos(a) * b.w * 0.42 - 4),
                    static_cast<int>(b.cy() + std::sin(a) * b.h * 0.42 - 4), 8, 8, ironLight);
        }
        GlowEllipse(c, b.cx(), b.cy(), b.w * 0.14, b.h * 0.14, Rgb(255, 255, 220), look.glow);
        return;
    }
    // Frames 20 and up are the links: flat rings with a thin highlight.
    RingEllipse(c, b.cx(), b.cy(), b.w * 0.35, b.h * 0.2, 4, iron);
    RingEllipse(c, b.cx(), b.cy(), b.w * 0.35, b.h * 0.2, 1.5, ironLight);
}

void PaintShooterChain(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Boss 15's first form: a chain of winged gargoyle turrets, pale stone
    // lit by the moon, glowing eyes and a cannon in the jaws.
    const uint32_t stone = look.stoneLight;
    // The gargoyle's stone comes from the stage; its horns and teeth are fixed colours.
    const uint32_t dark = Darker(look.stone, 30);
    for (int side = -1; side <= 1; side += 2) {
        // Each wing is a five-point polygon reaching to 2 pixels inside the box's side.
        double xs[5] = {b.cx() + side * 8, b.cx() + side * (b.w / 2 - 2), b.cx() + side * (b.w * 0.44),
                        b.cx() + side * (b.w * 0.3), b.cx() + side * 10};
        // The wing tip sits 4 pixels below the top on even frames and 10 on odd frames, so the
        // wings beat.
        double ys[5] = {b.cy() - 8, b.y + 4 + (frame % 2) * 6, b.cy() + 2, b.cy() - 2, b.cy() + 10};
        FillPolygon(c, xs, ys, 5, dark);
        // A lit leading edge and a rib run along each wing.
        ThickLine(c, xs[0], ys[0], xs[1], ys[1], 1.5, stone);
        ThickLine(c, xs[1], ys[1], xs[3], ys[3], 1, Lighter(look.stone, 20));
    }
    // Horns.
    for (int side = -1; side <= 1; side += 2) {
        // The horns rise from the head's upper sides.
        FillTriangle(c, b.cx() + side * 6, b.cy() - b.h * 0.22, b.cx() + side * 14, b.cy() - b.h * 0.18,
                     b.cx() + side * 16, b.cy() - b.h * 0.42, Rgb(226, 214, 180));
    }
    // The head ball covers the wing and horn roots.
    Ball(c, b.cx(), b.cy(), b.w * 0.24, b.h * 0.3, stone);
    // Brow ridge and glowing eyes.
    ThickLine(c, b.cx() - 13, b.cy() - 12, b.cx() + 13, b.cy() - 12, 2.5, dark);
    // Each eye is a dark socket with a trim-coloured glow.
    for (int side = -1; side <= 1; side += 2) {
        FillEllipse(c, b.cx() + side * 7, b.cy() - 7, 4.5, 3.5, Rgb(30, 16, 40));
        GlowEllipse(c, b.cx() + side * 7, b.cy() - 7, 3.2, 2.4, Rgb(255, 255, 240), look.trim);
    }
    // The cannon in its jaws, its muzzle turning.
    FillEllipse(c, b.cx(), b.cy() + 10, b.w * 0.13, b.h * 0.11, Rgb(30, 16, 40));
    // The muzzle glows in the stage's glow colour.
    GlowEllipse(c, b.cx(), b.cy() + 10, b.w * 0.07, b.h * 0.06, Rgb(255, 250, 220), look.glow);
    // Each frame turns the muzzle's bolts a quarter turn.
    const double a = frame * ArtPi / 2;
    for (int k = 0; k < 3; k++) {
        // Three bolts sit 120 degrees apart around the muzzle.
        const double aa = a + k * 2 * ArtPi / 3;
        FillEllipse(c, b.cx() + std::cos(aa) * b.w * 0.1, b.cy() + 10 + std::sin(aa) * b.h * 0.08, 1.8, 1.8, dark);
    }
    for (int k = -2; k <= 2; k++) {
        // Five small teeth hang along the upper jaw, 4 pixels apart.
        FillTriangle(c, b.cx() + k * 4 - 2, b.cy() + 4, b.cx() + k * 4 + 2, b.cy() + 4, b.cx() + k * 4, b.cy() + 8,
                     Rgb(240, 236, 220));
    }
}

void PaintMine(Canvas& c, const Box& b, const StageLook& look, int frame, int kind)
{
    // The shell colour is fixed; only kind 189 blends in the stage accent.
    const uint32_t shell = Rgb(80, 80, 96);
    // Kind 151 adds a stalk from the mine's centre down to a base ellipse at the bottom.
    if (kind == 151) {
        // A ground mine on a stalk.
        FillBox(c, static_cast<int>(b.cx() - 2), static_cast<int>(b.cy()), 4, static_cast<int>(b.h / 2), Rgb(90, 90, 100));
        FillEllipse(c, b.cx(), b.bottom() - 3, b.w * 0.35, 3, Rgb(70, 70, 80));
    }
    // Kind 151 centres the mine 45% of the width below the top, above its stalk. Kind 189 sits 10%
    // of the height above centre. Every other kind is centred.
    const double cy = kind == 151 ? b.y + b.w * 0.45 : (kind == 189 ? b.cy() - b.h * 0.1 : b.cy());
    // Kind 151 sizes the mine by width alone, since its box is taller to hold the stalk. Other
    // kinds use the shorter side.
    double r = std::min(b.w, kind == 151 ? b.w : b.h) * 0.36;
    if (kind == 189) {
        // Kind 189 swells by 8% per step of frame % 4, to 1.0, 1.08, 1.16 and 1.24 of the radius.
        r *= 1 + 0.08 * (frame % 4);
    }
    for (int k = 0; k < 8; k++) {
        // Eight spikes sit 45 degrees apart. Only kind 188 turns them, by 0.2 rad per frame.
        const double a = k * ArtPi / 4 + (kind == 188 ? frame * 0.2 : 0);
        // Each spike's base is at 80% of the radius and its tip at 135%.
        FillTriangle(c, b.cx() + std::cos(a + 0.25) * r * 0.8, cy + std::sin(a + 0.25) * r * 0.8,
                     b.cx() + std::cos(a - 0.25) * r * 0.8, cy + std::sin(a - 0.25) * r * 0.8,
                     b.cx() + std::cos(a) * r * 1.35, cy + std::sin(a) * r * 1.35, Rgb(170, 170, 180));
    }
    Ball(c, b.cx(), cy, r, r, kind == 189 ? Mix(shell, look.accent, 40) : shell);
    // The light is bright on even frames and dim on odd frames.
    const bool lit = frame % 2 == 0 || frame == 62;
    GlowEllipse(c, b.cx(), cy, r * 0.4, r * 0.4, lit ? Rgb(255, 255, 220) : Rgb(255, 120, 100),
                lit ? Rgb(255, 60, 40) : Rgb(140, 20, 20));
    if (kind == 189) {
        // Kind 189 trails three tendrils from the mine's bottom to the box's foot.
        for (int k = 0; k < 3; k++) {
            ThickLine(c, b.cx() + (k - 1) * r * 0.5, cy + r, b.cx() + (k - 1) * r * 0.7, b.bottom() - 2, 2,
                      Mix(shell, look.accent, 40));
        }
    }
}

void PaintDropper(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // Crystal pods that orbit a boss, one colour each.
    const double r = b.small() / 2 - 1;
    // Each frame steps the hue 90 degrees from 200, so frames 0 to 3 get four hues a quarter turn
    // apart.
    const uint32_t colour = Hsv(frame * 90 + 200, 0.55, 1.0);
    // The diamond is 62% of the radius wide and the full radius tall.
    double xs[4] = {b.cx(), b.cx() + r * 0.62, b.cx(), b.cx() - r * 0.62};
    double ys[4] = {b.cy() - r, b.cy(), b.cy() + r, b.cy()};
    // The darker diamond is painted first.
    FillPolygon(c, xs, ys, 4, Darker(colour, 45));
    for (int i = 0; i < 4; i++) {
        // The fill is the same diamond scaled to 85% about the centre, leaving the darker rim.
        xs[i] = b.cx() + (xs[i] - b.cx()) * 0.85;
        ys[i] = b.cy() + (ys[i] - b.cy()) * 0.85;
    }
    FillPolygon(c, xs, ys, 4, colour);
    // A lighter facet covers the upper right quarter.
    FillTriangle(c, b.cx(), b.cy() - r * 0.85, b.cx() + r * 0.5, b.cy(), b.cx(), b.cy(), Lighter(colour, 50));
    GlowEllipse(c, b.cx(), b.cy(), r * 0.22, r * 0.22, Rgb(255, 255, 255), look.glow);
    // A flat ring crosses the diamond, like a band seen from the side.
    RingEllipse(c, b.cx(), b.cy(), r * 0.9, r * 0.3, 1.2, Lighter(colour, 30));
}

void PaintEmblem(Canvas& c, const Box& b, const StageLook& look, int frame)
{
    // The final scene's picture: a crest of light with spread wings.
    for (int side = -1; side <= 1; side += 2) {
        // The wings reach to 2 pixels inside the box's sides and rise to 10% of the height.
        Wing(c, b.cx() + side * 8, b.cy(), b.cx() + side * (b.w / 2 - 2), b.y + b.h * 0.1, b.h * 0.55, 7,
             Rgb(255, 250, 235), Rgb(220, 190, 120));
    }
    // Sixteen rays alternate between the stage glow and a fixed warm colour.
    for (int k = 0; k < 16; k++) {
        const double a = k * ArtPi / 8;
        ThickLine(c, b.cx(), b.cy(), b.cx() + std::cos(a) * b.h * 0.45, b.cy() + std::sin(a) * b.h * 0.45, 1.5,
                  Mix(look.glow, Rgb(255, 220, 140), k % 2 * 50));
    }
    // A glow covers the rays' roots at the centre.
    GlowEllipse(c, b.cx(), b.cy(), b.h * 0.28, b.h * 0.28, Rgb(255, 255, 255), Rgb(255, 210, 120));
    // A pink gem sits at the centre.
    FillEllipse(c, b.cx(), b.cy(), b.h * 0.12, b.h * 0.12, Rgb(255, 130, 160));
    (void)frame;
}
