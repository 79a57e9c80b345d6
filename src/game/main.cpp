/*
 * Turns the command line into a run of the game or the demo. Options are parsed and checked first,
 * then the assets folder is found, and only then is the Host made from the completed options. The
 * exit code is 2 for refused options or missing assets, 1 for an exception, and otherwise what the
 * run returns.
 */
#include "game/boot/GameBoot.hpp"
#include "game/demo/DemoScene.hpp"
#include "game/qa/PlayOnHost.hpp"

#include "gaming/consts/AppConsts.hpp"

#include "platform/app/Host.hpp"
#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/services/Services.hpp"

#include "Version.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    // Captures error by reference, so it prints the message that the failing check has just
    // written.
    const auto refuse = [&] {
        std::fprintf(stderr, "waxmoor: %s (try --help)\n", error.c_str());
        return 2;
    };
    if (!platform::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) return refuse();
    // Help and version are answered before paths and assets are looked at, so they work without
    // the game's files.
    if (options.help) {
        std::fputs(platform::optionsUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("waxmoor %s\n", build_settings::VERSION);
        return 0;
    }
    if (!platform::checkOptionPaths(options, error)) return refuse();
    const auto programFolder = platform::executableFolder(argv[0]);
    const auto assets = platform::findAssetsRoot(options.assetsDir, programFolder);
    if (!assets) {
        std::fprintf(stderr, "waxmoor: the game's files are neither beside the program nor in %s; give them with --assets DIR\n",
                     (programFolder / ".." / "share" / "waxmoor").lexically_normal().c_str());
        return 2;
    }
    // The Host is built from options, so the folder found must be written back first.
    options.assetsDir = assets->string();
    try {
        platform::Host host(options);
        if (options.demo) return game::demo::runDemo(host);
        platform::Services::setCurrent(platform::Services::forHost(host, gaming::AppConsts::GA_TRACKER_ID));
        // The player stays null without autoplay. It is held here until the run is over, because
        // its summary is printed afterwards.
        const auto player =
            options.autoplay ? game::qa::playOnHost(host, game::qa::Skill::ofLevel(*options.autoplay)) : nullptr;
        const int exitCode = game::runWaxmoor(host);
        if (player) std::printf("%s\n", player->summary().c_str());
        return exitCode;
    } catch (const std::exception& e) {
        platform::logError(e.what());
        return 1;
    }
}
