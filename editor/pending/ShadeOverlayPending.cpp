// Stand-in until the shade overlay and knob grain land: nothing is drawn over the children.
#include "editor/QuorvelView.h"

void QuorvelView::paintOverChildren (juce::Graphics&) {}
