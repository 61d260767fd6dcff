#pragma once

#include <juce_core/juce_core.h>

// Names of the per-component properties (Component::getProperties) through which the view steers
// the look-and-feel's drawing. An absent property reads as a void var: false, 0 or empty.
namespace PropertyIds
{
    // Knob properties, made once during static initialisation.
    extern const juce::Identifier accent;     // int64 ARGB: the knob's accent colour
    extern const juce::Identifier flat;       // bool: flat knob style
    extern const juce::Identifier bodyColour; // int64 ARGB: colour of the knob body
    extern const juce::Identifier bipolar;    // bool: the value arc starts at the centre
    extern const juce::Identifier scale;      // string: comma-separated tick labels
    extern const juce::Identifier wearSeed;   // int 1..100000: seed of the wear pattern
    extern const juce::Identifier barTop;     // bool: a bar on the knob top
    extern const juce::Identifier worn;       // bool: chipped, worn knob

    // The rest are made as temporary identifiers where they are used.
    inline constexpr const char* screw = "screw";                 // bool: draw the slider as a screw-head trim
    inline constexpr const char* smallText = "smallText";         // bool: smaller text-button font
    inline constexpr const char* fillUnderText = "fillUnderText"; // bool: knob area covers the text box
    inline constexpr const char* ink = "ink";                     // bool: label printed as ink on the panel
    inline constexpr const char* modified = "modified";           // bool: preset differs from its stored values
    inline constexpr const char* faceX = "faceX";                 // double: knob centre x
    inline constexpr const char* faceY = "faceY";                 // double: knob centre y
    inline constexpr const char* faceR = "faceR";                 // double: face radius
    inline constexpr const char* faceA = "faceA";                 // double: pointer angle
    inline constexpr const char* faceShape = "faceShape";         // string: chipped outline as path text
} // namespace PropertyIds
