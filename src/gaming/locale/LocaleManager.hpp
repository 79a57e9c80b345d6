#pragma once

#include "gaming/binding/BindableTypes.hpp"
#include "gaming/locale/LocaleBundle.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gaming {

// The registered locales and the current one. Every change of the current bundle is announced
// to the bound listeners, so shown texts are localised again.
class LocaleManager {
public:
    static std::shared_ptr<LocaleManager> getInstance();

    // A second bundle with the same code replaces the first. (`register` is a C++ keyword.)
    void registerBundle(std::shared_ptr<LocaleBundle> bundle);
    // The current bundle is unloaded at once and stays current until the new one has loaded. An
    // unregistered code leaves no current bundle. A locale file that cannot be read brings the
    // previous locale back, so texts never stay raw because of a broken file.
    void setLocale(const std::string& code);
    std::string localize(std::string_view text) const;

    // A listener bound while a bundle is current is called at once.
    BindingListener bind(BindingCallback listener) { return currentBundle_.bindListener(std::move(listener)); }
    void unbind(const BindingListener& listener) { currentBundle_.unbindListener(listener); }

    std::shared_ptr<LocaleBundle> currentBundle() const { return currentBundle_.object<LocaleBundle>(); }
    std::shared_ptr<LocaleBundle> bundle(const std::string& code) const;

private:
    void loaded(const std::shared_ptr<LocaleBundle>& bundle, const std::shared_ptr<LocaleBundle>& previous);
    void makeCurrent(const std::shared_ptr<LocaleBundle>& bundle);

    std::map<std::string, std::shared_ptr<LocaleBundle>, std::less<>> bundles_;
    BindableObject currentBundle_;
    // The latest request: a load that finishes after another locale was asked for is dropped.
    std::string requested_;
    platform::LifeToken life_;
};

}  // namespace gaming
