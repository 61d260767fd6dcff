/*
 * Tests the preset drop-down: the menu that PresetList fills, the id it selects, and what
 * PresetBox does when its popup opens and closes. Factory programs have ids of index + 1, user
 * presets count up from 1001, and the actions use 900 and 901, so one number tells the handler
 * what was chosen. The fixture holds the programs, the user names and the current user preset;
 * tests change these, then rebuild the menu or sync the selection. Menus are flattened into
 * MenuEntry lists so that a whole menu compares at once.
 */
#include <gtest/gtest.h>

#include "editor/widgets/PresetBox.h"
#include "editor/widgets/PresetList.h"

namespace
{
// Just enough of a processor to own a list of programs.
struct ProgramList final : juce::AudioProcessor
{
    // An index here plus 1 is the menu id, so index 3, "2000s Pop Punk", has id 4. Id 0 stays
    // free, as JUCE uses it for no selection.
    juce::StringArray names { "Default", "Articulate Rock", "Big Grind", "2000s Pop Punk", "Grind God", "Scooper" };
    int current = 0;

    const juce::String getName() const override { return "programs"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // The count follows the names, so a test can replace the list without touching anything else.
    int getNumPrograms() override { return names.size(); }
    int getCurrentProgram() override { return current; }
    void setCurrentProgram (int index) override { current = index; }
    const juce::String getProgramName (int index) override { return names[index]; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// A plain copy of the item fields under test, because juce::PopupMenu::Item has no comparison of
// its own.
struct MenuEntry
{
    juce::String text;
    int id;
    bool separator, heading;

    bool operator== (const MenuEntry& other) const
    {
        return text == other.text && id == other.id && separator == other.separator && heading == other.heading;
    }
};

// GoogleTest finds this by its name and argument type, so it must stay in the namespace of
// MenuEntry. Without it a failed comparison would print raw bytes.
void PrintTo (const MenuEntry& e, std::ostream* os)
{
    *os << (e.separator ? "----" : (e.heading ? "[" + e.text + "]" : e.text)) << " #" << e.id;
}

MenuEntry item (const char* text, int id) { return { text, id, false, false }; }
MenuEntry heading (const char* text) { return { text, 0, false, true }; }
const MenuEntry separator { {}, 0, true, false };

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    // The iterator is not recursive here, so items of a submenu would not be listed.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        // The text of a separator is dropped so that it equals the constant above whatever the
        // menu stores for it.
        entries.push_back ({ i.isSeparator ? juce::String() : i.text, i.itemID, i.isSeparator, i.isSectionHeader });
    }

    return entries;
}

std::vector<MenuEntry> factoryEntries()
{
    return { item ("Default", 1),        item ("Articulate Rock", 2), item ("Big Grind", 3),
             item ("2000s Pop Punk", 4), item ("Grind God", 5),       item ("Scooper", 6) };
}

// Owns the state that a preset view would hold and wires the box to PresetList. The counter
// records notifications, so a test can tell a silent update from one that would load a preset.
struct PresetBoxTest : ::testing::Test
{
    ProgramList programs;
    PresetBox box { "Presets" };
    juce::StringArray userNames;
    juce::String currentUserPreset;
    int changes = 0;

    void SetUp() override
    {
        box.setSize (200, 26);
        box.onChange = [this] { ++changes; };
        // Chosen ids go on to PresetList together with the box, so choosing an item exercises both
        // classes.
        box.onItemChosen = [this] (int id) { PresetList::itemChosen (box, id); };
    }

    // What the view's rebuildPresetList does.
    void rebuild()
    {
        // The items go in first, because a ComboBox looks up its selected id among the items it
        // has at that moment.
        PresetList::fillItems (box, programs, userNames);
        PresetList::showSelection (box, selectedId());
    }

