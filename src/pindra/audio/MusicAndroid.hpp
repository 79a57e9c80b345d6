#pragma once

#include "pindra/audio/SFXAndroid.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <set>
#include <string>
#include <vector>

namespace pindra {

// A music played through the native audio extension (Android), in the mixer's music group. Each
// storage copy is bound to a media id, its place in the list of every music path loaded so far
// plus 1, so a music keeps its media id across unloads. A music that is playing when the
// application goes to the background stops, and starts again from its beginning on return.
class MusicAndroid : public SFXAndroid {
public:
    MusicAndroid();

    // Takes only the bytes of a sound file.
    void load(const std::string& sourceId, const AudioSource& source) override;
    void unload() override;
    void update() override;
    void play(int loop = 0, double volume = 1) override;
    void stop() override;
    void dispose() override;

    int mediaId() const { return soundId_; }
    bool paused() const { return paused_; }

private:
    struct Library {
        std::vector<std::string> paths;  // media id - 1 → storage path
        std::set<int> loaded;            // media ids bound in the extension now
    };
    static Library& library();
    void startMusic();
    void onDeactivate();
    void onActivate();

    bool paused_ = false;
    platform::ScopedListener deactivateListener_;
    platform::ScopedListener activateListener_;
};

}  // namespace pindra
