/*
 * Checks how the system manager carries models and the renderer through a run: reading records,
 * deactivation, activation and exit. A model with one number logs its lifecycle calls, a fake host
 * logs renderer starts and stops, and the fixture logs the manager's events. Tests write a record,
 * build a model, move the runtime through frames and state changes, and compare logs with the
 * store. Most call startManager before building a model, since the model needs a registered
 * manager to be stored.
 */
#include "gaming/async/Deferred.hpp"
#include "gaming/core/SystemManager.hpp"
#include "gaming/events/SystemEvent.hpp"
#include "gaming/model/Model.hpp"

#include "platform/animation/Tween.hpp"
#include "platform/core/Log.hpp"

#include "support/FakeRendererHost.hpp"
#include "support/FrameworkTest.hpp"

#include <map>

using namespace gaming;

namespace {

// A model with one stored number, and a journal of the lifecycle calls it received.
class CounterModel : public Model {
public:
    explicit CounterModel(std::string path = "Counter") : Model(std::move(path)) {}
    double count = 1;  // the default
    std::vector<std::string> calls;

    void load(const platform::Record& data) override {
        calls.push_back("load");
        // A record without the number keeps the current value, so the default survives.
        count = data.getNumber("count").value_or(count);
    }
    void save(platform::Record& data) override {
        calls.push_back("save");
        data.setNumber("count", count);
    }
    void sleep(platform::Record& data) override {
        calls.push_back("sleep");
        data.setNumber("count", count);
    }
    void wakeUp(const platform::Record& data) override {
        calls.push_back("wakeUp");
        // Falls back to -1 and not to the current value, so waking up from a record without the
        // number would be noticed.
        count = data.getNumber("count").value_or(-1);
    }
};

class SystemManagerTest : public test_support::FrameworkTest {
protected:
    void startManager(const char* systemType = SystemType::ANDROID) {
        // The system type and frame rate are set first, so they are in place when the manager is
        // constructed.
        gp_internal::setSystemType(systemType);
        gp_internal::setDefaultFrameRate(60);
        manager = std::make_shared<SystemManager>(host);
        gp_internal::setSystemManager(manager);
        for (const char* type : {SystemEvent::ACTIVATE, SystemEvent::DEACTIVATE, SystemEvent::CONTEXT_CREATE,
                                 SystemEvent::CONTEXT_LOST}) {
            handles.push_back(manager->addEventListener(type, [this](platform::Event& e) { events.push_back(e.type()); }));
        }
    }
    // Writes to the store directly, so a record can exist before any model does and no lifecycle
    // call is logged.
    static void store(const std::string& path, double count) {
        platform::Record record;
        record.setNumber("count", count);
        platform::LocalStore::current().write(path, record);
    }
    static std::optional<double> stored(const std::string& path) {
        return platform::LocalStore::current().read(path).getNumber("count");
    }

    // The manager is given this host by the fixture, so the host is declared first and destroyed
    // last.
    test_support::FakeRendererHost host;
    std::shared_ptr<SystemManager> manager;
    std::vector<std::string> events;
    std::vector<platform::ScopedListener> handles;
};

TEST_F(SystemManagerTest, AModelIsReadOnTheFrameAfterItsConstruction) {
    startManager();
    store("Counter", 7);
    CounterModel model;
    // Construction alone reads nothing: the default 1 stands until the next frame brings in the
    // stored 7.
    EXPECT_EQ(model.count, 1);
    rt.runFrame();
    EXPECT_EQ(model.count, 7);
    // A second frame must not read again, which the single load in the journal confirms.
    rt.runFrame();
    EXPECT_EQ(model.calls, std::vector<std::string>{"load"});
}

TEST_F(SystemManagerTest, AFirstRunKeepsTheDefaultsAndTheFirstSaveCreatesTheRecord) {
    startManager();
    CounterModel model;
    rt.runFrame();
    EXPECT_TRUE(model.calls.empty());  // an empty record is not read
    EXPECT_FALSE(stored("Counter"));
    // An explicit save writes the default 1 although no record existed to be read.
    manager->saveModel(model);
    EXPECT_EQ(stored("Counter"), 1);
}

TEST_F(SystemManagerTest, AnEarlyDeactivationKeepsTheStoredRecord) {
    startManager();
    store("Counter", 7);
    CounterModel model;
    // The pending read has to happen before sleep writes; otherwise the default 1 would replace
    // the stored 7.
    rt.deactivate();  // before the next-frame read
    EXPECT_EQ(stored("Counter"), 7);
    EXPECT_EQ(model.count, 7);
    rt.runFrame();
    EXPECT_EQ(model.calls, (std::vector<std::string>{"load", "sleep"}));  // read once only
}

TEST_F(SystemManagerTest, AnEarlySaveKeepsTheStoredRecordToo) {
    startManager();
    store("Counter", 7);
    CounterModel model;
    // Again the read is still pending, so the manager must fetch the 7 before it writes.
    manager->saveModel(model);
    EXPECT_EQ(stored("Counter"), 7);
}

TEST_F(SystemManagerTest, DeactivationWritesEveryModelStopsAndSlowsDown) {
    startManager();
    CounterModel first("First");
    CounterModel second("Second");
    rt.runFrame();
    first.count = 3;
    rt.deactivate();
    EXPECT_EQ(events, std::vector<std::string>{"deactivate"});
    EXPECT_EQ(stored("First"), 3);
    EXPECT_EQ(stored("Second"), 1);  // written even though nothing changed
    EXPECT_EQ(host.journal, std::vector<std::string>{"stop"});
    EXPECT_EQ(rt.frameRate(), SystemManager::BACKGROUND_FRAME_RATE);
}

// The two delayed calls tell the clock steps apart. The call at 10 queues an asynchronous one,
// which still finds the call at 15 waiting, so the queue was worked off between the steps. A
// single step would have run both delayed calls first and logged "late call ran".
TEST_F(SystemManagerTest, DeactivationFinishesPendingWorkInTwoClockSteps) {
    startManager();
    struct Box : platform::PropertyTarget {
        double x = 0;
        double getProperty(std::string_view) const override { return x; }
        void setProperty(std::string_view, double value) override { x = value; }
    };
    auto box = std::make_shared<Box>();
    // Never advanced by the test itself, so x can reach 100 only through the deactivation.
    auto tween = std::make_shared<platform::Tween>(box, 2.0);
    tween->animate("x", 100);
    rt.globalClock().add(tween);
    bool lateCallRan = false;
    std::vector<std::string> seen;
    rt.globalClock().delayCall([&] { lateCallRan = true; }, 15);
    rt.globalClock().delayCall(
        [&] { callAsync([&] { seen.push_back(lateCallRan ? "late call ran" : "late call waiting"); }); }, 10);
    callAsync([&] { seen.push_back("queued"); });

    rt.deactivate();
    EXPECT_EQ(box->x, 100);
    EXPECT_TRUE(lateCallRan);
    EXPECT_EQ(seen, (std::vector<std::string>{"queued", "late call waiting"}));
    // After the pending work is done the asynchronous queue is left stopped.
    EXPECT_FALSE(AsyncManager::getInstance()->started());
}

TEST_F(SystemManagerTest, ActivationWakesModelsRestoresTheFrameRateAndStarts) {
    startManager();
    CounterModel model;
    rt.runFrame();
    model.count = 5;
    rt.deactivate();
    // Spoils the value in memory, so the 5 seen later must have come from the record that sleep
    // wrote.
    model.count = 0;
    rt.activate();
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_EQ(model.count, 5);  // what sleep stored
    EXPECT_EQ(model.calls.back(), "wakeUp");
    EXPECT_EQ(rt.frameRate(), 60);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"stop", "start"}));
}

