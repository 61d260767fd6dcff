#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// Stands in for the system's opener for as long as it lives: PATH leads to a folder whose
// xdg-open records how many arguments it was started with and each of them, and opens
// nothing. Without an opener, PATH leads to an empty folder. Also makes that folder the
// working folder, where a command smuggled into a shell line would leave its marks.
class FakeOpener final
{
public:
    explicit FakeOpener (bool installed = true)
    {
        if (const char* path = std::getenv ("PATH"))
            previousPath = path;

        folder.createDirectory();
        bin.createDirectory();

        if (installed)
        {
            const auto script = bin.getChildFile ("xdg-open");
            script.replaceWithText ("#!/bin/sh\n{ echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                                    + record.getFullPathName() + ".part'\nmv '" + record.getFullPathName() + ".part' '"
                                    + record.getFullPathName() + "'\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
        }

        ::setenv ("PATH", (bin.getFullPathName() + ":/usr/bin:/bin").toRawUTF8(), 1);
        previousFolder.emplace (juce::File::getCurrentWorkingDirectory());
        folder.setAsCurrentWorkingDirectory();
    }

    ~FakeOpener()
    {
        previousFolder->setAsCurrentWorkingDirectory();

        if (previousPath.has_value())
            ::setenv ("PATH", previousPath->c_str(), 1);
        else
            ::unsetenv ("PATH");

        folder.deleteRecursively();
    }

    // The arguments the opener was started with (after its own name), once it has written
    // them; empty when it has not run within a few seconds.
    juce::StringArray waitForArguments() const
    {
        for (int i = 0; i < 500 && ! record.existsAsFile(); ++i)
            juce::Thread::sleep (10);

        juce::StringArray lines;
        lines.addLines (record.loadFileAsString());
        lines.removeEmptyStrings (false);

        if (lines.isEmpty() || lines[0].getIntValue() != lines.size() - 1)
            return {};

        lines.remove (0);
        return lines;
    }

    // A place of its own for files that must not appear.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("quorvel-opener-" + juce::Uuid().toString());

private:
    const juce::File bin = folder.getChildFile ("bin");
    const juce::File record = folder.getChildFile ("arguments");
    std::optional<std::string> previousPath;
    std::optional<juce::File> previousFolder;

    JUCE_DECLARE_NON_COPYABLE (FakeOpener)
};
