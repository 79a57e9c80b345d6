#include "game/boot/GameBoot.hpp"
#include "game/demo/DemoScene.hpp"
#include "game/qa/PlayOnHost.hpp"

#include "gaming/consts/AppConsts.hpp"

#include "platform/app/Host.hpp"
#include "platform/core/Log.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/services/Services.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    if (!platform::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "waxmoor: %s\n%s", error.c_str(), platform::optionsUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(platform::optionsUsage(), stdout);
        return 0;
    }
    if (!platform::checkOptionPaths(options, error)) {
        std::fprintf(stderr, "waxmoor: %s\n", error.c_str());
        return 2;
    }
    options.assetsDir = platform::findAssetsRoot(options.assetsDir, argv[0]).string();
    try {
        platform::Host host(options);
        if (options.demo) return game::demo::runDemo(host);
        platform::Services::setCurrent(platform::Services::forHost(host, gaming::AppConsts::GA_TRACKER_ID));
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
