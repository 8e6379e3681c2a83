// The editor dialog library, over two stand-ins the tests build: the record handed over once on
// the first load and shared by both sides, show and hide only while the library says it is
// initialised, a library of another record version refused, and a missing one logged once.
#include "Gui/game/editor/EditorDialogLibrary.h"

#include "editor/EditorDialogData.h"
#include "platform/os/DynamicLibrary.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo::test {
namespace {

using game::gui::EditorDialogData;
using game::gui::EditorDialogLibrary;

// The test's own hold on a stand-in: its counters stay readable after the game frees it.
struct Stub {
    explicit Stub(const std::string& path) : module(os::load_library(path)) {}
    ~Stub() {
        if (module)
            os::free_library(module);
    }
    template <class T> T& value(const char* name) const {
        return *static_cast<T*>(os::find_library_symbol(module, name));
    }
    int& count(const char* name) const { return value<int>(name); }

    void* module;
};

class EditorDialogLibraryTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
    }
    void TearDown() override {
        EditorDialogLibrary::set_library_path_for_tests("");
        LogFixture::TearDown();
    }
};

TEST_F(EditorDialogLibraryTest, InitOnceShowAndHideOnlyWhileInited) {
    Stub stub(TARVO_EDITOR_DIALOG_STUB);
    ASSERT_NE(stub.module, nullptr);
    stub.count("stub_init_calls") = stub.count("stub_show_calls") = stub.count("stub_hide_calls") =
        0;
    stub.value<bool>("stub_inited_answer") = false;
    EditorDialogLibrary::set_library_path_for_tests(TARVO_EDITOR_DIALOG_STUB);
    EditorDialogData record;
    // The game reads the version the record begins with.
    ASSERT_EQ(static_cast<void*>(&record.version), static_cast<void*>(&record));
    {
        EditorDialogLibrary library;
        library.set_user_data(&record);
        library.show();
        EXPECT_TRUE(library.loaded());
        EXPECT_EQ(stub.count("stub_init_calls"), 1);
        EXPECT_EQ(stub.value<void*>("stub_record"), &record);
        library.hide();
        EXPECT_EQ(stub.count("stub_show_calls") + stub.count("stub_hide_calls"), 0);

        stub.value<bool>("stub_inited_answer") = true;
        library.show();
        library.hide();
        library.load();
        EXPECT_EQ(stub.count("stub_show_calls"), 1);
        EXPECT_EQ(stub.count("stub_hide_calls"), 1);
        EXPECT_EQ(stub.count("stub_init_calls"), 1);

        // The library set the record's `changed` slot: one record on both sides.
        const int changed = stub.count("stub_changed_calls");
        record.notify_changed();
        EXPECT_EQ(stub.count("stub_changed_calls"), changed + 1);
    }
    // The next level's desktop loads and initialises the library anew.
    EditorDialogLibrary next;
    next.set_user_data(&record);
    next.hide();
    EXPECT_EQ(stub.count("stub_init_calls"), 2);
    EXPECT_EQ(stub.count("stub_hide_calls"), 2);
    record.callbacks.changed.clear();
}

TEST_F(EditorDialogLibraryTest, ALibraryOfAnotherRecordVersionIsRefused) {
    Stub stub(TARVO_EDITOR_DIALOG_STUB_OTHER);
    ASSERT_NE(stub.module, nullptr);
    stub.value<bool>("stub_inited_answer") = true;
    EditorDialogLibrary::set_library_path_for_tests(TARVO_EDITOR_DIALOG_STUB_OTHER);
    EditorDialogData record;
    EditorDialogLibrary library;
    library.set_user_data(&record);
    library.show();
    library.hide();
    EXPECT_FALSE(library.loaded());
    EXPECT_EQ(stub.count("stub_init_calls"), 0);
    EXPECT_EQ(stub.count("stub_show_calls") + stub.count("stub_hide_calls"), 0);
    EXPECT_FALSE(record.callbacks.changed);
    const std::string versions =
        "its record version is " + std::to_string(EditorDialogData::record_version + 1) +
        ", the game's is " + std::to_string(EditorDialogData::record_version);
    EXPECT_EQ(log_count(std::string(TARVO_EDITOR_DIALOG_STUB_OTHER) + " refused: " + versions), 1u)
        << log_text();
}

TEST_F(EditorDialogLibraryTest, AMissingLibraryIsLoggedOnceAndEveryCallDoesNothing) {
    const std::string missing = dir / "libeditor.so";
    EditorDialogLibrary::set_library_path_for_tests(missing);
    EditorDialogData record;
    EditorDialogLibrary library;
    library.set_user_data(&record);
    library.show();
    library.hide();
    library.show();
    EXPECT_FALSE(library.loaded());
    EXPECT_EQ(log_count("Editor dialog off: " + missing), 1u) << log_text();
    EXPECT_EQ(log_count("EXPECT"), 0u);
}

TEST_F(EditorDialogLibraryTest, WithoutALibraryFileTheLinkedDialogTakesTheRecordAndTheCalls) {
    struct Linked : game::gui::LinkedEditorDialog {
        void init(void* r) override {
            record = r;
            ++inits;
        }
        void show() override { ++shows; }
        void hide() override { ++hides; }
        bool inited() const override { return record != nullptr; }
        void* record = nullptr;
        int inits = 0, shows = 0, hides = 0;
    } linked;
    EditorDialogLibrary::set_library_path_for_tests(dir / "libeditor.so");
    EditorDialogData record;
    {
        EditorDialogLibrary library;
        library.set_user_data(&record);
        library.set_linked_dialog(&linked);
        library.show();
        library.hide();
        library.show();
        EXPECT_TRUE(library.uses_linked_dialog());
        EXPECT_EQ(linked.record, &record);
        EXPECT_EQ(linked.inits, 1);
        EXPECT_EQ(linked.shows, 2);
        EXPECT_EQ(linked.hides, 1);
        // Taken back by its owner: the calls reach nothing.
        library.set_linked_dialog(nullptr);
        library.show();
        EXPECT_EQ(linked.shows, 2);
    }
    EXPECT_EQ(log_count("Editor dialog: the program's own panel"), 1u) << log_text();
    EXPECT_EQ(log_count("Editor dialog off"), 0u);
}

} // namespace
} // namespace tarvo::test
