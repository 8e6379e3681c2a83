#include "main/Entry.h"

#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/log/LogFileBuf.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/report/ErrorReport.h"
#include "main/GameApp.h"
#include "platform/os/Folders.h"
#include "popcap/PropertyWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::game {

namespace {

// The log goes into the per-user folder once it is known: the program's folder need not be
// writable. Records written before stay in the file they went to.
void log_to_user_folder(const std::string& folder) {
    if (folder.empty() || !create_directories(folder))
        return;
    LogFileBuf* buffer = log_file_stream()->buffer();
    buffer->set_file((folder + log_file_name()).c_str(), mode_out | mode_trunc);
}

int fail(const std::exception& e, std::unique_ptr<GameApp>& app) {
    report_error(e, 0, nullptr, nullptr);
    app.reset();
    return -1;
}

} // namespace

int run_findwell(int argc, char** argv) {
    set_log_filter_defaults(log_bit_error | log_bit_warning | log_bit_info, -2147483647);
    // Both are in place since the static objects were made; said again here so that the
    // start-up reads whole: throws and the platform layer's reports reach the log.
    install_error_report();
    install_log_diagnostic_sink();
    const std::string dir = os::program_directory();
    if (!dir.empty())
        os::set_current_directory(dir);

    std::unique_ptr<GameApp> app;
    // The constructor reads the application description: a missing file is reported like
    // any other error instead of ending the program unannounced.
    try {
        app = std::make_unique<GameApp>(log_to_user_folder);
        app->SetCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
        app->Init();
    } catch (const std::exception& e) {
        return fail(e, app);
    }
    if (popcap::PropertyManagerRegistry* registry = popcap::property_managers())
        registry->make_read_only();
    try {
        // Made again, so the window carries the final title.
        app->MakeWindow();
        log_info_channel.record() << "findwell: " << (app->mIs3D ? "3D" : "2D") << " mode, "
                                  << app->mWidth << " x " << app->mHeight
                                  << (app->mIsWindowed ? ", windowed" : ", full screen")
                                  << std::endl;
        app->Start();
        log_info_channel.record() << "findwell: main loop ended after " << app->mUpdateCount
                                  << " updates and " << app->mDrawCount << " redraws" << std::endl;
    } catch (const std::exception& e) {
        return fail(e, app);
    }
    // Unloads the optional property-window library while the application still stands.
    popcap::release_property_window();
    remove_text_spot_properties();
    app.reset();
    return 0;
}

} // namespace tarvo::game
