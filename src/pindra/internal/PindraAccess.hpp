#pragma once

#include "pindra/Pindra.hpp"

namespace pindra::internal {

// Members of the core that the framework's own classes share ("com.pindra.internal").
class PindraAccess {
public:
    PindraAccess() = delete;
    // The scale at which drawings are rasterised: min(1, S).
    static double textureScale(const Pindra& pindra) { return pindra.textureScale_; }
};

}  // namespace pindra::internal