    // Worked out anew on each call, so a test may change any of the three inputs and ask again.
    int selectedId() { return PresetList::selectedPresetId (programs, currentUserPreset, userNames); }
};
} // namespace

TEST_F (PresetBoxTest, MenuWithoutUserPresets)
{
    rebuild();

    auto expected = factoryEntries();
    expected.insert (expected.end(), { separator, item ("Save preset...", 900), item ("Show preset folder", 901) });
    EXPECT_EQ (entriesOf (*box.getRootMenu()), expected);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (changes, 0) << "rebuilding notifies nothing";
}

TEST_F (PresetBoxTest, MenuWithUserPresets)
{
    userNames = { "A", "B" };
    programs.current = 2;
    rebuild();

    // User presets appear between the factory items and the actions, under a heading with a
    // separator on each side of the group. Their ids follow the order of the names.
    auto expected = factoryEntries();
    expected.insert (expected.end(), { separator, heading ("MY PRESETS"), item ("A", 1001), item ("B", 1002), separator,
                                       item ("Save preset...", 900), item ("Show preset folder", 901) });
    EXPECT_EQ (entriesOf (*box.getRootMenu()), expected);
    EXPECT_EQ (box.getSelectedId(), 3);
    EXPECT_EQ (box.getText(), "Big Grind");
}

TEST_F (PresetBoxTest, ProgramsWithoutNamesGetNoItem)
{
    programs.names = { "Default", "", "Scooper" };
    rebuild();

    const auto entries = entriesOf (*box.getRootMenu());
    // Two named programs, one separator and two actions make five. "Scooper" keeps id 3 from its
    // index 2, so a gap in the names does not shift the ids, which still lead back to the right
    // program.
    ASSERT_EQ (entries.size(), 5u);
    EXPECT_EQ (entries[1], item ("Scooper", 3));
}

TEST_F (PresetBoxTest, SelectedIdFollowsTheCurrentPreset)
{
    userNames = { "Low End", "Slap" };

    struct Case
    {
        const char* current;
        int program;
        int expectedId;
    };

    // A listed user preset wins over the program: "Slap" is the second name, hence 1002 even while
    // program 3 is current. Otherwise the id is the program index + 1.
    const Case cases[] = {
        { "", 0, 1 },
        { "", 3, 4 },           // after the host switches to program index 3
        { "Slap", 3, 1002 },
        { "Low End", 0, 1001 },
        { "slap", 5, 6 },       // names compare case-sensitively
        { "Removed", 2, 3 },    // a current preset that is no longer listed
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        currentUserPreset = c.current;
        programs.current = c.program;
        EXPECT_EQ (selectedId(), c.expectedId);
    }

    currentUserPreset = "Slap";
    userNames.clear();
    programs.current = 1;
    EXPECT_EQ (selectedId(), 2) << "an empty list falls back to the program";
}

TEST_F (PresetBoxTest, SyncFollowsTheHostWithoutNotifying)
{
    rebuild();
    // The program changes behind the box, as when a host switches it. The items stay the same, so
    // the selection is synced without a rebuild.
    programs.current = 3;
    PresetList::showSelection (box, selectedId());
    EXPECT_EQ (box.getSelectedId(), 4);
    EXPECT_EQ (box.getText(), "2000s Pop Punk");
    EXPECT_EQ (changes, 0);
}

TEST_F (PresetBoxTest, PopupTicksOnlyTheCurrentPreset)
{
    userNames = { "A", "B" };
    // Program 0 is current as well, yet its item 1 must stay unticked: the user preset takes
    // precedence.
    currentUserPreset = "B";
    rebuild();

    // The iterator keeps a reference to its menu, so the menu must outlive it.
    const auto tickedMenu = box.createTickedMenu();
    int ticked = 0;
    for (juce::PopupMenu::MenuItemIterator it (tickedMenu, true); it.next();)
    {
        if (it.getItem().isTicked)
        {
            ++ticked;
            EXPECT_EQ (it.getItem().itemID, 1002);
        }
    }
    EXPECT_EQ (ticked, 1);

    // Headings and separators carry id 0 too, so comparing ids alone would tick them when nothing
    // is selected.
    box.setSelectedId (0, juce::dontSendNotification);
    const auto unselectedMenu = box.createTickedMenu();
    for (juce::PopupMenu::MenuItemIterator it (unselectedMenu, true); it.next();)
        EXPECT_FALSE (it.getItem().isTicked) << "no selection ticks nothing, not even the heading";

    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu(), true); it.next();)
        EXPECT_FALSE (it.getItem().isTicked) << "the box's own menu is left unticked";
}

TEST_F (PresetBoxTest, PopupIsAsWideAndItsItemsAsTallAsTheBox)
{
    rebuild();
    // The parent is destroyed before the box, which belongs to the fixture. A Component detaches
    // its children when it dies and does not delete them.
    juce::Component parent;
    parent.setSize (400, 300);
    parent.addAndMakeVisible (box);
    box.setBounds (50, 40, 180, 26);

    const auto options = box.createMenuOptions();
    EXPECT_EQ (options.getMinimumWidth(), 180);
    EXPECT_EQ (options.getStandardItemHeight(), 26);
    EXPECT_EQ (options.getMaximumNumColumns(), 1);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 1);
    EXPECT_EQ (options.getTargetComponent(), &box);
    // The target is 6 pixels taller than the box, 26 + 6 = 32, which leaves a gap below it before
    // the popup.
    EXPECT_EQ (options.getTargetScreenArea(), box.getScreenBounds().withHeight (32));

    parent.setTransform (juce::AffineTransform::scale (2.0f));
    EXPECT_EQ (box.createMenuOptions().getTargetScreenArea().getHeight(), 52 + 12)
        << "6 view pixels at the editor's scale";
}

TEST_F (PresetBoxTest, ChoosingItems)
{
    rebuild();

    // A popup menu reports 0 when it closes without a choice.
    box.menuFinished (0);
    EXPECT_EQ (changes, 0) << "dismissing changes nothing";
    EXPECT_EQ (box.getSelectedId(), 1);

    box.menuFinished (3);
    EXPECT_EQ (changes, 1) << "another preset notifies once, synchronously";
    EXPECT_EQ (box.getSelectedId(), 3);

    // A ComboBox does not notify when its id is set to the value it already has, so this repeat
    // needs handling of its own.
    box.menuFinished (3);
    EXPECT_EQ (changes, 2) << "the current preset chosen again is applied again";

    int seenInHandler = -1;
    // The handler captures a local by reference, so it must not run after this test body has
    // ended. It reads the id during the call, which is when a handler has to tell an action from a
    // preset.
    box.onChange = [&] { ++changes; seenInHandler = box.getSelectedId(); };
    box.menuFinished (900);
    EXPECT_EQ (changes, 3);
    EXPECT_EQ (seenInHandler, 900) << "actions reach the handler with their own id";
}
