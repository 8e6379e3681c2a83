/*
 * Counts the users of equal screen data and ties each list entry to a job in a ScreenDataLoader.
 * The entries are guarded by the loader's own mutex, so an entry and its job can be looked up in
 * one step. Loader calls that load or wait release that mutex, and afterwards the code searches
 * the list again instead of trusting an old index. The preloader owns one loader and one list and
 * publishes itself through an atomic pointer, which the free functions read.
 */
#include "popcap/ScreenDataRequests.h"

#include "base/error/Exception.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataLoader.h"

#include <atomic>
#include <exception>
#include <memory>

namespace tarvo::game::gui {

namespace {

// Set and cleared on the main thread while no worker runs; workers read it.
std::atomic<ScreenDataPreloader*> current_preloader{nullptr};

ScreenDataPreloader& preloader() {
    ScreenDataPreloader* p = current_preloader.load(std::memory_order_acquire);
    if (!p)
        throw_logic_error(TARVO_HERE, "There is no screen data preloader.");
    return *p;
}

} // namespace

// Needs a living ScreenDataPreloader; without one this constructor throws.
ScreenDataRequests::ScreenDataRequests() : ScreenDataRequests(screen_data_loader()) {}

ScreenDataRequests::ScreenDataRequests(ScreenDataLoader& loader) : m_loader(&loader) {}

// clear locks the loader's mutex and removes jobs from it, so the loader must outlive the list.
ScreenDataRequests::~ScreenDataRequests() {
    clear();
}

int ScreenDataRequests::find(const ScreenDataBasic& data) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].data->equals(data))
            return static_cast<int>(i);
    return -1;
}

// Erasing index 0 of three entries moves entry 2 to place 0, so indexes found earlier are no
// longer valid. The test avoids moving the last entry onto itself.
void ScreenDataRequests::erase(int index) {
    // The order of the list means nothing: the last entry takes the place.
    if (static_cast<std::size_t>(index) + 1 != m_entries.size())
        m_entries[index] = std::move(m_entries.back());
    m_entries.pop_back();
}

void ScreenDataRequests::enqueue(const boost::shared_ptr<ScreenDataBasic>& data, bool background) {
    if (!data)
        return;
    ScreenDataLoader::Lock lock = m_loader->lock();
    int index = find(*data);
    // Equal data already in the list gains a user and no second job, whichever mode was asked for.
    if (index >= 0) {
        ++m_entries[index].users;
        return;
    }
    // The entry exists before a load on this thread starts, so equal data queued meanwhile
    // by another thread count as a second user instead of a second job.
    const int id = m_loader->insert_job(lock, data, !background);
    m_entries.push_back({data, 1, id});
    if (!background)
        m_loader->load_claimed(lock, m_loader->m_jobs.at(id));
}

// With two users the first release leaves the job alone and the second removes it. After
// forget_users the count is 0 already, and the next release removes the job without going below 0.
void ScreenDataRequests::release(const boost::shared_ptr<ScreenDataBasic>& data) {
    if (!data)
        return;
    ScreenDataLoader::Lock lock = m_loader->lock();
    const int index = find(*data);
    if (index < 0)
        return;
    Entry& entry = m_entries[index];
    if (entry.users > 0)
        --entry.users;
    if (entry.users != 0)
        return;
    const int id = entry.job_id;
    // The entry goes first: waiting for the job releases the lock.
    erase(index);
    m_loader->remove_job(lock, id);
}

int ScreenDataRequests::state(const boost::shared_ptr<ScreenDataBasic>& data) const {
    if (!data)
        return ScreenDataLoader::state_none;
    ScreenDataLoader::Lock lock = m_loader->lock();
    const int index = find(*data);
    // -1 is never given out as a job id, so data outside the list comes back as state_none.
    return m_loader->state(lock, index < 0 ? -1 : m_entries[index].job_id);
}

float ScreenDataRequests::progress(const boost::shared_ptr<ScreenDataBasic>& data) const {
    if (!data)
        return 0.0f;
    ScreenDataLoader::Lock lock = m_loader->lock();
    const int index = find(*data);
    if (index < 0)
        return 0.0f;
    // Asks the list's own object: the caller's data may be an equal but separate object that no
    // worker is loading.
    const ScreenDataBasic* entry_data = m_entries[index].data.get();
    if (entry_data->kind() != ScreenDataBasic::kind_game)
        return 0.0f;
    return entry_data->progress();
}

