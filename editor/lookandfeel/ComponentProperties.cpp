/*
 * Defines the knob property names as shared identifiers, so that code setting a property and code
 * reading it use the same pooled name without building it again.
 */
#include "editor/lookandfeel/ComponentProperties.h"

// Defined together so that they are made in this order.
const juce::Identifier PropertyIds::accent { "accent" };
const juce::Identifier PropertyIds::flat { "flat" };
const juce::Identifier PropertyIds::bodyColour { "bodyColour" };
const juce::Identifier PropertyIds::bipolar { "bipolar" };
const juce::Identifier PropertyIds::scale { "scale" };
const juce::Identifier PropertyIds::wearSeed { "wearSeed" };
const juce::Identifier PropertyIds::barTop { "barTop" };
const juce::Identifier PropertyIds::worn { "worn" };
