#include "gaming/components/LocalizedText.hpp"

#include "gaming/core/SingletonLocator.hpp"
#include "gaming/locale/LocaleBundle.hpp"

namespace gaming {

std::shared_ptr<CurrentLocale> CurrentLocale::getInstance() { return SingletonLocator::getInstance<CurrentLocale>(); }

std::string CurrentLocale::localize(const std::string& text) const {
    const auto current = bundle_.object<LocaleBundle>();
    return current ? current->localize(text) : text;
}

LocalizedText::LocalizedText(std::string raw, Show show) : raw_(std::move(raw)), show_(std::move(show)) {
    auto locale = CurrentLocale::getInstance();
    locale_ = locale;
    show_(locale->localize(raw_));
    listener_ = locale->bundle().bindListener([this](const BindingEvent&) { localeChanged(); });
}

LocalizedText::~LocalizedText() {
    if (auto locale = locale_.lock()) locale->bundle().unbindListener(listener_);
}

void LocalizedText::setRaw(std::string raw) {
    raw_ = std::move(raw);
    show_(CurrentLocale::getInstance()->localize(raw_));
}

void LocalizedText::localeChanged() {
    if (raw_.empty()) return;
    show_(CurrentLocale::getInstance()->localize(raw_));
}

}  // namespace gaming
