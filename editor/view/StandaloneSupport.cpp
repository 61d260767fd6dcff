/*
 * Counts as standalone whenever a holder is found, test holders included.
 */
#include "editor/view/QuorvelView.h"

#include "editor/view/StandaloneHolder.h"

bool QuorvelView::isStandaloneApplication()
{
    return StandaloneHolder::get() != nullptr;
}
