/*
 * Loads the dialogs of one quest on first use and then hands out pointers into them.
 * dialog_sub_quest checks a flag, takes the lock only while nothing is loaded, and searches the
 * quest that load has found; the hook setter and the reset take the same lock.
 */
#include "Gui/story/DialogCatalogue.h"

#include "Gui/story/QuestTexts.h"
#include "base/file/FileSystem.h"
#include "logic/objects/ObjsDataReader.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"

#include <atomic>
#include <mutex>

namespace tarvo::game::gui {

namespace {

using popcap::quests::Quest;
using popcap::quests::QuestCatalogue;
using popcap::quests::SubQuest;

struct DialogCatalogue {
    // The first caller loads under the lock; one that comes meanwhile waits on it. After the
    // load the catalogue is only read, so later lookups take no lock.
    std::mutex load_lock;
    std::atomic<bool> loaded{false};
    QuestCatalogue catalogue;
    Quest* q = nullptr;
    std::function<void()> load_hook;
};

DialogCatalogue& dialogs() {
    static DialogCatalogue instance;
    return instance;
}

// Runs with load_lock held, so the hook must not call back into this catalogue's functions: the
// mutex is not recursive.
void load(DialogCatalogue& d) {
    if (d.load_hook)
        d.load_hook();
    const std::string plain = core::level_path("dialogs.xml");
    const std::string local = popcap::resource_local_path(plain);
    // A localised copy of the file wins if it exists on disk.
    const std::string path = !local.empty() && file_exists(local) ? local : plain;
    d.catalogue.load(path);
    // Points into the catalogue, so it has to be cleared together with it.
    d.q = d.catalogue.find("q");
    popcap::quests::load_quest_texts(popcap::language_xml_path(), "menu/dialogs", d.catalogue);
}

} // namespace

popcap::quests::SubQuest* dialog_sub_quest(const std::string& id) {
    DialogCatalogue& d = dialogs();
    // The acquire pairs with the release in MarkLoaded, so a thread that sees true also sees the
    // filled catalogue and q.
    if (!d.loaded.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(d.load_lock);
        // Checked again under the lock, as another thread may have finished loading while this one
        // waited.
        if (!d.loaded.load(std::memory_order_relaxed)) {
            // A load that throws still counts: no second attempt in the run.
            struct MarkLoaded {
                DialogCatalogue& d;
                ~MarkLoaded() { d.loaded.store(true, std::memory_order_release); }
            } mark{d};
            // An exception from here still reaches the first caller. mark is destroyed before
            // lock, so the flag is set before a waiting thread gets in.
            load(d);
        }
    }
    return d.q ? d.q->find_sub_quest(id) : nullptr;
}

std::string dialog_text_key(const popcap::quests::SubQuest& sub_quest) {
    const popcap::quests::Quest* quest = sub_quest.quest();
    return "menu/dialogs/quests/" + (quest ? quest->name() : std::string()) + "/sub_quests/" +
           sub_quest.name() + "/dialog";
}

void set_dialog_catalogue_load_hook(std::function<void()> hook) {
    DialogCatalogue& d = dialogs();
    const std::lock_guard<std::mutex> lock(d.load_lock);
    d.load_hook = std::move(hook);
}

void reset_dialog_catalogue_for_tests() {
    DialogCatalogue& d = dialogs();
    const std::lock_guard<std::mutex> lock(d.load_lock);
    d.catalogue.clear();
    d.q = nullptr;
    d.loaded.store(false, std::memory_order_release);
}

} // namespace tarvo::game::gui
