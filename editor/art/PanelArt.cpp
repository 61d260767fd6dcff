/*
 * Draws the panel's faceplate and its wear mask by recording drawing steps into two lists, then
 * rendering each list into an ARGB image of its own for the cache. One seeded random sequence runs
 * through the recording, so adding, removing or moving a draw changes everything recorded after
 * it. The first faceplate step opens a clip to the rounded outline and the closing light ends it,
 * so the wear between them is trimmed while bevel, edge line and screws are not. The shadow is
 * made in a separate step from the finished faceplate and badge, so the layers must be rendered
 * first.
 */
#include "editor/art/PanelArt.h"
#include "editor/art/ArtMemory.h"
#include "editor/art/PanelArtColours.h"
#include "editor/art/PanelBadge.h"
#include "editor/art/PanelFittings.h"
#include "editor/art/PanelGlow.h"
#include "editor/art/TiledDrawing.h"
#include "editor/lookandfeel/ThemeColours.h"

#include <cmath>

namespace panelart
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// In panel units. The clip outline, the bevel's distance formula and the final edge line all use
// it, so they follow the same corner.
constexpr float cornerSize = 24.0f;

// Corners go clockwise from straight up, each at a radius between minRadius and minRadius + jitter
// times reach: chips pass 0.55 and 0.6, giving 0.55 to 1.15 of their size. Without jitterAngle
// each corner takes one draw instead of two and turnJitter has no effect.
juce::Path polygon (juce::Point<float> centre, int corners, juce::Random& random, float turnJitter, float reach,
                    float jitter, float minRadius, bool jitterAngle)
{
    juce::Path p;
    for (int i = 0; i < corners; ++i)
    {
        // The turn is drawn before the radius, in a statement of its own. C++ leaves the order of
        // operands open, so two draws in one expression could come out swapped.
        const float turn = jitterAngle ? random.nextFloat() * turnJitter + (float) i : (float) i;
        const float angle = turn * 2.0f * pi / (float) corners;
        const float r = (random.nextFloat() * jitter + minRadius) * reach;
        const juce::Point<float> corner (centre.x + std::sin (angle) * r, centre.y - std::cos (angle) * r);
        if (i == 0)
            p.startNewSubPath (corner);
        else
            p.lineTo (corner);
    }
    p.closeSubPath();
    return p;
}

// Records the faceplate (art) and the wear mask (overlay) in draw order; the random sequence P
// is consumed while recording, so the order of the calls below is the order of its draws.
class PanelPainter
{
public:
    PanelPainter (float scale, float width, float height)
        : renderScale (scale), w (width), h (height), area (0.0f, 0.0f, width, height)
    {
        outline.addRoundedRectangle (area, cornerSize);
    }

    void paintPlate()
    {
        art.add ({}, [outlinePath = outline] (juce::Graphics& g)
                 {
                     g.setColour (juce::Colour (0xff242529));
                     g.fillPath (outlinePath);
                     // Left open on purpose of the steps that follow: the matching restoreState is
                     // recorded at the end of paintClosingLight, and art steps recorded between
                     // the two are cut to the rounded outline.
                     g.saveState();
                     g.reduceClipRegion (outlinePath);
                 });

        const auto grey = patinaTint (juce::Colour (0xff3a3b40));
        // A radial gradient whose second point is the centre's x plus the radius, so the light
        // reaches 1.05 panel widths from a centre just above the top edge.
        juce::ColourGradient topLight (alphaOf (grey, 0.85f), 0.22f * w, -0.08f * h, alphaOf (grey, 0.0f), 1.05f * w + 0.22f * w, -0.08f * h, true);
        topLight.addColour (0.45, alphaOf (grey, 0.35f));
        fillArea (art, topLight);
        fillArea (art, juce::ColourGradient (black (0.0f), 0.3f * w, 0.15f * h, black (0.32f), w, 0.9f * h, false));
    }

