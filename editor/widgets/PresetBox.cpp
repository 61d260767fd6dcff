/*
 * Shows the combo box's items in a custom asynchronous popup. showPopup ticks a copy of the root
 * menu, opens it under the box, and menuFinished passes the chosen id to onItemChosen without
 * changing the selection itself.
 */
#include "editor/widgets/PresetBox.h"

PresetBox::~PresetBox() = default;

juce::PopupMenu PresetBox::createTickedMenu() const
{
    auto menu = *getRootMenu();
    const auto selectedId = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        // Id 0 also means "nothing selected", so without the first test separators and headings
        // would be ticked then.
        item.isTicked = item.itemID != 0 && item.itemID == selectedId;
    }

    return menu;
}

juce::PopupMenu::Options PresetBox::createMenuOptions()
{
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (this);
    auto area = getScreenBounds();
    // The area is in screen coordinates, so the 6 pixel gap needs scaling.
    area.setHeight (std::max (0, area.getHeight() + juce::roundToInt (6.0f * scale)));

    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withTargetScreenArea (area)
        .withMinimumWidth (getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (getHeight())
        .withItemThatMustBeVisible (getSelectedId());
}

void PresetBox::showPopup()
{
    auto menu = createTickedMenu();
    menu.setLookAndFeel (&getLookAndFeel());

    menu.showMenuAsync (createMenuOptions(),
                        [safeBox = juce::Component::SafePointer<PresetBox> (this)] (int result)
                        {
                            // The box may be deleted while the menu is open.
                            if (safeBox != nullptr)
                                safeBox->menuFinished (result);
                        });
}

void PresetBox::menuFinished (int chosenId)
{
    // Runs on dismissal too, so the box stops treating its popup as open.
    hidePopup();

    if (chosenId != 0 && onItemChosen)
        onItemChosen (chosenId);
}
