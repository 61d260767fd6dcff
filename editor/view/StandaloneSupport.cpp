#include "editor/QuorvelView.h"

#include "editor/StandaloneHolder.h"

bool QuorvelView::isStandaloneApplication()
{
    return StandaloneHolder::get() != nullptr;
}
