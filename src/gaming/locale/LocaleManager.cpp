/*
 * Switches between registered locale bundles and tells bound listeners when to localise again. A
 * request unloads the current bundle and starts loading the next; the result comes back through
 * the load callback, which makes that bundle current or reloads the previous one. The code last
 * asked for is kept while a load is pending and cleared once a result is settled, which is how
 * late results are told apart.
 */
#include "gaming/locale/LocaleManager.hpp"

#include "gaming/core/SingletonLocator.hpp"

#include "platform/core/Log.hpp"

namespace gaming {

std::shared_ptr<LocaleManager> LocaleManager::getInstance() { return SingletonLocator::getInstance<LocaleManager>(); }

void LocaleManager::registerBundle(std::shared_ptr<LocaleBundle> bundle) {
    if (!bundle) return;
    const std::string code = bundle->locale();
    bundles_[code] = std::move(bundle);
}

std::shared_ptr<LocaleBundle> LocaleManager::bundle(const std::string& code) const {
    auto it = bundles_.find(code);
    return it == bundles_.end() ? nullptr : it->second;
}

void LocaleManager::setLocale(const std::string& code) {
    const auto current = currentBundle();
    // False while another locale is pending. With "en" current and "de" loading, asking for "en"
    // must not return early: "en" was unloaded and has to be read again, and the new request makes
    // the "de" result stale.
    const bool settled = requested_.empty() || (current && requested_ == current->locale());
    if (current && current->locale() == code && settled) return;
    if (current) current->unload();
    requested_ = code;
    const auto next = bundle(code);
    if (!next) {
        requested_.clear();
        currentBundle_.setValue(Value());
        return;
    }
    // Bundles are held weakly here: a bundle keeps its callback, and must not keep itself.
    next->load([this, weakNext = std::weak_ptr(next), weakCurrent = std::weak_ptr(current), alive = life_.watch()](
                   LocaleBundle&) {
        auto loadedBundle = weakNext.lock();
        if (!alive.expired() && loadedBundle) loaded(loadedBundle, weakCurrent.lock());
    });
}

void LocaleManager::loaded(const std::shared_ptr<LocaleBundle>& bundle, const std::shared_ptr<LocaleBundle>& previous) {
    if (bundle->locale() != requested_) return;
    if (bundle->isLoaded()) {
        makeCurrent(bundle);
        return;
    }
    // A bundle that failed while reloading itself is not tried again.
    if (previous && previous != bundle) {
        platform::logWarn("Going back to locale \"" + previous->locale() + "\"");
        requested_ = previous->locale();
        // The previous bundle was unloaded when the switch began, so it has to be read again.
        // Passing no previous bundle on makes a second failure end with no current bundle instead
        // of looping.
        previous->load([this, weakPrevious = std::weak_ptr(previous), alive = life_.watch()](LocaleBundle&) {
            auto reloaded = weakPrevious.lock();
            if (!alive.expired() && reloaded) loaded(reloaded, nullptr);
        });
        return;
    }
    // Nothing to go back to: the texts show their raw form.
    makeCurrent(nullptr);
}

void LocaleManager::makeCurrent(const std::shared_ptr<LocaleBundle>& bundle) {
    // Cleared before listeners run, so that a locale requested by one of them is not wiped
    // afterwards.
    requested_.clear();
    if (currentBundle() == bundle) {
        currentBundle_.notify();  // reloaded in place: the texts still need localising again
    } else {
        currentBundle_.setValue(bundle ? Value(bundle) : Value());
    }
}

std::string LocaleManager::localize(std::string_view text) const {
    const auto current = currentBundle();
    return current ? current->localize(text) : std::string(text);
}

}  // namespace gaming