    void paintSpeckles()
    {
        // One speckle for every four square units: a 600 x 400 panel gets 60000. As the count
        // follows the area, a new panel size also shifts the random sequence for all the wear
        // after it.
        const int count = (int) (h * w * 0.25f);
        for (int i = 0; i < count; ++i)
        {
            const bool bright = P.nextBool();
            const float c = P.nextFloat();
            const auto colour = bright ? cream (c * 0.018f + 0.008f) : black (c * 0.06f + 0.03f);
            const float s = P.nextFloat() * 1.1f + 0.7f;
            const float y = P.nextFloat() * h;
            const float x = P.nextFloat() * w;
            // x and y are the top left corner, so a speckle may hang over the right or bottom
            // edge; the open clip trims it.
            art.fillEllipse (colour, { x, y, s, s });
        }
    }

    // Each chip is a dark polygon with a lighter copy of itself shifted down and to the right,
    // clipped to the polygon. What stays dark is the upper left rim, which makes the chip look
    // sunk. The overlay gets the same shape with its own colours, so the two images line up.
    void paintChips()
    {
        const int count = (int) (h * w / 300.0f);
        for (int i = 0; i < count; ++i)
        {
            const float cx = P.nextFloat() * w;
            const float cy = P.nextFloat() * h;
            const float k = P.nextFloat() < 0.08f ? 1.7f : 1.0f;
            const float a = P.nextFloat();
            const float b = P.nextFloat();
            // The product of two draws favours small chips: R runs from 0.6 up to 1.9, and about
            // one chip in twelve is 1.7 times larger, up to 3.23.
            const float R = (1.3f * a * b + 0.6f) * k;
            const int corners = 6 + P.nextInt (3);
            const auto chip = polygon ({ cx, cy }, corners, P, 0.3f, R, 0.6f, 0.55f, true);
            const auto lit = juce::AffineTransform::translation (0.5f * R, 0.55f * R);
            // The chip's own bounds are enough for the lit copy too, because the clip keeps that
            // copy inside the chip; the extra unit leaves room for soft edges.
            const auto bounds = chip.getBounds().expanded (1.0f);

            art.add (bounds, [chip] (juce::Graphics& g)
                     {
                         g.setColour (alphaOf (juce::Colour (0xff0e0f11), 0.5f));
                         g.fillPath (chip);
                     });
            overlay.add (bounds, [chip, lit] (juce::Graphics& g)
                         {
                             g.setColour (alphaOf (juce::Colour (0xff0e0f11), 0.55f));
                             g.fillPath (chip);
                             g.saveState();
                             g.reduceClipRegion (chip);
                             g.setColour (cream (0.25f));
                             g.fillPath (chip, lit);
                             g.restoreState();
                         });

            // Drawn after the polygon's corners, whose number varies from 6 to 8, so a chip has no
            // fixed number of draws.
            const auto bareMetal = alphaOf (juce::Colour (0xffc9ccd2), P.nextFloat() * 0.16f + 0.22f);
            art.add (bounds, [chip, lit, bareMetal] (juce::Graphics& g)
                     {
                         g.saveState();
                         g.reduceClipRegion (chip);
                         g.setColour (bareMetal);
                         g.fillPath (chip, lit);
                         g.restoreState();
                     });
        }
    }

    void paintLightSpots()
    {
        for (int i = 0; i < 4; ++i)
        {
            const float x = P.nextFloat() * w;
            const float y = P.nextFloat() * h;
            const float D = P.nextFloat() * 70.0f + 30.0f;
            // The gradient fades out at D to the sides, but the ellipse ends at 0.6 D above and
            // below, where about 40% of the strength is left.
            const juce::ColourGradient spot (cream (0.02f), x, y, juce::Colour (0x00ffffff), x + D, y, true);
            const juce::Rectangle<float> ellipse (x - D, y - 0.6f * D, 2.0f * D, 1.2f * D);
            art.add (ellipse.expanded (1.0f), [spot, ellipse] (juce::Graphics& g)
                     {
                         g.setGradientFill (spot);
                         g.fillEllipse (ellipse);
                     });
        }
    }

