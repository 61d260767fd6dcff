// The standalone application: the framework's own, except that the settings file is checked
// before the framework reads it.
#include "editor/view/StandaloneSettings.h"

#include <juce_audio_utils/juce_audio_utils.h>

#ifndef JucePlugin_Build_Standalone
 // Defined only if the build has not done so, and ahead of the standalone header that follows.
 #define JucePlugin_Build_Standalone 1
#endif
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <cstdio>

namespace
{
// Owns the settings and the main window. The window gets a bare pointer to the settings, so they
// have to be built before it and outlive it.
class QuorvelStandaloneApp final : public juce::JUCEApplication
{
public:
    QuorvelStandaloneApp()
    {
        // The settings member is already built here, so the file has been checked and, if damaged,
        // dealt with before any window exists. The note is empty when the file was readable.
        const auto note = settings.outcome().describe (settingsOptions().getDefaultFile());

        if (note.isNotEmpty())
            std::fprintf (stderr, "%s\n", note.toRawUTF8());
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        // The false after the settings pointer says that the window does not take ownership; the
        // settings member keeps it.
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            &settings.get(),
            false,
            juce::String(),
            nullptr,
            channelConfigurations());
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        // The window goes first, so that values it stores while closing are included in the save.
        mainWindow = nullptr;
        settings.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        // Cancelled dialogs need the message loop to finish closing, so quitting is tried again
        // after 100 ms, until none was left to cancel.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, []
                                         {
                                             // The application may have ended during the delay.
                                             if (auto* app = juce::JUCEApplicationBase::getInstance())
                                                 app->systemRequestedQuit();
                                         });
        }
        else
        {
            quit();
        }
    }

private:
    static juce::Array<juce::StandalonePluginHolder::PluginInOuts> channelConfigurations()
    {
       #ifdef JucePlugin_PreferredChannelConfigurations
        juce::StandalonePluginHolder::PluginInOuts channels[] = { JucePlugin_PreferredChannelConfigurations };
        return { channels, juce::numElementsInArray (channels) };
       #else
        // An empty list leaves the choice of channels to the framework.
        return {};
       #endif
    }

    static juce::PropertiesFile::Options settingsOptions()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = JucePlugin_Name;
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
       #if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
       #else
        options.folderName = "";
       #endif
        return options;
    }

    // Declared before mainWindow, so it is constructed first and destroyed last.
    StandaloneSettings::ApplicationSettings settings { settingsOptions() };
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    // The framework takes ownership of the returned object and deletes it at exit.
    return new QuorvelStandaloneApp();
}