// The result is the job's object, which may differ from the equal one passed in; data without a
// job is loaded itself and returned. An error is held back until the user has been counted off, so
// a failed load leaves the list in the same state as a good one.
boost::shared_ptr<ScreenDataBasic>
ScreenDataRequests::take(const boost::shared_ptr<ScreenDataBasic>& data) {
    if (!data)
        return {};
    boost::shared_ptr<ScreenDataBasic> result;
    std::exception_ptr error;
    {
        ScreenDataLoader::Lock lock = m_loader->lock();
        int index = find(*data);
        const int id = index < 0 ? -1 : m_entries[index].job_id;
        try {
            if (m_loader->state(lock, id) != ScreenDataLoader::state_none) {
                result = m_loader->take_result(lock, id);
            } else {
                // Never queued, or already taken: loaded again here.
                lock.unlock();
                // Runs without the lock, so other threads can go on using the loader during the
                // load.
                data->load();
                lock.lock();
                result = data;
            }
        } catch (...) {
            // A failed load is taken all the same: its user is counted off below.
            error = std::current_exception();
            // A throw from the direct load arrives here unlocked, one from take_result locked. The
            // list is touched next, so the lock must be held either way.
            if (!lock.owns_lock())
                lock.lock();
        }
        // The lock may have been released meanwhile.
        index = find(*data);
        if (index >= 0) {
            Entry& entry = m_entries[index];
            if (entry.users > 0)
                --entry.users;
            // With two users the first take uses up the job but leaves the entry with one user.
            // The second take then finds no job under the stored id and loads its data directly.
            if (entry.users == 0)
                erase(index);
        }
    }
    if (error)
        std::rethrow_exception(error);
    return result;
}

boost::shared_ptr<popcap::BasicScreen>
ScreenDataRequests::create_screen(const boost::shared_ptr<ScreenDataBasic>& data) {
    return m_loader->make_screen(take(data));
}

void ScreenDataRequests::clear() {
    ScreenDataLoader::Lock lock = m_loader->lock();
    std::vector<Entry> entries;
    // The list is emptied before the first wait, because remove_job may release the lock and other
    // threads could then change m_entries during the loop.
    entries.swap(m_entries);
    for (const Entry& entry : entries)
        m_loader->remove_job(lock, entry.job_id);
}

void ScreenDataRequests::forget_users() {
    ScreenDataLoader::Lock lock = m_loader->lock();
    for (Entry& entry : m_entries)
        entry.users = 0;
}

int ScreenDataRequests::users(const boost::shared_ptr<ScreenDataBasic>& data) const {
    if (!data)
        return -1;
    ScreenDataLoader::Lock lock = m_loader->lock();
    const int index = find(*data);
    return index < 0 ? -1 : m_entries[index].users;
}

std::size_t ScreenDataRequests::size() const {
    ScreenDataLoader::Lock lock = m_loader->lock();
    return m_entries.size();
}

// The loader is declared first because the list is built on it. Members are destroyed in reverse
// order, so the list's destructor still finds the loader alive.
struct ScreenDataPreloader::Parts {
    ScreenDataLoader loader;
    ScreenDataRequests requests{loader};
};

ScreenDataPreloader::ScreenDataPreloader() : m_parts(std::make_unique<Parts>()) {
    ScreenDataPreloader* expected = nullptr;
    // Succeeds only while the pointer is null. When it fails, the constructor throws and this
    // object's destructor does not run, so the pointer to the existing preloader stays as it is.
    if (!current_preloader.compare_exchange_strong(expected, this)) {
        throw_logic_error(TARVO_HERE, "There is a screen data preloader already.");
    }
}

ScreenDataPreloader::~ScreenDataPreloader() {
    // A running job may still reach the application's list until it has ended.
    m_parts->loader.stop_all();
    // The jobs are gone by now, so this mostly drops entries; remove_job ignores ids it does not
    // know.
    m_parts->requests.clear();
    // Cleared last, since a job that was still running may have called screen_data_requests until
    // stop_all returned.
    current_preloader.store(nullptr, std::memory_order_release);
}

ScreenDataLoader& ScreenDataPreloader::loader() {
    return m_parts->loader;
}
ScreenDataRequests& ScreenDataPreloader::requests() {
    return m_parts->requests;
}

ScreenDataLoader& screen_data_loader() {
    return preloader().loader();
}
ScreenDataRequests& screen_data_requests() {
    return preloader().requests();
}

} // namespace tarvo::game::gui
