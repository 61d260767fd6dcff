// A small plug-in host for what an editor costs in a window: it loads a VST3 plug-in, opens its
// editor in a window of its own on the X display, and reports how long the editor takes to reach
// the screen, or how much memory its editors leave behind once they are closed.
//
//   EditorHost open <bundle.vst3> [reopens]   the first open of the process, then reopens
//   EditorHost memory <bundle.vst3>           resident memory after editors have come and gone
//
// Times are from the moment the host asks the plug-in for its editor: "created" when the editor
// exists, "shown" when the host's window holding it is on the desktop, "first frame" when the
// screen shows the editor's area painted all over (see ScreenWatcher), "settled" when it last
// changed (what a first frame left out, drawn later). Run it on an X display without a window
// manager (xvfb-run); scripts/measure-editor-host builds and runs it.
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "ScreenWatcher.h"

#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace
{
using Clock = ScreenWatcher::Clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

template <typename Done>
bool pumpUntil (Done&& done, int timeoutMs)
{
    const auto start = Clock::now();
    while (! done())
    {
        if (msSince (start) > timeoutMs)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    return true;
}

void pumpFor (int ms)
{
    pumpUntil ([]
               { return false; },
               ms);
}

// Resident memory once the allocator has handed back what it can: all of it, the part that is
// not backed by files (code pages are), and what the allocator still has handed out.
struct Memory
{
    double resident = 0.0, anonymous = 0.0, allocated = 0.0;
};

Memory memoryNow()
{
    malloc_trim (0);
    Memory memory;
    juce::StringArray status;
    juce::File ("/proc/self/status").readLines (status);
    for (auto& line : status)
    {
        const auto kilobytes = line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue();
        if (line.startsWith ("VmRSS:"))
            memory.resident = kilobytes / 1024.0;
        else if (line.startsWith ("RssAnon:"))
            memory.anonymous = kilobytes / 1024.0;
    }
    const auto info = mallinfo2();
    memory.allocated = (double) (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    return memory;
}

// Magenta behind every window, so that a window which has not painted yet shows as unpainted.
class Backdrop final : public juce::Component
{
public:
    explicit Backdrop (juce::Rectangle<int> area)
    {
        setOpaque (true);
        setBounds (area);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xffff00ff)); }
};

// The host's window around a plug-in's editor, at a fixed place on the screen.
class HostWindow final : public juce::Component
{
public:
    HostWindow (std::unique_ptr<juce::AudioProcessorEditor> editorToShow, juce::Point<int> position)
        : editor (std::move (editorToShow))
    {
        addAndMakeVisible (*editor);
        setBounds (juce::Rectangle<int> (editor->getWidth(), editor->getHeight()).withPosition (position));
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override { editor = nullptr; }

    void childBoundsChanged (juce::Component*) override { setSize (editor->getWidth(), editor->getHeight()); }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::VST3PluginFormat& format, const juce::String& bundle)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle);
    if (found.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], 48000.0, 256, error);
    if (instance == nullptr)
        std::cerr << "cannot load " << bundle << ": " << error << "\n";
    else
        instance->prepareToPlay (48000.0, 256);
    return instance;
}

struct OpenTimes
{
    double created = -1.0, shown = -1.0, firstFrame = -1.0, settled = -1.0;
};

std::unique_ptr<HostWindow> openEditor (juce::AudioPluginInstance& instance, juce::Point<int> position, ScreenWatcher* watcher, OpenTimes* times)
{
    const auto start = Clock::now();
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
    if (editor == nullptr)
        return nullptr;

    const auto created = msSince (start);
    if (watcher != nullptr)
        watcher->watch (juce::Rectangle<int> (editor->getWidth(), editor->getHeight()).withPosition (position), start);

    auto window = std::make_unique<HostWindow> (std::move (editor), position);

    if (times != nullptr)
    {
        times->created = created;
        times->shown = msSince (start);
    }
    return window;
}

// Pumps until the screen has stayed the same for quietMs (and at least minimumMs have gone).
void waitUntilSettled (ScreenWatcher& watcher, int quietMs, int minimumMs, int timeoutMs)
{
    const auto start = Clock::now();
    pumpUntil ([&]
               { return msSince (start) >= minimumMs && watcher.quietForMs() >= quietMs; },
               timeoutMs);
}

