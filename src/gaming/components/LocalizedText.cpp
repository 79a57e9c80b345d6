/*
 * Localises a raw text through the locale manager and hands the result to a callback; a listener
 * bound to the manager repeats this until the destructor unbinds it.
 */
#include "gaming/components/LocalizedText.hpp"

#include "gaming/locale/LocaleManager.hpp"

namespace gaming {

LocalizedText::LocalizedText(std::string raw, Show show) : raw_(std::move(raw)), show_(std::move(show)) {
    auto locale = LocaleManager::getInstance();
    locale_ = locale;
    show_(locale->localize(raw_));
    listener_ = locale->bind([this](const BindingEvent&) { localeChanged(); });
}

LocalizedText::~LocalizedText() {
    // The weak pointer is empty once the manager is gone, and then nothing is unbound.
    if (auto locale = locale_.lock()) locale->unbind(listener_);
}

void LocalizedText::setRaw(std::string raw) {
    raw_ = std::move(raw);
    show_(LocaleManager::getInstance()->localize(raw_));
}

void LocalizedText::localeChanged() {
    if (raw_.empty()) return;
    show_(LocaleManager::getInstance()->localize(raw_));
}

}  // namespace gaming
