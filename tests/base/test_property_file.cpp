/*
 * Checks property trees kept in XML files: how they are read and written, what a save does with
 * its backup and temporary file, how a failed save is reported, and how several managers are
 * reached through one registry. A test writes its input into a temporary folder, opens it with a
 * manager, changes nodes through holders or direct lookups, and compares the saved bytes exactly,
 * line ends and indentation included. A manager with unsaved changes saves them in its destructor,
 * so scopes decide when a file is written. Where a save is made to fail, the manager is set
 * read-only before it goes out of scope.
 */
#include "base/property/PropertyHolder.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"
#include "tests/base/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;
using tarvo::properties::Properties;
using tarvo::properties::PropertyHolder;
using tarvo::test::fixture;
using tarvo::test::fixture_path;
using tarvo::test::read_bytes;
using tarvo::test::TempFolder;

// Saved files begin with the declaration and one empty line, with CR LF line ends, even when the
// file that was read had no declaration.
const std::string header = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n";

// Counts message boxes instead of showing them.
class BoxCounter {
public:
    BoxCounter() {
        // The hook keeps a pointer to this object, so the previous hook has to be back in place
        // before the object is gone; the destructor sees to that.
        m_previous = tarvo::os::set_message_box_hook([this](const tarvo::os::MessageBoxRequest& r) {
            texts.push_back(r.caption + ": " + r.text);
            // Answers as if the user had pressed OK, so the caller goes on without waiting.
            return static_cast<int>(tarvo::os::id_ok);
        });
    }
    ~BoxCounter() { tarvo::os::set_message_box_hook(m_previous); }
    std::vector<std::string> texts;

private:
    tarvo::os::MessageBoxHook m_previous;
};

TEST(PropertyFile, RepeatedItemsAreNumberedAndWrittenBackUnderTheirPlainName) {
    TempFolder dir;
    dir.write("p.xml", fixture("properties.xml"));
    PopCapPropertyManager m;
    m.open(dir / "p.xml");
    ASSERT_TRUE(m.find_node("gui/list/item.00001"));
    ASSERT_TRUE(m.find_node("gui/list/item.00002"));
    EXPECT_EQ(m.find_node("gui/list/item.00002")->find("pos")->value(), "1; 2");
    EXPECT_FALSE(m.find_node("gui/list")); // no attributes, no node
    // Loading fills the tree without counting as a change, so merely opening a file causes no
    // save.
    EXPECT_FALSE(m.is_changed());
    ASSERT_TRUE(m.save(dir / "out.xml"));
    EXPECT_EQ(read_bytes(dir / "out.xml"), fixture("properties.xml"));
}

// The second <a> is dropped whole rather than merged: x stays 1 and y never appears.
TEST(PropertyFile, FirstElementOfAPathWinsAndUnsavedNodesOnlyFrameTheirChildren) {
    TempFolder dir;
    dir.write("p.xml", "<a x=\"1\"/><a x=\"2\" y=\"3\"/><b><c v=\"&lt;&quot;&amp;\"/></b>");
    PopCapPropertyManager m;
    m.open(dir / "p.xml");
    EXPECT_EQ(m.find_node("a")->find("x")->value(), "1");
    EXPECT_FALSE(m.find_node("a")->find("y"));
    EXPECT_EQ(m.find_node("b/c")->find("v")->value(), "<\"&");

    // The temporary holder makes a node of b, which the file had only as the parent of c. The node
    // and its property stay in the manager after the holder is gone.
    PropertyHolder(&m, "b").string_property("hidden", "1");
    m.find_node("b")->find("hidden")->set_not_saved(true);
    PropertyHolder(&m, "z").string_property("gone", "1");
    m.find_node("z")->set_not_saved(true);
    // A node without properties or children writes nothing, so "empty" is missing from the
    // expected text.
    PropertyHolder(&m, "empty");
    ASSERT_TRUE(m.save(dir / "out.xml"));
    EXPECT_EQ(read_bytes(dir / "out.xml"), header + "<a\r\n  x=\"1\"\r\n/>\r\n\r\n<b>\r\n  <c\r\n"
                                                    "    v=\"&lt;&quot;&amp;\"\r\n  />\r\n</b>");
}

TEST(PropertyFile, SavingKeepsThePreviousVersionAsBackup) {
    TempFolder dir;
    // The props folder does not exist yet: opening a missing file gives an empty tree, and the
    // save makes the folder.
    const std::string path = dir / "props/p.xml";
    {
        PopCapPropertyManager m;
        m.open(path);
        PropertyHolder(&m, "n").string_property("v", "1");
    } // the destructor saves the change
    const std::string first = read_bytes(path);
    EXPECT_EQ(first, header + "<n\r\n  v=\"1\"\r\n/>");
    {
        PopCapPropertyManager m;
        m.open(path);
        m.find_node("n")->find("v")->set_value("2");
        ASSERT_TRUE(m.save_if_changed());
        EXPECT_EQ(read_bytes(path + ".bak"), first);
        // Saved by the destructor, which moves the backup on by one version: first 1, then 2 with
        // backup 1, now 3 with backup 2.
        m.find_node("n")->find("v")->set_value("3");
    }
    EXPECT_EQ(read_bytes(path), header + "<n\r\n  v=\"3\"\r\n/>");
    EXPECT_EQ(read_bytes(path + ".bak"), header + "<n\r\n  v=\"2\"\r\n/>");
    EXPECT_FALSE(tarvo::test::read_bytes(path + ".tmp").size());
}