int measureOpening (const juce::String& bundle, int reopens)
{
    juce::VST3PluginFormat format;
    auto instance = loadPlugin (format, bundle);
    if (instance == nullptr)
        return 1;

    Backdrop backdrop ({ 0, 0, 1600, 1300 });
    pumpFor (500);

    ScreenWatcher watcher;
    if (! watcher.isAvailable())
    {
        std::cerr << "no X display\n";
        return 1;
    }

    for (int open = 0; open <= reopens; ++open)
    {
        OpenTimes times;
        auto window = openEditor (*instance, { 100, 100 }, &watcher, &times);
        if (window == nullptr)
        {
            std::cerr << "no editor\n";
            return 1;
        }

        pumpUntil ([&]
                   { return watcher.firstPaintedMs() >= 0.0; },
                   10000);
        waitUntilSettled (watcher, 1000, 0, 10000);
        times.firstFrame = watcher.firstPaintedMs();
        times.settled = watcher.lastChangeMs();
        watcher.stop();

        std::printf ("%-8s %2d  created %7.1f ms  shown %7.1f ms  first frame %7.1f ms  settled %7.1f ms\n",
                     open == 0 ? "open" : "reopen",
                     open,
                     times.created,
                     times.shown,
                     times.firstFrame,
                     times.settled);
        std::fflush (stdout);

        window = nullptr;
        backdrop.repaint(); // the editor's last frame would otherwise stay on the screen
        pumpFor (400);
    }

    instance->releaseResources();
    return 0;
}

int measureMemory (const juce::String& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::AudioPluginInstance> instances;
    for (int i = 0; i < 3; ++i)
    {
        auto instance = loadPlugin (format, bundle);
        if (instance == nullptr)
            return 1;
        instances.add (instance.release());
    }

    Backdrop backdrop ({ 0, 0, 3200, 1250 });
    ScreenWatcher watcher;
    pumpFor (4000); // the framework keeps a window's last paint buffer for three seconds
    const auto before = memoryNow();
    std::printf ("%-45s %7.1f MB resident (%.1f MB not file-backed), %.1f MB allocated\n", "before any editor", before.resident, before.anonymous, before.allocated);
    auto report = [&before] (const char* what)
    {
        const auto now = memoryNow();
        std::printf ("%-45s %+7.1f MB resident (%+.1f MB not file-backed), %+.1f MB allocated\n", what, now.resident - before.resident, now.anonymous - before.anonymous, now.allocated - before.allocated);
    };

    // Opens one editor per scale side by side, lets each settle at its scale, then closes them.
    auto openAndClose = [&] (std::initializer_list<float> scales)
    {
        std::vector<std::unique_ptr<HostWindow>> windows;
        int x = 0, instanceIndex = 0;
        for (auto scale : scales)
        {
            const auto width = juce::roundToInt (690.0f * scale), height = juce::roundToInt (596.0f * scale);
            auto window = openEditor (*instances[instanceIndex++], { x, 0 }, nullptr, nullptr);
            if (window == nullptr)
                return false;
            pumpFor (200);
            window->editor->setSize (width, height);
            x += width + 10;
            windows.push_back (std::move (window));
        }

        watcher.watch ({ 0, 0, x, 1200 }, Clock::now());
        waitUntilSettled (watcher, 1500, 2000, 20000);
        watcher.stop();
        windows.clear();
        pumpFor (4000);
        return true;
    };

    for (int cycle = 0; cycle < 6; ++cycle)
        if (! openAndClose ({ 1.0f }))
            return 1;
    report ("after six open/close cycles at 1x");

    if (! openAndClose ({ 1.0f, 2.0f }))
        return 1;
    report ("after two editors at 1x and 2x closed");

    if (! openAndClose ({ 1.0f, 1.5f, 2.0f }))
        return 1;
    report ("after three at render scales 2, 3, 4 closed");
    for (auto* instance : instances)
        instance->releaseResources();
    return 0;
}
} // namespace

// A JUCE application, as hosts built on the framework are: it sets up the display the way they do.
class EditorHostApplication final : public juce::JUCEApplicationBase
{
public:
    const juce::String getApplicationName() override { return "EditorHost"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}
    void suspended() override {}
    void resumed() override {}
    void systemRequestedQuit() override { quit(); }
    void unhandledException (const std::exception*, const juce::String&, int) override {}
    void shutdown() override {}

    void initialise (const juce::String&) override
    {
        juce::MessageManager::callAsync ([this]
                                         {
                                             setApplicationReturnValue (run (getCommandLineParameterArray()));
                                             quit(); });
    }

private:
    static int run (const juce::StringArray& arguments)
    {
        const auto mode = arguments[0];
        const auto bundle = arguments[1].isEmpty() ? juce::String()
                                                   : juce::File::getCurrentWorkingDirectory().getChildFile (arguments[1]).getFullPathName();

        if (mode == "open" && bundle.isNotEmpty())
            return measureOpening (bundle, arguments.size() > 2 ? juce::jmax (0, arguments[2].getIntValue()) : 3);
        if (mode == "memory" && bundle.isNotEmpty())
            return measureMemory (bundle);

        std::cerr << "usage: EditorHost open <bundle.vst3> [reopens] | memory <bundle.vst3>\n";
        return 2;
    }
};

START_JUCE_APPLICATION (EditorHostApplication)
