#include "engine/QuorvelProcessor.h"

#include <cmath>
#include <limits>

namespace
{
// In the table of values to report again: nothing pending, or report whatever the value is.
constexpr float nothingToReport = std::numeric_limits<float>::quiet_NaN();
constexpr float reportInAnyCase = -1.0f;
} // namespace

void QuorvelProcessor::addPlainTarget (ParameterTargets& targets, const juce::String& id, double value) const
{
    // The parameter tree would take a NaN as it is and silence the whole chain with it; any
    // other value, infinities included, clamps to the range.
    if (std::isnan (value))
        return;

    if (auto* parameter = apvts.getParameter (id))
    {
        const auto& range = parameter->getNormalisableRange();
        const auto clamped = juce::jlimit ((double) range.start, (double) range.end, value);
        targets.emplace_back (parameter, parameter->convertTo0to1 ((float) clamped));
    }
}

unsigned int QuorvelProcessor::beginOperation() noexcept
{
    return ++operationCount;
}

bool QuorvelProcessor::writeParameters (const ParameterTargets& targets, unsigned int operation, bool onlyChanged)
{
    for (const auto& [parameter, target] : targets)
    {
        // A later program, preset or state has taken over; its values are the ones to keep.
        if (operationCount.load() != operation)
            return false;

        if (onlyChanged && parameter->getValue() == target)
            continue;

        parameter->setValueNotifyingHost (target);
        valuesToReport[(size_t) parameter->getParameterIndex()].store (target);
    }

    reportPending = true;
    return true;
}

void QuorvelProcessor::reportEveryValueAfterNextBlock() noexcept
{
    for (auto& value : valuesToReport)
        value.store (reportInAnyCase);

    reportPending = true;
}

// A plug-in client may hold a report of an earlier value until the end of the block and only
// then hand it to the host, even when the host has changed the parameter since or a state
// restore (whose own reports the client drops) has set it; the host would then write that
// stale value back. Reporting the present value of such parameters at the end of the block
// supersedes the stale report.
void QuorvelProcessor::reportValuesAfterBlock() noexcept
{
    if (! reportPending.exchange (false))
        return;

    const auto& all = getParameters();

    for (size_t i = 0; i < valuesToReport.size() && i < (size_t) all.size(); ++i)
    {
        const auto reported = valuesToReport[i].exchange (nothingToReport);

        if (std::isnan (reported))
            continue;

        auto* parameter = all.getUnchecked ((int) i);
        const auto present = parameter->getValue();

        if (reported == reportInAnyCase || present != reported)
            parameter->sendValueChangedMessageToListeners (present);
    }
}
