#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Item ids of the preset menu.
namespace PresetItemIds
{
constexpr int heading = 0;          // "MY PRESETS", not selectable
constexpr int firstFactory = 1;     // factory program i is firstFactory + i
constexpr int savePreset = 900;     // "Save preset..."
constexpr int showFolder = 901;     // "Show preset folder"
constexpr int firstUser = 1001;     // user preset i is firstUser + i

constexpr bool isAction (int id) noexcept { return id == savePreset || id == showFolder; }
} // namespace PresetItemIds

// The preset selector. Its menu ticks the current preset and hands every chosen item to
// onItemChosen, even the one already selected, so choosing it again can re-apply it.
class PresetBox final : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;
    ~PresetBox() override;

    std::function<void (int)> onItemChosen;

    void showPopup() override;

    // The box's items with only the selected one ticked.
    juce::PopupMenu createTickedMenu() const;

    // Opens downwards 6 view pixels below the box, items as tall as the box.
    juce::PopupMenu::Options createMenuOptions();

    // What the menu does with its result; 0 means it was dismissed.
    void menuFinished (int chosenId);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
