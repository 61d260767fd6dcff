#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// Points HOME at a fresh temporary folder for as long as it lives, so that preset files never
// touch the real user's folders. The application-data folder follows HOME on Linux.
class TempHome final
{
public:
    TempHome()
    {
        if (const char* home = std::getenv ("HOME"))
            previous = home;

        // A unique name: tests run in parallel processes, each with its own TempHome.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("quorvel-home-" + juce::Uuid().toString());
        root.createDirectory();
        ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);
    }

    ~TempHome()
    {
        if (previous.has_value())
            ::setenv ("HOME", previous->c_str(), 1);
        else
            ::unsetenv ("HOME");

        root.deleteRecursively();
    }

    juce::File appData() const { return root.getChildFile (".config"); }
    juce::File presetFolder() const { return appData().getChildFile ("Audio/Presets/Zorminta/Quorvel"); }
    juce::File oldPresetFolder() const { return appData().getChildFile ("Audio/Presets/Quorvel"); }

    juce::File root;

private:
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (TempHome)
};
