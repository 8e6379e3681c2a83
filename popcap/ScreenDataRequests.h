#pragma once
// One owner's requests to the preloader: equal screen data are queued once and counted by
// their users; the last release removes the job, and create_screen builds the target screen
// from the loaded data on the main thread. Every owner (the level-action runner, the game
// screen, the application) keeps a list of its own, so equal data in two lists are two jobs.
#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace tarvo::popcap {
class BasicScreen;
}

namespace tarvo::game::gui {

class ScreenDataBasic;
class ScreenDataLoader;

class ScreenDataRequests {
public:
    // Over the application's loader.
    ScreenDataRequests();
    explicit ScreenDataRequests(ScreenDataLoader& loader);
    // Removes every job of the list.
    ~ScreenDataRequests();
    ScreenDataRequests(const ScreenDataRequests&) = delete;
    ScreenDataRequests& operator=(const ScreenDataRequests&) = delete;

    // Queues the data once (loaded at once, on this thread, without background) and counts
    // one more user. Empty data are not queued.
    void enqueue(const boost::shared_ptr<ScreenDataBasic>& data, bool background = true);
    // One user less; the last one removes the job.
    void release(const boost::shared_ptr<ScreenDataBasic>& data);
    // The loader's state of the data's job; 0 for data not in the list.
    int state(const boost::shared_ptr<ScreenDataBasic>& data) const;
    // The level job's progress; 0 for every other case.
    float progress(const boost::shared_ptr<ScreenDataBasic>& data) const;
    // Takes the loaded data (waiting for a running job, loading a waiting one or data the
    // loader does not know, here) and counts one user less; an error of its load is raised.
    boost::shared_ptr<ScreenDataBasic> take(const boost::shared_ptr<ScreenDataBasic>& data);
    // take, then builds the screen of the data's kind.
    boost::shared_ptr<popcap::BasicScreen>
    create_screen(const boost::shared_ptr<ScreenDataBasic>& data);
    // Removes every job of the list and every entry.
    void clear();
    // Every entry's users become 0; the jobs stay.
    void forget_users();

    // The entry's users, -1 when the data is not in the list.
    int users(const boost::shared_ptr<ScreenDataBasic>& data) const;
    std::size_t size() const;

private:
    struct Entry {
        boost::shared_ptr<ScreenDataBasic> data;
        int users;
        int job_id;
    };
    // With the loader's lock held: the first entry whose data equals the given one, or -1.
    int find(const ScreenDataBasic& data) const;
    void erase(int index);

    ScreenDataLoader* m_loader;
    std::vector<Entry> m_entries;
};

// The application's preloader: its loader and its request list, which the screens and the
// loading code reach through the functions below while it exists. The application owns one.
class ScreenDataPreloader {
public:
    ScreenDataPreloader();
    // Stops the workers first.
    ~ScreenDataPreloader();
    ScreenDataPreloader(const ScreenDataPreloader&) = delete;
    ScreenDataPreloader& operator=(const ScreenDataPreloader&) = delete;

    ScreenDataLoader& loader();
    ScreenDataRequests& requests();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Raise a logic error while no preloader exists.
ScreenDataLoader& screen_data_loader();
ScreenDataRequests& screen_data_requests();

} // namespace tarvo::game::gui
