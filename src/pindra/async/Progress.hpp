#pragma once

namespace pindra {

// A progress report: `current` out of `total` units of work.
struct Progress {
    Progress(double current, double total) : current(current), total(total) {}
    double current;
    double total;
};

}  // namespace pindra