TEST_F(SystemManagerTest, ActivationWithoutContextReportsContextLostAndStillRestarts) {
    startManager();
    CounterModel model;
    rt.runFrame();
    rt.deactivate();
    // The missing context only changes which event is sent, contextLost in place of activate;
    // waking the model and starting the renderer go on as usual.
    host.contextPresent = false;
    rt.activate();
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "contextLost"}));
    EXPECT_EQ(model.calls.back(), "wakeUp");
    EXPECT_EQ(host.journal.back(), "start");
}

TEST_F(SystemManagerTest, WebAndUndefinedPlatformsGetNoLifecycleButContextEvents) {
    for (const char* type : {SystemType::WEB, SystemType::UNDEFINED}) {
        events.clear();
        // Releases the listeners on the previous manager, so only the events of the new one are
        // recorded.
        handles.clear();
        startManager(type);
        rt.deactivate();
        rt.activate();
        host.createContext();
        // Neither the deactivation nor the activation leaves an event; the context event still
        // gets through.
        EXPECT_EQ(events, std::vector<std::string>{"contextCreate"}) << type;
    }
}

TEST_F(SystemManagerTest, ExitSavesEveryModelThenTerminates) {
    startManager();
    CounterModel first("First");
    CounterModel second("Second");
    rt.runFrame();
    first.count = 9;
    // Both models are written, including the second, whose value never changed.
    manager->exit();
    EXPECT_EQ(stored("First"), 9);
    EXPECT_EQ(stored("Second"), 1);
    EXPECT_TRUE(rt.terminateRequested());
}

TEST_F(SystemManagerTest, ExitSavesEachModelOnce) {
    startManager();
    CounterModel model;
    rt.runFrame();
    manager->exit();
    // Ending a run also saves models, as the next test shows, but exit must not lead to a second
    // save. It uses save, not sleep.
    EXPECT_EQ(model.calls, std::vector<std::string>{"save"});
}

TEST_F(SystemManagerTest, ARunEndedOtherwiseSavesEveryModelAsItEnds) {
    startManager(SystemType::DESKTOP);
    CounterModel model;
    rt.runFrame();
    model.count = 4;
    // Ends the run without going through the manager's exit, so the manager has to notice the end
    // by itself.
    rt.terminate();  // as a closed window ends it
    EXPECT_EQ(stored("Counter"), 4);
    EXPECT_EQ(model.calls, std::vector<std::string>{"save"});
}

TEST_F(SystemManagerTest, AModelGoneBeforeItsReadIsForgotten) {
    startManager();
    store("Counter", 7);
    { CounterModel model; }
    // The model was destroyed with its read still pending. Neither this frame nor the deactivation
    // may touch it, and its record stays as it was.
    rt.runFrame();
    rt.deactivate();
    EXPECT_EQ(stored("Counter"), 7);
}

TEST_F(SystemManagerTest, AModelWithoutApplicationWorksUnstored) {
    // Set up before the model, so that a message from its construction is captured too. No manager
    // has been started here.
    platform::LogCapture log;
    CounterModel model;
    rt.runFrame();
    EXPECT_EQ(model.count, 1);
    EXPECT_TRUE(log.contains("Counter"));
}

}  // namespace
