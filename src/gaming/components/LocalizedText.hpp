#pragma once

#include "gaming/binding/BindableTypes.hpp"

#include <functional>
#include <string>

namespace gaming {

// Where components reach the current locale: its bundle, announced on every change, and the
// localisation of a raw text under it. A singleton; the locale manager fills the bundle.
class CurrentLocale {
public:
    static std::shared_ptr<CurrentLocale> getInstance();

    // Holds the current LocaleBundle, or none.
    BindableObject& bundle() { return bundle_; }
    // The text unchanged while no bundle is current.
    std::string localize(const std::string& text) const;

private:
    BindableObject bundle_;
};

// A raw text shown localised: at once, whenever it is set, and again at every change of locale
// (an empty raw text is left alone then).
class LocalizedText {
public:
    using Show = std::function<void(const std::string&)>;

    LocalizedText(std::string raw, Show show);
    ~LocalizedText();
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    const std::string& raw() const { return raw_; }
    void setRaw(std::string raw);

private:
    void localeChanged();

    std::string raw_;
    Show show_;
    std::weak_ptr<CurrentLocale> locale_;
    BindingListener listener_;
};

}  // namespace gaming
