#pragma once

#include "gaming/core/IRendererHost.hpp"
#include "gaming/model/IStoreable.hpp"

#include "platform/core/LifeToken.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/storage/Record.hpp"

#include <functional>
#include <vector>

namespace gaming {

struct gp_internal;

// Turns the runtime's lifecycle into SystemEvents and keeps the stored models in step with it.
class SystemManager : public platform::EventDispatcher {
public:
    // Background: every model sleeps into its record, the renderer stops, pending work finishes
    // and the frame rate drops to this.
    static constexpr double BACKGROUND_FRAME_RATE = 1;
    static constexpr double BACKGROUND_CLOCK_STEP_SECONDS = 10;

    explicit SystemManager(IRendererHost& application);
    ~SystemManager() override;

    void saveModel(IStoreable& model);
    // Reads the model only when its record is not empty.
    void loadModel(IStoreable& model);
    // Saves every model, then asks the runtime to end the application. A run that ends any other
    // way (the window closed) saves every model as it ends, too.
    void exit();

private:
    void saveEveryModel();
    void ending();
    void deactivate();
    void activate();
    friend struct gp_internal;
    void addStoreable(IStoreable& model);
    void removeStoreable(IStoreable& model);
    // A model written before its first read would store its defaults over the record: read first.
    void completeFirstRead(IStoreable& model);
    bool firstReadPending(const IStoreable& model) const;
    void forEachModel(const std::function<void(IStoreable&)>& fn);
    static platform::Record openRecord(const IStoreable& model);
    static void writeRecord(const IStoreable& model, const platform::Record& record);

    IRendererHost& application_;
    std::vector<IStoreable*> models_;
    std::vector<IStoreable*> unread_;
    std::vector<platform::ScopedListener> listeners_;
    bool savedForExit_ = false;
    platform::LifeToken life_;
};

}  // namespace gaming
