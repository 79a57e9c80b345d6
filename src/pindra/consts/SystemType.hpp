#pragma once

namespace pindra {

// The device kinds the asset framework tells apart. Detection never yields UNDEFINED.
struct SystemType {
    static constexpr const char* IOS = "ios";
    static constexpr const char* ANDROID = "android";
    static constexpr const char* WEB = "web";
    static constexpr const char* DESKTOP = "desktop";
    static constexpr const char* UNDEFINED = "undefined";
};

}  // namespace pindra
