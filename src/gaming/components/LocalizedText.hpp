#pragma once

#include "gaming/binding/Bindable.hpp"

#include <functional>
#include <memory>
#include <string>

namespace gaming {

class LocaleManager;

// A raw text shown localised: at once, whenever it is set, and again at every change of the
// current locale (an empty raw text is left alone then).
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
    std::weak_ptr<LocaleManager> locale_;
    BindingListener listener_;
};

}  // namespace gaming