    // The caller's three draws come first, then five here: start x and y, the choice of spread,
    // the angle and the bend.
    void drawScratch (float length, float alpha, float thickness)
    {
        const float x0 = P.nextFloat() * w;
        const float y0 = P.nextFloat() * h;
        // Seven scratches in ten stay within 45 degrees of horizontal (0.5 * pi * 0.5); the others
        // may turn up to 144 degrees either way.
        const float spread = P.nextFloat() < 0.7f ? 0.5f : 1.6f;
        const float angle = (P.nextFloat() - 0.5f) * pi * spread;
        const juce::Point<float> end (x0 + std::cos (angle) * length, y0 + std::sin (angle) * length);
        const float bend = (P.nextFloat() - 0.5f) * length * 0.15f;
        // The control point is the middle of the line moved sideways by bend. A length of 100
        // moves it by at most 7.5, and the curve itself bows out by half of that.
        const juce::Point<float> control ((end.x + x0) * 0.5f - std::sin (angle) * bend,
                                          (end.y + y0) * 0.5f + std::cos (angle) * bend);

        juce::Path scratch;
        scratch.startNewSubPath (x0, y0);
        scratch.quadraticTo (control, end);
        // The margin covers half the stroke's width and the dark line's shift of 0.6 below it.
        const auto bounds = scratch.getBounds().expanded (thickness + 1.0f);

        art.add (bounds, [scratch, alpha, thickness] (juce::Graphics& g)
                 {
                     g.setColour (cream (alpha));
                     g.strokePath (scratch, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                     g.setColour (black (0.8f * alpha));
                     g.strokePath (scratch, juce::PathStrokeType (0.6f * thickness), juce::AffineTransform::translation (0.0f, 0.6f));
                 });
        overlay.add (bounds, [scratch, alpha, thickness] (juce::Graphics& g)
                     {
                         g.setColour (black (juce::jmin (4.0f * alpha, 1.0f)));
                         g.strokePath (scratch, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                     });
    }

    void paintScratches()
    {
        // Thirty short scratches, 5 to 35 units long, then four longer and fainter ones of 60 to
        // 180.
        for (int i = 0; i < 30; ++i)
        {
            const float thickness = P.nextFloat() * 0.3f + 0.5f;
            const float alpha = P.nextFloat() * 0.05f + 0.03f;
            const float length = P.nextFloat() * 30.0f + 5.0f;
            drawScratch (length, alpha, thickness);
        }

        for (int i = 0; i < 4; ++i)
        {
            const float thickness = P.nextFloat() * 0.2f + 0.5f;
            const float alpha = P.nextFloat() * 0.03f + 0.02f;
            const float length = P.nextFloat() * 120.0f + 60.0f;
            drawScratch (length, alpha, thickness);
        }
    }

    void paintScuffs()
    {
        // One centre serves all 18 strokes, so they form a single patch: starts lie within 20
        // units across and 7 down, and each runs 6 to 28 units to the right, nearly level.
        const float cx = P.nextFloat() * w;
        const float cy = P.nextFloat() * h;

        for (int i = 0; i < 18; ++i)
        {
            const float x1 = (P.nextFloat() - 0.5f) * 40.0f + cx;
            const float y1 = (P.nextFloat() - 0.5f) * 14.0f + cy;
            const float length = P.nextFloat() * 22.0f + 6.0f;
            const auto colour = cream (P.nextFloat() * 0.04f + 0.03f);
            const float y2 = (P.nextFloat() - 0.5f) * 4.0f + y1;
            const juce::Line<float> line (x1, y1, x1 + length, y2);
            // y2 may be above or below y1; a rectangle built from two corner points takes them in
            // either order.
            art.add (juce::Rectangle<float> (line.getStart(), line.getEnd()).expanded (1.5f), [line, colour] (juce::Graphics& g)
                     {
                         g.setColour (colour);
                         g.drawLine (line, 0.6f);
                     });
        }
    }

    // Walks the panel's rectangle clockwise from the top left, one side for each whole step of t.
    // With t = 2.25, side is 2 and f is 0.25, giving (0.75 w, h - inset) on the bottom edge. The
    // corners here are square, so points near them can fall outside the rounded outline and be
    // clipped away.
    juce::Point<float> perimeterPoint (float t, float inset) const
    {
        const int side = (int) t;
        // Capping the side at 3 makes t = 4 the end of the left side, with f = 1, rather than its
        // start.
        const float f = t - (float) juce::jmin (side, 3);
        switch (side)
        {
            case 0: return { f * w, inset };
            case 1: return { w - inset, f * h };
            case 2: return { (1.0f - f) * w, h - inset };
            default: return { inset, (1.0f - f) * h };
        }
    }

    void paintEdgeWear()
    {
        const juce::Colour metal (0xffa3a6ad);

        for (int i = 0; i < 220; ++i)
        {
            const float t = P.nextFloat() * 4.0f;
            const float frac = t - std::floor (t);
            // 0 at a corner of the panel and 1 in the middle of a side.
            const float q = 2.0f * juce::jmin (1.0f - frac, frac);
            // Wear gathers at the corners: a spot is kept for certain at q = 0, with a chance of
            // 0.4375 at q = 0.5 and 0.25 at q = 1. About half of the 220 remain. A rejected spot
            // has used two draws and a kept one uses four more.
            if (P.nextFloat() > (1.0f - q) * (1.0f - q) * 0.75f + 0.25f)
                continue;

            const float u = P.nextFloat();
            // Cubing keeps most spots close to the edge: half of them lie within 0.75 units,
            // though the range goes up to 6.
            const float inset = u * u * u * 6.0f;
            const auto p = perimeterPoint (t, inset);
            const float s = (3.5f - 0.25f * inset) * P.nextFloat() + 0.8f;
            const auto colour = alphaOf (metal, (1.0f - inset / 7.0f) * (P.nextFloat() * 0.12f) + 0.05f);
            art.fillEllipse (colour, { p.x - s / 2.0f, p.y - s / 2.0f, s, (P.nextFloat() + 0.5f) * s });
        }

        for (int i = 0; i < 2; ++i)
        {
            const float inset = P.nextFloat() * 5.0f + 2.0f;
            const float t = P.nextFloat() * 4.0f;
            const auto p = perimeterPoint (t, inset);
            const float R = P.nextFloat() * 4.0f + 2.0f;
            // With jitterAngle false, the seven corners are evenly spaced and only their radii
            // vary, from 0.5 to 1.2 of R.
            const auto flake = polygon (p, 7, P, 0.0f, R, 0.7f, 0.5f, false);
            art.add (flake.getBounds().expanded (1.5f), [flake, metal] (juce::Graphics& g)
                     {
                         g.setColour (alphaOf (metal, 0.35f));
                         g.fillPath (flake);
                         g.setColour (black (0.45f));
                         g.strokePath (flake, juce::PathStrokeType (0.5f));
                     });
        }
    }

    void paintClosingLight()
    {
        juce::ColourGradient glow (creamByte (26), 0.2f * w, 0.04f * h, cream (0.0f), 0.5f * w + 0.2f * w, 0.04f * h, true);
        glow.addColour (0.35, creamByte (13));
        fillArea (art, glow);

        juce::ColourGradient sheen (cream (0.0f), 0.0f, 0.0f, cream (0.0f), 0.9f * w, 0.75f * h, false);
        // Two diagonal streaks, brightest at 0.205 and 0.58 of the way, with clear stops around
        // them so that the rest of the plate gets none.
        const std::pair<double, float> stops[] = { { 0.1, 0.0f }, { 0.17, 0.06f }, { 0.205, 0.11f }, { 0.24, 0.05f }, { 0.33, 0.0f }, { 0.52, 0.0f }, { 0.58, 0.035f }, { 0.64, 0.0f } };
        for (auto [position, alpha] : stops)
            sheen.addColour (position, cream (alpha));
        fillArea (art, sheen);

        // Ends the clip opened in paintPlate, so it must be the last step that relies on it. The
        // bevel, edge line and screws come later and draw without it.
        art.add ({}, [] (juce::Graphics& g) { g.restoreState(); });
    }

    // These fills go over the chips and scratches already recorded in the overlay. Their gradients
    // share centres and stop positions with those of the faceplate; a change to one should be made
    // in both, or the light and streaks no longer line up.
    void paintWearMask()
    {
        juce::ColourGradient top (black (0.0f), 0.22f * w, -0.08f * h, black (0.22f), 1.05f * w + 0.22f * w, -0.08f * h, true);
        top.addColour (0.45, black (0.08f));
        fillArea (overlay, top);

        fillArea (overlay, juce::ColourGradient (black (0.0f), 0.3f * w, 0.15f * h, black (0.12f), w, 0.9f * h, false));

        juce::ColourGradient glow (cream (0.22f), 0.2f * w, 0.04f * h, cream (0.0f), 0.5f * w + 0.2f * w, 0.04f * h, true);
        glow.addColour (0.35, creamByte (26));
        fillArea (overlay, glow);

        juce::ColourGradient sheen (cream (0.0f), 0.0f, 0.0f, cream (0.0f), 0.9f * w, 0.75f * h, false);
        const std::pair<double, int> stops[] = { { 0.1, 0 }, { 0.17, 36 }, { 0.205, 71 }, { 0.24, 31 }, { 0.33, 0 }, { 0.52, 0 }, { 0.58, 23 }, { 0.64, 0 } };
        for (auto [position, alpha] : stops)
            sheen.addColour (position, creamByte (alpha));
        fillArea (overlay, sheen);

        // A generator of its own, so the number of specks here, one for every five square units,
        // does not disturb the sequence P that the screws still draw from.
        juce::Random O (5150);
        const int count = (int) (h * w / 5.0f);
        for (int i = 0; i < count; ++i)
        {
            const float s = O.nextFloat() * 0.55f + 0.35f;
            const auto colour = black (O.nextFloat() * 0.22f + 0.1f);
            const float y = O.nextFloat() * h;
            const float x = O.nextFloat() * w;
            overlay.fillEllipse (colour, { x, y, s, s });
        }
    }

    // Unlike the other steps, this computes its pixels at once and records only the drawing of the
    // finished image. Within 6 units of the outline the surface is treated as curving away from
    // the viewer, and each pixel is lit by its tilt. The light a flat surface would get is
    // subtracted, so the shading fades to nothing where the curve meets the face.
    void paintBevel (int pixelWidth, int pixelHeight)
    {
        auto edgeLight = makeArtImage (juce::Image::ARGB, pixelWidth, pixelHeight);
        {
            // Lives in a block of its own, so that pixel access has ended before the image is
            // handed to the draw list.
            juce::Image::BitmapData data (edgeLight, juce::Image::BitmapData::writeOnly);

            // The light comes from the upper left: both lx and ly are negative, and y grows
            // downwards.
            const float lx = 0.72f * std::sin (-0.65f);
            const float ly = -0.72f * std::cos (-0.65f);
            // The length of the vector (lx, ly, 1.69), as 2.8561 is 1.69 squared. Dividing by it
            // below keeps the highlight terms at 1 or less.
            const float n = std::sqrt (lx * lx + ly * ly + 2.8561f);
            // The highlight of a surface facing the viewer, taken off both highlights below.
            const float base = std::pow (1.69f / n, 70.0f);
            const float halfW = w / 2.0f, halfH = h / 2.0f;

            auto light = [&] (int px, int py)
            {
                // The centre of the pixel in panel units, measured from the middle of the panel.
                const float x = ((float) px + 0.5f) / renderScale - halfW;
                const float y = ((float) py + 0.5f) / renderScale - halfH;
                // How far the point lies beyond the inner rectangle whose corners are the centres
                // of the rounded corners. Both values are positive only in a corner, where the
                // distance is taken from that centre; elsewhere the larger one decides.
                const float ax = std::abs (x) - (halfW - cornerSize);
                const float ay = std::abs (y) - (halfH - cornerSize);

                float d, nx, ny;
                if (ax > 0.0f && ay > 0.0f)
                {
                    // Both parts are above zero here, so d is too and the divisions are sound.
                    d = std::sqrt (ax * ax + ay * ay);
                    nx = ax / d;
                    ny = ay / d;
                }
                else if (ax > ay)
                {
                    d = ax;
                    nx = 1.0f;
                    ny = 0.0f;
                }
                else
                {
                    d = ay;
                    nx = 0.0f;
                    ny = 1.0f;
                }

                // Distance inwards from the outline. On a panel 600 wide, x = 298 gives ax = 22,
                // so away from the corners e = 2 and the tilt k below is 4/6.
                const float e = cornerSize - d;
                // Beyond the outline or on the flat face the pixel is left as makeArtImage cleared
                // it, fully transparent.
                if (e < 0.0f || e > 6.0f)
                    return;

                // The distances used absolute values, so the direction is that of the lower right
                // quarter until its signs are put back.
                if (x < 0.0f)
                    nx = -nx;
                if (y < 0.0f)
                    ny = -ny;

                // 1 at the outline, where the surface faces sideways, and 0 at 6 units in, where
                // it faces the viewer.
                const float k = (6.0f - e) / 6.0f;
                const float Nx = k * nx, Ny = k * ny;
                const float Nz = std::sqrt (juce::jmax (1.0f - k * k, 0.0f));

                // Two narrow highlights, the second with the light mirrored to the upper right.
                // The floor at zero matters because a negative number raised to the power 70 comes
                // out positive and would light a side that faces away.
                const float s1 = std::pow (juce::jmax ((Nx * lx + Ny * ly + 1.69f * Nz) / n, 0.0f), 70.0f);
                const float s2 = std::pow (juce::jmax ((-Nx * lx + Ny * ly + 1.69f * Nz) / n, 0.0f), 70.0f);
                const float diffuse = juce::jmax (Nx * lx + Ny * ly + 0.69f * Nz, 0.0f) - 0.69f;
                const float L = (s1 - base) * 2.4f + diffuse * 0.6f + (s2 - base) * 1.7f;
                // e * renderScale is the distance from the outline in pixels, so the outermost
                // pixel is drawn only in part and the edge stays smooth.
                const float fade = juce::jmin (e * renderScale, 1.0f);

                // Brighter than the flat face becomes a cream tint, darker a black one, each with
                // a cap on its strength.
                data.setPixelColour (px, py, L > 0.0f ? cream (juce::jmin (L, 0.92f) * fade)
                                                      : black (juce::jmin (-1.1f * L, 0.75f) * fade));
            };

            // Only pixels within 6 units of the outline are lit: whole rows near the top and
            // bottom edges, and in between only strips along the sides.
            const int sideStrip = juce::jmin (pixelWidth, (int) std::ceil (6.0f * renderScale) + 2);
            for (int py = 0; py < pixelHeight; ++py)
            {
                const float y = ((float) py + 0.5f) / renderScale - halfH;
                const bool nearTopOrBottom = std::abs (y) - (halfH - cornerSize) > 0.0f;

                // At a scale of 2 a strip is 14 pixels wide. When two strips would meet or
                // overlap, the whole row is lit in one pass instead, so no pixel is worked out
                // twice.
                if (nearTopOrBottom || pixelWidth <= 2 * sideStrip)
                {
                    for (int px = 0; px < pixelWidth; ++px)
                        light (px, py);
                }
                else
                {
                    for (int px = 0; px < sideStrip; ++px)
                        light (px, py);
                    for (int px = pixelWidth - sideStrip; px < pixelWidth; ++px)
                        light (px, py);
                }
            }
        }

        // The image is in pixels and the plate in panel units, so it is stretched to fit; this
        // also takes up the rounding of the pixel size.
        art.add ({}, [edgeLight, plate = area] (juce::Graphics& g)
                 {
                     g.drawImage (edgeLight, plate, juce::RectanglePlacement::stretchToFit);
                 });
    }

    void paintOutlineAndScrews()
    {
        // Moved in by half a unit so that the line, one unit thick, stays inside the panel; the
        // floor at zero covers panels less than a unit wide or high.
        const juce::Rectangle<float> edge (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f));
        art.add ({}, [edge] (juce::Graphics& g)
                 {
                     g.setColour (black (0.65f));
                     g.drawRoundedRectangle (edge, cornerSize, 1.0f);
                 });

        const juce::Point<float> screws[] = { { 21.0f, 21.0f }, { w - 21.0f, 21.0f }, { 21.0f, h - 21.0f }, { w - 21.0f, h - 21.0f } };
        for (auto point : screws)
        {
            // Drawn for all four screws, even the one without a head, so that losing a head leaves
            // the angles of the others as they are. It becomes up to half a turn.
            const float turn = P.nextFloat();
            // The top-right screw is lost; its recess stays empty.
            const bool hasHead = point.x < w - 42.0f || point.y > 42.0f;
            art.add (juce::Rectangle<float> (20.0f, 20.0f).withCentre (point), [point, turn, hasHead] (juce::Graphics& g)
                     {
                         drawScrewRecess (g, point);
                         if (hasHead)
                             drawScrewHead (g, point, turn * pi);
                     });
        }
    }

    DrawList art, overlay;

private:
    // Fills the whole rectangle. In art the open clip rounds its corners; the overlay list has no
    // such clip and is filled right into them.
    void fillArea (DrawList& list, const juce::ColourGradient& gradient)
    {
        list.add ({}, [gradient, plate = area] (juce::Graphics& g)
                  {
                      g.setGradientFill (gradient);
                      g.fillRect (plate);
                  });
    }

    // The fixed seed makes the same panel size give the same wear each time.
    juce::Random P { 20251109 };
    const float renderScale, w, h;
    const juce::Rectangle<float> area;
    juce::Path outline;
};
} // namespace

