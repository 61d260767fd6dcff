#pragma once

// Identifiers of the twelve parameters as they appear in the parameter tree, the plug-in state
// and preset files.
namespace ParameterIds
{
inline constexpr const char* comp = "comp";
inline constexpr const char* ampDrive = "ampDrive";
inline constexpr const char* ampPresence = "ampPresence";
inline constexpr const char* ampBass = "ampBass";
inline constexpr const char* ampTreble = "ampTreble";
inline constexpr const char* grind = "grind";
inline constexpr const char* scoop = "scoop";
inline constexpr const char* cab = "cab";
inline constexpr const char* grindOn = "grindOn";
inline constexpr const char* input = "input";
inline constexpr const char* output = "output";
inline constexpr const char* grindBoost = "grindBoost";

// Host order.
inline constexpr const char* all[] = { comp, ampDrive, ampPresence, ampBass, ampTreble, grind,
                                       scoop, cab, grindOn, input, output, grindBoost };
inline constexpr int count = 12;
} // namespace ParameterIds