TEST(PropertyFile, ASaveThatCannotWriteFailsLoudlyAndKeepsTheChange) {
    TempFolder dir;
    // A plain file where the path needs a folder, so no file can be made below it.
    dir.write("blocker", "x");
    // Declared before the manager and so destroyed after it: the hook is still in place while the
    // manager's destructor runs.
    BoxCounter boxes;
    PopCapPropertyManager m;
    m.open(dir / "blocker/p.xml");
    PropertyHolder(&m, "n").string_property("v", "1");
    EXPECT_FALSE(m.save_if_changed());
    // The flag survives the failure, so a later call can try the save again.
    EXPECT_TRUE(m.is_changed());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Error: Properties was not saved: " + (dir / "blocker/p.xml"));
    m.set_read_only(); // nothing more from the destructor
}

TEST(PropertyFile, AFailedSaveLeavesTheFileAndItsBackupAsTheyWere) {
    TempFolder dir;
    // Written without a declaration, so comparing the bytes afterwards would also show a rewrite
    // of the same value.
    dir.write("p.xml", "<n v=\"1\"/>");
    dir.write("p.xml.bak", "old");
    dir.write("p.xml.tmp/blocker", "x"); // the temporary file cannot be made
    BoxCounter boxes;
    PopCapPropertyManager m;
    m.open(dir / "p.xml");
    m.find_node("n")->find("v")->set_value("2");
    EXPECT_FALSE(m.save_if_changed());
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(read_bytes(dir / "p.xml"), "<n v=\"1\"/>");
    EXPECT_EQ(read_bytes(dir / "p.xml.bak"), "old");
    m.set_read_only();
}

TEST(PropertyFile, ReadOnlyFileIsReplaced) {
    TempFolder dir;
    dir.write("p.xml", "<n v=\"1\"/>");
    // This is the attribute of the file on disk. It does not stop a save, while set_read_only on
    // the manager does.
    tarvo::os::set_readonly(dir / "p.xml", true);
    PopCapPropertyManager m;
    m.open(dir / "p.xml");
    m.find_node("n")->find("v")->set_value("2");
    EXPECT_TRUE(m.save_if_changed());
    EXPECT_EQ(read_bytes(dir / "p.xml"), header + "<n\r\n  v=\"2\"\r\n/>");
}

TEST(PropertyManagers, RegistryLookupsAndMovingAPropertyBetweenManagers) {
    EXPECT_FALSE(common_property_manager());
    TempFolder dir;
    dir.write("common.xml", "<menu a=\"1\"/>");
    dir.write("lang.xml", "<menu title=\"Hi\"/><other t=\"x\"/>");
    PropertyManagerRegistry registry;
    registry.add(common_property_manager_id, dir / "common.xml");
    registry.add(lang_property_manager_id, dir / "lang.xml");
    set_property_managers(&registry);
    PopCapPropertyManager* common = common_property_manager();
    PopCapPropertyManager* lang = lang_property_manager();
    ASSERT_TRUE(common && lang);
    // The flag picks the manager: true for the common one, false for the language one. The moves
    // below use it for their destination.
    EXPECT_EQ(property_manager_by_kind(true), common);
    EXPECT_EQ(property_manager_by_kind(false), lang);
    EXPECT_EQ(find_property_manager(&registry, "none"), nullptr);

    // t was the only attribute of "other", so the node leaves the source manager along with it.
    move_property_attribute("other", "t", true);
    EXPECT_FALSE(lang->find_node("other"));
    EXPECT_EQ(common->find_node("other")->find("t")->value(), "x");
    // Here the destination already has a menu node; title joins it there.
    move_property_attribute("menu", "title", true);
    EXPECT_EQ(common->find_node("menu")->find("title")->value(), "Hi");
    EXPECT_FALSE(lang->find_node("menu"));
    // An attribute that is found nowhere must not leave an empty node behind in the destination.
    move_property_attribute("menu", "missing", false);
    EXPECT_FALSE(lang->find_node("menu"));

    // The moves changed the managers, so they have to be read-only before clear() or their files
    // would be rewritten.
    registry.make_read_only();
    // The registry is a local object, so the global access to it is taken back before it goes.
    set_property_managers(nullptr);
    EXPECT_FALSE(lang_property_manager());
    registry.clear();
    EXPECT_EQ(read_bytes(dir / "common.xml"), "<menu a=\"1\"/>"); // read-only: not saved
}

// The dot itself is kept, and a name without one comes back whole.
TEST(PropertyManagers, TruncateAfterFirstDot) {
    EXPECT_EQ(truncate_after_first_dot("layer.00002"), "layer.");
    EXPECT_EQ(truncate_after_first_dot("a.b.c"), "a.");
    EXPECT_EQ(truncate_after_first_dot("plain"), "plain");
}

} // namespace
