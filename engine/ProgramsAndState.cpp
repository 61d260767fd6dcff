#include "engine/QuorvelProcessor.h"

// Placeholder until the factory programs and the plug-in state land.
int QuorvelProcessor::getNumPrograms() { return 1; }
int QuorvelProcessor::getCurrentProgram() { return currentProgram; }
void QuorvelProcessor::setCurrentProgram (int) {}
const juce::String QuorvelProcessor::getProgramName (int) { return "Default"; }
void QuorvelProcessor::getStateInformation (juce::MemoryBlock&) {}
void QuorvelProcessor::setStateInformation (const void*, int) {}
