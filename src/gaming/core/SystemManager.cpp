/*
 * Turns the runtime's activate, deactivate and exit notices into SystemEvents and stores or
 * restores the registered models around them. A model enters through addStoreable, which keeps it
 * in unread_ until its first read, made on the next frame or earlier if the model has to be
 * written before that. Saving and sleeping open the model's record, let the model fill it and
 * write it back, while loading and waking pass on a record only when it has content. models_ holds
 * plain pointers, so a model must be removed before it is destroyed.
 */
#include "gaming/core/SystemManager.hpp"

#include "gaming/async/AsyncManager.hpp"
#include "gaming/core/GameGlobals.hpp"
#include "gaming/core/internal/gp_internal.hpp"
#include "gaming/events/SystemEvent.hpp"

#include "platform/core/Runtime.hpp"
#include "platform/storage/LocalStore.hpp"

#include <algorithm>

namespace gaming {

SystemManager::SystemManager(IRendererHost& application) : application_(application) {
    auto& runtime = platform::Runtime::current();
    const std::string& kind = GameGlobals::systemType();
    // On the web, or with the type still undefined, losing focus neither stops the renderer nor
    // puts models to sleep. The type is read once, so the globals must hold it before this object
    // is built.
    if (kind != SystemType::WEB && kind != SystemType::UNDEFINED) {
        listeners_.emplace_back(runtime.addEventListener(platform::RuntimeEvent::DEACTIVATE,
                                                         [this](platform::Event&) { deactivate(); }));
        listeners_.emplace_back(runtime.addEventListener(platform::RuntimeEvent::ACTIVATE,
                                                         [this](platform::Event&) { activate(); }));
    }
    listeners_.emplace_back(
        runtime.addEventListener(platform::RuntimeEvent::EXITING, [this](platform::Event&) { ending(); }));
    listeners_.emplace_back(application_.onRenderContextCreated([this] {
        SystemEvent event(SystemEvent::CONTEXT_CREATE);
        dispatchEvent(event);
    }));
}

SystemManager::~SystemManager() = default;

platform::Record SystemManager::openRecord(const IStoreable& model) {
    return platform::LocalStore::current().read(model.path());
}

void SystemManager::writeRecord(const IStoreable& model, const platform::Record& record) {
    platform::LocalStore::current().write(model.path(), record);
}

bool SystemManager::firstReadPending(const IStoreable& model) const {
    return std::find(unread_.begin(), unread_.end(), &model) != unread_.end();
}

void SystemManager::completeFirstRead(IStoreable& model) {
    // A model missing from unread_ has been read or removed, so repeated calls do nothing.
    if (!firstReadPending(model)) return;
    // Taken off the list before load() runs, so that a save made from inside load() does not start
    // the first read again.
    std::erase(unread_, &model);
    loadModel(model);
}

void SystemManager::saveModel(IStoreable& model) {
    completeFirstRead(model);
    // Starts from the stored record, so entries that save() leaves alone are written back as they
    // were.
    platform::Record record = openRecord(model);
    model.save(record);
    writeRecord(model, record);
}

void SystemManager::loadModel(IStoreable& model) {
    const platform::Record record = openRecord(model);
    if (!record.empty()) model.load(record);
}

void SystemManager::forEachModel(const std::function<void(IStoreable&)>& fn) {
    // A model may go away while another one is handled; skip it then.
    const auto models = models_;
    for (IStoreable* model : models) {
        if (std::find(models_.begin(), models_.end(), model) != models_.end()) fn(*model);
    }
}

void SystemManager::saveEveryModel() {
    forEachModel([this](IStoreable& model) { saveModel(model); });
}

void SystemManager::exit() {
    saveEveryModel();
    // Set before terminate(), so that an EXITING event that follows does not save every model a
    // second time.
    savedForExit_ = true;
    platform::Runtime::current().terminate();
}

void SystemManager::ending() {
    // What the player changed since the last save (a language, the sound) is not lost with the window.
    if (!savedForExit_) saveEveryModel();
}

void SystemManager::addStoreable(IStoreable& model) {
    models_.push_back(&model);
    unread_.push_back(&model);
    // The token covers a manager destroyed before the next frame. A model removed by then is no
    // longer in unread_, so nothing is read for it.
    platform::Runtime::current().callNextFrame([this, alive = life_.watch(), model = &model] {
        if (alive.expired()) return;
        completeFirstRead(*model);
    });
}

void SystemManager::removeStoreable(IStoreable& model) {
    std::erase(models_, &model);
    std::erase(unread_, &model);
}

void SystemManager::deactivate() {
    // Listeners are told before the models sleep, so what they change in a model still reaches its
    // record.
    SystemEvent event(SystemEvent::DEACTIVATE);
    dispatchEvent(event);
    forEachModel([this](IStoreable& model) {
        completeFirstRead(model);
        platform::Record record = openRecord(model);
        model.sleep(record);
        writeRecord(model, record);
    });
    application_.stopRenderer();

    auto& runtime = platform::Runtime::current();
    const auto queue = AsyncManager::getInstance();
    // Each pass flushes the queue and then moves the global clock on by 10 seconds, 20 in all.
    // Work queued by the first step is flushed in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        queue->flush();
        runtime.globalClock().advanceTime(BACKGROUND_CLOCK_STEP_SECONDS);
    }
    runtime.setFrameRate(BACKGROUND_FRAME_RATE);
}

void SystemManager::activate() {
    // Without a context the listeners get CONTEXT_LOST in place of ACTIVATE, not in addition to
    // it. CONTEXT_CREATE follows from the constructor's listener once the context is reported.
    SystemEvent event(application_.hasRenderContext() ? SystemEvent::ACTIVATE : SystemEvent::CONTEXT_LOST);
    dispatchEvent(event);
    forEachModel([](IStoreable& model) {
        const platform::Record record = openRecord(model);
        if (!record.empty()) model.wakeUp(record);
    });
    auto& runtime = platform::Runtime::current();
    runtime.setFrameRate(GameGlobals::defaultFrameRate());
    application_.startRenderer();
}

void gp_internal::addStoreable(SystemManager& manager, IStoreable& model) { manager.addStoreable(model); }
void gp_internal::removeStoreable(SystemManager& manager, IStoreable& model) { manager.removeStoreable(model); }

}  // namespace gaming