juce::Point<int> panelArtPixelSize (juce::Rectangle<int> panelArea, float renderScale)
{
    return { juce::roundToInt (renderScale * (float) panelArea.getWidth()),
             juce::roundToInt (renderScale * (float) panelArea.getHeight()) };
}

// An empty size clears the faceplate, overlay and badge and stops there. Otherwise the calls below
// must keep their order, which sets both what covers what and which random values each step gets.
void renderPanelLayers (PanelArtCache& cache)
{
    const auto size = panelArtPixelSize (cache.panelArea, cache.renderScale);

    if (size.x <= 0 || size.y <= 0)
    {
        cache.panelArt = {};
        cache.panelOverlay = {};
        cache.badgeLayer = {};
        return;
    }

    auto art = makeArtImage (juce::Image::ARGB, size.x, size.y);
    auto overlay = makeArtImage (juce::Image::ARGB, size.x, size.y);

    {
        PanelPainter painter (cache.renderScale, (float) cache.panelArea.getWidth(), (float) cache.panelArea.getHeight());
        painter.paintPlate();
        painter.paintSpeckles();
        painter.paintChips();
        painter.paintLightSpots();
        painter.paintScratches();
        painter.paintScuffs();
        painter.paintEdgeWear();
        // Takes only the size and scale, not the painter, so it uses none of the painter's random
        // draws.
        cache.badgeLayer = renderPanelBadge (size.x, size.y, cache.renderScale);
        painter.paintClosingLight();
        painter.paintWearMask();
        painter.paintBevel (size.x, size.y);
        painter.paintOutlineAndScrews();

        // Rendering comes after all recording is done. The scale turns the panel units of the
        // recorded steps into pixels.
        painter.art.render (art, cache.renderScale);
        painter.overlay.render (overlay, cache.renderScale);
    }

    cache.panelArt = art;
    cache.panelOverlay = overlay;
}

// Needs the faceplate and badge of the current layout, so it has to run again after
// renderPanelLayers.
void renderPanelShadowLayer (PanelArtCache& cache, juce::Rectangle<int> viewBounds)
{
    // Cleared first, so that without a faceplate no old shadow is left; panelShadowArea keeps its
    // last value in that case.
    cache.panelShadow = {};
    if (cache.panelArt.isNull())
        return;

    cache.panelShadowArea = panelGlowArea (cache.panelArea, viewBounds);
    cache.panelShadow = renderPanelGlow (cache.panelArea, cache.panelShadowArea, cache.panelArt, cache.badgeLayer);
}
} // namespace panelart
