#pragma once
// Work that leaves the frame: one worker thread runs the jobs in the order they were given, one
// at a time, and the main thread learns each job's answer when it next asks (its step, or a wait
// before it touches what the jobs write). A job touches nothing the main thread uses meanwhile:
// it gets its data by value. The worker starts with the first job and is joined by
// stop_background_work (or at exit); a forked child starts its own when it needs one.
#include <functional>

namespace tarvo::os {

// job runs on the worker and never throws out (a throw counts as false); done(answer) runs
// later on the thread that calls finish_background_work or wait_for_background_work.
void run_in_background(std::function<bool()> job, std::function<void(bool answer)> done);

// Runs the done of every finished job, in order, on the calling thread; never waits.
void finish_background_work();
// Waits until every job given so far has run, then finish_background_work. On the worker itself
// (a job that calls code which waits) it returns at once.
void wait_for_background_work();
// Whether a job given is still to run or running.
bool background_work_pending();
// wait_for_background_work, then the worker thread is joined; a later job starts it again.
void stop_background_work();

} // namespace tarvo::os
