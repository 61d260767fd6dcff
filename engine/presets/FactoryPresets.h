#pragma once

#include <array>

// One compiled-in program: a name and the nine controls it sets, in plain units.
// Bass and treble come before presence here, unlike the host order.
struct FactoryPreset
{
    const char* name;
    float comp;
    float ampDrive;
    float ampBass;
    float ampTreble;
    float ampPresence;
    float grind;
    float scoop;
    bool grindOn;
    bool cab;
};

inline constexpr std::array<FactoryPreset, 6> factoryPresets { {
    { "Default",         8.0f,  5.0f,  8.5f,  5.0f,  5.0f,  5.0f,  2.0f,  true,  false },
    { "Articulate Rock", 10.0f, 5.84f, 8.55f, 6.92f, 6.99f, 5.37f, 6.2f,  true,  false },
    { "Big Grind",       8.0f,  5.0f,  10.0f, 6.92f, 5.0f,  7.05f, 10.0f, true,  false },
    { "2000s Pop Punk",  10.0f, 5.84f, 8.55f, 6.92f, 6.99f, 3.13f, 6.2f,  false, false },
    { "Grind God",       8.0f,  10.0f, 7.91f, 5.07f, 5.12f, 10.0f, 7.15f, true,  false },
    { "Scooper",         10.0f, 10.0f, 7.01f, 0.0f,  0.0f,  10.0f, 7.15f, true,  false },
} };
